#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "battle/definitions/IntroSetup.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/files/Json.h"
#include "progression/HeadlessGlobals.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

constexpr const char* kIntroLocation = "world1_ms_0030";
constexpr int kTeamPower = 1500;
/// The bots seldom play the intro without forming a column of the creature that raises walls.
constexpr int kPlays = 4;

/// The intro's battle as its replay is recorded: the package's content, the hard bots, up to the turn after the
/// dragon's.
class IntroBattle : public HeadlessPackageTest {
protected:
    IntroBattle() : HeadlessPackageTest(RefusedDrops::Allowed) {}
};

TEST_F(IntroBattle, RaisesNoWallOrAttackOfTheNewPlayerWithoutStrength) {
    const GameConfig& content = *root->gameConfig;
    const AiConfig& hard = *content.GetAiConfig(BotType::Hard);
    const LocationConfig* location = content.GetLocation(kIntroLocation, false);
    ASSERT_NE(location, nullptr);
    const int dragonTurn = root->universe->introSetup != nullptr ? root->universe->introSetup->dragonTriggerTurn : 2;

    for (int play = 0; play < kPlays; ++play) {
        const BotEncounter battle = GameModeEncounters::MakeAt(*location, 0, kTeamPower, content);
        ASSERT_NE(battle.encounter, nullptr);
        BotLevelTester tester;
        tester.SetSliceCount(2);
        tester.SetSaveSnapshots(true);
        tester.SetStopAtPlayerTurn(dragonTurn + 1);
        tester.SetIntro(true);
        const LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, 120000, hard, hard);
        ASSERT_NE(result.replay, nullptr);
        // The snapshots, as the recording keeps them.
        const JsonValue recording = JsonValue::Parse(Json::SerializeIgnoreDefaults(*result.replay));
        const JsonValue* snapshots = recording.Find("gameStateSnapshots");
        ASSERT_NE(snapshots, nullptr);
        for (const ReplayGameState& state : snapshots->To<std::vector<ReplayGameState>>()) {
            // An unmatched creature holds no stats of its own; the walls and the attacks carry a fuse bonus, and
            // each must have strength.
            for (const ReplayUnitState& unit : state.playerUnitStates) {
                if (unit.stats.fuseBonus <= 0) {
                    continue;
                }
                EXPECT_GT(unit.stats.strength, 0) << "play " << play << ", turn " << state.turn << ", move "
                                                  << state.move << ", at " << unit.position.x << "," << unit.position.y;
            }
        }
    }
}

}  // namespace
}  // namespace grix
