/*
 * Feeds game-mode sections to GameStateSynchronizer and checks how line-ups, bounties, crusades
 * and treasure caves of the player's record follow them. Most tests apply one state to set up the
 * record and a second to change it, then look at the result, the logged differences and the sync
 * warnings. A recurring point is that a list that is absent, one that is empty and one with
 * entries mean different things. Objects that screens may hold have to survive a sync, so several
 * tests compare pointers and not just values.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/files/Json.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// The game-mode sections of full states, over a content that has the bounty and crusade modes but none of their
/// lanes.
class GameModesSync : public testing::Test, public Tracked {
protected:
    GameModesSync() {
        // The modes must exist but stay empty; entries that a state names are then missing from
        // the content, which is why the tests allow certain log errors.
        test.content.bounties = std::make_unique<BountiesConfig>();
        test.content.crusades = std::make_unique<CrusadesConfig>();
        test.content.treasureCaves = std::make_unique<TreasureCavesConfig>();
        test.AddUnit("unit_fox", UnitElement::RED);
        test.Bind();
        // The event is static and so outlives the fixture, which subscribes as a Tracked object.
        // The text arrives as a view and is copied into a string, so the list does not depend on
        // the sender's buffer.
        GameStateSynchronizer::onSyncWarning.Subscribe(this,
                                                       [this](std::string_view text) { warnings.emplace_back(text); });
        // The lanes are not in this content, so binding them logs.
        TestLog::AllowErrors("crusade");
        TestLog::AllowErrors("Crusade");
    }

    // Wraps the given JSON object in the smallest state used here: a time stamp, a config version
    // and the game modes. The discrepancy check is not skipped as it is in the round trip tests,
    // so a second call is compared with what the first one left.
    void Apply(const std::string& gameModes) {
        const auto state = Json::DeserializeObject<PlayerStateDto>(
            R"({"timestamp": "1700000000000", "hero": {"gameConfigState": {"gameConfigVersion": "v1"},
                "progress": {"gameModes": )" +
                gameModes + "}}}",
            "");
        sync.SetProgression(&state, false);
    }

    // Declared before the synchronizer, which is built from these members.
    TestPlayer test;
    BuildSettings buildSettings;
    TestGameConfigUpdates gameConfigs;
    GameStateSynchronizer sync{
        buildSettings,        nullptr, test.content, test.player, gameConfigs.upgrades, gameConfigs.builtIn,
        gameConfigs.downloads};
    std::vector<std::string> warnings;
};

TEST_F(GameModesSync, BountyEncountersAreNumberedWithinEachRunOfOneSet) {
    TestLog::AllowErrors("b1");
    const auto state = Json::DeserializeObject<BountyStateDto>(
        R"({"bountyId": "b1", "rarity": "epic", "villainEncounters": [{"setIndex": 0}, {"setIndex": 0},
            {"setIndex": 1}, {"setIndex": 1}, {"setIndex": 1}, {"setIndex": 0}], "nextTierLock": {"minHeroLevel": 9}})",
        "");
    BountyProgressionData bounty;

    // Calls the translator directly on a record of its own, so no player state and no comparison
    // are involved.
    ResponseDtoTranslator::ApplyBountyState(&state, bounty, test.content, test.player);

    std::vector<int> indices;
    // The number counts up while the set index repeats and restarts when it changes. Sets 0, 0, 1,
    // 1, 1, 0 give 0, 1, 0, 1, 2, 0: the last encounter is back in set 0 but begins a new run, so
    // it gets 0 and not 2.
    for (const BountyEncounterProgressionData& encounter : bounty.tierEncounters) {
        indices.push_back(encounter.setEncounterIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 0, 1, 2, 0}));
    EXPECT_EQ(bounty.rarity, Rarity::Epic);
    EXPECT_EQ(bounty.nextTierMinHeroLevel, 9);
    EXPECT_EQ(bounty.bountyProgressId, "b1");
}

TEST_F(GameModesSync, LineUpsAreReplacedByASentListAndAnEmptyOneLeavesNone) {
    // Refers to the player's own record, so it shows the outcome of each Apply below without being
    // fetched again.
    LineupsProgressionData& lineups = test.player.units.lineups;
    // A line-up that exists only on the client, under a mode that the next state does not mention.
    lineups.GetLineup("arena").lineup[UnitElement::BLUE] = "unit_fox";

    Apply(R"({"gameModeLineups": {"campaign": {"unitLineup": {"RED": "unit_fox"}}}})");
    ASSERT_EQ(lineups.lineups.size(), 1u) << "a line-up the state does not hold is gone";
    EXPECT_EQ(lineups.GetLineup("campaign").lineup[UnitElement::RED], "unit_fox");

    Apply("{}");
    EXPECT_EQ(lineups.lineups.size(), 1u) << "a state without the list says nothing of the line-ups";

    Apply(R"({"gameModeLineups": {}})");
    EXPECT_TRUE(lineups.lineups.empty()) << "an empty list is a player without line-ups";
}

TEST_F(GameModesSync, BountySectionIsReplacedWhateverTheServerSends) {
    // A blank bounty that no state has sent. It has to disappear when an empty list arrives, which
    // shows that the list is replaced and not merged.
    test.player.bounties.bounties.push_back(std::make_shared<BountyProgressionData>());

    Apply(R"({"bounties": {"bounties": []}})");

    EXPECT_TRUE(test.player.bounties.bounties.empty());
}

TEST_F(GameModesSync, CrusadesThatStayAreTheSameObjectsAndDroppedOnesTurnInvalid) {
    Apply(R"({"crusades": {"crusades": [{"crusadeProgressId": "c1", "tierIndex": 1},
                                         {"crusadeProgressId": "c2"}]}})");
    ASSERT_EQ(test.player.crusades.crusades.size(), 2U);
    // These copies share ownership, so both crusades stay alive after the second state, and the
    // dropped one can still be examined once the list has let go of it.
    const std::shared_ptr<CrusadeProgressionData> stays = test.player.crusades.crusades[0];
    const std::shared_ptr<CrusadeProgressionData> dropped = test.player.crusades.crusades[1];
    // Discards what the first state may have raised, so that the check at the end covers the
    // second one alone.
    warnings.clear();

    Apply(R"({"crusades": {"crusades": [{"crusadeProgressId": "c1", "tierIndex": 2, "lineup": ["unit_fox"],
        "lineupPlayerHpContribution": [5, 6], "sacrificerState": {"hp": 7, "posX": 2, "attackDelay": 1}}]}})");

    ASSERT_EQ(test.player.crusades.crusades.size(), 1U);
    // Compares addresses: c1 has to be refilled in place, so that whoever holds it sees tier 2
    // without fetching it again.
    EXPECT_EQ(test.player.crusades.crusades[0], stays);
    EXPECT_FALSE(stays->invalid);
    // The flag is how a holder of the old object learns that the crusade is gone from the record.
    EXPECT_TRUE(dropped->invalid);
    EXPECT_EQ(stays->tier, 2);
    EXPECT_NE(std::ranges::find(stays->lineup, "unit_fox"), stays->lineup.end());
    EXPECT_EQ(*stays->lineupPlayerHpContribution, (std::vector<int>{5, 6}));
    EXPECT_EQ(stays->sacrificer.hp, 7);
    EXPECT_EQ(stays->sacrificer.attackDelay, 1);

    // Developer builds compared the crusade that stayed before replacing it.
    EXPECT_TRUE(TestLog::Contains("c1 tier out of sync, client \"1\" server \"2\""));
    // Tier, line-up, contributions and sacrificer all changed, yet one warning is expected for the
    // sync, not one per difference.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::crusadeDiscrepancyWarning)});
}

TEST_F(GameModesSync, TheSharedCrusadeCooldownComesWithASentListEvenAnEmptyOne) {
    // Two of three activations are spent, so a 2 in the record can be told from a cooldown with
    // nothing spent.
    const std::string cooldown =
        R"("startEncounterCooldown": {"cooldownConfig": {"maxActivations": 3}, "cooldown": {"numActivations": 2}})";
    const struct {
        const char* name;
        std::string crusades;
        bool sent;
    } cases[] = {
        {"a crusade", R"("crusades": [{"crusadeProgressId": "c1"}], )" + cooldown, true},
        {"an empty list", R"("crusades": [], )" + cooldown, true},
        {"no list", cooldown, false},
    };
    // The cases run on one player and their order matters. The first two leave 2 spent, so the 0
    // expected of the third shows that a section without a list does not keep the earlier cooldown
    // either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(R"({"crusades": {)" + c.crusades + "}}");
        // Without one, the record starts from the content's own cooldown, with nothing spent.
        const std::optional<GeneralCooldownData>& shared = test.player.crusades.startEncounterCooldown;
        // Either the cooldown or its state may be absent, and both count as nothing spent.
        const int spent = shared && shared->state ? shared->state->numActivations : 0;
        EXPECT_EQ(spent, c.sent ? 2 : 0);
    }
}

TEST_F(GameModesSync, CrusadeEnemiesAreComparedByUnit) {
    // The second state keeps wolf but moves it, and puts owl in the place of bear. Were enemies
    // compared by position in the list, bear and owl would be taken for one enemy.
    Apply(R"({"crusades": {"crusades": [{"crusadeProgressId": "c1",
        "enemies": [{"unitId": "wolf", "posX": 1, "posY": 2, "hp": 30}, {"unitId": "bear", "hp": 10}]}]}})");
    warnings.clear();

    Apply(R"({"crusades": {"crusades": [{"crusadeProgressId": "c1",
        "enemies": [{"unitId": "wolf", "posX": 3, "posY": 2, "hp": 30}, {"unitId": "owl", "hp": 10}]}]}})");

    EXPECT_TRUE(TestLog::Contains("Crusade enemywolf posX out of sync, client \"1\" server \"3\""));
    EXPECT_TRUE(TestLog::Contains("c1 state out of sync for enemies server had owl which was missing on client"));
    EXPECT_TRUE(TestLog::Contains("c1 state out of sync for enemies client had bear which was missing on server"));
    // The hit points of wolf are 30 in both states, so they must not be logged; just the value
    // that differs is.
    EXPECT_FALSE(TestLog::Contains("Crusade enemywolf hp"));
    // A moved, an added and a missing enemy together raise a single warning.
    EXPECT_EQ(warnings.size(), 1U);
}

TEST_F(GameModesSync, TreasureCavesRefillTheCavesThatScreensHold) {
    TestLog::AllowErrors("TreasureCave");
    TestLog::AllowErrors("treasure caves");
    Apply(R"({"treasureCaves": {"treasureCaves": [{"treasureCaveProgressId": "t1", "tierIndex": 1}]}})");
    ASSERT_EQ(test.player.treasureCaves.treasureCaves.size(), 1U);
    // Holds the cave as a screen would, so the test can tell whether the second state refills this
    // object or replaces it.
    const std::shared_ptr<TreasureCaveProgressionData> held = test.player.treasureCaves.treasureCaves[0];
    warnings.clear();

    Apply(R"({"treasureCaves": {"treasureCaves": [{"treasureCaveProgressId": "t1", "tierIndex": 2,
        "highestTierClaimed": 1}]}})");

    ASSERT_EQ(test.player.treasureCaves.treasureCaves.size(), 1U);
    // The same object must still be in the list; the values checked next are read through the old
    // pointer.
    EXPECT_EQ(test.player.treasureCaves.treasureCaves[0], held);
    EXPECT_EQ(held->tierIndex, 2);
    EXPECT_EQ(held->highestTierClaimed, 1);
    EXPECT_TRUE(TestLog::Contains("TreasureCaves tier out of sync, client \"1\" server \"2\""));
    // The first state did not send this value, so the client's side is logged as an empty text
    // next to the server's 1.
    EXPECT_TRUE(TestLog::Contains("TreasureCaves highestTierClaimed out of sync, client \"\" server \"1\""));
    // Two logged differences, tier and highest claimed tier, again lead to one warning.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::treasureCavesDiscrepancyWarning)});
}

}  // namespace
}  // namespace grix
