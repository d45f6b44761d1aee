#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class UserProgression;
class UserProgressionData;
struct LootProgressionData;
struct Reward;

/// One tier of the player's league in the tier list: the score it starts at, its chest (a tap previews it), the
/// creature to be found there, and whether the player has passed it, climbs it now or has yet to reach it.
class PvpTierElement : public Component {
public:
    GRIX_NESTED_ENUM(State, Incomplete, InProgress, Completed);

    void Describe(Archive& archive) override;

    void Init(int leagueIndex, int tierIndex, int score, std::shared_ptr<const Reward> reward, MenuSystems& menuSystems,
              const LootProgressionData& lootProgressionData, const MenuSetup& menuSetup,
              std::function<void()> onNameButton, const std::string& assetBundleGroup);
    void SetState(State state);
    void SetShowContent(bool showContent);
    void OnChestButton();
    void OnNameButton();
    /// Developers: the top tier starts 40 points later or earlier.
    void OnIncreaseTopTierStartButton();
    void OnDecreaseTopTierStartButton();
    /// The arena whose top tier the developer buttons move.
    void SetDeveloperTools(UserProgression* progression) { userProgression = progression; }

    Ref<Node> content;
    Ref<engine::Label> ratingText;
    OptionalRef<engine::Label> tierTitle;
    OptionalRef<Node> chestLocator;
    OptionalRef<Node> unitContainer;
    OptionalRef<Node> incompleteGroup;
    OptionalRef<Node> completedGroup;
    OptionalRef<Node> inProgressGroup;
    OptionalRef<Node> cheatIncreaseButton;
    OptionalRef<Node> cheatDecreaseButton;

protected:
    void OnFrame() override;

private:
    Vector2 defaultSize{0};
    Vector2 stretchedSize{0};
    std::shared_ptr<const Reward> reward;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    std::function<void()> onNameButton;
};

/// The tiers of the player's league as cards, the top tier at the top, scrolled to the tier being climbed. A panel
/// of the arena's duel panel, opened from its tier bar.
class PvpTierMenu : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, UserProgression& userProgression, MenuSystems& menuSystems,
              const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    /// The modal whose covering hides the cards.
    void SetOwnerModal(ModalComponent* modal) { ownerModal = modal; }
    void Setup();
    void SetVisible(bool visible);
    void UpdateTierStates();
    void OnCloseButton() { SetVisible(false); }

    Ref<Node> tierRoot;
    OptionalRef<Node> scrollArea;
    OptionalRef<engine::ScrollView> scroller;
    Ref<Node> pvpTierBlueprint;
    Ref<Node> pvpTopTierBlueprint;

protected:
    void OnFrame() override;

private:
    void Populate();

    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    ModalComponent* ownerModal = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
