/*
 * Drives the in-game pause menu over a real tiny battle and checks that menu and battle agree on
 * whether the game is paused. One fixture builds the menu straight from its template and hands it
 * a callback that unpauses the logic and counts its runs; the other reaches the menu through the
 * HUD, by its button or by a return of focus. Both start a level and tick it to the player's input
 * before a test begins. The last test stands alone, because it needs a player record whose
 * creatures add to the hero's health.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameState.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/settings/screens/SettingsMenu.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using engine::FrameLoop::StepFrames;
using engine::FrameLoop::StepSeconds;

// Registration sits in a constructor so that a function-local static can run it once for each
// place that declares one. Two fixtures and the hero panel test each have their own static, so one
// process can register the view types up to three times.
struct RegisteredTypes {
    RegisteredTypes() { RegisterBattleViewTypes(); }
};

// A driver without a bot: it reports none running and ignores a request to start one, so no bot
// moves interfere while the HUD is tested.
struct Driver : IGameHudDriver {
    bool IsPlayerBotRunning() const override { return false; }
    void StartOrToggleBot(const AiConfig* /*config*/, bool /*enemy*/) override {}
};

// A string is a row and its first character is column 0, with a dot for an empty cell; the first
// string is the front row. Both fixtures and the hero panel test use this drawing.
const TinyLevelDrawing kDrawing{
    .playerWaves = {{"rgr", "rg.", "gyy"}}, .enemyWaves = {{"g.y", "ryg"}}, .movesPerTurn = 3};

/// A tiny battle on the player's turn with its pause menu, made from its template and opened as the HUD opens it.
class PauseMenu : public testing::Test {
protected:
    // The order matters: the commander takes the logic by reference, the level must run before it
    // can be ticked to the player's input, and the menu gets the logic only once the battle stands
    // there.
    PauseMenu() {
        static RegisteredTypes types;
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        round.battleConfig = battle.MakeConfig(battle.AddLevel(kDrawing), 3);
        logic->StartLevel(round.battleConfig, nullptr);
        TickUntilInput(*logic, Side::Player);
        menu = &stage.Get<IngameMenu>(stage.Show("ui/hud/ingame_menu.xml").Name());
        menu->Init(menus.Menus(), &battle.settings, nullptr, nullptr);
        menu->InitGame(nullptr, logic.get(), nullptr);
    }

    /// Pauses the battle and opens the menu; going back to the battle resumes it.
    void Open() {
        // The second argument is the pause state: true here, false in the callback below. Since
        // the test pauses the battle itself, IsPaused turns false again only if the menu runs that
        // callback.
        logic->SetPaused(false, true);
        menu->Show("Location\nlevel\nLevel", [this] {
            ++resumes;
            logic->SetPaused(false, false);
        });
        // Moves past the frame in which the menu opened. A back press in that same frame is
        // swallowed, so without this step a test that presses Escape after Open could not close
        // the menu.
        StepFrames(1);
    }

    // Asks for activity in the hierarchy, so an element also counts as hidden when a parent of it
    // is switched off.
    bool Shown(std::string_view name) const { return stage.Find(name).IsActiveInHierarchy(); }
    MessagePopup& Question() { return *menus.Menus().GetMessagePopup(); }

    TinyBattle battle;
    TestMenus menus;
    UiStage stage;
    IngameMenu* menu = nullptr;
    GameRoundValues round;
    std::unique_ptr<GameLogic> logic;
    // Declared after the logic it refers to, so that it is destroyed first; the logic in turn goes
    // before the battle that made it.
    std::unique_ptr<GameCommander> commander;
    // Counts over the whole test and is not reset by Open, which is why a second round expects 2.
    int resumes = 0;
};

TEST_F(PauseMenu, ResumingRunsTheUndoOnceAndTheBackKeyResumesAFrameLater) {
    Open();
    ASSERT_TRUE(menu->IsOpen());
    menu->Resume();
    // Resume has closed the menu already. Closing it again must not run the callback a second
    // time, so the count below stays 1.
    menu->Close();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(logic->IsPaused());

    Open();
    TestInput::PressKey(engine::KeyCode::Escape);
    // Two frames, because the resume is not expected in the frame that takes the key press.
    StepFrames(2);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(logic->IsPaused());
}

TEST_F(PauseMenu, TheBackPressThatOpensTheMenuDoesNotCloseIt) {
    logic->SetPaused(false, true);
    // Calls Show directly and not through Open, whose frame step would put the press below on a
    // later frame. This callback only counts, so the battle stays paused throughout.
    menu->Show("", [this] { ++resumes; });
    bool consume = false;
    menu->OnModalBackButtonPressed(consume);
    // The press is reported as used although the menu stays open.
    EXPECT_TRUE(consume);
    StepFrames(2);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(resumes, 0);

    // The same call as before, but two frames after opening, so this time it closes the menu and
    // runs the callback.
    menu->OnModalBackButtonPressed(consume);
    StepFrames(2);
    EXPECT_FALSE(menu->IsOpen()) << "a press on a later frame closes it";
    EXPECT_EQ(resumes, 1);
}

TEST_F(PauseMenu, QuitAsksFirstAndCancelGoesBackToTheRunningBattle) {
    Open();
    // Quit closes the menu without going back to the battle: the callback waits for the answer,
    // and the pause flag set by Open stays on.
    menu->Quit();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(logic->IsPaused()) << "the battle stays paused while the question is asked";
    ASSERT_TRUE(Question().IsOpen());
    Question().OnCancel();
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(logic->IsPaused());
    EXPECT_FALSE(logic->gameState->IsEnding());

    Open();
    menu->Quit();
    Question().OnOk();
    // The count goes from 1 to 2: OK runs the callback as well as Cancel does, so the battle is
    // not left paused while it ends.
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(logic->gameState->IsEnding()) << "OK ends the battle as a quit";
}

TEST_F(PauseMenu, QuittingATrainingBattleDoesNotSayThatItCountsAsLost) {
    // One question for every battle, which a try-out left, counted as no loss, must not belie.
    for (const bool training : {false, true}) {
        SCOPED_TRACE(training);
        // Changes the config that the running logic holds, before the menu opens and the question
        // is worded.
        logic->battleConfig->training = training;
        Open();
        menu->Quit();
        ASSERT_TRUE(Question().IsOpen());
        EXPECT_EQ(Question().Text(), LocalizationUtil::GetString("term:ui/are_you_sure_quit_popup"));
        // The comparison above holds whatever the localized text says; the search for a word pins
        // the wording itself.
        EXPECT_NE(Question().Text().find("try-out"), std::string::npos) << Question().Text();
        // Cancel also unpauses the battle through the callback, so the second pass starts from a
        // running battle again.
        Question().OnCancel();
    }
}

TEST_F(PauseMenu, QuittingAGuildBossFightSaysThatItsDamageIsKept) {
    // The guild boss keeps the damage of a battle that is left: its question says so, and not that it counts as lost.
    logic->battleConfig->gameMode = GameMode::GuildBoss;
    Open();
    menu->Quit();
    ASSERT_TRUE(Question().IsOpen());
    // The game mode selects a text key of its own, where training and ordinary battles share the
    // plain one.
    EXPECT_EQ(Question().Text(), LocalizationUtil::GetString("term:ui/are_you_sure_quit_popup_guild_boss"));
    EXPECT_EQ(Question().Text().find("lost"), std::string::npos) << Question().Text();
    EXPECT_NE(Question().Text().find("damage"), std::string::npos) << Question().Text();
    Question().OnCancel();
}

TEST_F(PauseMenu, TheSettingsKeepTheBattlePausedAndLeavingThemGoesBackToIt) {
    Open();
    EXPECT_TRUE(Shown("SettingsButton"));
    // Going to the settings closes the pause menu but is no return to the battle, so the callback
    // must not run yet and the count stays 0.
    menu->OnShowSettingsMenu();
    SettingsMenu& settingsMenu = *menus.Menus().GetSettingsMenu(false);
    ASSERT_TRUE(settingsMenu.IsOpen());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(logic->IsPaused());
    EXPECT_EQ(resumes, 0);

    // Back from the settings leads straight to the battle and not to the pause menu: it runs the
    // callback that Show was given, which lifts the pause.
    settingsMenu.Back();
    EXPECT_FALSE(settingsMenu.IsOpen(true));
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(logic->IsPaused());
}

TEST_F(PauseMenu, ShowsTheCheatsAndTheLevelOnlyInCheatMode) {
    Open();
    EXPECT_FALSE(Shown("Cheats"));
    EXPECT_FALSE(Shown("LevelState"));
    EXPECT_FALSE(Shown("QuitButton")) << "without a first location won the battle cannot be left";
    menu->Close();

    // The setting changes between two openings, so the test asks only that the menu reads it when
    // it opens, not that an open menu follows it.
    battle.settings.SetCheatMode(true);
    Open();
    EXPECT_TRUE(Shown("Cheats"));
    // Pins the number of entries directly under the cheats node; adding or removing one there
    // means changing this number.
    EXPECT_EQ(stage.Find("Cheats").ChildCount(), 6);
    EXPECT_TRUE(Shown("LevelState"));
    // Cheat mode brings the quit button too, although this player has still won no location.
    EXPECT_TRUE(Shown("QuitButton"));
}

/// The HUD over a tiny battle that waits for the player, with the in-game menu of the registry behind its button.
class PauseMenuFromTheHud : public testing::Test {
protected:
    PauseMenuFromTheHud() {
        static RegisteredTypes types;
        hud = &stage.Get<GameHud>(stage.Show("ui/hud/game_hud.xml").Name());
        // The null stands where the hero panel test passes its user progression: this HUD runs
        // without a player record.
        hud->Init(menus.Menus(), battle.tweaks, battle.settings, nullptr, &battle.universe, battle.content);
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        round.battleConfig = battle.MakeConfig(battle.AddLevel(kDrawing), 3);
        logic->StartLevel(round.battleConfig, nullptr);
        // The HUD is bound to the battle before the ticks below, so it is present for everything
        // that happens on the way to the player's first input.
        hud->InitGame(*logic, *commander, &driver);
        hud->Show();
        hud->StartLevel(round, nullptr, true, nullptr);
        TickUntilInput(*logic, Side::Player);
    }

    // Runs while all members still exist. They are then destroyed in reverse order, the logic
    // before the stage that holds the HUD, so a HUD that had not let go would be left with a
    // destroyed battle.
    ~PauseMenuFromTheHud() override {
        // As the battle scene does before it lets a battle go.
        hud->ForgetGame();
    }

    /// The player leaves the game and comes back to it.
    static void LeaveAndComeBack() {
        // Both notices come without a frame between them, so the pause has to follow from the
        // notices themselves.
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
    }

    TinyBattle battle;
    TestMenus menus;
    UiStage stage;
    Driver driver;
    GameHud* hud = nullptr;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
    GameRoundValues round;
};

TEST_F(PauseMenuFromTheHud, TheMenuButtonPausesTheBattleUntilThePlayerGoesBack) {
    hud->Button_Settings();
    IngameMenu& menu = *menus.Menus().GetIngameMenu(false);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(logic->IsPaused());
    menu.Resume();
    EXPECT_FALSE(logic->IsPaused());
    StepSeconds(0.1f);
}

TEST_F(PauseMenuFromTheHud, ComingBackToTheGameMidBattlePausesItBehindTheMenuUnlessTheButtonIsHidden) {
    // The button's active state is what decides here. Only the pause flag is checked in this half,
    // since the menu need not exist before something opens it.
    stage.Find("MenuButton").SetActive(false);
    LeaveAndComeBack();
    EXPECT_FALSE(logic->IsPaused()) << "a player who cannot open the menu yet is not sent to it";

    // As once the first location is won.
    stage.Find("MenuButton").SetActive(true);
    LeaveAndComeBack();
    IngameMenu* menu = menus.Menus().GetIngameMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(logic->IsPaused());
    menu->Resume();
    StepSeconds(0.1f);
}

// While paused, the panel over the menu shows the hero as the battle counts it: with the creatures of the colours that
// the level leaves off the board too, which add to the hero's health as the pre-game screen shows them, so that its
// health is the player's bar's, where it counted the board's creatures alone.
TEST(PauseMenuHeroPanel, CountsTheHeroWithEveryCreatureThatTheBattleCounts) {
    static RegisteredTypes types;
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& made = progression.Make();
    TestMenus menus(made);
    UiStage stage;
    TinyBattle battle;
    GameConfig& content = progression.Content();
    UserProgressionData& player = progression.Player();
    // The first place's level takes yellow, green and purple on its board; the red creature only adds to the hero.
    std::vector<const UnitTypeConfig*> board;
    for (const char* id : {"unit_bear", "unit_landwight", "unit_beaver_warrior"}) {
        board.push_back(&Required(content.GetUnit(id)));
    }
    std::vector<const UnitTypeConfig*> contributors = board;
    // The nisse joins the contributors but not the board list, so the two lists differ by exactly
    // this one creature.
    contributors.push_back(&Required(content.GetUnit("unit_nisse")));
    for (const UnitTypeConfig* unit : contributors) {
        player.units.AddUnit(unit, false, false);
    }
    const LocationConfig& location = Required(content.standardLocations.firstLocation);
    const Level& level = Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json"));
    GameRoundValues round;
    round.encounter = std::make_shared<Encounter>(&location, &level, 0);
    round.encounter->UpdatePlayerUnits(board, contributors, player, content);
    // Three of the four contributors are on the board. If the red one had slipped in, the two
    // healths below would be counted from the same creatures.
    ASSERT_EQ(round.encounter->playerUnitTypes.size(), 3u);
    const int counted =
        player.hero
            .GetHeroStatsIncludingBuffsEquipmentUnits(&location, round.encounter->playerUnitsForHeroStatsContribution,
                                                      round.encounter->unitModifiers)
            .health();
    // The same call with only the unit list exchanged, so a difference between the two numbers can
    // come from nothing but the red creature.
    const int boardAlone = player.hero
                               .GetHeroStatsIncludingBuffsEquipmentUnits(&location, round.encounter->playerUnits,
                                                                         round.encounter->unitModifiers)
                               .health();
    // A precondition of the test: with equal numbers the label could not show which of the two
    // lists it was counted from.
    ASSERT_GT(counted, boardAlone) << "the red creature adds to the hero";

    GameHud& hud = stage.Get<GameHud>(stage.Show("ui/hud/game_hud.xml").Name());
    hud.Init(menus.Menus(), battle.tweaks, battle.settings, &made, &progression.services.universe, content);
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    GameCommander commander(*logic, nullptr);
    // The battle fought is the usual tiny drawing. The campaign location and level reach the HUD
    // only through the round's encounter.
    round.battleConfig = battle.MakeConfig(battle.AddLevel(kDrawing), 3);
    logic->StartLevel(round.battleConfig, nullptr);
    Driver driver;
    hud.InitGame(*logic, commander, &driver);
    hud.Show();
    hud.StartLevel(round, nullptr, true, nullptr);
    TickUntilInput(*logic, Side::Player);

    hud.Button_Settings();
    StepFrames(1);
    const Node& panel = stage.Find("HeroContribution");
    ASSERT_TRUE(panel.IsActiveInHierarchy());
    // A value that buffs raise is marked up, its number last.
    const std::string health = Required(Required(panel.FindDescendant("HpValue")).GetComponent<engine::Label>()).Text();
    // Compares the end of the text only, because markup may stand before the number.
    EXPECT_TRUE(health.ends_with(std::to_string(counted))) << health << ", counted " << counted;
    Required(menus.Menus().GetIngameMenu(false)).Resume();
    StepSeconds(0.1f);
    EXPECT_FALSE(panel.IsActiveInHierarchy()) << "it goes with the menu";
    // No fixture does this here: the HUD must let go of the logic, the commander and the driver
    // before these locals are destroyed.
    hud.ForgetGame();
}

}  // namespace
}  // namespace grix
