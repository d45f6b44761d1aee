#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "core/engine/IntervalScheduler.h"
#include "core/engine/MultiLevelProgressionModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix {

class AModal;
class BoosterOverviewButton;
class TierRewardListTooltip;
class CooldownClock;
class CostButton;
class FilteredUnitView;
class GameConfig;
class GameServices;
class HeroGearManager;
class CrusadeNextReward;
class LevelProgressElement;
class MenuSetup;
class MenuSystems;
class PvpPortrait;
class RewardContainer;
class Settings;
class StatBuffIcon;
class UserProgression;
class UserProgressionData;
struct BuffConfig;
struct Encounter;
struct ItemConfig;
struct PeriodResultProgressionData;
struct PvpEncounter;
struct PvpEncounterProgressionData;
struct PvpMenuSetup;
struct PvpMenuState;
struct Reward;
struct RewardResult;
struct Universe;

namespace engine {
class Label;
class LayoutElement;
}  // namespace engine

/// One duel on offer in the arena: the opponent's name, title, team power, place and units, what a win gains and a
/// loss costs, and the button that fights it. Grows into view after its delay.
class PvpDuelElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::shared_ptr<Encounter> encounter, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              UserProgression& userProgression, const GameConfig& gameConfig,
              std::function<void(std::shared_ptr<Encounter>)> onPlay, const PvpMenuSetup* pvpMenuSetup,
              float appearDelay, bool topRating, const std::string& assetBundleGroup);
    void OnPlayButton();
    void OnPortraitButton();
    void SetShowContent(bool showContent);
    void UpdateRatingLoss();
    const std::shared_ptr<Encounter>& GetEncounter() const { return encounter; }

    Ref<engine::Label> name;
    OptionalRef<engine::Label> title;
    /// A picture with the rating, for templates that show one; the card itself does not fill it.
    OptionalRef<PvpPortrait> portrait;
    Ref<engine::Label> teamPower;
    Ref<engine::Label> positionText;
    Ref<Node> avatarLocator;
    Ref<Node> playButton;
    Ref<Node> content;
    Ref<Node> innerContent;
    OptionalRef<FilteredUnitView> unitCards;
    Ref<engine::Label> rankGainText;
    Ref<engine::Label> rankLossText;
    Ref<Node> higherRatingGroup;
    Ref<engine::LayoutElement> layoutElement;

protected:
    void OnFrame() override;

private:
    void PopulateUnitCards(const std::string& assetBundleGroup);

    IntervalScheduler updateRatingLossTextScheduler{1};
    std::shared_ptr<PvpEncounter> pvpEncounter;
    std::shared_ptr<Encounter> encounter;
    std::function<void(std::shared_ptr<Encounter>)> onPlay;
    MenuSystems* menuSystems = nullptr;
    const PvpMenuSetup* pvpMenuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    float defaultHeight = 0;
    float time = 0;
};

/// The arena's duel panel: the player's own card (name, avatar, title, place, rating, tier and the league move it
/// is heading for), the tier bar of the league with its rewards, the position buff and the day's reward, and the two
/// duels that the back end offers, which can be refreshed for a price. A duel first makes the player collect a
/// waiting tier or day reward, then opens the pre-game screen. Returning after a battle, it animates the gains on the
/// tier bar and the move in the league. Panel 0 of the arena.
class PvpDuelMenu : public Component {
public:
    static constexpr const char* kUiTrackingId = "PvpDuelMenu";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const Universe& universe, Settings* settings, std::function<void(std::shared_ptr<Encounter>)> onPlay,
              const GameConfig& gameConfig, HeroGearManager* heroGearManager, const std::string& assetBundleGroup);
    void OnMenuRelease();
    /// The arena's own entry on the modal stack, which the panel asks whether another screen covers it.
    void SetOwnerModal(const AModal* modal) { ownerModal = modal; }
    void Show(std::function<void()> onShowLoot, std::function<void()> onShowLootDone);
    void Close();
    void SetVisible(bool visible);
    void SetSeasonIsEndingState(bool seasonIsEnding);
    void TriggerSeasonHasEnded();
    /// The start of the season that comes next: the running season's own start while it lies ahead.
    DateTime GetNextSeasonStartTime() const;
    /// The record's next season has begun by the server's clock, though the device has not yet been told.
    bool NextSeasonHasStarted() const;
    bool IsShowingPopups() const;
    void UpdateState(bool forceSet);

    void GetPvpEncounters();
    void RefreshPvpEncounters() { GetPvpEncounters(); }
    void OnRefreshButton() { GetPvpEncounters(); }
    void OnPlay(std::shared_ptr<Encounter> encounter);

    // Buttons.
    /// The edit-profile popup with the player's name and picture; the first time without a name change yet.
    void OnPlayerNameButton();
    void OnPlayerProfileButton();
    void OnChestButton();
    void OnRefreshDuelsButton();
    /// The arena's buffs to buy.
    void OnBuffButtonPressed();
    /// The tiers of the league, each with its chest.
    void OnTierListButton();
    /// The tier rewards with their points, over the panel; not while a reward sequence runs.
    void OnTierTooltipPressed();
    /// The tier rewards' tooltip was open, and is closed now.
    bool HideTierRewardListTooltip();
    void OnIncreaseRatingButton();
    void OnDecreaseRatingButton();
    /// For developers: with Control held, the tier bar is drawn again from the record.
    void OnRewardAreaButton();
    /// Shows or hides what the duel card on that node holds, as a list that lays out only what is in view does.
    static void SetElementVisible(Node& node, bool visible);
    /// The creatures whose stones the tiers ahead let the player find, each creature stone over its tier; their strip
    /// over the bar takes room only while it holds one.
    void ShowDiscoverableCreatures(const std::vector<const ItemConfig*>& stones, const std::vector<int>& tiers);

    // The reward and position sequences.
    void StartClaimRewardSequence(bool quickStart);
    void StartClaimPositionChangeSequence();
    void CompleteCountUpSequences();
    void ShowTierUpPopup();
    /// Forced, it tells that the arena shows the name to other players; otherwise the player asked for it.
    void ShowEditProfilePopup(bool forced);
    void ShowClaimDailyRewardPopup();
    void CloseClaimDailyRewardPopup();
    void SaveCurrentPositionBuffAndReward();
    bool HasCurrentPositionBuffOrRewardIncreased() const;
    bool HasCurrentBuffIncreased() const;
    static bool HasChanged(const PeriodResultProgressionData* newResult, const PeriodResultProgressionData* oldResult);
    bool RewardSequenceIsRunning() const { return rewardSequenceIsRunning; }

    LevelProgression GetLevelProgression() const;
    const BuffConfig* GetCurrentPositionBuff() const;
    /// The items of the day's reward, each at its least; `changed` tells whether the reward is not the one shown.
    std::vector<std::pair<const struct ItemConfig*, int>> GetCurrentPeriodReward(bool& changed);
    std::optional<DateTime> GetCurrentPeriodEndTime() const;
    void InitTierRewardListTooltip();
    /// The hub's modal, which holds the panel's layers.
    AModal* HubModal() const;
    /// The place moved to a better buff or daily reward: the popup that says so, from the snapshot before the battle.
    void ShowStatusUpdatedPopup(int64_t change);
    std::shared_ptr<const Reward> GetClaimablePeriodReward() const;
    const std::vector<PvpDuelElement*>& GetDuelElements() const { return pvpElements; }
    /// For the navigation bot: fights the first duel on offer, or steps through what stands in its way.
    bool DebugNavigate_TryPreGame();

    Ref<PvpMenuSetup> pvpMenuSetup;
    Ref<Node> menuRoot;
    Ref<engine::Label> playerPositionText;
    Ref<engine::Label> playerRatingText;
    OptionalRef<engine::Label> playerTitleText;
    Ref<Node> leagueUpIndicator;
    Ref<Node> leagueStayIndicator;
    Ref<Node> leagueDownIndicator;
    Ref<Node> playerAvatarLocator;
    Ref<engine::Label> playerName;
    Ref<Node> enemiesRoot;
    Ref<Node> scrollArea;
    Ref<Node> pvpElementBlueprint;
    Ref<engine::Label> tierText;
    Ref<Node> duelGroup;
    Ref<LevelProgressElement> tierProgress;
    /// The marker over the tier bar at the tier being played for.
    OptionalRef<CrusadeNextReward> nextRewardThing;
    OptionalRef<Node> cheatIncreaseRatingButton;
    OptionalRef<Node> cheatDecreaseRatingButton;
    Ref<Node> textContainer;
    OptionalRef<Node> finalTierRewardLocator;
    OptionalRef<Node> finalTierRewardGroup;
    OptionalRef<Node> finalTierClaimedGroup;
    Ref<Node> spinner;
    Ref<Node> noConnectionGroup;
    Ref<Node> seasonIsEndingGroup;
    OptionalRef<CooldownClock> timeUntilNextSeasonClock;
    OptionalRef<CostButton> refreshDuelsButton;
    OptionalRef<Node> refrehsDuelsGroup;
    OptionalRef<Node> playerBuffGroup;
    OptionalRef<Node> playerBuffRoot;
    OptionalRef<engine::Label> playerBuffTimer;
    OptionalRef<Node> statBuffIconBlueprint;
    OptionalRef<Node> boostedSeasonGroup;
    /// Which creatures a boosted season favours; the arena's record has no boosted season, so it stays hidden.
    OptionalRef<engine::Label> boostedCreaturesText;
    OptionalRef<Node> dailyRewardGroup;
    OptionalRef<Node> emptyStateInfo;
    OptionalRef<BoosterOverviewButton> boosterOverviewButton;
    OptionalRef<TierRewardListTooltip> tierRewardListTooltip;
    OptionalRef<Node> enemyBackgroundFiller;
    OptionalRef<Node> dialyRewardsRoot;
    /// The strip over the tier bar: the creatures that the tiers ahead let the player find, each over its tier.
    OptionalRef<Node> discovervableUnitsRoot;
    /// The arena's other buffs in effect now, bought or given (the mana boost, the guild's, a live event's): one icon
    /// each, from `buffIconBlueprint`, with the time it has left; hidden while there are none.
    OptionalRef<Node> buffIconsRoot;
    OptionalRef<Node> buffIconBlueprint;
    /// Beside the tier bar, the reward of the tier being played for, which the bar shows; hidden once every tier is
    /// done, when the bar would still show the last one.
    OptionalRef<Node> nextTierRewardGroup;

protected:
    void OnFrame() override;

private:
    void RefreshPlayer();
    void RefreshLeagueUpIndicator();
    void SetupLeague();
    void ShowCurrentTierProgress();
    /// The marker at the divider of the current tier, or of the last once every tier is done.
    void UpdateNextRewardLocator();
    void SetupDiscoverbaleCreatures();
    void HideNextTierRewardOnceAllTiersAreDone();
    void UpdateDailyReward();
    void SetupBuffs();
    /// The icons of the arena's buffs in effect, made again only when those buffs change; their times every call.
    void UpdateBuffIcons();
    void OnGetPvpEncounters(bool success, const std::vector<PvpEncounterProgressionData>* pvpEncounterData,
                            const std::string* encounterSetId);
    void UpdateEncounters(std::vector<std::shared_ptr<Encounter>> encounters);
    void ClearEncounters();
    void OnTierUpClaimed(bool success, const std::shared_ptr<RewardResult>& result);
    /// A tier reward with a chest opens it on the loot screen, with the hub closed until it is done.
    void ShowTierUpLoot(const std::shared_ptr<RewardResult>& result);
    void OnDailyRewardClaimed(const std::shared_ptr<RewardResult>& result, bool failed);
    void OnRatingCheat(int ratingChange, int scoreChange);
    Routine ClaimRewardSequence(bool quickStart);
    Routine ClaimPositionChangeSequence();
    Routine CloseClaimDailyRewardPopupLater();
    bool IsCovered() const;

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    std::vector<PvpDuelElement*> pvpElements;
    bool didGetList = false;
    std::function<void(std::shared_ptr<Encounter>)> onPlay;
    std::function<void()> onShowLoot;
    std::function<void()> onShowLootDone;
    RoutineHandle claimRewardRoutine;
    RoutineHandle claimPositionChangeRoutine;
    MultiLevelProgressionModel progressionModel;
    bool rewardSequenceIsRunning = false;
    RewardContainer* finalTierRewardContainer = nullptr;
    std::optional<DateTime> dailyRewardTime;
    IntervalScheduler dailyRewardsUpdateScheduler{1};
    PvpMenuState* state = nullptr;
    bool seasonWasEnding = false;
    DateTime seasonWasEndingAt;
    std::shared_ptr<const Reward> currentPeriodReward;
    std::string assetBundleGroup;
    bool wasCovered = false;
    std::vector<const BuffConfig*> shownBuffs;
    /// The icon made for each buff shown.
    std::vector<std::pair<const BuffConfig*, StatBuffIcon*>> buffIcons;
    const AModal* ownerModal = nullptr;
};

}  // namespace grix
