#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/matching/MatchFinder.h"
#include "battle/matching/MatchGrid.h"
#include "battle/matching/Matcher.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/tutorial/TutorialModalState.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The first campaign levels that teach a move, each on its own designed board, played by their lessons' forced
/// moves as a move hint finds them: each lesson must find its move, never give up on it.
struct Lesson {
    std::string levelId;
    /// What the sample unlocks before the level: walls after the first place, deletes after the second.
    bool wall = false;
    bool delete_ = false;
};

void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << lesson.levelId;
}

int UnitsOn(const Board& board) {
    int count = 0;
    for (int y = 0; y < board.size().y; ++y) {
        for (int x = 0; x < board.size().x; ++x) {
            count += board.GetUnit(x, y) != nullptr ? 1 : 0;
        }
    }
    return count;
}

class FirstLessonsTest : public testing::TestWithParam<Lesson> {
protected:
    FirstLessonsTest() {
        GrixAssets::InitHeadless();
        RegisterBattleViewTypes();
        // The first world's three start creatures and what they face, in the colours of the sample's game config.
        for (const auto& [id, element] :
             {std::pair{"unit_landwight", UnitElement::GREEN}, std::pair{"unit_bear", UnitElement::YELLOW},
              std::pair{"unit_beaver_warrior", UnitElement::PURPLE},
              std::pair{"unit_enemy_draugr", UnitElement::PURPLE}, std::pair{"unit_enemy_imp", UnitElement::RED},
              std::pair{"unit_obstacle_rock_weak", UnitElement::NONE},
              std::pair{"unit_obstacle_mushroom_02", UnitElement::NONE}}) {
            const UnitType& type =
                Required(engine::Assets::Load<UnitType>(std::string("content/units/") + id + ".json"));
            battle.universe.units.push_back(&type);
            UnitTypeConfig& config = battle.content.Add(battle.content.units, id);
            config.element = element;
            config.visuals = &type;
        }
    }

    ~FirstLessonsTest() override {
        if (logic) {
            logic->Destroy();
        }
    }

    void Start(const Level& level) {
        StartWithoutTicking(level);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    /// The battle at its first tick, as the battle scene hands it to the tutorial manager.
    std::shared_ptr<BattleConfig> StartWithoutTicking(const Level& level) {
        battle.universe.levels.push_back(&level);
        logic = battle.MakeLogic();
        auto config = battle.MakeConfig(level, 7, 2000);
        config->battleUnlocks = {
            .delete_ = GetParam().delete_, .large = false, .wall = GetParam().wall, .colorBomb = false, .TL = false};
        if (level.gridDefinition.waves.empty()) {
            // A board that the level does not design is dealt from the line-up: the three start creatures.
            for (const char* id : {"unit_landwight", "unit_bear", "unit_beaver_warrior"}) {
                config->playerUnitTypes.push_back(*battle.content.units.Find(id));
            }
        }
        logic->StartLevel(config, nullptr);
        return config;
    }

    /// The cells that the move hint would show for a dynamic forced move, found on a copy of the board as it does;
    /// none when it would give up.
    std::optional<ForcedMove> Find(const ForcedMove& designed) const {
        ForcedMove move = designed;
        MatchGrid grid(logic->GetBoard(Side::Player).GetUnitGrid());
        MatchFinder& finder = logic->GetMatcher().GetFinder();
        if (logic->CanPlayerDeleteUnits()) {
            if (const std::optional<Vector2i> deleted = finder.GetFirstDeleteThatMatches(grid)) {
                move.type = ForcedMove::Type::Delete;
                move.fromPosition = *deleted;
                return move;
            }
        }
        if (const std::optional<MatchFinder::Move> found = finder.GetFirstMoveThatMatches(grid)) {
            move.type = ForcedMove::Type::Move;
            move.fromPosition = found->from;
            move.toPosition = found->to;
            return move;
        }
        return std::nullopt;
    }

    void Play(const ForcedMove& move) {
        GameCommander commander(*logic, nullptr);
        const Unit& unit = Required(logic->GetBoard(Side::Player).GetUnit(move.fromPosition));
        if (move.type == ForcedMove::Type::Delete) {
            commander.Delete(unit.id, Side::Player);
        } else {
            ASSERT_TRUE(commander.Select(unit.id, Side::Player));
            commander.DropUnit(move.toPosition, Side::Player);
        }
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    TinyBattle battle;
    std::unique_ptr<GameLogic> logic;
};

TEST_P(FirstLessonsTest, EveryForcedMoveOfTheFirstTurnIsOfferedByTheBoardItIsShownOn) {
    const Level& level = Required(engine::Assets::Load<Level>("content/levels/" + GetParam().levelId + ".json"));
    const Tutorial& tutorial = Required(level.tutorial.Get());
    Start(level);
    int moves = 0;
    for (const ForcedMove& designed : tutorial.forcedMoves) {
        ASSERT_EQ(designed.turn, 1) << "a lesson's later turn depends on the player's own moves before it";
        if (designed.type == ForcedMove::Type::Reinforce) {
            EXPECT_GT(logic->GetNumberOfReinforcements(Side::Player), 0) << "move " << designed.move;
            GameCommander(*logic, nullptr).Reinforce(Side::Player);
            ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
            ++moves;
            continue;
        }
        ASSERT_TRUE(designed.dynamic);
        const std::optional<ForcedMove> found = Find(designed);
        ASSERT_TRUE(found.has_value()) << "move " << designed.move << " finds nothing on\n"
                                       << testing::PrintToString(DrawBoard(logic->GetBoard(Side::Player)));
        EXPECT_EQ(found->type, designed.type) << "move " << designed.move << " teaches another move";
        Play(*found);
        ++moves;
    }
    EXPECT_GT(moves, 0);
}

/// The first campaign levels whose opening lesson speaks about the board: each waits for its deal.
class OpeningLessonsTest : public FirstLessonsTest {};

TEST_P(OpeningLessonsTest, TheFirstLessonShowsOverTheDealtBoardItSpeaksAbout) {
    const Level& level = Required(engine::Assets::Load<Level>("content/levels/" + GetParam().levelId + ".json"));
    TestMenus menus;
    Settings settings;
    GameRoundValues round;
    round.battleConfig = StartWithoutTicking(level);
    const GameViewSetup& viewSetup = Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
    TutorialManager tutorials(level.tutorial.Get(), *logic, round, battle.tweaks, viewSetup, nullptr, nullptr, nullptr,
                              nullptr, nullptr, logic->gameStats, &menus.Menus().menuSetup, &menus.Menus(), nullptr,
                              nullptr, settings, nullptr);
    tutorials.LevelStart();
    TutorialState& lessons = Required(tutorials.LevelTutorial());
    const auto displayed = [&lessons] {
        const TutorialModalState* part = lessons.ActiveModal();
        return part != nullptr && part->IsActive();
    };

    // A lesson that held the battle before the deal would hold it for good: a lesson's pause stops the deal too.
    for (int tick = 0; tick < 600 && !displayed(); ++tick) {
        logic->FixedUpdate();
        tutorials.FixedUpdate();
        logic->PostFixedUpdate();
    }

    ASSERT_TRUE(displayed()) << "the level's first lesson shows within ten seconds";
    EXPECT_GT(UnitsOn(logic->GetBoard(Side::Player)), 0) << "the player's creatures stand on the board";
    EXPECT_GT(UnitsOn(logic->GetBoard(Side::Enemy)), 0) << "and so do the enemies";
    EXPECT_EQ(level.introUnit, nullptr) << "no presentation holds the battle before the deal";
    tutorials.Destroy();
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstLessonsTest,
                         testing::Values(Lesson{"world1_ms_0010_1"}, Lesson{"world1_ms_0020_1", true},
                                         Lesson{"world1_ms_0030_1", true, true},
                                         Lesson{"world1_ms_0050_1", true, true}),
                         [](const testing::TestParamInfo<Lesson>& info) { return info.param.levelId; });

// The fourth place's lesson warns of the fire imps that its enemies bring.
INSTANTIATE_TEST_SUITE_P(Levels, OpeningLessonsTest,
                         testing::Values(Lesson{"world1_ms_0010_1"}, Lesson{"world1_ms_0020_1", true},
                                         Lesson{"world1_ms_0030_1", true, true}, Lesson{"world1_ms_0040_1", true, true},
                                         Lesson{"world1_ms_0050_1", true, true}),
                         [](const testing::TestParamInfo<Lesson>& info) { return info.param.levelId; });

}  // namespace
}  // namespace grix
