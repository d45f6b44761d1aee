/*
 * Checks how game events become quest progress. Items and hero levels reach the updater as events
 * on a player whose quests are already running, and the fixture collects the id of each quest that
 * is announced. The remaining tests call the updater's static helpers on hand-made configs and
 * battle data, without a player: one finds the highest value an objective counts to, the others
 * count spells.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressUpdater.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"
#include "support/logic/TestQuests.h"

namespace grix {
namespace {

// The moment the fixture starts its quests, and so the line between items that count and items
// that came too early.
const DateTime kMorning(2026, 5, 20, 8);

template <class Kind>
std::shared_ptr<Kind> Objective(int targetValue, int objectiveIndex = 0) {
    auto objective = std::make_shared<Kind>();
    objective->targetValue = targetValue;
    objective->objectiveIndex = objectiveIndex;
    return objective;
}

class QuestProgress : public testing::Test, public Tracked {
protected:
    // Content comes first, then the player, then the updater and its listener; the quests start
    // last, with the clock at kMorning.
    QuestProgress() {
        engine::DeviceClock::Set(kMorning);
        gem = &content.Add(content.items, "gem");
        gem->available = true;
        auto collect = Objective<ObtainItemQuestObjectiveConfig>(10);
        // Points at the item inside the content, the same object that the tests later report as
        // added.
        collect->items = {gem};
        AddQuest("collect").objectives.push_back(collect);
        // Two level quests with neighbouring targets, so that a single level-up can tell them
        // apart.
        AddQuest("level_five").objectives.push_back(Objective<HeroLevelQuestObjectiveConfig>(5));
        AddQuest("level_four").objectives.push_back(Objective<HeroLevelQuestObjectiveConfig>(4));
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        quests.OnLoad();
        updater.Init();
        updater.onQuestProgress.Subscribe(this, [this](const QuestInstancePtr& quest, const AQuestObjectiveConfig&) {
            announced.push_back(quest->questId);
        });
        for (const char* id : {"collect", "level_five", "level_four"}) {
            quests.StartQuest(quests.GetQuestInstance(id), false);
        }
    }

    QuestConfig& AddQuest(const std::string& id) { return AddClientQuest(content, id); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    QuestsProgressionData& quests = player.quests;
    QuestsProgressUpdater& updater = player.quests.questsProgressUpdater;
    ItemConfig* gem = nullptr;
    std::vector<std::string> announced;
};

TEST_F(QuestProgress, ItemsCountUpToTheTargetAndOnlyAfterTheStart) {
    const QuestInstancePtr collect = quests.GetQuestInstance("collect");
    const AQuestObjectiveConfig& objective = *collect->config->objectives.front();

    // Dated an hour before the quest's start, so it is neither counted nor announced.
    ItemProgressionData::onItemAdded(gem, 3, false, kMorning.AddHours(-1));
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*collect, objective, false), 0);
    EXPECT_TRUE(announced.empty());

    // An item dated exactly at the start counts. The count goes to 8, and the next 7 would make 15
    // but stop at the target of 10; both raise it, so both are announced.
    ItemProgressionData::onItemAdded(gem, 8, false, kMorning);
    ItemProgressionData::onItemAdded(gem, 7, true, kMorning.AddHours(1));
    // Collected items are counted under the item's id within objective 0, not as one plain number.
    EXPECT_EQ(collect->progress->GetProgress(0, "gem"), 10);
    EXPECT_EQ(quests.GetState(*collect), QuestState::Completed);
    EXPECT_EQ(announced, (std::vector<std::string>{"collect", "collect"}));
    EXPECT_TRUE(player.IsSavePending());

    // The count is already at its target, so nothing changes and no third announcement follows.
    ItemProgressionData::onItemAdded(gem, 1, false, kMorning.AddHours(2));
    EXPECT_EQ(announced.size(), 2U);
}

TEST_F(QuestProgress, AHeroLevelUpAnnouncesTheLevelsStillAhead) {
    // Level 5 is announced to the quest that asks for 5, while the one that asks for 4 stays
    // silent.
    player.hero.OnHeroLevelUp(5);
    EXPECT_EQ(announced, std::vector<std::string>{"level_five"});
}

TEST(QuestsProgressUpdater, TheStepsOfALadderCountToItsLastTarget) {
    QuestSequenceConfig ladder;
    std::vector<std::shared_ptr<QuestConfig>> steps;
    for (const int target : {10, 20, 30}) {
        auto step = std::make_shared<QuestConfig>();
        step->id = "step_" + std::to_string(target);
        step->sequence = &ladder;
        // Read before the step is pushed, so the indices come out as 0, 1 and 2 in the ladder's
        // own order.
        step->sequenceIndex = static_cast<int>(steps.size());
        step->objectives.push_back(Objective<RaidQuestObjectiveConfig>(target));
        ladder.questConfigs.push_back(step);
        steps.push_back(step);
    }
    QuestInstanceConfig first;
    first.config = steps.front();
    // The first step's own target is 10, yet its maximum is the last step's 30, so counting goes
    // on past the step's own target.
    EXPECT_EQ(QuestsProgressUpdater::GetObjectiveMaxProgressValue(first, *steps.front()->objectives.front()), 30);

    // Without a sequence the objective's own target is the maximum.
    QuestInstanceConfig alone;
    auto single = std::make_shared<QuestConfig>();
    single->objectives.push_back(Objective<RaidQuestObjectiveConfig>(7));
    alone.config = single;
    EXPECT_EQ(QuestsProgressUpdater::GetObjectiveMaxProgressValue(alone, *single->objectives.front()), 7);
}

TEST(QuestsProgressUpdater, CountsTheSpellsThatAnObjectiveAccepts) {
    EncounterEndData endData;
    // Four uses, three of them of spell_a, so a count of 3 differs both from the total and from
    // the number of distinct spells.
    for (const char* spell : {"spell_a", "spell_b", "spell_a", "spell_a"}) {
        endData.spellInGameEvents.push_back(SpellInGameEvent{.itemId = spell});
    }
    EXPECT_EQ(QuestsProgressUpdater::GetSpellUsages(endData.spellInGameEvents).at("spell_a"), 3);

    UseSpellQuestObjectiveConfig objective;
    // The spell's id serves as the tag to match, which takes 3 of the 4 uses.
    objective.spellFilters = FiltersConfig{{FilterConfig{.tags = {"spell_a"}}}};
    EXPECT_EQ(QuestsProgressUpdater::GetMatchedSpellUsageCount(endData, objective), 3);
    // An objective without filters matches no spell at all, rather than every one.
    objective.spellFilters.reset();
    EXPECT_EQ(QuestsProgressUpdater::GetMatchedSpellUsageCount(endData, objective), 0);
}

}  // namespace
}  // namespace grix
