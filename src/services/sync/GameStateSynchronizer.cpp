/*
 * Takes the player state from the server and writes it over the local progression. Text is parsed
 * first, then subscribers are told of the full sync, the clock is set, and the hero and guild
 * parts are applied; at the end the data is saved and the rest of the game is notified. The order
 * matters, because several steps compare with or calculate from local values that a later step
 * replaces. XP still waiting in the inbox gets special care, so that the hero does not gain it
 * before it is collected.
 */
#include "services/sync/GameStateSynchronizer.h"

#include <algorithm>
#include <exception>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/schedules/EnergyConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/files/Json.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/PerformanceSnapshot.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "messages/responses/EventBatchResponseDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progress/channels/UserChannelEventProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/small/GameConfigProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "sdk/ClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/GameConfigDownloadManager.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "services/sync/IAmInterestedInServerActivity.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/BuildSettings.h"
#include "settings/SplashScreenSettings.h"

namespace grix {

GameStateSynchronizer::GameStateSynchronizer(const BuildSettings& buildSettings, const Universe* universe,
                                             const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                             GameConfigUpgradeManager& gameConfigUpgradeManager,
                                             const MultiConfigDataDto& multiConfigData,
                                             GameConfigDownloadManager& gameConfigDownloadManager)
    : buildSettings(buildSettings),
      universe(universe),
      gameConfig(gameConfig),
      userProgressionData(userProgressionData),
      gameConfigUpgradeManager(gameConfigUpgradeManager),
      multiConfigData(multiConfigData),
      gameConfigDownloadManager(gameConfigDownloadManager) {}

bool GameStateSynchronizer::SetProgression(const std::string& playerState) {
    PlayerStateDto state;
    {
        PerformanceSnapshot snapshot("ParsePlayerState");
        try {
            // Parsing fills a separate object, so a text that cannot be read returns false before
            // any progression or subscriber has been touched.
            state = Json::DeserializeObject<PlayerStateDto>(playerState, "");
        } catch (const std::exception&) {
            // The reader has logged why.
            return false;
        }
        snapshot.End();
    }
    return SetProgression(state);
}

void GameStateSynchronizer::ResetProgression() {
    userProgressionData.Reset();
}

void GameStateSynchronizer::OnAnyServerGameResponse() {
    if (serverActivityInterestee != nullptr) {
        serverActivityInterestee->OnServerActivity(TimeManager::CurrentClientTimeUtc());
    }
}

bool GameStateSynchronizer::SetProgression(const PlayerStateDto& state) {
    try {
        // Subscribers are called before anything is applied, so at this moment the local
        // progression still holds the values from before the sync.
        onFullSync(state);
        SetProgression(&state, false);
    } catch (const std::exception& error) {
        // An exception from a subscriber or from any step of applying ends here as false. There is
        // no rollback: steps that finished before the exception keep their effect in memory, but
        // the save at the end of the sync is not reached.
        GrixLogger::LogError("Failed to apply the player state: {}", error.what());
        return false;
    }
    return true;
}

void GameStateSynchronizer::SetProgression(const PlayerStateDto* state, bool skipDiscrepancyCheck) {
    if (state == nullptr) {
        return;
    }
    PerformanceSnapshot snapshot("SetPlayerState");

    // The clock comes first because later steps work with the current time, such as the energy
    // reset. It also throws when there is no timestamp, and at this point no hero or guild data
    // has changed yet.
    SetTimeOffset(*state);
    // The hero goes before the guild, since a hero without a guild id drops the old guild state.
    // If guild data comes with the same answer, the block below then starts from a new GuildState.
    if (state->hero) {
        ApplyHeroDataFromServer(*state->hero, skipDiscrepancyCheck);
    }
    if (state->guild) {
        GuildProgressionData& guild = userProgressionData.guild;
        if (guild.guildState == nullptr) {
            guild.guildState = std::make_shared<GuildState>(userProgressionData, &gameConfig);
        }
        // Missing guild events are replaced by a default object, and without a client API the user
        // id is passed as empty text.
        GuildProgression::ApplyGuildState(
            *guild.guildState, *state->guild, state->guildEventsState.value_or(GuildEventsStateDto()), gameConfig,
            userProgressionData, clientApi != nullptr ? clientApi->GetLoginUser().userId : std::string());
    }

    // The data is saved before the event is raised, so a listener that fails cannot prevent the
    // save.
    userProgressionData.SaveNow(true);
    snapshot.Next("Callback");
    GlobalEvents::GameStateSynced();
    // The flag covers one completed sync. It is cleared only here, so a sync that ends in an
    // exception leaves it set for the next attempt.
    skipNextDiscrepancyCheck = false;
    snapshot.End();
}

void GameStateSynchronizer::ApplyEventBatchResponseData(const EventBatchResponseDto& response) {
    // Of the whole batch answer only the game configuration state is applied here. When it is
    // absent nothing happens, unlike a full sync, where its absence resets the local data and is
    // logged as an error.
    if (response.state && response.state->gameConfig) {
        ApplyGameConfigStateFromServer(userProgressionData.gameConfigData, &*response.state->gameConfig);
    }
}

void GameStateSynchronizer::ApplyGameConfigStateFromServer(GameConfigProgressionData& gameConfigData,
                                                           const GameConfigStateDto* state) {
    ApplyGameConfigState(gameConfigData, state, gameConfigDownloadManager, gameConfigUpgradeManager, multiConfigData,
                         clientApi);
}

void GameStateSynchronizer::ApplyGameConfigState(GameConfigProgressionData& gameConfigData,
                                                 const GameConfigStateDto* state,
                                                 GameConfigDownloadManager& gameConfigDownloadManager,
                                                 GameConfigUpgradeManager& gameConfigUpgradeManager,
                                                 const MultiConfigDataDto& multiConfigData, ClientAPI* clientApi) {
    // The reset comes before the null test, so a missing state also clears what was stored
    // earlier.
    gameConfigData.Reset();
    if (state == nullptr) {
        GrixLogger::LogError("GameConfigState is not set");
        return;
    }
    if (!state->variations.empty()) {
        gameConfigData.variations = state->variations;
    }
    // This is the case where the game configuration is already the right one and only the multi
    // hash differs. With local hashes A and M1 and a server state of A and M2, M2 is adopted and a
    // new sync is requested; with B in place of A this block is skipped.
    if (clientApi != nullptr && clientApi->GetGameConfigHash() == state->gameConfigVersion &&
        clientApi->GetMultiConfigHash() != state->multiHashVersion) {
        GrixLogger::LogDebug("Updating multiConfigVersion only: {} -> {}", clientApi->GetMultiConfigHash(),
                             state->multiHashVersion);
        clientApi->SetMultiConfigHash(state->multiHashVersion);
        clientApi->SyncGameStateFromServer();
    }
    // A configuration that is not yet known is requested without a callback. The upgrade path
    // below is set either way and does not depend on this branch.
    if (!multiConfigData.HasGameConfig(state->gameConfigVersion)) {
        gameConfigDownloadManager.DownloadGameConfig(state->gameConfigVersion, nullptr);
    }
    gameConfigUpgradeManager.SetUpgradePath(multiConfigData.multiConfigHash, state->gameConfigVersion,
                                            state->multiHashVersion, true);
}

void GameStateSynchronizer::SetTimeOffset(const PlayerStateDto& state) {
    const std::optional<DateTime> serverTime = StringExtension::ToDateTimeUtcFromUnixMs(state.timestamp);
    // The exception is turned into a failed sync by the SetProgression overload that takes a
    // reference; callers of the pointer overload have to deal with it themselves.
    if (!serverTime) {
        throw std::invalid_argument("The player state has no timestamp");
    }
    TimeManager::SetServerTime(*serverTime, TimeManager::CurrentClientTimeUtcNoTimeTravel());
}

bool GameStateSynchronizer::CheckDiscrepancies(bool skipDiscrepancyCheck) const {
    // All three conditions must hold. The argument switches the check off for one call, while the
    // member does so until a sync completes.
    return buildSettings.buildType == BuildType::Dev && !skipNextDiscrepancyCheck && !skipDiscrepancyCheck;
}

void GameStateSynchronizer::ApplyHeroDataFromServer(const HeroPlayerStateDto& hero, bool skipDiscrepancyCheck) {
    UserProgressionData& data = userProgressionData;
    // Decided once and handed to the steps below, so that all of them follow the same choice
    // during this sync.
    const bool check = CheckDiscrepancies(skipDiscrepancyCheck);

    // This has to run before level and XP are overwritten; afterwards the two sides would always
    // match unless XP is pending.
    if (check && CheckForXpDiscrepancy(hero, data.hero)) {
        OnGetSyncWarning(xpDiscrepancyWarning);
    }
    // True when the local hero plus the XP pending in the inbox equals the server's hero. If the
    // hero is at level 4 and the pending XP would bring level 5 with 30 XP, a server answer of
    // level 5 and 30 leaves level 4 in place until the reward is collected. Without pending XP,
    // equal values make keeping and copying the same.
    const bool keepLocalXp = CanKeepLocalDelayedXp(hero, data.hero);
    if (!keepLocalXp) {
        data.hero.level = hero.level;
        data.hero.xpOnLevel = hero.experienceOnLevel;
    }

    const OrderedMap<std::string, std::string>& clientProperties = hero.clientProperties;
    data.hero.name = hero.name;
    data.hero.numNameChanges = hero.numNameChanges;
    data.hero.avatar = hero.avatar;

    data.userChannelEventProgressionData.userChannelEnabled = true;
    data.userChannelEventProgressionData.lastUserChannelEventId = hero.lastUserChannelEventId;

    data.rtbf.state = hero.rtbf ? ParseEnum<RtbfState>(hero.rtbf->state, LetterCase::Ignore) : std::nullopt;

    data.hero.clientProperties = clientProperties;
    data.claimedStartState = hero.claimedStartState;

    GuildProgressionData& guild = data.guild;
    // This compares with the guild id from before the sync, so it must stay above the assignment
    // of guild.guildId further down; after that the ids would be equal and a change would go
    // unnoticed. Leaving a guild clears its state and events but does not set guildIdChanged.
    if (hero.guildId.empty()) {
        guild.guildState = nullptr;
        guild.ResetGuildEvents();
    } else if (hero.guildId != guild.guildId) {
        guild.guildIdChanged = true;
    }

    ApplyCooldownPoolsFromServer(hero.cooldownPools ? &*hero.cooldownPools : nullptr);

    guild.guildId = hero.guildId;

    // Null when any level of the nesting is absent, which spares the steps below from testing
    // progress and gameModes again.
    const GameModesDto* gameModes = hero.progress && hero.progress->gameModes ? &*hero.progress->gameModes : nullptr;
    ApplyHeroGuildState(data, gameModes != nullptr && gameModes->guild ? &*gameModes->guild : nullptr);
    guild.guildChallenge = GetGuildChallenge(
        gameModes != nullptr && gameModes->guildChallenge ? &*gameModes->guildChallenge : nullptr, gameConfig);

    // Absent parts are treated in two ways from here on. Those behind an if leave the local data
    // as it is, while those passed as a pointer are called even with null, so that the step itself
    // decides what absence means.
    if (hero.units) {
        ApplyUnitsFromServer(&hero.units->units, data.units, gameConfig, check);
    }
    ApplyItems(hero.inventory ? &hero.inventory->items : nullptr, check, hero.equipment ? &*hero.equipment : nullptr);
    if (hero.equipment) {
        ApplyHeroEquipment(*hero.equipment, gameConfig);
    }
    if (hero.spells) {
        ApplySpells(*hero.spells, data.heroSpells);
    }
    if (hero.referralState) {
        ApplyReferral(&*hero.referralState, data.referral, clientProperties);
    }
    ApplyLootState(hero.loot ? &*hero.loot : nullptr, check);
    if (hero.progress) {
        const CampaignStateDto* campaign = gameModes && gameModes->campaign ? &*gameModes->campaign : nullptr;
        ApplyLocationProgressDataFromServer(hero.progress->locations, campaign);
        ApplyGameModesProgressDataFromServer(gameModes, check);
    }
    if (hero.energy) {
        // This must be calculated before ApplyInboxFromServer runs, because it depends on the
        // pending XP of the local inbox. If the server's level was taken over, no level-up is
        // outstanding and the amount is 0.
        const int energyStillToCome = keepLocalXp ? PendingLevelUpEnergy(data.hero) : 0;
        data.energy.Reset(*gameConfig.energy, TimeManager::CurrentClientTimeUtc());
        // The server's level is passed, not the local one, which may still be lower while XP is
        // pending; the energy for the levels in between goes along separately.
        ApplyEnergyDataFromServer(*hero.energy, hero.level, energyStillToCome);
    }
    if (hero.quests) {
        ApplyQuestDataFromServer(*hero.quests);
    }
    if (hero.products) {
        ResponseDtoTranslator::ApplyProductProgressDataFromServer(hero.products->products,
                                                                  hero.products->dynamicProducts, data.store, true);
    }
    if (hero.leaderboards) {
        ApplyLeaderboards(*hero.leaderboards);
    }
    if (hero.ads) {
        ApplyAds(*hero.ads);
    }
    ApplyDebugDataFromServer(hero.debugData ? &*hero.debugData : nullptr);
    if (hero.dynamicRewardSchedules) {
        ApplyRewardSchedulesFromServer(*hero.dynamicRewardSchedules);
    }
    if (hero.loyalty) {
        ApplyLoyaltyFromServer(data.loyalty, &*hero.loyalty);
    }
    ApplyGameConfigStateFromServer(data.gameConfigData, hero.gameConfigState ? &*hero.gameConfigState : nullptr);
    ApplyInboxFromServer(hero.inbox ? &*hero.inbox : nullptr, keepLocalXp);
    ApplyFtueFromServer(hero.ftue ? &*hero.ftue : nullptr);
    ApplyScorePoolsFromServer(hero.scorePools ? &*hero.scorePools : nullptr, check);
    if (hero.experiments) {
        ApplyExperimentDataFromServer(*hero.experiments);
    }
    ApplyLiveEvents(hero.liveEvents ? &*hero.liveEvents : nullptr, check);
    ApplyBuff(data.buffs, hero.buffs ? &*hero.buffs : nullptr, check);
    SplashScreenSettings::SetClearBundlesVersion(hero.clearBundlesVersion);
}

void GameStateSynchronizer::ApplyDebugDataFromServer(const DebugDataDto* debugData) {
    DebugProgressionData& debug = userProgressionData.debug;
    // Resetting first means that an answer without debug data switches earlier debug settings off.
    debug.Reset();
    if (debugData != nullptr) {
        debug.noLiveEvents = debugData->noLiveEvents;
        debug.noOffers = debugData->noOffers;
        debug.autoMigrateOffers = debugData->autoMigrateOffers;
        debug.offsetBySeconds = debugData->offsetBySeconds;
    }
    // Runs in both cases and after the offset is written, so that a removed offset takes effect
    // just like a new one.
    debug.UpdateTimeTravel();
}

void GameStateSynchronizer::OnGetSyncWarning(std::string_view message) {
    onSyncWarning(message);
}

void GameStateSynchronizer::GetLocalXpAndLevel(const HeroProgressionData& local, int& level, int& xpOnLevel) const {
    level = local.level;
    xpOnLevel = local.xpOnLevel;
    const int pendingXp = userProgressionData.inbox.xpReward;
    // With no pending XP, or without a level table, the stored level and XP are returned
    // unchanged. The local hero is never modified here; the result goes only to the two output
    // arguments.
    if (pendingXp >= 1 && gameConfig.playerLevelXpTable) {
        const LevelXpTable::LevelAndXp after =
            gameConfig.playerLevelXpTable->GetLevelAndXpAfter(level, xpOnLevel, pendingXp);
        level = after.level;
        xpOnLevel = after.xp;
    }
}

int GameStateSynchronizer::PendingLevelUpEnergy(const HeroProgressionData& local) const {
    int level = 0;
    int xpOnLevel = 0;
    GetLocalXpAndLevel(local, level, xpOnLevel);
    int energy = 0;
    // Adds the bonus for each level the pending XP will reach, plus 1 per level. From level 4 to 6
    // with bonuses of 10 and 12 that is 11 + 13 = 24. If no level is gained, or there is no energy
    // configuration, the loop does not run and the sum is 0.
    for (int reached = local.level + 1; reached <= level && gameConfig.energy; ++reached) {
        energy += gameConfig.energy->GetBonusEnergyBump(reached) + 1;
    }
    return energy;
}

bool GameStateSynchronizer::CanKeepLocalDelayedXp(const HeroPlayerStateDto& hero,
                                                  const HeroProgressionData& local) const {
    int level = 0;
    int xpOnLevel = 0;
    GetLocalXpAndLevel(local, level, xpOnLevel);
    // Both values must match exactly; a difference of a single XP makes the server's values win.
    return hero.level == level && hero.experienceOnLevel == xpOnLevel;
}

bool GameStateSynchronizer::CheckForXpDiscrepancy(const HeroPlayerStateDto& hero,
                                                  const HeroProgressionData& local) const {
    int level = 0;
    int xpOnLevel = 0;
    GetLocalXpAndLevel(local, level, xpOnLevel);
    // The level is compared first, and a difference there returns at once, since XP within
    // different levels cannot be compared usefully. So one call logs at most one XP discrepancy.
    if (hero.level != level) {
        GrixLogger::LogError("XP discrepancy - Server had level: {} client had: {}", hero.level, local.level);
        return true;
    }
    if (hero.experienceOnLevel != xpOnLevel) {
        GrixLogger::LogError("XP discrepancy - Server had XP: {} client had: {}", hero.experienceOnLevel, xpOnLevel);
        return true;
    }
    return false;
}

}  // namespace grix
