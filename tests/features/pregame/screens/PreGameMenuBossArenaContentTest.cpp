/*
 * Feeds hand-made boss-arena fights to two blocks of the pre-game screen and reads back their
 * texts and which of their nodes are active. ArenaFight builds the encounter for both tests; the
 * second then adds the powers that the auto-win button compares. In each test one block is set up
 * again for row after row of a table, so a Setup must also undo what the previous fight left
 * behind.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/pregame/screens/PreGameMenuBossArenaContent.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {
namespace {

/// A boss-arena fight of a boss at 600 of 1000 hit points, best damage 250 and best score 40: a festival's boss with
/// its epic level, or a boss-arena event's, which has no rarity levels.
std::shared_ptr<Encounter> ArenaFight(bool scoreMode, bool bonusBoss, bool festivalBoss) {
    auto encounter = std::make_shared<Encounter>();
    encounter->enemyMaxHp = 1000;
    encounter->enemyStartHp = 600;
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    encounter->bossArenaEncounter->highestDamageDealt = 250;
    encounter->bossArenaEncounter->highestScore = 40;
    encounter->bossArenaEncounter->bonusBoss = bonusBoss;
    encounter->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    encounter->bossArenaEncounter->battleConfig->scoreMode = scoreMode;
    // Only a festival's boss gets boss data; for the other kind the encounter's own default stays,
    // and the block has to cope with that.
    if (festivalBoss) {
        auto boss = std::make_shared<FestivalBossViewData>();
        auto epic = std::make_shared<FestivalLevelViewData>();
        epic->rarity = Rarity::Epic;
        epic->isRarityUnlocked = true;
        epic->isUnlocked = true;
        epic->hpEncounter = std::make_shared<LiveEventEncounterProgressionData>();
        boss->levelsList.push_back(epic);
        // The active level is the same object as the entry in the list, not a copy, so the two
        // agree by identity as well as by content.
        boss->activeLevel = epic;
        encounter->bossArenaEncounter->bossData = boss;
    }
    return encounter;
}

/// The shipped block on a screen of a running client.
class PreGameMenuBossArenaContentTest : public testing::Test {
protected:
    PreGameMenuBossArenaContentTest() {
        TestScreen& screen = menus.AddScreen("PreGame");
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/pregame/bossarena/pre_game_boss_arena_content.xml")),
            &screen.GetNode());
        content = &Required(node.GetComponent<PreGameMenuBossArenaContent>());
        content->Init(made, menus.Menus().menuSetup, nullptr, menus.Menus(), {}, "test");
    }

    TestProgression progression;
    // Members are initialized in the order of declaration: the player comes from the progression
    // and the menus take the player, so these three lines must keep their order.
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    // Belongs to the node instantiated under the screen; the fixture only points at it.
    PreGameMenuBossArenaContent* content = nullptr;
};

TEST_F(PreGameMenuBossArenaContentTest, ShowsTheBossesHealthAndBestsOrItsScoreMode) {
    const struct {
        bool scoreMode;
        bool bonusBoss;
        bool festivalBoss;
        // Tabs are expected just for a festival's boss that is not a bonus boss, which is the
        // first two rows.
        bool tabs;
    } cases[] = {
        {false, false, true, true}, {true, false, true, true}, {true, true, true, false}, {false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scoreMode << c.bonusBoss << c.festivalBoss);
        // The rows switch score mode on and off again and the tabs from shown to hidden, so state
        // kept from an earlier fight would fail a later row.
        content->Setup(ArenaFight(c.scoreMode, c.bonusBoss, c.festivalBoss));
        // Health and both bests are filled in whatever the mode; score mode only decides which of
        // the two groups is active.
        EXPECT_EQ(content->bossProgressText->Text(), "600/1000");
        EXPECT_EQ(content->mostDamageText->Text(), "250");
        EXPECT_EQ(content->scoreText->Text(), "40");
        EXPECT_EQ(content->hpModeGroup->IsActive(), !c.scoreMode);
        EXPECT_EQ(content->scoreModeGroup->IsActive(), c.scoreMode);
        // A bonus boss and a boss-arena event's boss have no rarity tabs, where the bar showed its blank ones.
        EXPECT_EQ(content->tabBar->GetNode().IsActive(), c.tabs);
    }
}

TEST(PreGameMenuAutoWinContent, TheButtonNeedsThePowerItAsksForAndRestedCreatures) {
    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    TestScreen& screen = menus.AddScreen("PreGame");
    screen.GetNode().SetActive(true);
    Node& node =
        engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pregame/pre_game_menu.xml")), &screen.GetNode());
    PreGameMenuAutoWinContent& autoWin = Required(node.GetComponentInChildren<PreGameMenuAutoWinContent>(true));

    // An asked power of 0 means there is no auto-win, so the button is hidden whatever the team
    // has. The next two rows sit on the edge: 499 of 500 is too little, exactly 500 is enough. In
    // the last row exhausted creatures block a team of 800 that is strong enough.
    const struct {
        int power;
        int teamPower;
        bool exhausted;
        bool shown;
        bool interactable;
    } cases[] = {{0, 900, false, false, false},
                 {500, 499, false, true, false},
                 {500, 500, false, true, true},
                 {500, 800, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.power << "/" << c.teamPower << (c.exhausted ? " exhausted" : ""));
        std::shared_ptr<Encounter> fight = ArenaFight(false, false, false);
        // The asked power lies on the boss-arena part, the team's power on the encounter itself.
        fight->bossArenaEncounter->autoWinPower = c.power;
        fight->playerTeamPower = c.teamPower;
        autoWin.Setup(fight);
        // Comes after Setup because it is not handed the fight and can only judge the one set up
        // last.
        autoWin.UpdateCanAutoWin(true, c.exhausted);
        EXPECT_EQ(autoWin.autoWinButtonRoot->IsActive(), c.shown);
        // For a hidden button the state of its parts is left open, so they are checked only when
        // it shows.
        if (c.shown) {
            EXPECT_EQ(autoWin.autoWinButton->button->IsInteractable(), c.interactable);
            EXPECT_EQ(autoWin.autoWinExhaustedReqText->IsActive(), c.exhausted);
            // At most one reason is given for a blocked button: the hint about power stays off
            // when exhaustion is the cause.
            EXPECT_EQ(autoWin.autoWinNeedMorePowerContent->IsActive(), !c.interactable && !c.exhausted);
        }
    }
}

}  // namespace
}  // namespace grix
