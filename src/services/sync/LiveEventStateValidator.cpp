/*
 * Holds the client's live events against the server's state and answers whether they agree,
 * without changing either. The walk goes over the server's events, child events first, looks up
 * the local event by id and compares its popup flag, encounters, game modes, score-reward lanes
 * and quests; the unit exhaustion configs follow after the loop. Most steps put the check left of
 * "&& agree", so one mismatch does not hide the following ones. Steps that would otherwise read a
 * missing side or index past a list return early. Differences show in the log and in the result.
 */
#include "services/sync/LiveEventStateValidator.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Enum.h"
#include "base/Strings.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "services/sync/ClientPropertiesExtensions.h"
#include "services/sync/GuildChallengeLiveEventValidator.h"
#include "services/sync/HeroChallengeLiveEventValidator.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::LiveEventStateValidator {

namespace {

using PlayerStateValidator::ValidateList;

/// The client's objective progress against the server's counter of one objective type.
struct IntObjective {
    std::string_view type;
    // A pointer to a member names the counter without being tied to an object; ValidateObjective
    // applies it to the server's objective with ".*".
    int QuestObjectivePlayerStateDto::* server;
};

// One row is enough for an objective type that has a single integer counter on the server. An
// objective of type "RaidLocations", for example, has its local progress compared with raidCount.
constexpr IntObjective kIntObjectives[] = {
    {"UseSpells", &QuestObjectivePlayerStateDto::usedSpells},
    {"PurchaseProducts", &QuestObjectivePlayerStateDto::purchasedProducts},
    {"PlayLocations", &QuestObjectivePlayerStateDto::playedLocations},
    {"CrusadeSacrifice", &QuestObjectivePlayerStateDto::numSacrificed},
    {"CrusadeRescue", &QuestObjectivePlayerStateDto::numRescued},
    {"ObtainRewards", &QuestObjectivePlayerStateDto::obtainedRewards},
    {"RaidLocations", &QuestObjectivePlayerStateDto::raidCount},
    {"LevelDamage", &QuestObjectivePlayerStateDto::damageAmount},
};

/// Judged from the player record, so the server keeps no counter of them.
// Judged from the player's record, never from a counter of the state: referred players' completions ("OtherPlayers")
// come in the state's own section of them.
constexpr std::string_view kUncountedObjectives[] = {"AttunementLevel", "Collection", "HeroLevel",
                                                     "LevelAbility",    "SpellLevel", "CompleteAllDailyQuests",
                                                     "OtherPlayers"};

// The server's type text decides what is compared: first the table of integer counters, then the
// types that need a rule of their own. A type without a comparison returns true, so it cannot
// cause a mismatch.
bool ValidateObjective(const std::string& prefix, const QuestObjectiveProgress& client,
                       const QuestObjectivePlayerStateDto& server) {
    const std::string& type = server.type;
    const std::string hint = prefix + type;
    for (const IntObjective& objective : kIntObjectives) {
        if (type == objective.type) {
            return PlayerStateValidator::Validate(hint, client.progress, server.*objective.server);
        }
    }
    if (type == "SlotOrUpgradeUnit") {
        // The server keeps two flags where the client counts progress, so they are folded into one
        // number: slotted, upgraded or both give 1, neither gives 0. A local progress of 2 would
        // therefore not agree.
        return PlayerStateValidator::Validate(hint, client.progress, server.slotted || server.upgraded ? 1 : 0);
    }
    if (type == "ConsumeItems") {
        // Item objectives are tracked per item id, so the two maps are compared and the plain
        // progress number is left out.
        return PlayerStateValidator::ValidateDictionary(hint, &client.progressById, &server.consumedItems);
    }
    if (type == "ObtainItems") {
        return PlayerStateValidator::ValidateDictionary(hint, &client.progressById, &server.obtainedItems);
    }
    // The known uncounted types pass in silence. Other unknown types are logged, but they still
    // count as agreeing.
    if (std::ranges::find(kUncountedObjectives, type) == std::end(kUncountedObjectives)) {
        GrixLogger::LogWarning("Unrecognized quest objective type: {}", type);
    }
    return true;
}

bool ValidateEncounter(const std::string& liveEventId, const std::string& prefix,
                       const LiveEventEncounterProgressionData& client,
                       const LiveEventEncounterPlayerStateDto& server) {
    // An empty rarity from the server is read as "common". Both sides are lowered before the
    // comparison, so the enum's name may differ from the server's text in case.
    const std::string serverRarity = server.rarity.empty() ? std::string("common") : ToLower(server.rarity);
    bool agree = PlayerStateValidator::Validate(prefix + "Rarity", ToLower(EnumName(client.rarity)), serverRarity);
    agree = PlayerStateValidator::Validate(prefix + "LevelId", client.levelId, server.levelId) && agree;
    agree = PlayerStateValidator::Validate(prefix + "EnemyHp", client.enemyHp, server.enemyHp) && agree;
    agree = PlayerStateValidator::Validate(prefix + "PersistentHp", client.persistentHp, server.persistentHp) && agree;
    agree = PlayerStateValidator::Validate(prefix + "EnemyLevel", client.enemyLevel, server.enemyLevel) && agree;
    agree = PlayerStateValidator::Validate(prefix + "NoLootOnFail", client.noLootOnFail, server.noLootOnFail) && agree;
    agree = PlayerStateValidator::Validate(prefix + "NumStarted", client.numStarted, server.numStarted) && agree;
    agree = PlayerStateValidator::Validate(prefix + "HighestDamageDealt", client.highestDamageDealt,
                                           server.highestDamageDealt) &&
            agree;
    agree = PlayerStateValidator::Validate(prefix + "NumCompleted", client.numCompleted, server.numCompleted) && agree;
    agree = PlayerStateValidator::Validate(prefix + "StartEncounterTokenProductId", client.startEncounterProductId,
                                           server.startEncounterTokenProductId) &&
            agree;
    agree = ValidateList(prefix + "RequiredCompletedEncounters", &client.requiredCompletedEncounters,
                         &server.requiredCompletedEncounters, false) &&
            agree;
    agree = ValidateScorePoolConfig(prefix, client, server) && agree;
    // ValidateMaxLoot takes the server first and the client second, and both have the same type,
    // so swapped arguments would compile without complaint and only the roles would be wrong.
    agree = ValidateMaxLoot(liveEventId, server.maxLoot ? &*server.maxLoot : nullptr,
                            client.maxLoot ? &*client.maxLoot : nullptr) &&
            agree;
    agree = ValidateEncounterGameModeData(liveEventId, server.gameMode ? &*server.gameMode : nullptr, client) && agree;
    return agree;
}

}  // namespace

// The walk

bool Validate(const LiveEventsPlayerStateDto* server, const LiveEventsProgressionData& client,
              const UserProgressionData& userProgressionData) {
    // Without a server state there is nothing to hold the client against, and that counts as
    // agreement.
    if (server == nullptr) {
        return true;
    }
    return Validate(server->liveEvents, server->unitExhausts, client, userProgressionData.quests);
}

bool Validate(const std::vector<LiveEventPlayerStateDto>& server,
              const OrderedMap<std::string, UnitExhaustedConfigDto>& serverExhausts,
              const LiveEventsProgressionData& client, const QuestsProgressionData& quests) {
    // Ends the recursion at events without children. It also skips the exhaustion configs at the
    // bottom, so these are not compared when the server sends no events or the client has none.
    if (server.empty() || client.liveEvents.empty()) {
        return true;
    }

    bool agree = true;
    for (const LiveEventPlayerStateDto& serverEvent : server) {
        // Children are checked before the local lookup of their parent, so they are compared even
        // when the client does not know the parent event.
        agree = Validate(serverEvent.childEvents, serverExhausts, client, quests) && agree;
        const std::shared_ptr<LiveEventProgressionData> clientEvent =
            client.GetLiveEvent(serverEvent.liveEventId, false);
        // An event unknown to the client is passed over without lowering the result. The reverse
        // case goes unnoticed here as well, because the loop starts from the server's events and
        // not from the client's.
        if (clientEvent == nullptr) {
            continue;
        }
        const std::string& id = serverEvent.liveEventId;
        const LiveEventConfigPlayerStateDto* config = serverEvent.config ? &*serverEvent.config : nullptr;
        // The server has no field for this flag; it is read from the client properties in the
        // event's config and compared with the local flag.
        const bool serverPopupShown =
            LiveEventClientPropertiesExtensions::GetBoolValue(config != nullptr ? &config->clientProperties : nullptr,
                                                              LiveEventClientProperties::PopupShown, false, false);
        agree = PlayerStateValidator::Validate("seasonalEventPopupShown" + id, clientEvent->seasonalEventPopupShown,
                                               serverPopupShown) &&
                agree;
        // An event without a config is compared as one with empty lists. The lists are static so
        // that the conditional expressions below can bind to a lasting object without copying the
        // server's vectors.
        static const std::vector<LiveEventEncounterPlayerStateDto> noEncounters;
        static const std::vector<ScoreRewardsDto> noLanes;
        agree = ValidateLiveEventEncounters(id, clientEvent->encounters,
                                            config != nullptr ? config->encounters : noEncounters) &&
                agree;
        agree = ValidateLiveEventGameModes(id, *clientEvent, serverEvent) && agree;
        agree = ValidateLiveEventScoreRewardLanes(id, clientEvent->scoreRewardLanes,
                                                  config != nullptr ? config->scoreRewardsLanes : noLanes) &&
                agree;
        agree = ValidateQuestsState(id, clientEvent->quests ? &*clientEvent->quests : nullptr,
                                    config != nullptr && config->quests ? &*config->quests : nullptr, quests) &&
                agree;
    }

    // Compared again on every level that has child events, as the walk hands the map down.
    for (const auto& [liveEventId, serverConfig] : serverExhausts) {
        // The walk starts from the server's entries, so a config that exists on the client alone
        // is not looked at. The server's side is not null here; a failed local lookup is what
        // makes the comparison fail.
        agree = ValidateExhaustedConfig(liveEventId, client.unitExhaustionConfigs.Find(liveEventId), &serverConfig) &&
                agree;
    }
    return agree;
}

// Encounters

bool ValidateLiveEventEncounters(const std::string& liveEventId, const Encounters& client,
                                 const std::vector<LiveEventEncounterPlayerStateDto>& server) {
    const std::string prefix = fmt::format("LiveEvent: {} ", liveEventId);
    // An event without encounters has none on either side.
    const PlayerStateValidator::NumNulls nulls = PlayerStateValidator::NumberOfNulls(
        prefix, client.empty() ? nullptr : &client, server.empty() ? nullptr : &server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    // The counts must match before the loop, which indexes both lists by the server's length.
    if (!PlayerStateValidator::Validate("Live event encounter count for: " + liveEventId,
                                        static_cast<int>(client.size()), static_cast<int>(server.size()))) {
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < server.size(); ++index) {
        // Encounters are paired by position, not by an id, so the same encounters in a different
        // order are reported as mismatches.
        agree = ValidateEncounter(liveEventId, prefix, *client[index], server[index]) && agree;
    }
    return agree;
}

bool ValidateScorePoolConfig(std::string_view hint, const LiveEventEncounterProgressionData& client,
                             const LiveEventEncounterPlayerStateDto& server) {
    const std::string prefix(hint);
    bool agree = PlayerStateValidator::Validate(prefix + "ScorePoolContributorId", client.scorePoolContributorId,
                                                server.scorePoolContributorId);
    agree = ValidateList(prefix + "ScorePoolIds", &client.scorePoolIds, &server.scorePoolIds, false) && agree;
    // Looks at the server's data alone: a contributor id and pool ids must come together or not at
    // all. An id with an empty list gives false != true and fails; no id and no pools gives true
    // != true, which is false, and passes. This return overrides the result of the comparison with
    // the client.
    if (server.scorePoolContributorId.empty() != server.scorePoolIds.empty()) {
        GrixLogger::LogDebug("{}Has scorePoolId(s) but no scorePoolContributorId or other way around.", hint);
        return false;
    }
    return agree;
}

bool ValidateMaxLoot(const std::string& liveEventId, const MaxLootConfigDto* server, const MaxLootConfigDto* client) {
    const PlayerStateValidator::NumNulls nulls = PlayerStateValidator::NumberOfNulls(liveEventId, client, server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    // Groups are paired by position, so a different number of them ends the check before the
    // shared index could leave the shorter list.
    if (server->groups.size() != client->groups.size()) {
        GrixLogger::LogDebug("Live event Max loot group count mismatch for: {}", liveEventId);
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < server->groups.size(); ++index) {
        const MaxLootGroupConfigDto& serverGroup = server->groups[index];
        const MaxLootGroupConfigDto& clientGroup = client->groups[index];
        agree = PlayerStateValidator::Validate("Live event Max Loot (max) for: " + liveEventId, clientGroup.max,
                                               serverGroup.max) &&
                agree;
        agree = ValidateList("Live event Max Loot (items) for: " + liveEventId, &clientGroup.items, &serverGroup.items,
                             false) &&
                agree;
    }
    return agree;
}

bool ValidateEncounterGameModeData(const std::string& liveEventId,
                                   const LiveEventEncounterGameModePlayerStateDto* server,
                                   const LiveEventEncounterProgressionData& client) {
    // The client has no single game mode record, so it counts as missing when neither a bounty nor
    // a treasure hunt is set.
    const bool clientMissing = !client.bounty && !client.treasureHunt;
    if (clientMissing && server == nullptr) {
        return true;
    }
    if (clientMissing || server == nullptr) {
        GrixLogger::LogDebug("Not/Null mismatch in Live event Game Modes for: {}", liveEventId);
        return false;
    }
    // Reached when both sides have some game mode. The bounty has done its part in the presence
    // test above, and its contents are not compared; only the treasure hunt goes further, with
    // null for a side that has none.
    return ValidateTreasureHuntEncounterGameMode(liveEventId, server->treasureHunt ? &*server->treasureHunt : nullptr,
                                                 client.treasureHunt ? &*client.treasureHunt : nullptr);
}

bool ValidateTreasureHuntEncounterGameMode(const std::string& liveEventId, const TreasureHuntEncounterDto* server,
                                           const TreasureHuntEncounterData* client) {
    const std::string prefix = fmt::format("Live Event treasure hunt game mode data for: {} ", liveEventId);
    const PlayerStateValidator::NumNulls nulls = PlayerStateValidator::NumberOfNulls(prefix, client, server);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }
    // The local texts are optional while the server's are plain strings, so an unset local value
    // is compared as an empty string and agrees with an empty one from the server.
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    bool agree = PlayerStateValidator::Validate(prefix + "Tier", client->tier, server->tier);
    agree = PlayerStateValidator::Validate(prefix + "HighestTier", client->highestTier, server->highestTier) && agree;
    agree =
        PlayerStateValidator::Validate(prefix + "LootUnitId", text(client->lootUnitId), server->lootUnitId) && agree;
    agree =
        PlayerStateValidator::Validate(prefix + "HighScoreId", text(client->highScoreId), server->highScoreId) && agree;
    agree = PlayerStateValidator::Validate(prefix + "LootToScoreFactor", client->lootToScoreFactor,
                                           server->lootToScoreFactor) &&
            agree;
    agree = PlayerStateValidator::Validate(prefix + "TreasureHuntConfigId", text(client->treasureHuntConfigId),
                                           server->treasureHuntConfigId) &&
            agree;
    agree = PlayerStateValidator::Validate(prefix + "TreasureHuntProgressId", text(client->treasureHuntProgressId),
                                           server->treasureHuntProgressId) &&
            agree;
    agree = PlayerStateValidator::Validate(prefix + "NumLossesForTierDown", client->numLossesForTierDown,
                                           server->numLossesForTierDown) &&
            agree;
    agree =
        PlayerStateValidator::Validate(prefix + "NumTiersDecreasedWhenTierDown", client->numTiersDecreasedWhenTierDown,
                                       server->numTiersDecreasedWhenTierDown) &&
        agree;
    // Unlike the texts above, an unset local list is not turned into an empty one: it goes in as
    // null, while the server's list is passed even when it is empty.
    agree = ValidateList(prefix + "ScoreItemIds", client->scoreItemIds ? &*client->scoreItemIds : nullptr,
                         &server->scoreItemIds, false) &&
            agree;
    return agree;
}

// Game modes

bool ValidateLiveEventGameModes(const std::string& liveEventId, const LiveEventProgressionData& client,
                                const LiveEventPlayerStateDto& server) {
    // Both results are stored before they are joined. Calling the second validator directly in the
    // "&&" would skip it whenever the hero challenge disagrees.
    const bool heroChallengeAgrees =
        HeroChallengeLiveEventValidator::ValidateHeroChallengeGameMode(liveEventId, client, server);
    const bool guildChallengeAgrees =
        GuildChallengeLiveEventValidator::ValidateGuildChallengeGameMode(liveEventId, client, server);
    return heroChallengeAgrees && guildChallengeAgrees;
}

// Score-reward lanes

bool ValidateLiveEventScoreRewardLanes(const std::string& liveEventId,
                                       const std::vector<ScoreRewardsProgressionData>& client,
                                       const std::vector<ScoreRewardsDto>& server) {
    // Neither side keeps an empty list apart from a missing one, so an event without lanes agrees with itself.
    if (client.empty()) {
        if (server.empty()) {
            return true;
        }
        GrixLogger::LogError("Client scoreRewardLanes is null but not server");
        return false;
    }
    if (server.empty()) {
        GrixLogger::LogError("Server scoreRewardLanes is null but not client");
        return false;
    }
    // Different lengths end the check without a log entry here, and before the loop that indexes
    // both lists by the client's length.
    if (client.size() != server.size()) {
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < client.size(); ++index) {
        agree = ValidateLiveEventScoreRewards(liveEventId, client[index], &server[index]) && agree;
    }
    return agree;
}

bool ValidateLiveEventScoreRewards(const std::string& liveEventId, const ScoreRewardsProgressionData& client,
                                   const ScoreRewardsDto* server) {
    // The loop over the lanes passes the address of an existing element, so this answer is for a
    // caller that has no server record.
    if (server == nullptr) {
        return true;
    }
    const std::string prefix = fmt::format("LiveEvent: {} ", liveEventId);
    const bool clientHas = client.claimableRewards.has_value();
    const bool serverHas = !server->claimableRewards.empty();
    // A list missing on one side is logged as an error but still returns true, so it does not
    // lower the result of the whole walk. A local list that is set but empty counts as present
    // here, since the test is on the optional and not on its size. What can return false are
    // unequal counts and unequal tier indexes.
    if (clientHas && !serverHas) {
        GrixLogger::LogError("Server ScoreRewards.claimableRewards is null but not client");
        return true;
    }
    if (!clientHas) {
        if (serverHas) {
            GrixLogger::LogError("Client ScoreRewards.claimableRewards is null but not server");
        }
        return true;
    }
    const std::vector<ScoreReward>& claimable = *client.claimableRewards;
    if (!PlayerStateValidator::Validate(prefix + "NumClaimableRewards", static_cast<int>(claimable.size()),
                                        static_cast<int>(server->claimableRewards.size()))) {
        return false;
    }
    bool agree = true;
    for (size_t index = 0; index < claimable.size(); ++index) {
        // The index goes into the hint, so the entry for the second reward reads
        // "claimableRewards.1". The local scoreTierIndex is held against the server's scoreIndex.
        agree = PlayerStateValidator::Validate(
                    fmt::format("{}scoreRewards.claimableRewards.{}.scoreTierIndex", prefix, index),
                    claimable[index].scoreTierIndex, server->claimableRewards[index].scoreIndex) &&
                agree;
    }
    return agree;
}

// Quests

bool ValidateQuestsState(const std::string& liveEventId, const LiveEventQuestsProgressionData* client,
                         const LiveEventQuestsPlayerStateDto* server, const QuestsProgressionData& quests) {
    // Emptiness on the client is judged by its quests, not by the states that are compared further
    // down. A client that has quests but no states therefore passes this test and goes on to the
    // comparison of ids. The two flags also cover null, which makes the later dereferences of both
    // pointers valid.
    const bool clientEmpty = client == nullptr || client->quests.empty();
    const bool serverEmpty = server == nullptr || server->states.empty();
    if (clientEmpty && serverEmpty) {
        return true;
    }
    if (clientEmpty) {
        GrixLogger::LogError("Client quests is null but not server for liveEventId: {}", liveEventId);
        return false;
    }
    if (serverEmpty) {
        GrixLogger::LogError("Server quests is null but not client for liveEventId: {}", liveEventId);
        return false;
    }

    // Read once, so that the states of this event are judged by the same moment.
    const DateTime serverTime = TimeManager::ServerTimeUtc();
    std::vector<std::string> clientIds;
    for (const auto& [questStateId, progress] : client->states) {
        clientIds.push_back(questStateId);
    }
    std::vector<std::string> serverIds;
    for (const QuestPlayerStateDto& state : server->states) {
        serverIds.push_back(state.questId);
    }
    // Given to ValidateList as its exclusion check, so that the comparison can ask whether a quest
    // state has run out on the client. The lambda captures by reference, which is fine because it
    // is used within this call.
    const PlayerStateValidator::ExclusionCheck<std::string> isOld = [&](const std::string& questStateId) {
        return IsClientQuestStateOld(questStateId, *client, quests, serverTime);
    };
    // Has to come before the loop over the states: it compares the ids as sets, and the loop then
    // looks up each id of the server on the client. A mismatch ends the check, and the contents of
    // the states are not compared.
    if (!ValidateList("Quests for liveEventId: " + liveEventId, &clientIds, &serverIds, true, isOld)) {
        return false;
    }
    if (client->numClaimedQuests != server->numClaimedQuests) {
        GrixLogger::LogError("numClaimedQuests differs on server and client for liveEventId: {}", liveEventId);
        return false;
    }
    bool agree = true;
    for (const QuestPlayerStateDto& state : server->states) {
        // The map holds shared pointers, so there are two ways to have no progress: no entry, or
        // an entry with a null pointer. Both are passed on as null.
        const std::shared_ptr<QuestProgressionData>* progress = client->states.Find(state.questId);
        agree =
            ValidateQuestState(state.questId, liveEventId, progress != nullptr ? progress->get() : nullptr, state) &&
            agree;
    }
    return agree;
}

// A state can be shared by several quest instances, and one that is still open or completed is
// enough to keep it from being old. With a server time of 12:00, an uncompleted instance that
// ended at 11:00 leaves the state old, but a second instance that ends at 13:00 makes the answer
// false. A state that no instance refers to is old as well.
bool IsClientQuestStateOld(const std::string& questStateId, const LiveEventQuestsProgressionData& client,
                           const QuestsProgressionData& quests, DateTime serverTime) {
    for (const auto& [instanceId, instance] : client.quests) {
        if (instance == nullptr || instance->questStateId != questStateId) {
            continue;
        }
        // An instance without an end counts as open, and testing that first makes the dereference
        // after it valid. One that ends exactly at the server time has ended, as the comparison is
        // strict.
        if (!instance->endsOn || *instance->endsOn > serverTime ||
            quests.GetState(*instance, serverTime) == QuestState::Completed) {
            return false;
        }
    }
    return true;
}

bool ValidateQuestState(const std::string& questId, const std::string& liveEventId, const QuestProgressionData* client,
                        const QuestPlayerStateDto& server) {
    const std::string prefix = fmt::format("Quest: {} (liveEventId: {}) ", questId, liveEventId);
    // The set comparison before has made sure that the client has every state that the server sends.
    if (client == nullptr) {
        return false;
    }
    // One status text on the server stands against two local flags. ACTIVE expects started without
    // claimed, CLAIMED expects claimed without started, and another status expects both to be
    // false.
    bool agree = PlayerStateValidator::Validate(prefix + "started", client->started, server.questStatus == "ACTIVE");
    agree =
        PlayerStateValidator::Validate(prefix + "claimed", client->claimed, server.questStatus == "CLAIMED") && agree;
    // For a quest that is not started on the client the check ends with the two flags; the number
    // of claims and the objectives are not compared.
    if (!client->started) {
        return agree;
    }
    agree = PlayerStateValidator::Validate(prefix + "timesClaimed", client->timesClaimed, server.timesClaimed) && agree;
    // From here on the quest is started on the client, so a server without objectives is a
    // mismatch, even if the client holds no objective progress either.
    if (server.objectives.empty()) {
        GrixLogger::LogWarning("{} in progress on client but no objective progress on server", prefix);
        return false;
    }
    if (!client->objectivesProgress) {
        return agree;
    }
    const std::vector<QuestObjectiveProgress>& objectives = *client->objectivesProgress;
    // Only a surplus on the client counts as a mismatch. With 3 local objectives against 2 from
    // the server the result is false, while 1 against 2 is accepted.
    if (objectives.size() > server.objectives.size()) {
        GrixLogger::LogWarning("{} has {} objectives in progress on client but {} on server", prefix, objectives.size(),
                               server.objectives.size());
        agree = false;
    }
    // The shorter length bounds the loop, so the objectives that both sides have are still
    // compared after a mismatch in number. They are paired by position, and the type is taken from
    // the server's entry.
    const size_t compared = std::min(objectives.size(), server.objectives.size());
    for (size_t index = 0; index < compared; ++index) {
        agree = ValidateObjective(prefix, objectives[index], server.objectives[index]) && agree;
    }
    return agree;
}

// Unit exhaustion

bool ValidateExhaustedConfig(const std::string& hint, const UnitExhaustionConfig* client,
                             const UnitExhaustedConfigDto* server) {
    // Two missing configs agree. The answer has to come before the null checks below, which would
    // otherwise reject this case.
    if (client == nullptr && server == nullptr) {
        return true;
    }
    // Both checks are run and stored before either result is tested, so neither is skipped because
    // of the other. The return after them protects the dereferences that follow.
    const bool serverPresent = PlayerStateValidator::ValidateNotNull(hint + " UnitExhaustedConfigServer", server);
    const bool clientPresent = PlayerStateValidator::ValidateNotNull(hint + " UnitExhaustedConfigClient", client);
    if (!serverPresent || !clientPresent) {
        return false;
    }
    bool agree = PlayerStateValidator::Validate(hint + "UnitCooldownPoolId", client->unitCooldownPoolId,
                                                server->unitCooldownPoolId);
    agree = PlayerStateValidator::Validate(hint + "UnitPurchasePoolId", client->unitPurchasePoolId,
                                           server->unitPurchasePoolId) &&
            agree;
    // The local cooldown is a time span and the server's is a number of milliseconds, so a span of
    // two minutes agrees with 120000.
    agree = PlayerStateValidator::Validate(hint + "UnitExhaustedCooldown",
                                           client->unitExhaustedCooldown.WholeMilliseconds(),
                                           server->unitExhaustedCooldown) &&
            agree;
    agree = PlayerStateValidator::Validate(hint + "NumUnitsExhaustedOnWin", client->numUnitsExhaustedOnWin,
                                           server->numUnitsExhaustedOnWin) &&
            agree;
    agree = PlayerStateValidator::Validate(hint + "NumUnitsExhaustedOnLoss", client->numUnitsExhaustedOnLoss,
                                           server->numUnitsExhaustedOnLoss) &&
            agree;
    agree = PlayerStateValidator::Validate(hint + "RefreshAllUnitsAfterBout", client->refreshAllUnitsAfterBout,
                                           server->refreshAllUnitsAfterBout) &&
            agree;
    return agree;
}

}  // namespace grix::LiveEventStateValidator
