/*
 * Checks how the in-game draft sequences answer a crusade battle's events. The fixture starts a
 * real battle, connects the sequences to its logic and a recording, and catches the requests meant
 * for the picker in two lists, so a test plays the picker's part itself. Each test raises game
 * events by hand, steps the frame loop past the sequences' delay, and then reads the requests, the
 * state of the battle or the crusade events left in its config.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameState.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/replay/ReplayData.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/battle/crusade/CrusadeDraftRequests.h"
#include "presentation/battle/crusade/InGameDraftSequences.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "settings/GlobalGameData.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A crusade battle of the tiny content, with the draft sequences listening to it and the picker's requests caught.
class InGameDraftSequencesTest : public testing::Test, public Tracked {
protected:
    InGameDraftSequencesTest() {
        const Level& level = battle.AddLevel(
            {.playerWaves = {{"rgy", "...", "...", "..."}}, .enemyWaves = {{"...", "...", "...", "..."}}});
        config = battle.MakeConfig(level, 7);
        config->crusade = std::make_shared<CrusadeBattleConfig>();
        // The config and the player's progression entry below carry the same id, so that the
        // running battle can be matched with the player's crusade.
        config->crusade->crusadeProgressId = "crusade_epic";
        config->crusade->sacrificedUnits = {"unit_gone"};
        auto crusade = std::make_shared<CrusadeProgressionData>();
        crusade->crusadeProgressId = "crusade_epic";
        player.crusades.crusades.push_back(crusade);
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        sequences.OnLevelStarted(*logic, recording);
        // The two request events are reached without an instance and so are shared by the whole
        // program. Their handlers capture this fixture, so they must not be called once it is
        // gone.
        CrusadeDraftRequests::onDraftToLineup.Subscribe(
            this, [this](const CrusadeDraftRequests::ToLineup& request) { lineupRequests.push_back(request); });
        CrusadeDraftRequests::onDraftToCollection.Subscribe(
            this, [this](const CrusadeDraftRequests::ToCollection& request) { boxRequests.push_back(request); });
    }
    // The active replay is global: without the reset, a test that sets one would leave it to the
    // tests run after it.
    ~InGameDraftSequencesTest() override { GlobalGameData::activeReplay.reset(); }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    UserProgressionData player;
    std::shared_ptr<ReplayData> recording = std::make_shared<ReplayData>();
    // Declared after the battle and the player that its initializer uses, so it is built after
    // them and destroyed before them.
    InGameDraftSequences sequences{battle.content, player, battle.tweaks, RoutineStarter::Shared()};
    std::vector<CrusadeDraftRequests::ToLineup> lineupRequests;
    std::vector<CrusadeDraftRequests::ToCollection> boxRequests;
};

TEST_F(InGameDraftSequencesTest, AReplayThatRunsOutOfDraftsEndsItsBattleInsteadOfWaitingForPicksThatNeverCome) {
    // A replay without any recorded picks stands for one whose drafts are used up.
    GlobalGameData::activeReplay = std::make_shared<ReplayData>();
    logic->gameEvents.NeedsReplaceUnits({UnitElement::YELLOW}, {"unit_gone"});
    StepSeconds(InGameDraftSequences::kReplaceDelaySeconds + 0.2f);

    EXPECT_TRUE(lineupRequests.empty()) << "a replay shows no picker";
    ASSERT_NE(logic->gameState, nullptr);
    EXPECT_TRUE(logic->gameState->IsEnding()) << "the battle quits with its reason logged";
}

TEST_F(InGameDraftSequencesTest, TwoBoxesBeforeTheFirstOpensAreOneDraftOfBothAndItsClaimIsRecordedEvenWhenEmpty) {
    // The red and the green box ask for one unit each. Merged they ask for 1 + 1 = 2 units of any
    // element, and the replace flag stays true although the second box says false.
    logic->gameEvents.CreatureBoxTriggered(UnitElement::RED, 1, true);
    logic->gameEvents.CreatureBoxTriggered(UnitElement::GREEN, 1, false);
    ASSERT_TRUE(sequences.PendingCreatureBox().has_value());
    EXPECT_EQ(sequences.PendingCreatureBox()->element, UnitElement::ALL);
    EXPECT_EQ(sequences.PendingCreatureBox()->numUnits, 2);
    EXPECT_TRUE(sequences.PendingCreatureBox()->canReplace) << "the first box's";

    StepSeconds(battle.tweaks.delayBetweenCreatureBoxAndDraftSequence + 0.5f);
    // No battle scene drives the sequences here, so the test calls their fixed update itself once
    // the delay is over.
    sequences.FixedUpdate();
    ASSERT_EQ(boxRequests.size(), 1u);
    EXPECT_EQ(boxRequests[0].numUnits, 2);
    EXPECT_TRUE(logic->IsPaused());

    // An empty list is a draft completed without a pick. The battle must still go on, and the two
    // boxes leave one claim, not two.
    boxRequests[0].onDraftCompleted({});
    EXPECT_FALSE(logic->IsPaused());
    ASSERT_EQ(config->crusade->state.events.size(), 1u);
    EXPECT_EQ(config->crusade->state.events[0].type, CrusadeGameRoundEventType::ClaimBox);
}

}  // namespace
}  // namespace grix
