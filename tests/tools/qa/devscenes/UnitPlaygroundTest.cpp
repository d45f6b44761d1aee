/*
 * Drives the unit playground scene over an offline client and checks which units it stages, when a
 * new configuration rebuilds the stage, and how runs started with Go are timed. The fixture loads
 * the scene and steps frames until the stage stands; its tests then change a copy of the current
 * configuration, hand it to SetConfig and read the boards back as sorted cells. The prewarm test
 * loads the scene without the fixture because it has to act before the battle is ready. The last
 * two tests need no scene.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/Main.h"
#include "progression/Loader.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/devscenes/UnitPlayground.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

// Real time, not game time: it bounds how long a test keeps stepping frames before it gives up.
constexpr std::chrono::seconds kLoadLimit{60};

// Gives one entry per unit, its own position, sorted by x and then y. Expected lists must be
// written in that order, such as {0, 1}, {0, 2}, {1, 1}; sorting keeps the tests independent of
// the order of the grid's snapshot.
std::vector<Vector2i> Cells(const Board& board) {
    std::vector<Vector2i> cells;
    for (const Unit* unit : board.GetUnitGrid().GetAllUnitsSnapshot()) {
        cells.push_back(unit->GetPosition());
    }
    std::ranges::sort(cells, [](Vector2i a, Vector2i b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

/// The playground's scene over a client of its own, once the battle runs and the stage stands.
class UnitPlaygroundScene : public testing::Test {
protected:
    void SetUp() override {
        StartOfflineClient();
        RegisterDevSceneTypes();
        ASSERT_NE(engine::SceneLoading::LoadNow("UnitPlayground"), nullptr);
        playground = engine::Scene::FindComponent<UnitPlayground>();
        ASSERT_NE(playground, nullptr);
        // Both are needed: the tests read the boards straight away, so the stage must be built and
        // the loader must have finished.
        ASSERT_TRUE(StepUntil([this] { return playground->StageBuilt() && !Loader::IsLoading(); }));
    }

    // Tests the condition before each step, so one that already holds costs no frame. It is
    // evaluated once more for the result, which means it must bear being called repeatedly, and
    // that success on the very last frame still counts. A timeout returns false.
    static bool StepUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + kLoadLimit;
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            FrameLoop::StepFrames(1);
        }
        return condition();
    }

    // Looked up anew on each call, and null while there is no Main in the scene. The two board
    // helpers below dereference the result unchecked, so they may be called only once the battle
    // runs.
    static GameLogic* Logic() {
        Main* main = engine::Scene::FindComponent<Main>();
        return main != nullptr ? main->GetGameLogic() : nullptr;
    }
    static Board& PlayerBoard() { return Logic()->GetBoard(Side::Player); }
    static Board& EnemyBoard() { return Logic()->GetBoard(Side::Enemy); }

    // Starts from the playground's present configuration and not from defaults, so fields changed
    // by an earlier SetConfig carry over into the next one.
    UnitPlaygroundConfig With(PlaygroundSequence sequence, PlaygroundEnemySetup enemies) const {
        UnitPlaygroundConfig config = playground->Config();
        config.sequence = sequence;
        config.enemySetup = enemies;
        return config;
    }

    UnitPlayground* playground = nullptr;
};

TEST_F(UnitPlaygroundScene, StagesTheUnitAsItsSequenceNeedsAgainstTheEnemysLayout) {
    // The scene's own stage: three of the unit in a column, one enemy, and a board that holds out.
    EXPECT_EQ(Cells(PlayerBoard()), (std::vector<Vector2i>{{3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(Cells(EnemyBoard()), (std::vector<Vector2i>{{3, 2}}));
    EXPECT_EQ(EnemyBoard().GetHp(), 999);
    EXPECT_FALSE(PlayerBoard().BaselineTakesDamage());

    const struct {
        PlaygroundSequence sequence;
        std::vector<Vector2i> cells;
    } sequences[] = {
        {PlaygroundSequence::IdleToAttack, {{3, 1}}},
        {PlaygroundSequence::MatchWall, {{2, 1}, {3, 1}, {4, 1}}},
        {PlaygroundSequence::InjuryDie, {{0, 1}, {3, 1}, {6, 1}}},
        {PlaygroundSequence::Tap, {{1, 1}, {4, 1}}},
        {PlaygroundSequence::SelectDeselect, {{4, 1}}},
        {PlaygroundSequence::EnemyAttack, {{1, 1}, {3, 1}, {3, 2}, {5, 1}}},
        {PlaygroundSequence::Kamikaze, {{0, 1}, {0, 2}, {1, 1}, {3, 1}, {3, 2}, {5, 1}, {5, 2}, {6, 1}}},
    };
    for (const auto& c : sequences) {
        SCOPED_TRACE(EnumName(c.sequence));
        // No frame is stepped between this call and the check, so SetConfig has to rebuild the
        // stage before it returns.
        playground->SetConfig(With(c.sequence, PlaygroundEnemySetup::Single));
        EXPECT_EQ(Cells(PlayerBoard()), c.cells);
    }

    // The column fills rows 0 up to size - 2 and leaves the last row free: on a board 8 high that
    // is y = 0 to 6, seven enemies.
    const int lastRow = EnemyBoard().size().y - 2;
    std::vector<Vector2i> column;
    for (int y = 0; y <= lastRow; ++y) {
        column.push_back({3, y});
    }
    const struct {
        PlaygroundEnemySetup enemies;
        std::vector<Vector2i> cells;
    } layouts[] = {
        {PlaygroundEnemySetup::Column, column},
        {PlaygroundEnemySetup::Indestructible, {{0, 0}, {2, 0}, {4, 0}}},
        {PlaygroundEnemySetup::Large, {{3, 2}}},
    };
    for (const auto& c : layouts) {
        SCOPED_TRACE(EnumName(c.enemies));
        // The sequence stays at Tap, so the enemies' layout is what differs between the cases.
        playground->SetConfig(With(PlaygroundSequence::Tap, c.enemies));
        EXPECT_EQ(Cells(EnemyBoard()), c.cells);
    }

    // An amount of zero must give an empty board and not fall back to some least number. With the
    // indestructible flag off, the board has 40 hit points, against the 999 of the scene's own
    // stage.
    UnitPlaygroundConfig none = With(PlaygroundSequence::Tap, PlaygroundEnemySetup::MultipleSmall);
    none.multipleEnemyAmount = 0;
    none.enemyIndestructable = false;
    playground->SetConfig(none);
    EXPECT_TRUE(Cells(EnemyBoard()).empty());
    EXPECT_EQ(EnemyBoard().GetHp(), 40);
}

TEST_F(UnitPlaygroundScene, AConfigurationThatStagesTheSameRefreshesNothing) {
    const std::vector<Vector2i> staged = Cells(PlayerBoard());
    // Clearing the board by hand makes a rebuild visible: had SetConfig staged again, the units
    // would be back.
    PlayerBoard().RemoveAll(true);

    UnitPlaygroundConfig other = playground->Config();
    other.unitAttackLevel += 3;
    // A support unit does not count as a change here, since the scene's own sequence stages just
    // the column of the one unit.
    other.unitGreen = nullptr;
    other.spellSlot = SpellSlotType::Moon;
    playground->SetConfig(other);
    EXPECT_TRUE(Cells(PlayerBoard()).empty()) << "the same stage: nothing was built again";

    // The rank does count. The earlier changes are still in this copy, and the same cells as at
    // the start must be filled again.
    other.unitRank -= 1;
    playground->SetConfig(other);
    EXPECT_EQ(Cells(PlayerBoard()), staged);
}

TEST_F(UnitPlaygroundScene, SameSupportMakesTheStagedUnitTheGreenAndRedSupport) {
    UnitPlaygroundConfig config = With(PlaygroundSequence::MatchToAttackWaiting, PlaygroundEnemySetup::Single);
    config.sameSupport = true;
    playground->SetConfig(config);

    // Read back from the playground, because SetConfig fills in the two supports on its own side;
    // the local config still holds the old ones.
    EXPECT_EQ(playground->Config().unitGreen, config.unitType);
    EXPECT_EQ(playground->Config().unitRed, config.unitType);
    // The column of three and the four waiting beside it, all of the one unit.
    const std::vector<Unit*> units = PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot();
    EXPECT_EQ(units.size(), 7u);
    for (const Unit* unit : units) {
        EXPECT_EQ(unit->type, config.unitType);
    }
}

TEST_F(UnitPlaygroundScene, RandomReinforceCountsEmptyPicks) {
    UnitPlaygroundConfig config = With(PlaygroundSequence::RandomReinforce, PlaygroundEnemySetup::Single);
    // With all four picks empty the outcome no longer depends on chance. An empty pick must place
    // nothing, neither being drawn again nor replaced by the main unit.
    config.unitGreen = nullptr;
    config.unitRed = nullptr;
    config.unitPurple = nullptr;
    config.unitYellow = nullptr;
    playground->SetConfig(config);
    EXPECT_TRUE(Cells(PlayerBoard()).empty()) << "every pick was empty";
}

TEST_F(UnitPlaygroundScene, TheFirstGoPlaysAtOnceAndTheNextBuildsTheStageAgainAfterItsDelay) {
    EXPECT_FALSE(playground->DidGo());
    // As a developer presses Q: once the stage has settled and the turn can be ended.
    ASSERT_TRUE(StepUntil([] { return Logic()->IsStable(); }));
    const int turn = Logic()->GetTurn();
    playground->Go();
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(playground->DidGo());
    // Either sign will do: the side may pass to the enemy while the turn number stays the same, or
    // the number may have moved on by the time it is looked at.
    ASSERT_TRUE(StepUntil([&turn] { return Logic()->GetTurn() != turn || Logic()->GetTurnSide() == Side::Enemy; }))
        << "the player's turn was ended";

    UnitPlaygroundConfig stun = With(PlaygroundSequence::Stun, PlaygroundEnemySetup::Single);
    playground->SetConfig(stun);
    EXPECT_FALSE(playground->DidGo()) << "a refresh starts the stage anew";
    playground->Go();
    FrameLoop::StepFrames(1);
    ASSERT_TRUE(playground->DidGo());
    // Has to be an ASSERT, as the next statement reads element 0 of the snapshot.
    ASSERT_EQ(PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot().size(), 1u);
    EXPECT_TRUE(PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot()[0]->IsStunned())
        << "a first run after a refresh starts without delay";

    // The second run since the refresh. The stage is rebuilt first, so the stunned unit is
    // replaced by a fresh one, and the sequence waits for its delay.
    playground->Go();
    FrameLoop::StepFrames(1);
    ASSERT_EQ(PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot().size(), 1u);
    EXPECT_FALSE(PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot()[0]->IsStunned()) << "built again, and waiting 1.5 s";
    // These frames must add up to more than the 1.5 s delay; at 60 frames a second, 100 of them
    // make about 1.67 s.
    FrameLoop::StepFrames(100);
    EXPECT_TRUE(PlayerBoard().GetUnitGrid().GetAllUnitsSnapshot()[0]->IsStunned());
}

// Sets the flag right after the load, while there are no views yet, and expects the request to be
// kept until they exist.
TEST(UnitPlaygroundPrewarm, AskedForAsTheSceneLoadsItWaitsForTheBattlesViews) {
    StartOfflineClient();
    RegisterDevSceneTypes();
    ASSERT_NE(engine::SceneLoading::LoadNow("UnitPlayground"), nullptr);
    UnitPlayground* playground = engine::Scene::FindComponent<UnitPlayground>();
    ASSERT_NE(playground, nullptr);
    const Main* main = engine::Scene::FindComponent<Main>();
    // Guards the premise: if the views already stood here, the test would pass without any waiting
    // having been shown.
    ASSERT_TRUE(main == nullptr || main->GetGameViews() == nullptr) << "asked for before the battle has its views";
    playground->prewarmAllPlayerUnits = true;

    const auto limit = std::chrono::steady_clock::now() + kLoadLimit;
    // The flag serves as request and as answer, since the playground clears it when done. On a
    // timeout it is still set and the expectation below fails.
    while (playground->prewarmAllPlayerUnits && std::chrono::steady_clock::now() < limit) {
        FrameLoop::StepFrames(1);
    }

    EXPECT_FALSE(playground->prewarmAllPlayerUnits) << "done once, and cleared";
    // Fetched again, because the first lookup may have come before Main existed.
    main = engine::Scene::FindComponent<Main>();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetGameViews(), nullptr) << "cleared only once there were views to prewarm";
    EXPECT_TRUE(TestLog::Contains("Prewarming "));
}

TEST(UnitPlaygroundConfig, TheDelayBeforeARepeatedRunFollowsTheSequence) {
    const struct {
        PlaygroundSequence sequence;
        float delay;
    } cases[] = {{PlaygroundSequence::MatchToAttack, 0.1f},
                 {PlaygroundSequence::EnemyAttack, 0.1f},
                 {PlaygroundSequence::EnemyAttackMatched, 0.1f},
                 {PlaygroundSequence::Stun, 1.5f},
                 {PlaygroundSequence::Tap, 1}};
    for (const auto& c : cases) {
        // A new playground for each case, outside any scene, so SetConfig and GetGoDelay have to
        // work with no battle behind them.
        UnitPlayground playground;
        UnitPlaygroundConfig config;
        config.sequence = c.sequence;
        playground.SetConfig(config);
        EXPECT_FLOAT_EQ(playground.GetGoDelay(), c.delay) << EnumName(c.sequence);
    }
}

TEST(UnitPlaygroundConfig, IsTheSameWhateverItsLevelsSupportAndSpellSlot) {
    UnitPlaygroundConfig a;
    UnitPlaygroundConfig b = a;
    b.unitAttackLevel = 3;
    b.unitSpellLevel = 4;
    b.pauseAfterGo = true;
    b.clearEffectPoolOnGo = false;
    b.spellSlot = SpellSlotType::Moon;
    // Colours are compared with a tolerance: a shift of 0.000001 still counts as equal, while the
    // further 0.01 below does not.
    b.bgColor.r += 1e-6f;
    EXPECT_EQ(a, b);

    b.bgColor.r += 0.01f;
    EXPECT_NE(a, b);
    // Reset first, so that the loop flag is the one difference left to be noticed.
    b = a;
    b.loop = true;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace grix
