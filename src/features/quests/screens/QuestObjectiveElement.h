/*
 * Declares three components that work together: an element that presents an objective or a quest
 * summary, and the icon and go button it drives. The element passes its Init data on to both, then
 * forwards the current objective to them as it is shown. Members of type Ref are used without a
 * test and must be assigned, while OptionalRef members are tested first, so a layout may leave
 * them out.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/world/DeepLink.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestsDataView.h"
#include "ui/widgets/lists/IClearable.h"

namespace grix {

// Forward declarations are enough here, as the classes below use these types through pointers,
// references and ref wrappers. Source files that call into them need the full headers.
class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class ProgressBar2;
class Settings;
class UserProgression;
class UserProgressionData;
struct AQuestObjectiveConfig;
struct MenuReference;
struct SpriteCollection;

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

/// The icon of an objective: its own sprite, the item it asks for, the unit it is about or where its link leads.
class QuestObjectiveIcon : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup, const std::string& group);
    void Show(const AQuestObjectiveConfig& objective);
    void Clear();

    OptionalRef<ItemIcon> itemIcon;
    OptionalRef<Node> objectiveTypeContent;
    OptionalRef<engine::UiImage> objectiveTypeIcon;
    // May stay null; sprite lookups then find nothing and the sprite content stays hidden.
    const SpriteCollection* spriteCollection = nullptr;

private:
    void ShowSprite(const std::string& id);

    // Null until Init; Show skips the item icon as long as it is.
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
};

/// Leads to where an objective is played; usable only when the objective can be worked on now.
class QuestObjectivesGoButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void()> onGoCallback);
    void Show(const QuestInstancePtr& quest, const AQuestObjectiveConfig* objective,
              std::optional<DeepLink> forceNavigationReturnLink);
    void Hide();
    // Recomputes interactability, the noConnection marker and whether polling goes on. Show and
    // OnFrame both call it.
    void UpdateButtonState();
    bool IsGoButtonValid() const;
    bool IsGoButtonNotValidBecauseMissingEncounter() const;
    void OnGoButton();

    Ref<engine::Button> button;
    OptionalRef<Node> noConnection;

protected:
    void OnFrame() override;

private:
    bool CheatMode() const;

    UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    // Quest and objective are set together by Show and cleared together by Hide. Null means there
    // is nothing to navigate to.
    QuestInstancePtr questInstanceConfig;
    const AQuestObjectiveConfig* objective = nullptr;
    std::function<void()> goCallback;
    // Replaced by each Show and handed on to the navigation at a click; may be empty.
    std::optional<DeepLink> forceNavigationReturnLink;
    // Runs only while the button waits for a missing encounter and is paused otherwise.
    IntervalScheduler buttonStateUpdateScheduler{1};
};

/// One objective of a quest (progress, text, icon, checkmark, locks and go button), or a summary of all of them.
class QuestObjectiveElement : public Component, public IClearable {
public:
    void Describe(Archive& archive) override;

    /// Without `onGoCallback` the element never shows its go button.
    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
              std::function<void()> onGoCallback);
    void ShowObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                       QuestDisplayState displayState, std::optional<DeepLink> forceNavigationReturnLink,
                       bool showGoButton, bool showProgressTextWhenCompleteOrLocked);
    // Summarises the quest and hides the go button, checkmark and cheat controls.
    void ShowQuest(const QuestInstancePtr& quest, QuestDisplayState displayState);
    void ShowDebug(const AQuestObjectiveConfig& objective);
    // Nothing is released here: the quest, objective and texts stay until a Show method replaces
    // them.
    void Clear() override {}

    void OnCheatResetProgressButton();
    void OnCheatDecreaseProgressButton();
    void OnCheatIncreaseProgressButton();
    void OnCheatCompleteButton();

    Ref<ProgressBar2> progressBar;
    OptionalRef<engine::Label> description;
    OptionalRef<engine::Label> lockedDescription;
    OptionalRef<QuestObjectivesGoButton> goButton;
    OptionalRef<Node> completedCheckmark;
    OptionalRef<Node> lineupLockedContent;
    OptionalRef<Node> gameModeLockedContent;
    OptionalRef<Node> cheatContainer;
    OptionalRef<QuestObjectiveIcon> questObjectiveIcon;
    // Highlight colour for values inside descriptions. The colour tag carries red, green and blue
    // only, so alpha has no effect there.
    engine::Color descriptionAmountColor{1.0f, 0.82f, 0.35f, 1.0f};

private:
    std::string ObjectiveText(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) const;
    void ShowDescription(const AQuestObjectiveConfig& objective, const QuestInstancePtr& quest, bool locked,
                         std::optional<GameMode> gameMode);
    void SetActive(OptionalRef<Node>& node, bool active);

    UserProgressionData* userProgressionData = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Settings* settings = nullptr;
    // True if a go button is assigned and Init received a callback; both are required before
    // ShowObjective shows the button.
    bool hasGoButton = false;
    bool hasCheckmark = false;
    QuestInstancePtr currentQuest;
    // Not owned. Null while a quest summary is shown, which turns the cheat handlers into no-ops.
    const AQuestObjectiveConfig* currentObjective = nullptr;
};

}  // namespace grix
