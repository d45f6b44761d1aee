/*
 * Plays one hero through a chain of quest claims against a test back end and checks that three
 * accounts of each claim agree: what was shown, what the device's inventory gained and what the
 * back end's stored record gained. All three are reduced to maps from item id to amount, so plain
 * map equality compares them. The fixture owns the server and the client. For each quest the test
 * waits until it is active, has its objectives met, then claims it between two readings of both
 * sides. Problems are collected as text during the run and asserted only after the client has been
 * destroyed.
 */
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

using Amounts = std::map<std::string, int>;

// Items held at zero are left out, so an item spent down to nothing and one never owned give the
// same map.
Amounts OnTheDevice(const UserProgressionData& player) {
    Amounts amounts;
    for (const auto& [itemId, amount] : player.items.items) {
        if (amount != 0) {
            amounts[itemId] = amount;
        }
    }
    return amounts;
}

// Adds up entries instead of assigning them, so an item listed twice in the stored inventory
// counts with its whole amount. The record must have a hero with an inventory, as both are
// dereferenced directly.
Amounts OnTheBackEnd(const PlayerStateDto& stored) {
    Amounts amounts;
    for (const ItemAmountDto& item : stored.hero->inventory->items) {
        if (item.amount != 0) {
            amounts[item.itemId] += item.amount;
        }
    }
    return amounts;
}

// The change from one reading to the next, without the items that stayed equal. For example,
// before {a 100, b 5} and after {a 150, c 1} give {a 50, c 1, b -5}. Losses stay in as negative
// amounts, so a claim that also took something away does not match what it showed.
Amounts Gained(const Amounts& before, const Amounts& after) {
    Amounts gained;
    for (const auto& [itemId, amount] : after) {
        const auto was = before.find(itemId);
        const int delta = amount - (was != before.end() ? was->second : 0);
        if (delta != 0) {
            gained[itemId] = delta;
        }
    }
    // The first loop sees only items that are still held; one that vanished entirely is found from
    // the earlier reading. Both inputs must be free of zeros, or an item listed at zero before and
    // missing after would be noted as a change of 0.
    for (const auto& [itemId, amount] : before) {
        if (!after.contains(itemId)) {
            gained[itemId] = -amount;
        }
    }
    return gained;
}

// Sums repeated items and drops zeros, so the result has the same form as a gain and can be
// compared with one. Entries without an item config are passed over.
Amounts Shown(const RewardResult& result) {
    Amounts shown;
    for (const ItemAmountConfig& item : result.everything.items) {
        if (item.item != nullptr && item.amount != 0) {
            shown[item.item->id] += item.amount;
        }
    }
    return shown;
}

std::string Describe(const Amounts& amounts) {
    std::string text;
    for (const auto& [itemId, amount] : amounts) {
        text += itemId + " " + std::to_string(amount) + "; ";
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

class QuestClaimsWithTheBackEnd : public testing::Test {
protected:
    // The clock is set before the server and the client exist, so both start on the same fixed
    // day. If the client does not start, the fatal assertion ends the set-up and the test body is
    // not run.
    void SetUp() override {
        engine::DeviceClock::Set(DateTime(2030, 5, 1));
        backEnd = std::make_unique<TestGrixServer>();
        client = std::make_unique<QaClient>(QaClient::Options{.server = backEnd->Url()});
        ASSERT_TRUE(client->Start());
        userId = client->Root().clientApi->GetLoginUser().userId;
    }

    // The client goes first, while the server it talks to still exists. Resetting it is harmless
    // when the test has already done so.
    void TearDown() override {
        client.reset();
        backEnd.reset();
    }

    UserProgression& Progression() const { return client->Progression(); }
    UserProgressionData& Player() const { return Progression().userProgressionData; }

    // Steps the client until its queue of game events is empty; false means that the time ran out
    // first. The back end's record is read only after this, as events still queued would be
    // missing from it.
    bool Settle() const {
        return QaClient::StepUntil([&] { return client->Root().clientApi->GetGameEventQueueSize() == 0; },
                                   kAnswerSeconds);
    }

    // Gives the first instance with this config id, or null while the player has none, so callers
    // can poll it until the quest appears.
    QuestInstancePtr Quest(const std::string& questConfigId) const {
        for (const QuestInstancePtr& quest : Player().quests.GetAllQuests()) {
            if (quest->questConfigId == questConfigId) {
                return quest;
            }
        }
        return nullptr;
    }

    /// Every objective of the quest met, by the developers' cheat where it counts, as the play would meet it.
    void Complete(const QuestInstancePtr& quest) {
        // Objectives that follow from the player's state or from items are left alone: they have
        // to be met by changing that state, as the test does with gold. The others are set
        // straight to their target. A failure here is only noted, and the caller still waits to
        // see whether the quest is complete.
        for (const auto& objective : quest->config->objectives) {
            if (!QuestsProgressionData::IsObjectivePlayerStateBased(objective.get()) &&
                objective->As<AItemQuestObjectiveConfig>() == nullptr) {
                Progression().questsProgression->Cheat_SetQuestObjectiveProgress(
                    quest, *objective, Player().quests.GetQuestObjectiveProgressTarget(*quest, *objective));
            }
        }
        if (!Settle()) {
            faults.push_back(quest->questConfigId + " was not counted");
        }
    }

    /// The claim as the quest screen's claim button makes it, and what it shows: the reward's notification, and the
    /// loot of the entry that the claim put into the inbox, which the loot screen then hands out.
    struct Claimed {
        // Without a value the claim did not go through to its end; an empty map means that it did
        // but showed nothing.
        std::optional<Amounts> shown;
        Amounts onTheDevice;
        Amounts onTheBackEnd;
    };

    // Reads both sides, claims, empties what the claim put into the inbox, then reads both sides
    // again. Each early return leaves the shown amounts without a value, which the caller takes as
    // a failed claim.
    Claimed Claim(const QuestInstancePtr& quest) {
        Claimed claimed;
        const Amounts deviceBefore = OnTheDevice(Player());
        const std::optional<PlayerStateDto> storedBefore = backEnd->StoredPlayer(userId);
        if (!storedBefore) {
            return claimed;
        }
        // A reward with chest visuals is claimed as a delayed one; a missing reward or one without
        // a chest is not.
        const std::shared_ptr<const Reward> reward = Player().quests.GetReward(*quest, 0);
        const bool addDelayedReward = reward != nullptr && RewardExtension::GetChestVisuals(*reward) != nullptr;
        // The ids already in the inbox are remembered, so that entries left by earlier claims are
        // not counted as this one's loot.
        std::set<std::string> inboxBefore;
        for (const InboxItemData& item : Player().inbox.items) {
            inboxBefore.insert(item.inboxItemId);
        }
        bool answered = false;
        std::shared_ptr<RewardResult> result;
        const bool sent = Progression().questsProgression->ClaimQuest(
            quest, addDelayedReward,
            [&](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
                if (error) {
                    faults.push_back(quest->questConfigId + " was refused: " + error->Message());
                }
                result = rewardResult;
                answered = true;
            },
            false);
        // The order matters: the answer is awaited only if the claim was sent, and the queue is
        // drained only once the answer has come.
        if (!sent || !QaClient::StepUntil([&] { return answered; }, kAnswerSeconds) || !Settle()) {
            return claimed;
        }
        // The answer may carry no result, in which case nothing counts as shown unless the inbox
        // holds loot.
        Amounts shown = result != nullptr ? Shown(*result) : Amounts();
        std::vector<std::shared_ptr<RewardResult>> fromTheInbox;
        for (const InboxItemData& item : Player().inbox.items) {
            if (!inboxBefore.contains(item.inboxItemId) && item.rewardResult != nullptr &&
                item.rewardResult->HasAnyContent()) {
                fromTheInbox.push_back(item.rewardResult);
            }
        }
        // Loot from the inbox replaces the amounts of the direct result and is not added to them,
        // so a reward reported in both places is counted once.
        if (!fromTheInbox.empty()) {
            // The loot screen shows the newest entry of the claim and hands it out.
            shown = Shown(*fromTheInbox.back());
            // All the new entries are claimed before the second reading, so the gains are measured
            // after the loot has been handed out.
            Progression().inboxProgression->ClaimRewardResults(fromTheInbox);
            if (!Settle()) {
                return claimed;
            }
        }
        claimed.shown = std::move(shown);
        claimed.onTheDevice = Gained(deviceBefore, OnTheDevice(Player()));
        // If the record cannot be read, the back end's gain stays empty and the comparison with a
        // non-empty showing fails.
        if (const std::optional<PlayerStateDto> storedAfter = backEnd->StoredPlayer(userId)) {
            claimed.onTheBackEnd = Gained(OnTheBackEnd(*storedBefore), OnTheBackEnd(*storedAfter));
        }
        return claimed;
    }

    // Declared before the client, so that destruction in reverse order also ends the client first.
    std::unique_ptr<TestGrixServer> backEnd;
    std::unique_ptr<QaClient> client;
    std::string userId;
    /// What went wrong while the client ran, checked once it is gone: it keeps the console to itself meanwhile.
    std::vector<std::string> faults;
};

/// A quest's claim: what it showed, and what each side gained by it.
struct Paid {
    std::string questId;
    Amounts shown;
    Amounts onTheDevice;
    Amounts onTheBackEnd;
};

// GoogleTest finds this overload by the argument's type, so a failed expectation prints all three
// accounts of the claim.
void PrintTo(const Paid& paid, std::ostream* out) {
    *out << paid.questId << ": shown " << Describe(paid.shown) << "the device " << Describe(paid.onTheDevice)
         << "the back end " << Describe(paid.onTheBackEnd);
}

// The referral milestone is claimed by the device itself once the hero reaches its level; each other quest of the
// first two worlds is claimed as its screen claims it, in the order that the story opens them. What a claim shows is
// what the device's inventory gains and what the back end's record gains.
TEST_F(QuestClaimsWithTheBackEnd, EachClaimPaysWhatItShowsOnTheDeviceAndOnTheBackEnd) {
    // The dailies first, the ladder's steps in their order and the quest of every daily last; the story's chain in
    // its order.
    const std::vector<std::string> quests = {"quest_daily_complete_normal_levels_ftue",
                                             "quest_daily_play",
                                             "quest_daily_raid",
                                             "quest_daily_spells",
                                             "quest_daily_gold",
                                             "quest_story_first_victory",
                                             "quest_story_collect",
                                             "quest_story_world1",
                                             "quest_story_world1_hero",
                                             "quest_story_world2",
                                             "quest_story_world2_hero",
                                             "quest_battlepass_win",
                                             "quest_battlepass_play",
                                             "quest_daily_clear_quests"};
    std::vector<Paid> paid;
    // A lambda, so that a step the rest depends on can give up with a plain return while the
    // client is still destroyed and the collected faults are still checked.
    const auto play = [&] {
        BackEndBattle::SummonTheLineup(Progression(), GameMode::Campaign);
        if (!Settle()) {
            faults.emplace_back("the line-up was not summoned");
            return;
        }
        {
            // Read after the summoning has settled and before the level is raised, so the
            // difference holds what the level brought and nothing of the summoning.
            const Amounts deviceBefore = OnTheDevice(Player());
            const std::optional<PlayerStateDto> storedBefore = backEnd->StoredPlayer(userId);
            Progression().heroProgression->Cheat_SetHeroLevel(10);
            std::optional<QuestsProgression::ClaimedByItself> byItself;
            const bool claimed = QaClient::StepUntil(
                [&] {
                    // The condition runs again on each step; once a claim has been taken it is
                    // kept, and no further one is asked for.
                    if (!byItself) {
                        byItself = Progression().questsProgression->TakeClaimByItself();
                    }
                    return byItself.has_value();
                },
                kAnswerSeconds);
            // A queue that does not drain gives no record, so the check below covers that case
            // together with a failed read.
            const std::optional<PlayerStateDto> storedAfter = Settle() ? backEnd->StoredPlayer(userId) : std::nullopt;
            if (!claimed || byItself->rewardResult == nullptr || !storedBefore || !storedAfter) {
                faults.emplace_back("the device did not claim the referral milestone by itself");
                return;
            }
            paid.push_back({.questId = "quest_referral_milestone",
                            .shown = Shown(*byItself->rewardResult),
                            .onTheDevice = Gained(deviceBefore, OnTheDevice(Player())),
                            .onTheBackEnd = Gained(OnTheBackEnd(*storedBefore), OnTheBackEnd(*storedAfter))});
        }

        // The first world won and the second's first place, which open the second world's quests.
        std::vector<std::string> won;
        for (const char* id : {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050",
                               "world1_ms_0060", "world2_ms_0010"}) {
            const LocationConfig* location = Progression().gameConfig.GetLocation(id);
            if (location == nullptr) {
                faults.push_back(std::string("the content has no ") + id);
                return;
            }
            // The wins are entered on the device here and reported through the event service after
            // the loop; the location states are then recalculated from all of them at once.
            Player().locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
            won.emplace_back(id);
        }
        Progression().gameEventService.Cheat_SetProgress(won, {}, {});
        Player().locationStateResolver.RecalculateAllLocationStates();
        const ItemConfig* gold = Progression().gameConfig.GetItem("currency_gold", false);
        if (!Settle() || gold == nullptr) {
            faults.emplace_back("the first world was not won");
            return;
        }

        // A quest that fails is noted and skipped, so one run reports on the remaining quests too.
        for (const std::string& questId : quests) {
            QuestInstancePtr quest;
            if (!QaClient::StepUntil(
                    [&] {
                        // Looked up afresh on each step, because the instance may only appear
                        // after the claims before it.
                        quest = Quest(questId);
                        return quest != nullptr && Player().quests.IsQuestActive(*quest);
                    },
                    kAnswerSeconds)) {
                faults.push_back(questId + " does not run");
                continue;
            }
            // The gold is added before the claim takes its first readings, so these 1000 do not
            // count as part of the quest's pay.
            if (questId == "quest_daily_gold") {
                Progression().itemProgression->Cheat_AddItem(gold, 1000, true);
            }
            Complete(quest);
            if (!QaClient::StepUntil([&] { return Player().quests.IsQuestStartedAndObjectivesCompleted(*quest); },
                                     kAnswerSeconds)) {
                // Only the first objective's progress is reported, even if another one is the one
                // still open.
                const auto& objective = *quest->config->objectives.front();
                faults.push_back(
                    questId + " is not done: " +
                    std::to_string(Player().quests.GetQuestObjectiveProgressValue(*quest, objective, false)) + " of " +
                    std::to_string(Player().quests.GetQuestObjectiveProgressTarget(*quest, objective)));

                continue;
            }
            Claimed claimed = Claim(quest);
            if (!claimed.shown) {
                faults.push_back(questId + " was not claimed");
                continue;
            }
            paid.push_back({.questId = questId,
                            .shown = std::move(*claimed.shown),
                            .onTheDevice = std::move(claimed.onTheDevice),
                            .onTheBackEnd = std::move(claimed.onTheBackEnd)});
        }
    };
    play();
    // Ends the client before the first expectation, so that failures can reach the console.
    client.reset();

    EXPECT_EQ(faults, std::vector<std::string>());
    // The fourteen listed quests and the referral milestone make fifteen payments.
    EXPECT_EQ(paid.size(), quests.size() + 1) << "every quest paid";
    for (const Paid& claim : paid) {
        // Needed beside the two comparisons: three empty maps would be equal, and a claim that
        // paid nothing would pass.
        EXPECT_FALSE(claim.shown.empty()) << testing::PrintToString(claim);
        EXPECT_EQ(claim.onTheDevice, claim.shown) << testing::PrintToString(claim);
        EXPECT_EQ(claim.onTheBackEnd, claim.shown) << testing::PrintToString(claim);
    }
}

}  // namespace grix
