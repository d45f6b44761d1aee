/*
 * Builds the feature logic around one player record, ticks part of it each frame, and offers
 * developer operations that restart or advance the player. The constructor wires the objects
 * together by handing them this facade, the record and the content; it then grants the start
 * state, connects encounter and raid events to quest progress, and runs the late initialisers. The
 * developer restart empties the shared record in place but keeps the feature objects, so it has to
 * repeat by hand the set-up that a fresh run gets. The cheats drive the features' own operations,
 * one step of progress at a time.
 */
#include "progression/UserProgression.h"

#include <set>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "features/ads/logic/AdsProgression.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/buffs/logic/BuffProgression.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/encounters/logic/EncounterSynchronizer.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/energy/logic/EnergySynchronizer.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/logic/GuildSynchronizer.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/logic/GuildChallengeSynchronizer.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hints/logic/EgpProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/leaderboards/logic/LeaderboardPeriodProgression.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/logic/LeaderboardSynchronizer.h"
#include "features/leaderboards/logic/PvpPeriodProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/raids/logic/RaidProgression.h"
#include "features/referral/logic/ReferralProgression.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/store/logic/LoyaltyProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "features/treasurecaves/logic/TreasureCavesEventProgression.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/treasurecaves/logic/TreasureCavesSimulationProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/QuestResponses.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "platform/consent/TermsOfServiceProgression.h"
#include "platform/signin/GameCenterService.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "progress/UserProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progress/channels/UserChannelEventProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressUpdater.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/ExperimentSynchronizer.h"
#include "progression/UserChannelEventProgression.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"

namespace grix {

// Letters in the steps below: G the game services, E the game-event service, D the player record, C the content,
// S the settings, U the catalogue, F the first-time-experience tracking service of G, P this facade.
UserProgression::UserProgression(GameServices& gameServices, GameEventService& gameEventService,
                                 UserProgressionData& userProgressionData, const Universe& universe, Settings& settings,
                                 GameConfig& gameConfig, LogAutoUploadManager& logAutoUploadManager,
                                 GameConfigUpgradeManager& gameConfigUpgradeManager, IClientAPI& clientApi)
    : userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      gameConfigUpgradeManager(gameConfigUpgradeManager),
      gameServices(gameServices),
      universe(universe),
      settings(settings),
      gameEventService(gameEventService),
      logAutoUploadManager(logAutoUploadManager),
      clientApi(clientApi) {
    // Made ahead of the logic objects because EncounterProgression takes it over by move below;
    // this local must not be used after that. The tracking service goes in as a plain pointer and
    // stays owned by the game services, whose gameTrackingServices must already be set here.
    auto encounterSynchronizer =
        std::make_unique<EncounterSynchronizer>(gameEventService, userProgressionData, gameConfig, settings,
                                                gameServices.gameTrackingServices->ftueTrackingService.get());
    // Comes first because channelEventProgression and userChannelEventProgression both receive a
    // reference to this one poller.
    channelPoller = MakeOwned<ChannelPoller>(gameServices, settings);
    playerProfiles = MakeOwned<PlayerProfileProgression>(*this);
    channelEventProgression = MakeOwned<ChannelEventProgression>(*this, userProgressionData, *channelPoller);
    inboxProgression = MakeOwned<InboxProgression>(*this, userProgressionData, gameConfig, gameEventService);
    encounterProgression = MakeOwned<EncounterProgression>(*this, userProgressionData, settings, gameConfig,
                                                           std::move(encounterSynchronizer), &gameServices);
    raidProgression = MakeOwned<RaidProgression>(*this, userProgressionData, gameConfig, gameEventService, settings);
    rewardScheduleProgression =
        MakeOwned<RewardScheduleProgression>(*this, userProgressionData, gameEventService, gameConfig);
    ftueProgression = MakeOwned<FtueProgression>(*this, gameServices, universe, gameConfig, settings);
    questsProgression = MakeOwned<QuestsProgression>(userProgressionData, gameServices, gameConfig, settings);
    heroProgression = MakeOwned<HeroProgression>(userProgressionData, gameConfig, gameEventService);
    // The tracking service is dereferenced here, so it must exist, whereas the encounter
    // synchronizer above was given a pointer.
    unitProgression =
        MakeOwned<UnitProgression>(*this, userProgressionData, gameEventService,
                                   *gameServices.gameTrackingServices->ftueTrackingService, gameConfig, settings);
    itemProgression = MakeOwned<ItemProgression>(userProgressionData, gameEventService, gameConfig);
    productProgression = MakeOwned<ProductProgression>(*this, userProgressionData, gameEventService, gameConfig);
    energyProgression = MakeOwned<EnergyProgression>(userProgressionData, gameConfig,
                                                     std::make_unique<EnergySynchronizer>(gameEventService));
    // Has to exist before the next statement, which dereferences it. The energy, guild, guild
    // challenge and leaderboard synchronizers are instead handed over as unique_ptr, so they need
    // no member here.
    experimentSynchronizer = MakeOwned<ExperimentSynchronizer>(gameEventService);
    // The save callback outlives the constructor. It captures a parameter that is itself a
    // reference to the player record, so it stays usable for as long as the record lives.
    experimentsProgression = MakeOwned<ExperimentProgression>(
        userProgressionData.experiment, *experimentSynchronizer, settings.GetExperimentsOverrides(), clientApi,
        [&userProgressionData] { userProgressionData.SaveAfterFrame(); });
    guildProgression =
        MakeOwned<GuildProgression>(userProgressionData, *this, gameServices, gameConfig, settings,
                                    logAutoUploadManager, std::make_unique<GuildSynchronizer>(gameEventService));
    guildBossProgression =
        MakeOwned<GuildBossProgression>(userProgressionData, *this, gameServices, gameConfig, settings);
    guildBossBuffProgression = MakeOwned<GuildBossBuffProgression>(userProgressionData, universe);
    bountyProgression = MakeOwned<BountyProgression>(*this, gameServices, universe, gameConfig);
    bountyMobProgression = MakeOwned<BountyMobProgression>(*this, gameConfig);
    pvpProgression = MakeOwned<PvpProgression>(*this, universe, gameConfig);
    pvpPeriodProgression = MakeOwned<PvpPeriodProgression>(*this, gameConfig);
    leaderboardPeriodProgression = MakeOwned<LeaderboardPeriodProgression>(*this, gameConfig);
    crusadeProgression = MakeOwned<CrusadeProgression>(*this, gameConfig, settings);
    egpProgression = MakeOwned<EgpProgression>(*this, gameConfig);
    treasureCavesProgression = MakeOwned<TreasureCavesProgression>(*this, gameEventService, gameConfig);
    treasureCavesSimulationProgression = MakeOwned<TreasureCavesSimulationProgression>(*this, gameEventService);
    treasureCavesEventProgression = MakeOwned<TreasureCavesEventProgression>(*this, gameConfig);
    liveEventsProgression = MakeOwned<LiveEventsProgression>(*this, universe, gameConfig, &clientApi);
    heroChallengeProgression = MakeOwned<HeroChallengeProgression>(*this, gameConfig);
    guildChallengeProgression = MakeOwned<GuildChallengeProgression>(
        *this, userProgressionData, std::make_unique<GuildChallengeSynchronizer>(gameEventService), gameConfig);
    leaderboardProgression = MakeOwned<LeaderboardProgression>(
        std::make_unique<LeaderboardSynchronizer>(gameServices, userProgressionData.leaderboards, universe),
        userProgressionData, gameConfig);
    userChannelEventProgression = MakeOwned<UserChannelEventProgression>(*this, *channelPoller);
    achievementsProgression = MakeOwned<AchievementsProgression>(*this);
    loyaltyProgression = MakeOwned<LoyaltyProgression>(*this);
    craftingProgression = MakeOwned<CraftingProgression>(*this, userProgressionData, gameEventService);
    heroSpellsProgression = MakeOwned<HeroSpellsProgression>(*this, gameEventService, gameConfig);
    referralProgression = MakeOwned<ReferralProgression>(*this, gameEventService);
    buffProgression = MakeOwned<BuffProgression>(*this, gameConfig);
    termsOfServiceProgression =
        MakeOwned<TermsOfServiceProgression>(*this, gameConfig, *gameServices.trackingEventService);
    debugProgression = MakeOwned<DebugProgression>(*this, gameServices, gameConfig);
    // The explicit this-> selects the member. The bare name would find the constructor's
    // parameter, which this lambda does not capture.
    rtbf = MakeOwned<RightToBeForgottenProgression>(userProgressionData.rtbf, gameServices,
                                                    [this] { this->userProgressionData.SaveNow(true); });
    adsProgression = MakeOwned<AdsProgression>(*this);
    battlePassProgression = MakeOwned<BattlePassProgression>(*this, gameConfig);

    // Runs once all members are built but before the quest updater is subscribed and the
    // initialisers run, so those start from a record that already holds the start state. No
    // callback is passed, so nothing here waits for the answer to the claim.
    ClaimStartState();

    // The updater is part of the player record, not of this facade. Its address is handed to the
    // events once, here, and Debug_SetStartState2 does not subscribe again, so the updater has to
    // stay at the same address when the record is reset.
    QuestsProgressUpdater& questsProgressUpdater = userProgressionData.quests.questsProgressUpdater;
    encounterProgression->onEncounterCompleted.Subscribe(&questsProgressUpdater,
                                                         &QuestsProgressUpdater::OnEncounterCompleted);
    raidProgression->onLocationRaided.Subscribe(&questsProgressUpdater, &QuestsProgressUpdater::OnLocationRaided);
    // Follows both subscriptions, so an encounter or raid event raised from here on already
    // reaches the updater.
    userProgressionData.quests.questsProgressUpdater.Init();
    // These initialisers are kept out of the constructors of their objects because at this point
    // they can reach any member of the facade, including those built after them.
    ftueProgression->Init();
    liveEventsProgression->Init();
    heroChallengeProgression->Init();
}

// Defaulted here and not in the header, which only forward declares the feature classes. In this
// file they are complete types, as destroying the members needs.
UserProgression::~UserProgression() = default;

void UserProgression::ClaimStartState(EmptyEventCallback callback) {
    // The condition does the work as well as the test: SetStartState changes the record and
    // reports whether it did. The local grant therefore precedes the request, and on false the
    // callback is dropped without a call, so callers must not rely on it to continue.
    if (userProgressionData.SetStartState(gameConfig)) {
        gameEventService.ClaimStartState(std::move(callback));
    }
}

// The order decides who sees a change in the same frame. The user channel applies its held events
// in its own tick, so the features ticked below it see the result at once, while the channel
// events and the guild, ticked above it, see it in the next frame. A feature that needs a tick has
// to be added here.
void UserProgression::Update() {
    channelEventProgression->Update();
    guildProgression->Update();
    userChannelEventProgression->Update();
    rewardScheduleProgression->Update();
    liveEventsProgression->Update();
    experimentsProgression->Update();
    questsProgression->Update();
    leaderboardProgression->Update();
}

int UserProgression::GetOwnedUnitOfElementAmount(UnitElement element) const {
    int amount = 0;
    for (const auto& [id, unit] : userProgressionData.units.units) {
        // A unit without a config is skipped, since its element is unknown. With two red units,
        // one green and one without a config, asking for red gives 2.
        if (unit.unitConfig != nullptr && unit.unitConfig->element == element) {
            ++amount;
        }
    }
    return amount;
}

int UserProgression::GetOwnedUnitElementsAmount() const {
    // Built on the first call and reused afterwards. Units of an element outside this set do not
    // count.
    static const std::set<UnitElement> counted = {UnitElement::RED, UnitElement::PURPLE, UnitElement::GREEN,
                                                  UnitElement::YELLOW};
    // The set removes duplicates: two red units, one green and one of an uncounted element leave
    // red and green, so the result is 2. With no units it is 0.
    std::set<UnitElement> found;
    for (const auto& [id, unit] : userProgressionData.units.units) {
        if (unit.unitConfig != nullptr && counted.contains(unit.unitConfig->element)) {
            found.insert(unit.unitConfig->element);
        }
    }
    return static_cast<int>(found.size());
}

// Developer operations

void UserProgression::Debug_NewUser() {
    // Goes straight to Debug_SetStartState2, so the retry stop and the event-service reset of
    // Debug_SetStartState are not called from here.
    gameServices.Debug_NewUser();
    Debug_SetStartState2({});
}

void UserProgression::Debug_SetStartState(EmptyEventCallback callback, bool clearQueue) {
    // Both calls must precede Debug_SetStartState2, because that sends the new start-state claim
    // through the same gameEventService. A reset made afterwards would come on top of the claim
    // just sent.
    gameServices.playerEventService.StopAllRetries();
    gameEventService.Debug_ResetAllProgress(clearQueue);
    Debug_SetStartState2(std::move(callback));
}

void UserProgression::Debug_SetStartState2(EmptyEventCallback callback) {
    gameConfigUpgradeManager.Reset();
    // Repeats what normally happens before this facade is built: the emptied record is loaded and
    // bound to the content again. The steps below read and change the record, so they have to stay
    // behind all three calls.
    userProgressionData.Reset();
    userProgressionData.OnLoad();
    userProgressionData.InitModel(&universe, gameConfig, settings);
    // This service and the profile service below may be absent, and their steps are then skipped.
    if (gameServices.gameCenterService != nullptr) {
        gameServices.gameCenterService->ClearAchievements();
    }
    // Needs an energy config, which is dereferenced unchecked, and restarts energy from the
    // client's current UTC time.
    userProgressionData.energy.Reset(*gameConfig.energy, TimeManager::CurrentClientTimeUtc());
    // Quests are reset twice, in the record and in the logic object, because the logic object is
    // not rebuilt and would carry its own state over.
    userProgressionData.quests.Reset(true);
    questsProgression->Reset();
    channelPoller->ForceTimeout();
    // Must stay behind the record's reset and load above, so that neither can overwrite the flag.
    userProgressionData.userChannelEventProgressionData.userChannelEnabled = true;
    gameServices.SyncGameState();
    if (gameServices.playerProfileService != nullptr) {
        gameServices.playerProfileService->GivePlayerDefaultNameAndAvatarIfNeeded();
    }
    // The grant to the record happens inside this call, so the summoning below can already use it.
    // The callback belongs to the request, and the summoning does not wait for it.
    ClaimStartState(std::move(callback));
    unitProgression->SummonAllAvailableUnits();
    experimentsProgression->AssignAllUnassignedOverrides(settings.GetExperimentsOverrides());
    // Last, so that the request comes after the changes above.
    GlobalEvents::RequestRedDotUpdate();
}

bool UserProgression::Cheat_Next2(bool summonAvailableUnits, bool elite) {
    if (summonAvailableUnits) {
        unitProgression->SummonAllAvailableUnits();
    } else {
        // Without the full summoning, just the units unlocked by creature stones among the start
        // items are tried. Each pointer in the chain is tested before the next is read, so
        // incomplete content entries are passed over.
        for (const ItemAmountConfig& startItem : gameConfig.startItems) {
            if (startItem.item != nullptr && startItem.item->itemType == ItemType::CreatureStone &&
                startItem.item->gem && startItem.item->gem->unlocks != nullptr) {
                unitProgression->SummonUnitIfAvailable(startItem.item->gem->unlocks);
            }
        }
    }
    // Short-circuiting keeps this to one step: the first operation that succeeds ends the call,
    // and the later ones are not tried. Units summoned above do not count as progress.
    if (inboxProgression->ClaimNextReward() || ftueProgression->CheatFtue(true) ||
        questsProgression->Debug_TryClaimTutorialDailyQuest()) {
        return true;
    }
    // Returning true means the claim was started, not that a reward arrived. The reward reaches
    // the inbox through the callback, where a later call can claim it; after an error or with no
    // reward, nothing is added.
    if (rewardScheduleProgression->ClaimAvailableScheduledReward(
            [this](const std::optional<ClaimScheduledRewardResponseDto>&, const std::shared_ptr<RewardResult>& reward,
                   const MaybeError& error) {
                if (!error && reward != nullptr) {
                    userProgressionData.inbox.AddNewInboxItem(reward);
                }
            })) {
        return true;
    }
    // Takes the first location, in the map's order, where something can be done, trying its
    // encounter before its quests. The elite flag must match exactly: with elite false, elite
    // locations are skipped, and with elite true, the normal ones are.
    for (const auto& [id, location] : gameConfig.locations) {
        if (location == nullptr || location->elite != elite) {
            continue;
        }
        if (encounterProgression->CheatMainStoryEncounter(location, 0, nullptr, true, true, true) ||
            questsProgression->TryClaimOrStartAnActiveQuestAtLocation(location, nullptr)) {
            return true;
        }
    }
    return false;
}

// Ignores whether a step was made, so delayed XP is applied even when nothing else could be done.
// Cheat_Ftue repeats this pair of calls itself because it needs the result.
void UserProgression::Cheat_Next(bool summonAvailableUnits, bool elite) {
    Cheat_Next2(summonAvailableUnits, elite);
    userProgressionData.inbox.PopAndApplyDelayedXp();
}

void UserProgression::Cheat_Ftue() {
    GrixLogger::LogDebug("Cheating ftue levels");
    const LocationConfig* target = nullptr;
    for (const auto& [id, location] : gameConfig.locations) {
        // The goal is the first non-elite main story location with order 4. If the content has
        // none, the method returns before the loop, which would otherwise test a null target.
        if (location != nullptr && location->IsMainStory() && !location->elite && location->order == 4) {
            target = location;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    // A step that makes no progress ends the repetition, as nothing else would change.
    while (!userProgressionData.locations.IsLocationCompletedOnce(target)) {
        // Elite is false because the target is a normal location; elite steps would not complete
        // it.
        const bool progressed = Cheat_Next2(true, false);
        // Applied before the progress check, so delayed XP is also handled on the pass that ends
        // the loop.
        userProgressionData.inbox.PopAndApplyDelayedXp();
        if (!progressed) {
            break;
        }
    }
}

}  // namespace grix
