#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "content/modes/TreasureCavesConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CooldownClock;
class CounterList;
class GameConfig;
class MenuSetup;
class MenuSystems;
class ProgressBar2;
class TreasureCavesUrnWithItem;
class Settings;
class UserProgressionData;
struct ItemConfig;
struct LootProgressionData;
struct TreasureCaveProgressionData;
struct UnitTypeConfig;
struct Universe;

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

/// The bonus-level button of a tier panel, shown while the bonus levels are switched on.
class TreasureCavesBonus : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::function<void()> play) { onPlay = std::move(play); }
    void SetState(bool active);
    void OnPlayButton();

    Ref<engine::Button> playButton;

private:
    std::function<void()> onPlay;
};

/// One set of a cave's ladder inside its tier panel: its number, goal and harvest, and, while it is the current set,
/// its urns, fights won, best score, attempts and cooldown. Holds no rules: it shows the content and the cave record,
/// and hands its buttons to the screen's actions.
class TreasureCavesSet : public Component {
public:
    GRIX_NESTED_ENUM(State, Hidden = 0, NotReached = 1, Current = 2, Completed = 3);

    void Describe(Archive& archive) override;

    /// For the regular caves: the set `setIndex` of tier `tierIndex` of the cave.
    void SetupLWP(int tierIndex, int setIndex, const TreasureCavesSetConfig& setConfig, State state,
                  std::function<void()> play, const MenuSetup& menuSetup, const Universe& universe,
                  const GameConfig& gameConfig, MenuSystems& menuSystems, std::function<void()> cheat,
                  const std::string& assetBundleGroup, const std::string& caveId,
                  UserProgressionData& userProgressionData, std::function<void()> buff);
    /// For the caves' live event: the event's encounter `setIndex`.
    void Setup(int setNumber, int tierIndex, int setIndex, const std::string& name, State state, int bestHarvest,
               std::function<void()> play, const UnitTypeConfig* potUnitType, int unitLevel,
               const LootProgressionData* lootProgressionData, const MenuSetup& menuSetup, const Universe& universe,
               const GameConfig& gameConfig, MenuSystems& menuSystems, const std::string& lockedTextValue,
               std::function<void()> cheat, bool regularCaves, const std::string& assetBundleGroup,
               std::function<void()> buff);
    void SetState(State state, bool regularCaves);
    /// Shows the current set of the cave as the record has it.
    void RefreshCurrent(const TreasureCaveProgressionData& cave);
    void SetupUrns();
    void UpdateCooldown(bool onCooldown, TimeSpan timeUntilReady, TimeSpan duration);
    void RefreshDroppable(bool force);
    void SetBestHarvest(int bestHarvest);
    State GetState() const { return state; }
    ProgressBar2* GetProgressBar() const;

    /// The most gems (or dust) that the pot unit's loot can give at the level; 0 for a unit without content.
    static int GetGemsInPot(const GameConfig& gameConfig, const UnitTypeConfig* potUnitType, int unitLevel);
    static int GetDustInPot(const GameConfig& gameConfig, const UnitTypeConfig* potUnitType, int unitLevel);

    void OnPlayButton();
    void OnCheatSetSet();
    void OnBuffButtonPresset();

    Ref<Node> currentSetRoot;
    Ref<Node> notReachedRoot;
    Ref<Node> completedRoot;
    std::vector<Ref<engine::Label>> setNumbers;
    std::vector<Ref<engine::Label>> setNames;
    OptionalRef<ProgressBar2> progressElement;
    Ref<Node> chestLocator;
    OptionalRef<Node> chestLocator2;
    OptionalRef<engine::Label> bestHarvestText;
    std::vector<Ref<engine::Label>> gemCountTexts;
    std::vector<Ref<engine::Label>> dustCountTexts;
    Ref<Node> cooldownClockLocator;
    Ref<Node> cooldownClockBlueprint;
    OptionalRef<Node> cheatSetSetButton;
    Ref<Node> unitContainer;
    Ref<Node> itemContainer;
    OptionalRef<engine::Label> lockedText;
    OptionalRef<Node> boosterOverviewButton;
    OptionalRef<engine::Label> targetScoreText;
    OptionalRef<engine::Label> bestScoreText;
    OptionalRef<CounterList> lights;
    OptionalRef<Node> smallUrnHolder;
    OptionalRef<Node> mediumUrnHolder;
    OptionalRef<Node> largeUrnHolder;
    OptionalRef<engine::Label> attemptsText;
    /// The label of the set's play button: it digs, or claims the harvest once all the set's fights are won.
    OptionalRef<engine::Label> playLabel;
    /// The attempts counter with its pick: a cave's own attempts; the caves' live event has none of its own.
    OptionalRef<Node> attemptsGroup;
    OptionalRef<engine::UiImage> lutImage;
    OptionalRef<engine::Label> scoreGoalText;
    /// The urn widget that the panel places in its holders.
    Ref<Node> urnBlueprint;

protected:
    void OnFrame() override;

private:
    void SetupHeader();
    void SetupNotReachedScoreText();
    void PlaceChests();

    std::function<void()> onPlay;
    std::function<void()> onCheatSetSet;
    std::function<void()> onBuffButton;
    int tierIndex = 0;
    int setIndex = 0;
    const LootProgressionData* lootProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    CooldownClock* cooldownClock = nullptr;
    const UnitTypeConfig* currentDroppableUnitType = nullptr;
    std::string assetBundleGroup;
    std::string treasureCavesProgressionId;
    const TreasureCavesSetConfig* treasureCavesSetConfig = nullptr;
    const ItemConfig* scoreItem = nullptr;
    Rarity rarity = Rarity::Common;
    State state = State::Hidden;
    /// Whether the locators hold the set's reward chests, which only the regular caves show.
    bool chestsPlaced = false;
    /// The small, medium and large urns in their holders.
    std::array<Ref<TreasureCavesUrnWithItem>, 3> madeUrns;
};

/// One tier of a cave's ladder: its harvest range and goals, the creature still to discover on it, its frame by
/// style and state, and, for the current tier, its set panels.
class TreasureCavesTier : public Component {
public:
    GRIX_NESTED_ENUM(State, NotReached = 0, Current = 1, Completed = 2);

    void Describe(Archive& archive) override;

    void Init(const TreasureCaveProgressionData& cave, const TreasureCavesTierConfig& tierConfig, int tierIndex,
              State state, std::function<void()> play, std::function<void()> cheat, const MenuSetup& menuSetup,
              const LootProgressionData& lootProgressionData, const GameConfig& gameConfig,
              const std::string& assetBundleGroup);
    void InitShared(const std::string& header, const std::string& info, TreasureCaveTierVisuals::Style newStyle,
                    State newState, std::function<void()> play, std::function<void()> cheat,
                    const MenuSetup& setupOfMenus, const LootProgressionData& loot, const GameConfig& config);
    static std::string GetTierHeader(const TreasureCavesTierConfig& tierConfig);
    static std::string GetTierInfoString(const TreasureCavesTierConfig& tierConfig);
    void RefreshDroppable(int tierIndex, bool force);
    /// Panels come from the last set to the first: each goes to the front.
    void AddSet(TreasureCavesSet& set);
    int GetSetCount() const { return static_cast<int>(sets.size()); }
    TreasureCavesSet* GetSet(int index) const;
    void SetState(State newState, int currentSetIndex);
    void SetStyle(TreasureCaveTierVisuals::Style newStyle, bool completed);
    void SetLargeUrnScore(const ItemConfig* scoreItem, int amount);
    void SetBestHarvest(int bestHarvest);
    /// Whose cheat mode shows the developers' buttons.
    void SetSettings(const Settings* newSettings) { settings = newSettings; }
    void OnCheatChangeTierButton();

    Ref<Node> setRoot;
    std::vector<Ref<engine::Label>> tierNames;
    std::vector<Ref<engine::Label>> tierInfoTexts;
    OptionalRef<Node> treasureCavesBonusBlueprint;
    OptionalRef<engine::Button> cheatSetTierButton;
    Ref<Node> unitContainer;
    Ref<Node> itemContainer;
    Ref<Node> largeUrnHolder;
    Ref<Node> panelRootNotReached;
    Ref<Node> panelRootCurrent;
    Ref<Node> panelRootCompleted;
    OptionalRef<Node> frameGlow;
    OptionalRef<Node> frameMagic;
    OptionalRef<Node> frameBlack;
    OptionalRef<Node> frameGold;
    OptionalRef<Node> frameSilver;
    OptionalRef<Node> frameBronze;
    OptionalRef<Node> frameIron;
    OptionalRef<Node> frameCompleted;
    OptionalRef<Node> background;
    OptionalRef<Node> backgroundCompleted;
    OptionalRef<engine::Label> bestHarvestText;
    /// The urn widget of the tier's large urn.
    Ref<Node> urnBlueprint;

protected:
    void OnFrame() override;

private:
    const MenuSetup* menuSetup = nullptr;
    const LootProgressionData* lootProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Settings* settings = nullptr;
    std::vector<TreasureCavesSet*> sets;
    TreasureCavesBonus* bonus = nullptr;
    std::function<void()> onCheatSetTier;
    TreasureCaveTierVisuals::Style style = TreasureCaveTierVisuals::Style::Magic;
    State state = State::NotReached;
    const UnitTypeConfig* currentDroppableUnitType = nullptr;
    std::string menuAssetBundleGroup;
    std::string treasureCaveProgressId;
    Rarity rarity = Rarity::Common;
};

}  // namespace grix
