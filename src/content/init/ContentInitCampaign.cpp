/*
 * Turns the parsed locations and quests into a linked campaign. InitLocations swaps ids for
 * objects, walks the unlock requirements backwards to find area starters and campaign quests, and
 * ends by adding the forward links. UpdateCampaignLocationOrder follows the main story forwards
 * and numbers it, reading the mainStory flag that ResolveLocation sets. InitQuests resolves the
 * quests and ties them to their sequences. The lists hold const pointers, so writes go through
 * Edit.
 */
#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "content/init/ContentInit.h"
#include "content/parser/TagsParser.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"
#include "messages/config/QuestsConfigDto.h"
#include "messages/config/WorldConfigDto.h"

namespace grix::ContentInit {

namespace {

/// The locations that must be completed first; an entry may be null.
std::span<const LocationConfig* const> GetRequirements(const LocationConfig& location) {
    if (!location.unlockCriteria) {
        return {};
    }
    return location.unlockCriteria->completedLocations;
}

/// Walks back along unlock requirements, depth first, and reaches each location once however often it is started.
/// It keeps its own stack, since a campaign can be longer than the call stack is deep.
class RequirementWalk {
public:
    /// `enter` tells whether to go on to a location's requirements; `leave` follows once they have all been walked.
    template <class Enter, class Leave>
    void From(const LocationConfig* start, Enter enter, Leave leave) {
        Reach(start, enter);
        // With C requiring A and B, and B requiring A, the order is enter C, enter A, leave A,
        // enter B, leave B, leave C, as long as enter accepts them all; the second way to A adds
        // nothing.
        while (!path.empty()) {
            Step& step = path.back();
            if (step.remaining.empty()) {
                leave(Edit(step.location));
                isOnPath[step.location] = false;
                path.pop_back();
            } else {
                const LocationConfig* next = step.remaining.front();
                // Advance before calling Reach, whose push_back may move the vector's storage and
                // leave step dangling.
                step.remaining = step.remaining.subspan(1);
                Reach(next, enter);
            }
        }
    }

private:
    struct Step {
        const LocationConfig* location;
        std::span<const LocationConfig* const> remaining;
    };

    template <class Enter>
    void Reach(const LocationConfig* location, Enter& enter) {
        if (location == nullptr) {
            return;
        }

        const auto [entry, isNew] = isOnPath.try_emplace(location, false);
        // True means the location is still open further down the stack, so it requires itself
        // through the chain; the link is logged and not followed.
        if (entry->second) {
            GrixLogger::LogError("Cycle in unlock requirements at location: {}", location->id);
        } else if (isNew && enter(Edit(location))) {
            // A location that enter refuses keeps false: it is not pushed, gets no leave, and is
            // not entered again by this walk.
            entry->second = true;
            path.push_back({location, GetRequirements(*location)});
        }
    }

    std::vector<Step> path;
    /// Has an entry for every location reached so far.
    std::unordered_map<const LocationConfig*, bool> isOnPath;
};

void ResolveLocation(const GameConfig& gameConfig, const std::string& id, LocationConfig& location) {
    if (const auto dto = std::exchange(location.dto, nullptr)) {
        location.scheduler = gameConfig.GetScheduler(dto->schedulerId);
        location.unlockCriteria = gameConfig.ParseUnlockCriteria(dto->unlockCriteria, id, true);
    }
    for (const auto& encounter : location.encounters) {
        if (encounter != nullptr) {
            Edit(encounter).allTags = TagsParser::GetAllEncounterTags(*encounter, location);
        }
    }
    location.mainStory = location.CalcMainStory();
}

/// A location that is first in its area is its own starter; any other takes over those of its requirements.
void FindAreaStartersRecursive(RequirementWalk& walk, const LocationConfig* start) {
    const auto enter = [](LocationConfig& location) {
        if (location.firstInArea) {
            location.areaStarters = {&location};
        }
        return !location.firstInArea;
    };
    // Runs after the requirements have their own starters. If A and D are first in their areas and
    // C requires both, C gets A and D. Within a cycle a requirement may still be open, and its
    // list is then incomplete.
    const auto leave = [](LocationConfig& location) {
        for (const LocationConfig* required : GetRequirements(location)) {
            // Skipping itself keeps AddRangeUnique from reading the list that it is adding to.
            if (required != nullptr && required != &location) {
                AddRangeUnique(location.areaStarters, required->areaStarters);
            }
        }
    };
    walk.From(start, enter, leave);
}

/// Marks the locations from where the quest is claimed back to where it starts.
void IterateToStartOfCampaignQuest(const std::shared_ptr<const QuestConfig>& campaignQuest) {
    const auto enter = [&](LocationConfig& location) {
        if (&location == campaignQuest->claimLocation) {
            location.endsCampaignQuest = campaignQuest;
        }
        // Checked after the claim, so one location can both end and start the quest. The walk
        // stops on this branch, and the start location does not get campaignQuest from this quest.
        if (&location == campaignQuest->startLocation) {
            location.startsCampaignQuest = campaignQuest;
            return false;
        }
        // The first quest to reach a location keeps it; quests later in the table do not replace
        // it.
        if (location.campaignQuest == nullptr) {
            location.campaignQuest = campaignQuest;
        }
        return true;
    };
    // A fresh walk for each quest, since a shared one would skip locations that another quest had
    // already passed.
    RequirementWalk().From(campaignQuest->claimLocation, enter, [](LocationConfig&) {});
}

void MapCampaignQuests(const GameConfig& gameConfig) {
    for (const auto& [id, quest] : gameConfig.quests) {
        if (quest->IsCampaignQuest()) {
            IterateToStartOfCampaignQuest(quest);
        }
    }
}

void ResolveQuest(const GameConfig& gameConfig, QuestConfig& quest) {
    if (const auto dto = std::exchange(quest.dto, nullptr)) {
        quest.unlockCriteria = gameConfig.ParseUnlockCriteria(dto->unlockCriteria, quest.id, false);
        quest.availabilityLock = gameConfig.ParseUnlockCriteria(dto->availabilityLock, quest.id, false);
    }
    for (const auto& objective : quest.objectives) {
        const auto* otherPlayers = objective == nullptr ? nullptr : objective->As<OtherPlayersQuestObjectiveConfig>();
        if (otherPlayers != nullptr && otherPlayers->dto != nullptr) {
            Edit(otherPlayers).completedQuest = gameConfig.GetQuest(otherPlayers->dto->completedQuestId);
            Edit(otherPlayers).dto = nullptr;
        }
    }
}

}  // namespace

void InitLocations(GameConfig& gameConfig) {
    gameConfig.orderedLocations = gameConfig.allLocations;
    // Equal order values keep their sequence from allLocations. UpdateCampaignLocationOrder writes
    // new order values without sorting this list again.
    std::ranges::stable_sort(gameConfig.orderedLocations, {}, &LocationConfig::order);

    // Finish this for the whole table first: the walks below read the criteria of other locations,
    // not just of the one at hand.
    for (const auto& [id, location] : gameConfig.locations) {
        ResolveLocation(gameConfig, id, Edit(location));
    }

    RequirementWalk walk;
    for (const auto& [id, location] : gameConfig.locations) {
        FindAreaStartersRecursive(walk, location);
    }

    MapCampaignQuests(gameConfig);

    // Reverses the requirements: if B requires A, B is added to A's unlocksLocations. Links are
    // appended, so a second run would add them twice.
    for (const auto& [id, location] : gameConfig.locations) {
        for (const LocationConfig* required : GetRequirements(*location)) {
            if (required != nullptr) {
                Edit(required).unlocksLocations.push_back(location);
            }
        }
    }
}

void UpdateCampaignLocationOrder(GameConfig& gameConfig, bool elite) {
    const standard::StandardLocations& standard = gameConfig.standardLocations;
    const std::vector<const LocationConfig*>& endList = elite ? standard.endOfWorldElite : standard.endOfWorld;
    const std::unordered_set<const LocationConfig*> worldEnds(endList.begin(), endList.end());
    std::unordered_set<const LocationConfig*> numbered;

    // If A, B and C follow each other and B ends a world, then world, worldOrder and order are 0,
    // 1, 1 for A, 0, 2, 2 for B and 1, 1, 3 for C.
    int world = 0;
    int worldOrder = 1;
    int order = 1;
    const LocationConfig* first = elite ? standard.firstLocationElite : standard.firstLocation;
    for (const LocationConfig* next = first; next != nullptr; next = next->GetNextMainStoryLocation()) {
        if (!numbered.insert(next).second) {
            GrixLogger::LogError("Cycle in the campaign at location: {}", next->id);
            return;
        }

        LocationConfig& location = Edit(next);
        location.world = world;
        location.worldOrder = worldOrder;
        location.order = order;
        if (!elite && location.mainStory) {
            gameConfig.worldLocations[world].push_back(next);
        }

        ++order;
        if (worldEnds.contains(next)) {
            ++world;
            worldOrder = 1;
        } else {
            ++worldOrder;
        }
    }
}

void InitQuests(GameConfig& gameConfig) {
    InitStandardQuests(gameConfig);
    for (const auto& quest : gameConfig.allQuests) {
        ResolveQuest(gameConfig, Edit(quest));
    }
    InitQuestConfigSequences(gameConfig.questSequences);
}

void InitQuestConfigSequences(const GameConfig::Table<QuestSequenceConfig>& questSequences) {
    for (const auto& [id, sequence] : questSequences) {
        // Null entries are skipped but still take up a position: Q1, null, Q2 gives indexes 0 and
        // 2.
        for (int index = 0; index < std::ssize(sequence->questConfigs); ++index) {
            const std::shared_ptr<const QuestConfig>& quest = sequence->questConfigs[index];
            if (quest == nullptr) {
                continue;
            }
            if (quest->sequence != nullptr) {
                GrixLogger::LogWarning("Quest in multiple chains: {}", quest->id);
            }
            // After the warning the later sequence replaces the earlier one, together with its
            // index.
            Edit(quest).sequence = sequence;
            Edit(quest).sequenceIndex = index;
        }
    }
}

}  // namespace grix::ContentInit
