#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitEnums.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class CostButton;
class ElevationPopup;
class GameConfig;
class ItemProgressElement;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UnitProfileElevationGroup;
class UnitProfileMenu;
class UserProgression;
struct Encounter;
struct ItemAmountConfig;
struct ItemConfig;
struct MenuReference;
struct SkillDefinition;
struct UnitAbilityLevelUpCostAtLevel;
struct UnitTypeConfig;

/// One row of an ability's level table: the level and its four stats, with the groups that mark it as reached,
/// current, last or locked.
class AbilityLevelElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// `below` is the level under this one, to mark the stats that change; `added` is the buff shown beside the
    /// current level's values.
    void Show(int level, const UnitAbilityStats& stats, const UnitAbilityStats* below, const UnitAbilityStats* added,
              const MenuSetup& menuSetup);

    OptionalRef<Node> notReachedGroup;
    OptionalRef<Node> currentGroup;
    OptionalRef<Node> lastGroup;
    OptionalRef<Node> lastCurrentGroup;
    OptionalRef<Node> lockedIcon;
    OptionalRef<Node> lockedIconExplosion;
    OptionalRef<Node> completedIcon;
    OptionalRef<Node> levelsSkippedDelimeter;
    Ref<engine::Label> levelText;
    Ref<engine::Label> powerText;
    Ref<engine::Label> luckText;
    Ref<engine::Label> bonusText;
    Ref<engine::Label> evolveText;
    /// A buffed value, a value that differs from the level below, and one that does not.
    Color changedColor = Color::White();
    Color toChangeColor = Color::White();
    Color nonChangedColor = Color::White();
};

/// The row that stands for an elevation step of the level table; tapping it explains the step.
class AbilityElevateRow : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Label> elevateHeader;
    OptionalRef<UnitProfileElevationGroup> elevation;
    OptionalRef<engine::Label> unlockedNextLevelText;
    OptionalRef<Node> unlockedNextLevelGroup;
    Ref<engine::Button> button;
};

/// A line that describes one ability level: its stats, a check mark once unlocked, dimmed when out of reach.
class AbilityLevelDescription : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(int level, const UnitAbilityStats& stats, bool unlocked, bool available, bool current);

    Ref<engine::Label> descriptionText;
    Ref<engine::Label> levelText;
    OptionalRef<engine::UiImage> check;
    float availableAlpha = 0.8f;
    float unavailableAlpha = 0.4f;
};

/// A line that describes what a unit rank brings to an ability, with a lock or a check mark.
class AbilityRankDescription : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const std::string& descriptionText, bool unlocked, int unitRank, const MenuSetup& menuSetup);

    Ref<engine::Label> description;
    OptionalRef<Node> lockIcon;
    OptionalRef<Node> checkIcon;
};

/// The popup of one of a unit's abilities: its name, level and description, a short table of its levels, the cost
/// of the next step and the buttons that level it up or elevate it, and a try-it battle. The unit profile opens it
/// from its ability icons; it changes the unit only through `UnitProgression::LevelUpAbility`.
class AbilityCard2 : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "ability-card2";
    static constexpr std::string_view kTrackingId = "AbilityCard";
    static constexpr int kModalDepth = 100;
    /// Levels shown from the current one on, besides elevations and the last level.
    static constexpr int kLevelsAhead = 3;
    static constexpr int kTryItEnemyHealth = 1000000;

    ~AbilityCard2() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    /// `unlocked`: the unit's rank opens the ability; `unlockedWhenBoosted`: a boost opens it for now.
    void Show(const Node* itemIconBlueprint, const AssetBundleBlueprintReference& iconBlueprint,
              const SkillDefinition* skill, const UnitConfig& unitConfig, UnitProfileMenu* profile, bool forceClick,
              int abilityLevel, UserProgression& userProgression, UnitAbility ability, bool unlocked,
              bool unlockedWhenBoosted);

    void OnRankUpButton();
    void OnElevate();
    void TryIt();
    void OnBackButton();
    void Close() override;
    void ForceHide();
    bool IsOpen() const override { return IsOpen(false); }
    bool IsShowingForcedActionTutorial() const;
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { ForceHide(); }

    /// Adds `value` to the shown level through the developer cheat.
    void Button_Cheat(int value);
    void Button_CheatUp() { Button_Cheat(1); }
    void Button_CheatDown() { Button_Cheat(-1); }

    /// The description term with the stats as its parameters, with their symbols or as plain numbers.
    static std::string GetAbilityDescription(const std::string& descriptionTerm, const UnitAbilityStats& stats,
                                             const MenuSetup& menuSetup, bool addSymbols);
    /// The same with the stats of the player's level of that ability.
    static std::string GetAbilityDescription(const std::string& descriptionTerm, const UserProgression& progression,
                                             const MenuSetup& menuSetup, const UnitTypeConfig& unit,
                                             UnitAbility ability, bool addSymbols);

    UnitAbility GetAbility() const { return ability; }
    int GetAbilityLevel() const { return abilityLevel; }
    const std::optional<UnitConfig>& GetUnitConfig() const { return unitConfig; }
    bool InLevelUpSequence() const { return inLevelUpSequence; }
    /// The levels whose rows the table shows, in order.
    const std::vector<int>& ShownLevels() const { return shownLevels; }

    Ref<Node> iconRoot;
    Ref<engine::Label> headerText;
    Ref<engine::Label> subHeaderText;
    Ref<engine::Label> descriptionText;
    OptionalRef<UnitProfileElevationGroup> currentElevation;
    Ref<Node> levelsRoot;
    Ref<AbilityLevelElement> levelTemplate;
    Ref<AbilityElevateRow> elevateRowTemplate;
    OptionalRef<Node> lastLevelReachedTemplate;
    Ref<engine::Button> tryItButton;
    OptionalRef<Node> tryItHighlight;
    OptionalRef<Node> rankUpButtonHighlight;
    Ref<engine::Button> closeButton;
    Ref<CostButton> rankUpButton;
    Ref<Node> levelUpGroup;
    OptionalRef<Node> rankRequiredGroup;
    OptionalRef<engine::Label> rankRequiredText;
    Ref<Node> elevateGroup;
    Ref<engine::Button> elevateButton;
    OptionalRef<Node> elevationRankRequiredGroup;
    OptionalRef<engine::Label> elevationRankRequiredText;
    Ref<Node> costGroup;
    Ref<Node> costRoot;
    Ref<Node> elevationCostGroup;
    Ref<Node> elevationCostRoot;
    Ref<ItemProgressElement> costElementTemplate;
    OptionalRef<Node> levelUpPopUpText;
    OptionalRef<Node> elevatePopUpText;
    OptionalRef<Node> elevateIconEffect;
    OptionalRef<Node> toolTip;
    OptionalRef<Node> cheatGroup;
    OptionalRef<Node> iconLock;
    OptionalRef<Node> defaultSpellIcon;
    OptionalRef<Node> defaultAttackIcon;
    OptionalRef<ElevationPopup> elevationPopup;
    std::vector<Ref<engine::UiImage>> rarityImages;

    float levelUpDustCountdownDuration = 0.5f;
    float levelUpHighlightAnimationDuration = 0.4f;
    float levelUpDelayBeforeTextPopup = 0.2f;
    float levelUpPopUpDuration = 1;
    float elevateUpPopUpDelay = 0.3f;
    float elevateUpPopUpDuration = 1;
    float elevateAbilityIconEffectDelay = 0.3f;

protected:
    void OnFrame() override;

private:
    /// The try-out battle's line-up: the level's forced units at their forced ranks, then the player's own where
    /// they show the ability, else a fixed rank 2 at the card's level.
    std::vector<UnitConfig> TryItLineup(const Encounter& encounter) const;
    void PopulateLevels(bool unlocked, bool fromLevelUp, bool isTutorial);
    void UpdateRankUpButtons(bool unlocked);
    void UpdateRankUpButtons(bool unlocked, const UnitAbilityLevelUpCostAtLevel& cost);
    void PopulateCosts(Node& root, const UnitAbilityLevelUpCostAtLevel& cost);
    void ClearCosts();
    void UpdateDescription();
    void TryRankUpAbility();
    void TryToElevate();
    /// Raises the card's level and the shown config's after a granted level-up.
    void OnLevelRaised();
    void OnItemAdded(const ItemConfig* item);
    void OnCostElementPressed(const ItemConfig* item, ItemProgressElement& element);
    const UnitAbilityStats* Stats(int level) const;
    int LevelCount() const;
    int OwnedDust() const;
    int OwnedGold() const;
    bool IsBattleSceneLoaded() const;
    bool IsCheatMode() const;
    const ItemConfig* Dust() const;
    void Unsubscribe();

    engine::Routine LevelUpSequence(int initialDustAmount);
    engine::Routine ElevateSequence();

    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;

    UserProgression* userProgression = nullptr;
    UnitAbility ability = UnitAbility::Attack;
    const SkillDefinition* skillDefinition = nullptr;
    int abilityLevel = 0;
    std::optional<UnitConfig> unitConfig;
    UnitProfileMenu* unitProfileMenu = nullptr;
    bool forceClick = false;
    /// The forced tutorial's popup, made on first use.
    std::unique_ptr<BasicPopupContainer> tutorialPopup;
    bool inLevelUpSequence = false;
    bool abilityUnlocked = false;
    bool nextLevelIsLastLevel = false;
    bool rebuildCostLayoutNextUpdate = false;
    bool subscribed = false;
    Node* currentLevelElement = nullptr;
    Node* nextLevelElement = nullptr;
    std::vector<int> shownLevels;
    std::vector<ItemProgressElement*> costElements;
};

}  // namespace grix
