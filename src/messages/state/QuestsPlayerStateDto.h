/*
 * Holds quest progress as plain data: QuestsPlayerStateDto lists quests, and a quest lists its
 * objectives. Quest settings are not kept here; a quest refers to them by id.
 */
#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// Progress in one objective. Its type tells which counter is used.
struct QuestObjectivePlayerStateDto {
    // Read this first. A counter at 0 may mean no progress yet or simply that this type does not
    // use it.
    std::string type;
    int playedLocations = 0;
    int raidCount = 0;
    int purchasedProducts = 0;
    int numSacrificed = 0;
    int numRescued = 0;
    int obtainedRewards = 0;
    int damageAmount = 0;
    int usedSpells = 0;
    int attunementXp = 0;
    bool slotted = false;
    bool upgraded = false;
    OrderedMap<std::string, int> obtainedItems;
    OrderedMap<std::string, int> consumedItems;
    std::vector<std::string> liveEventIds;

    void Describe(Archive& archive);
};

struct QuestPlayerStateDto {
    std::string questId;
    std::string questConfigId;
    std::string questGroupInstanceId;
    std::string questStatus;
    std::string createdOn;
    std::string startedOn;
    std::string startsOn;
    std::string endsOn;
    std::string claimedOn;
    bool claimedOnce = false;
    // Stored beside claimedOnce, and neither is computed from the other here, so code that changes
    // one must see to both.
    int timesClaimed = 0;
    std::vector<std::string> availabilityLockCompletedQuestIds;
    std::vector<QuestObjectivePlayerStateDto> objectives;

    void Describe(Archive& archive);
};

struct OtherPlayersQuestStateDto {
    std::vector<std::string> playersCompleted;
    std::vector<std::string> playersIgnored;

    void Describe(Archive& archive);
};

/// The player's quests, and those that referred players work on.
struct QuestsPlayerStateDto {
    std::vector<QuestPlayerStateDto> quests;
    // The value has no quest id, so the key is all that tells the entries apart.
    OrderedMap<std::string, OtherPlayersQuestStateDto> otherPlayerQuests;

    void Describe(Archive& archive);
};

}  // namespace grix
