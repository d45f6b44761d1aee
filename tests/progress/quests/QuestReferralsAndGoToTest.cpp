/*
 * Runs a player's quests against a small content set to check two things: how the completions of
 * referred players feed a quest that asks for them, and which objective a quest's link button
 * follows. The fixture fills the content, initialises the player from it and records the id of
 * each quest whose progress is announced. The referral test sends in updates by player name and
 * then reads the counted, ignored and paid players back. The link test adds its own quests and
 * therefore initialises the player a second time.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/world/DeepLink.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"
#include "support/logic/TestQuests.h"

namespace grix {
namespace {

// The index has to match the objective's position in its quest, because progress is stored by
// index; a quest with several objectives must pass it.
template <class Kind>
std::shared_ptr<Kind> Objective(int targetValue, int objectiveIndex = 0) {
    auto objective = std::make_shared<Kind>();
    objective->targetValue = targetValue;
    objective->objectiveIndex = objectiveIndex;
    return objective;
}

// One part is enough for the link to count as usable by CanGoToQuest.
DeepLink ValidLink() {
    DeepLink link;
    link.parts = {DeepLink::DeepLinkPart::Store};
    return link;
}

// Tracked is the base that lets the fixture itself be named as the owner of its event
// subscription.
class QuestRecords : public testing::Test, public Tracked {
protected:
    QuestRecords() {
        engine::DeviceClock::Set(DateTime(2026, 6, 1, 9));
        QuestConfig& child = AddQuest("child_win");
        child.objectives.push_back(Objective<RaidQuestObjectiveConfig>(1));
        QuestConfig& parent = AddQuest("invite_friends");
        auto friends = Objective<OtherPlayersQuestObjectiveConfig>(3);
        // The child must already be in the content here, since the parent's objective holds on to
        // its config.
        friends->completedQuest = content.quests.at("child_win");
        parent.objectives.push_back(friends);
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        quests.OnLoad();
        quests.questsProgressUpdater.onQuestProgress.Subscribe(
            this, [this](const QuestInstancePtr& quest, const AQuestObjectiveConfig&) {
                announced.push_back(quest->questId);
            });
    }

    QuestConfig& AddQuest(const std::string& id) { return AddClientQuest(content, id); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    // Refers into player, so it has to stay declared after it.
    QuestsProgressionData& quests = player.quests;
    std::vector<std::string> announced;
};

TEST_F(QuestRecords, ReferredPlayersCountOncePaidInTheOrderTheyCompleted) {
    const QuestInstancePtr parent = quests.GetQuestInstance("invite_friends");
    quests.StartQuest(parent, false);
    // The update for A also names a quest that the content does not have, B's third argument marks
    // its completion as ignored, and A is sent twice. The four updates give three announcements
    // and list A once.
    quests.HandleOtherPlayerQuestStateUpdate("A", {"child_win", "unknown"}, {});
    quests.HandleOtherPlayerQuestStateUpdate("B", {"child_win"}, {"child_win"});
    quests.HandleOtherPlayerQuestStateUpdate("C", {"child_win"}, {});
    quests.HandleOtherPlayerQuestStateUpdate("A", {"child_win"}, {});
    EXPECT_EQ(announced, (std::vector<std::string>{"invite_friends", "invite_friends", "invite_friends"}));

    const QuestConfig& child = *content.quests.at("child_win");
    EXPECT_EQ(quests.GetOtherPlayerQuestProgress(child)->playersCompleted, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(quests.HasOtherPlayerCompleted("B", child));
    EXPECT_TRUE(quests.IsOtherPlayerIgnored("B", child));
    const AQuestObjectiveConfig& objective = *parent->config->objectives.front();
    // Three players completed the child quest; without the ignored B the value is 3 - 1 = 2, one
    // short of the target of 3.
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*parent, objective, false), 2);

    // One claim pays for A, the first valid player; C is still to be paid for.
    parent->progress->Claim(DateTime(2026, 6, 1, 10));
    // The search for unpaid players looks at the referral children, so they are set first. B is
    // among those it finds although its completion is ignored.
    player.referral.referralChildren = {{"A", {}}, {"B", {}}, {"C", {}}};
    EXPECT_TRUE(quests.HasClaimedOtherPlayerQuestForPlayer("A", *parent->config));
    EXPECT_FALSE(quests.HasClaimedOtherPlayerQuestForPlayer("C", *parent->config));
    OrderedSet<std::string> unclaimed;
    quests.FindUnclaimedContributingPlayers(*parent->config, unclaimed);
    EXPECT_EQ(unclaimed.values_container(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(QuestRecords, TheGoButtonLeadsToTheFirstUnfinishedObjectiveWithALink) {
    QuestConfig& twoSteps = AddQuest("two_steps");
    auto first = Objective<UpgradeUnitQuestObjectiveConfig>(1, 0);
    first->goLink = ValidLink();
    twoSteps.objectives = {first, Objective<RaidQuestObjectiveConfig>(1, 1)};
    QuestConfig& single = AddQuest("single");
    single.objectives = {Objective<RaidQuestObjectiveConfig>(1)};
    // The two quests were added after the constructor had initialised the player, so this runs
    // again before their instances are asked for.
    player.InitModel(nullptr, content, settings);

    const QuestInstancePtr quest = quests.GetQuestInstance("two_steps");
    quests.StartQuest(quest, false);
    EXPECT_EQ(quests.GetDefaultObjectiveForGoTo(quest), first.get());
    EXPECT_TRUE(quests.CanGoToQuest(quest, false));
    // Reaching 1 of 1 finishes the objective with the link; the one left has no link, so there is
    // no default to go to.
    quest->progress->AddProgress(0, 1);
    EXPECT_EQ(quests.GetDefaultObjectiveForGoTo(quest), nullptr);
    EXPECT_FALSE(quests.HasGoToLink(quest));

    const QuestInstancePtr alone = quests.GetQuestInstance("single");
    // A lone objective is returned even without a link, so a non-null result does not mean that
    // there is somewhere to go; HasGoToLink tells that.
    EXPECT_EQ(quests.GetDefaultObjectiveForGoTo(alone), single.objectives.front().get());
    EXPECT_FALSE(quests.HasGoToLink(alone));
    EXPECT_FALSE(quests.CanGoToQuest(alone, true));
}

}  // namespace
}  // namespace grix
