/*
 * Drives the whole client from its loader scene through the intro into the first battle, and
 * checks what the player meets there, on the result screens and on the way out. The fixture's
 * helpers form the road: enter the battle, wait for the won or lost screen, continue to the world,
 * or restart the game. Tests step frames by hand until a condition holds, then look at live game
 * objects, so a reference into the battle is good only while that battle's scene stands. The
 * second fixture runs the same road with the developer keys open.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "base/Require.h"
#include "base/Tracked.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "messages/client/LevelPlayData.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "presentation/battle/input/InputController.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/intro/IntroHero.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// Steps frames at a device's pace, a sixtieth of a second of real time each, until the condition holds or `seconds`
/// have passed: for what waits on the device's clock, which runs in real time unless a test stops it, so that frames
/// stepped as fast as the machine allows may all pass before it.
bool StepUntilInRealTime(const std::function<bool()>& condition, float seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The cast truncates to the clock's own tick: on a clock of nanoseconds a sixtieth of a second
    // becomes 16,666,666 ticks.
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    // The condition is asked before the first step, so one that already holds costs no frame.
    // Counting from 1 makes the first sleep end one frame after the start.
    for (int frame = 1; !condition(); ++frame) {
        // The time limit is looked at between frames, after the condition, so a condition met by
        // the last step still counts as met even if that step ran past the limit.
        if (Clock::now() - start > std::chrono::duration<float>(seconds)) {
            return false;
        }
        FrameLoop::Step();
        // Deadlines are counted from the start and not from the last frame, so a slow frame does
        // not delay the later ones. Frame 3 is due at about 50 ms; if its step ends at 60 ms, the
        // sleep returns at once and the next frame catches up.
        std::this_thread::sleep_until(start + frame * frameTime);
    }
    return true;
}

/// A new player on the road from the intro through the first battle and back to the world.
class CampaignRoad : public testing::Test {
protected:
    void SetUp() override { PrepareClientStartUp(RefusingUrl()); }

    // Null while no battle scene is loaded, which tests use as the sign that the battle has given
    // way. It searches the scene anew at each call, so a condition polled across a scene change
    // sees the new driver.
    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    /// A new player's start: the intro leads into the first battle of the campaign.
    static Main& EnterTheFirstBattle() {
        SceneLoader::LoadScene("Loader", "loader");
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and
        // compile only in functions that return void.
        EXPECT_TRUE(PlayTheIntroByPointer());
        return Required(BattleDriver());
    }

    /// Closes the game as a player would, with the record saved, and starts it again on the same device.
    static void RestartTheGame() {
        // The quit must be announced while the globals still exist, since the record to be saved
        // lives in them. The resets then drop the old state, so a test has to fetch the globals,
        // menus and driver again after the next load.
        engine::Application::NotifyQuit();
        engine::FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
    }

    static MenuSystems& Menus() { return *Required(Globals::GetDontCreate()).menuSystems; }

    /// The first battle of a player who has won the location that unlocks the hero's spells, with its tutorial
    /// dismissed: the first battle as a stage for a battle with spells.
    static Main& EnterTheFirstBattleWithTheSpellsUnlocked() {
        // The stages must come in this order: load the game's data, mark the location as won, then
        // play the intro. The battle takes its spells from the progress when it starts, so a win
        // entered later would miss it.
        SceneLoader::LoadScene("Loader", "loader");
        EXPECT_TRUE(FrameLoop::StepUntil(
            [] {
                // The globals exist before their contents do, so each part used below is waited
                // for by itself.
                const Globals* globals = Globals::GetDontCreate();
                return globals != nullptr && globals->userProgressionData != nullptr && globals->gameConfig != nullptr;
            },
            60));
        Globals& globals = Required(Globals::GetDontCreate());
        const LocationConfig* unlock = globals.gameConfig->standardLocations.heroSpellsUnlockLocation;
        EXPECT_NE(unlock, nullptr);
        // The location counts as won when each of its encounters is completed, one index at a
        // time. The null test is repeated here because the EXPECT above reports a missing location
        // but lets the function go on.
        for (int index = 0; unlock != nullptr && index < static_cast<int>(unlock->encounters.size()); ++index) {
            // Completing an encounter marks it as just won; the flag is cleared again so that the
            // win looks like one of an earlier session.
            globals.userProgressionData->locations.CompleteEncounter(unlock, LiveEventType::Unknown, index);
            Required(globals.userProgressionData->locations.GetLocationProgress(unlock)).firstTimeCompletedJustNow =
                false;
        }
        EXPECT_TRUE(PlayTheIntroByPointer());
        Main& main = Required(BattleDriver());
        // An open lesson would hold back the player's input and the spells, which the tests on
        // this stage want to use at once.
        main.DismissTutorial(true);
        return main;
    }

    /// A won battle's result: the post-game menu.
    static PostGameMenu& AwaitThePostGameMenu() {
        EXPECT_TRUE(FrameLoop::StepUntil(
            [] {
                // Asked without creating it, the menu may be null at first; missing and closed
                // both mean that the result is not there yet.
                const PostGameMenu* menu = Menus().GetPostGameMenu(false);
                return menu != nullptr && menu->IsOpen();
            },
            120));
        return Required(Menus().GetPostGameMenu(false));
    }

    /// A lost campaign battle's result: the pre-game screen again, as the level-failed screen.
    static PreGameMenu& AwaitTheLevelFailedScreen() {
        EXPECT_TRUE(FrameLoop::StepUntil(
            [] {
                // Reads the level-failed menu, a different one from the post-game menu of a
                // victory, so waiting with the wrong helper runs into its limit.
                const PreGameMenu* menu = Menus().GetLevelFailedMenu(false);
                return menu != nullptr && menu->IsOpen();
            },
            120));
        return Required(Menus().GetLevelFailedMenu(false));
    }

    /// Continue, as soon as the menu offers it, and on to the world.
    static void ContinueToTheWorld(PostGameMenu& menu) {
        // A hero's level-up shows its screen over the menu first, which taps go through.
        const auto continueOrTapTheLevelUp = [&] {
            // This condition also acts: each step taps a level-up screen that is showing and then
            // asks for Continue, so several screens in a row are tapped away one after the other.
            LevelUpMenu* levelUp = Menus().GetLevelUpMenu(false);
            if (levelUp != nullptr && levelUp->GetNode().IsActive()) {
                if (const engine::Node* area = levelUp->GetNode().FindDescendant("TapArea")) {
                    Required(area->GetComponent<engine::Button>()).onClick();
                }
            }
            return menu.SharedContent().IsContinueAvailable();
        };
        // A failed ASSERT leaves this helper alone, not the test that called it; the test goes on
        // with its next statement.
        ASSERT_TRUE(FrameLoop::StepUntil(continueOrTapTheLevelUp, 60));
        menu.Continue();
        // Once the driver is gone, references to the battle and its end data must not be read, so
        // tests check those before they come here.
        EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60))
            << "the battle gives way to the world";
    }
};

TEST_F(CampaignRoad, TheIntroSummonsTheStartingCreaturesAndAWonBattleShowsItsResultAndLeadsToTheWorld) {
    Main& main = EnterTheFirstBattle();
    EXPECT_TRUE(Required(Globals::GetDontCreate()).userProgressionData->units.SummonedFirstUnit())
        << "the intro summons what the start state's stones allow";

    main.GetGameLogic()->CheatWin();
    PostGameMenu& menu = AwaitThePostGameMenu();
    // A reference into the running battle, read here while the result screen still stands over it.
    const GameEndData& end = *main.GetGameEndData();
    EXPECT_TRUE(end.IsVictory());
    EXPECT_LT((TimeManager::ServerTimeUtc() - end.gameStartServerTime).TotalSeconds(), 60)
        << "the completion tells when the battle began";
    EXPECT_LT(end.secondsToPlay, 60);
    EXPECT_FALSE(main.GetGameEndData()->isLootReady) << "without a back end the loot never comes";
    // The counterpart is the test of the quit battle, which expects this same word in the log
    // exactly once.
    EXPECT_FALSE(TestLog::Contains("OnLocationFailed")) << "a victory is completed by the driver alone";
    const std::string userId = Required(Globals::GetDontCreate())
                                   .gameServices->playerProfileService->GetMyBasicPlayerProfile()
                                   .socialUser.userId;
    // Looks in the raw text of the recording for the name field followed by the first eight
    // characters of the id and an underscore: an id of "0123456789" must give a name that begins
    // with "01234567_".
    EXPECT_NE(main.GetReplayManager()->GetReplayJson().find("\"name\":\"" + userId.substr(0, 8) + "_"),
              std::string::npos)
        << "the recording's name begins with its player's";
    ContinueToTheWorld(menu);
}

TEST_F(CampaignRoad, TheFirstBattleBringsNoSpellsBeforeTheyAreUnlockedAndLeavesTheirChargesForLater) {
    Main& main = EnterTheFirstBattle();
    // Checks the rule in two places, the battle's own configuration and the buttons built on the
    // screen, since either could show spells without the other.
    EXPECT_TRUE(main.GetGameRoundValues().battleConfig->playerHeroSpells.empty())
        << "the pre-game screen of the next battles shows none either";
    const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    const Node& bar = Required(hud.GetNode().FindDescendant("PlayerSpells"));
    EXPECT_TRUE(Required(bar.GetComponent<HeroSkillHud>()).GetButtons().empty());

    main.GetGameLogic()->CheatWin();
    ContinueToTheWorld(AwaitThePostGameMenu());
    const Globals& globals = Required(Globals::GetDontCreate());
    // Read after the battle is left, so a charge spent or removed at any point of the road would
    // show here as 0.
    EXPECT_EQ(globals.userProgressionData->items.GetAmountOf(globals.gameConfig->GetItem("item_spell_sunspear")), 1)
        << "the start state's charge waits for the spell's lesson";
}

TEST_F(CampaignRoad, OnceUnlockedTheBattleTakesTheLineupsSpellsTheSunFirst) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();

    const std::vector<SpellConfig>& spells = main.GetGameRoundValues().battleConfig->playerHeroSpells;
    // Fatal, because the entries are indexed below; a shorter list would otherwise be read past
    // its end.
    ASSERT_EQ(spells.size(), 2u);
    EXPECT_EQ(spells[0].spellItemId, "item_spell_sunspear");
    EXPECT_EQ(spells[1].spellItemId, "item_spell_moonshield");
    for (const SpellConfig& spell : spells) {
        // The data must be there before its cost is read in the next line; the item's id in the
        // message tells which of the two spells failed.
        ASSERT_NE(spell.spellData, nullptr) << spell.spellItemId;
        EXPECT_EQ(spell.spellData->manaCost, 30) << spell.spellItemId;
        EXPECT_GE(spell.charges, 1) << spell.spellItemId;
    }
    const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    const Node& bar = Required(hud.GetNode().FindDescendant("PlayerSpells"));
    EXPECT_EQ(Required(bar.GetComponent<HeroSkillHud>()).GetButtons().size(), 2u) << "a button for each spell";
}

TEST_F(CampaignRoad, ABattleStartsWithItsJingleAndTheHerosLineOnEnteringIt) {
    Main& main = EnterTheFirstBattle();
    const SoundSetup& sounds = Required(Required(Globals::GetDontCreate()).soundSetup());
    // A playing sound is recognised by the address of its event, so the pointer has to come from
    // the same setup that the game plays from.
    const auto played = [](const SoundEvent* sound) {
        return std::ranges::any_of(SoundManager::Get().PlayingSoundEvents(),
                                   [sound](const auto& playing) { return playing.soundEventInstanceId == sound; });
    };
    // Both events must be set for the checks to mean something: with a null line, the later check
    // that it is not playing would pass without having tested it.
    ASSERT_NE(sounds.levelStartJingle, nullptr);
    ASSERT_NE(sounds.heroVOEnterLevel, nullptr);
    EXPECT_TRUE(played(sounds.levelStartJingle));
    const TutorialManager* tutorial = main.GetTutorialManager();
    // The tutorial is the reason for the silence checked below, so it is made sure of first;
    // without it the hero's line would be expected.
    ASSERT_TRUE(tutorial != nullptr && tutorial->IsTutorialActiveOnCurrentLevel()) << "the first battle teaches";
    EXPECT_FALSE(played(sounds.heroVOEnterLevel)) << "the hero's line gives way to the level's tutorial";
}

TEST_F(CampaignRoad, TheFirstBattleShowsTheEnemysHitPoints) {
    EnterTheFirstBattle();
    const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    // Asks for the whole chain of parents to be active, as a node that is switched on under a
    // hidden parent is still not seen.
    EXPECT_TRUE(Required(hud.GetNode().FindDescendant("EnemyHp")).IsActiveInHierarchy())
        << "a new player sees how far the enemy is from defeat";
}

TEST_F(CampaignRoad, TheGameStartedAgainBeforeTheFirstLocationIsWonGoesBackToItsBattleAsItWas) {
    EnterTheFirstBattle();
    RestartTheGame();

    SceneLoader::LoadScene("Loader", "loader");
    // The intro is not played here: the loader alone must reach a started battle. Were the intro
    // to begin again, this wait would run out, as nobody taps through it.
    ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60));
    const GameRoundValues& round = BattleDriver()->GetGameRoundValues();
    EXPECT_EQ(Required(round.encounter.get()).location->id, "world1_ms_0010");
    EXPECT_TRUE(round.battleConfig->playerHeroSpells.empty()) << "the spells are still locked";
}

TEST_F(CampaignRoad, TheGameStartedAgainDuringTheIntrosBattlePlaysTheIntroAgainThroughToTheFirstBattle) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            // The intro's scene and a battle driver must both be there, since the intro runs a
            // battle of its own. A turn above 0 shows that the battle is being played and has not
            // merely been loaded, so the restart falls in the middle of it.
            const Main* main = BattleDriver();
            return engine::Scene::FindComponent<IntroMain2>() != nullptr && main != nullptr && main->IsStarted() &&
                   main->GetGameLogic() != nullptr && main->GetGameLogic()->GetTurn() > 0;
        },
        120))
        << "the intro's recorded battle is under way";
    const IntroHero& hero = Required(Required(engine::Scene::FindComponent<IntroMain2>()).GetHero());
    EXPECT_NE(hero.GetAvatar(), nullptr) << "the player's own avatar in the hero's gear, not the stand-in";
    RestartTheGame();

    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() != nullptr; }, 60))
        << "the intro begins again rather than the world or the first battle";
    // Nothing summoned yet shows that the interrupted intro left no half-finished progress behind,
    // so its summoning can be played in full again.
    EXPECT_FALSE(Required(Globals::GetDontCreate()).userProgressionData->units.SummonedFirstUnit());
    EXPECT_TRUE(PlayTheIntroByPointer()) << "and leads on as the first time";
}

TEST_F(CampaignRoad, TheVictoryShowsTheExperienceGainedOnceTheBackEndHasAnswered) {
    // A back end that answers game events only: its player state is not what is tested here.
    TestBackEnd backEnd;
    // The back end refuses the player state and the client logs that as an error; this message is
    // expected here and has to be allowed before the game starts.
    TestLog::AllowErrors("Failed to apply the player state");
    // Replaces the refusing address that SetUp prepared, and must come before the loader scene so
    // that the game's first requests go to this back end.
    Globals::SetServerAddress(backEnd.Url());
    Main& main = EnterTheFirstBattle();

    main.GetGameLogic()->CheatWin();
    PostGameMenu& menu = AwaitThePostGameMenu();
    // The battle's events wait out the retry that the refused player state began, five seconds of the device's clock.
    EXPECT_TRUE(StepUntilInRealTime([&] { return main.GetGameEndData()->isLootReady; }, 30));
    // The first win of the first location gives the hero the 25 experience of its first-time reward.
    EXPECT_EQ(main.GetGameEndData()->xpGained, 25);
    // The end data having its loot is one step and the menu taking it up is another, so the menu
    // is waited for by itself before Continue.
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !menu.IsWaitingForLoot(); }, 10)) << "the loot is in";
    ContinueToTheWorld(menu);
    // Experience is held back in the inbox while the result shows and handed over on leaving, so
    // the amount held must be back to 0 in the world.
    EXPECT_EQ(Required(Globals::GetDontCreate()).userProgressionData->inbox.PeekDelayedXp(), 0)
        << "the experience is the hero's once the player leaves";
}

TEST_F(CampaignRoad, TheWinsDiskNoteStopsWaitingForAHeroLevelOnceTheHeroReachesIt) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();
    main.GetGameLogic()->CheatWin();
    PostGameMenu& menu = AwaitThePostGameMenu();
    UserProgressionData& data = *Required(Globals::GetDontCreate()).userProgressionData;
    // A copy of the level needed now; the loop below raises the hero to exactly this goal,
    // whatever the next one may be afterwards.
    const std::optional<int> needed = data.heroSpells.GetHeroLevelNeededToReachNextAttunementLevel();
    ASSERT_TRUE(needed.has_value());
    // Without this gap the loop would not run once, and the check at the end would say nothing
    // about the change.
    ASSERT_LT(data.hero.level, *needed) << "the disk's next level waits for the hero";
    const Node& capped = Required(menu.GetNode().FindDescendant("Capped"));
    const Node& spells = Required(menu.GetNode().FindDescendant("HeroSpells"));
    ASSERT_TRUE(spells.IsActiveInHierarchy());
    EXPECT_TRUE(capped.IsActive()) << "the note says which level the disk waits for";

    // The battle's experience lifts the hero while the screen shows.
    while (data.hero.level < *needed) {
        data.hero.ChangeExperienceLocally(100, false);
    }
    // No frame is stepped since the level changed, so the note has to be hidden by the change
    // itself and not by some later refresh.
    EXPECT_FALSE(capped.IsActive()) << "the disk waits for a level the hero has";
}

TEST_F(CampaignRoad, TheMovesCounterStandsJustRightOfThePlayersBoard) {
    Main& main = EnterTheFirstBattle();
    // Gives the views half a second to take their places before their positions are measured.
    FrameLoop::StepSeconds(0.5f);
    const engine::Camera* gameCamera = RenderUtil::GetGameCamera(true);
    const engine::Camera* uiCamera = RenderUtil::GetUiCamera(true);
    ASSERT_NE(gameCamera, nullptr) << "the scene's camera goes by the name the views look for";
    ASSERT_NE(uiCamera, nullptr) << "and so does the menus'";

    const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    const Node& rightLine = Required(GameViewsHudLink(Required(main.GetGameViews())).GetPlayerGridRightLine());
    // Board and counter are drawn by different cameras, so their world positions cannot be
    // compared; each goes through its own camera to pixels of the same screen. With the line at x
    // = 500, the counter must lie between 500 and 520.
    const Vector3 board = gameCamera->WorldToScreenPoint(rightLine.Position());
    const Vector3 counter = uiCamera->WorldToScreenPoint(hud.movesRoot->Position());
    EXPECT_GT(counter.x, board.x) << "right of the board";
    EXPECT_LT(counter.x, board.x + 20) << "and close to it";
    EXPECT_NEAR(counter.y, board.y, 5) << "level with the right line";
}

TEST_F(CampaignRoad, TheManaGainedAtATurnRisesFromItsBarAndStaysInSightAMoment) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();
    GameLogic& logic = Required(main.GetGameLogic());
    const GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    const Node& bar = Required(hud.GetNode().FindDescendant("PlayerSpellsMana"));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, false); }, 30));
    // Taken before the turn ends, as the wait below knows the gain by the amount being different
    // from this one.
    const int mana = logic.GetMana(Side::Player);
    Required(main.GetGameCommander()).EndTurn(Side::Player);
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.GetMana(Side::Player) != mana; }, 60));
    // A short step lets the number appear; the longer one further down then shows that it stays
    // and has not vanished with the next frame.
    FrameLoop::StepSeconds(0.05f);
    const StrengthAddedView* number = bar.GetComponentInChildren<StrengthAddedView>();
    ASSERT_NE(number, nullptr);
    FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(number->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(number->GetNode().Parent(), &bar);
    const engine::Camera& uiCamera = Required(RenderUtil::GetUiCamera(true));
    const Vector3 shown = uiCamera.WorldToScreenPoint(number->GetNode().Position());
    const Vector3 from = uiCamera.WorldToScreenPoint(bar.Position());
    // Height is measured from the bar in screen pixels, where y grows upwards: a bar at 100 wants
    // the number between 100 and 180.
    EXPECT_GT(shown.y, from.y) << "above its bar";
    EXPECT_LT(shown.y, from.y + 80) << "and near it";
    EXPECT_NEAR(shown.x, from.x, 4);
}

TEST_F(CampaignRoad, TheDevelopersWinKeyDoesNothingOutsideADeveloperBuild) {
    Main& main = EnterTheFirstBattle();
    // The battle must be running before the key is pressed, or the last check could not tell a key
    // without effect from a battle that never began.
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return main.GetGameLogic()->IsGameRunning(); }, 600));
    TestInput::PressKey(engine::KeyCode::W);
    // Leaves time for a win to take effect, since a check right after the key could pass too
    // early.
    FrameLoop::StepSeconds(2);
    EXPECT_TRUE(main.GetGameLogic()->IsGameRunning()) << "a desktop keyboard alone opens no developer keys";
}

TEST_F(CampaignRoad, APressThroughAHeroSpellButtonDoesNotReachTheBoardBeneath) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();
    GameLogic& logic = *main.GetGameLogic();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, false); }, 600));
    const Board& board = logic.GetBoard(Side::Player);
    // The unit at the open end of the first column stands where a press can pick it up, which the
    // second half of the test relies on.
    const Unit& unit = Required(board.GetLastUnitInColumn(0, false));
    const Vector3 cell = Required(main.GetGameViews()->GetBoardView(Side::Player))
                             .GetUnitSlotView(unit.GetPosition())
                             .GetSceneNode()
                             ->Position();
    const Vector3 pixel = main.gameCamera->WorldToScreenPoint(cell);
    GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    HeroSkillButton& button =
        *Required(Required(hud.GetNode().FindDescendant("PlayerSpells")).GetComponent<HeroSkillHud>())
             .GetButtons()
             .at(0);

    // The button is told that the pointer is over it, while the press goes to the unit's own
    // pixel. The place is thus the same in both halves, and what differs is the button's claim on
    // the pointer.
    button.OnPointerEnter();
    TestInput::Press({pixel.x, pixel.y});
    EXPECT_EQ(board.selection.selectedUnit, nullptr) << "the button took the press";
    TestInput::Release();
    button.OnPointerExit();
    TestInput::Press({pixel.x, pixel.y});
    // The same press without the button's claim proves that the pixel does hit the unit, so the
    // null above came from the button and not from a missed shot.
    EXPECT_EQ(board.selection.selectedUnit, &unit) << "beside the button the press picks the unit up";
    TestInput::Release();
}

TEST_F(CampaignRoad, AHeroSpellButtonThatHidesUnderThePointerDoesNotKeepTheBoardFromPressesOnceItShowsAgain) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();
    GameLogic& logic = *main.GetGameLogic();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, false); }, 600));
    const Board& board = logic.GetBoard(Side::Player);
    const Unit& unit = Required(board.GetLastUnitInColumn(0, false));
    const Vector3 cell = main.gameCamera->WorldToScreenPoint(Required(main.GetGameViews()->GetBoardView(Side::Player))
                                                                 .GetUnitSlotView(unit.GetPosition())
                                                                 .GetSceneNode()
                                                                 ->Position());
    GameHud& hud = Required(Required(Globals::GetDontCreate()).menuSystems->GetGameHud(false));
    HeroSkillButton& button =
        *Required(Required(hud.GetNode().FindDescendant("PlayerSpells")).GetComponent<HeroSkillHud>())
             .GetButtons()
             .at(0);
    // The button's pixel comes from the menus' camera and the unit's from the game camera, because
    // each is drawn by its own.
    const Vector3 over = Required(RenderUtil::GetUiCamera(true)).WorldToScreenPoint(button.GetNode().Position());
    TestInput::MoveTo({over.x, over.y});
    ASSERT_TRUE(button.IsBlockingBoardInput()) << "the pointer rests on the button";

    // The button hides while the pointer rests there; the pointer goes on to the board before it shows again.
    button.GetNode().SetActive(false);
    // The pointer leaves while the button is inactive, the case in which a block remembered from
    // before would outlast its cause.
    TestInput::MoveTo({cell.x, cell.y});
    button.GetNode().SetActive(true);
    // The flag is checked first and the press after it, so a failure tells whether the button kept
    // its claim or the board missed the press.
    EXPECT_FALSE(button.IsBlockingBoardInput());
    TestInput::Press({cell.x, cell.y});
    EXPECT_EQ(board.selection.selectedUnit, &unit) << "the board takes the press";
    TestInput::Release();
}

TEST_F(CampaignRoad, WithCheatsOnTheBackKeyGivesTheBattleUp) {
    Main& main = EnterTheFirstBattle();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return main.GetGameLogic()->IsGameRunning(); }, 600));
    // Cheats are turned on with the battle already running, so the key has to look at the setting
    // when it is pressed.
    Required(Globals::GetDontCreate()).settings->SetCheatMode(true);
    TestInput::PressKey(engine::KeyCode::Escape);
    AwaitTheLevelFailedScreen();
    // The reason is checked as well as the screen, because a battle lost in play leads to the same
    // screen.
    EXPECT_EQ(main.GetGameEndData()->endReason, LevelPlayData::LevelEndReason::Quit);
}

// The first battle takes the player's creature of a colour that the line-up has none chosen for; after a defeat the
// screen to play again holds the same creatures, where the green place stood empty and Play could not be pressed.
TEST_F(CampaignRoad, TheFirstBattleLostIsPlayedAgainByPlayWithTheCreaturesItWasFoughtWith) {
    Main& main = EnterTheFirstBattle();
    // Sorted, so that two battles compare equal by which creatures were fielded, whatever places
    // they had.
    const auto fielded = [](const Encounter& encounter) {
        std::vector<std::string> ids;
        for (const UnitConfig& unit : encounter.playerUnits) {
            ids.push_back(unit.unit->id);
        }
        std::ranges::sort(ids);
        return ids;
    };
    // The ids are copied out because the second battle brings a new encounter, and they are
    // compared again at the very end.
    const std::vector<std::string> fought = fielded(*main.GetGameRoundValues().encounter);
    ASSERT_EQ(fought, (std::vector<std::string>{"unit_bear", "unit_beaver_warrior", "unit_landwight"}));
    main.DismissTutorial(true);
    FrameLoop::StepSeconds(0.5f);
    Required(main.GetGameLogic()).CheatLose();
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            // A defeat shows this hint before the level-failed screen, and the road goes no
            // further until its OK is given.
            const EndGameSwipe* hint = Menus().GetEndGameSwipe(false);
            return hint != nullptr && hint->IsOpen();
        },
        10));
    Required(Menus().GetEndGameSwipe(false)).OnOk();
    PreGameMenu& failed = AwaitTheLevelFailedScreen();
    // Lets the screen finish opening, so that the selector and the Play button are looked at in
    // their settled state.
    FrameLoop::StepSeconds(1.5f);

    EXPECT_FALSE(failed.GetUnitSelector().IsMissingUnit());
    const UnitProgressionData& units = Required(Globals::GetDontCreate()).userProgressionData->units;
    EXPECT_EQ(units.lineups.GetUnitInLineup(UnitElement::GREEN, "Campaign"), "unit_landwight")
        << "the line-up holds the creature, for the screens after this one too";
    const engine::Node& play = Required(failed.GetNode().FindDescendant("PlayButton"));
    ASSERT_TRUE(Required(play.GetComponent<engine::Button>()).IsInteractable());
    engine::Canvas& canvas = Required(play.GetComponentInParent<engine::Canvas>());
    // A real click at the button's place on the screen, not a call of its handler, so something
    // lying over the button would make the test fail.
    TestInput::Click(ScreenRectOf(play, Required(canvas.FindCamera())).Center());
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            // The old driver may still be found for some frames; a running game is what tells the
            // new battle, as the lost one has ended.
            Main* again = BattleDriver();
            return again != nullptr && again->IsStarted() && again->GetGameLogic() != nullptr &&
                   again->GetGameLogic()->IsGameRunning();
        },
        60))
        << "Play starts the battle again";
    EXPECT_EQ(fielded(*Required(BattleDriver()).GetGameRoundValues().encounter), fought);
}

TEST_F(CampaignRoad, AQuitBattleIsReportedAsFailedBeforeItsResultLeadsToTheWorld) {
    Main& main = EnterTheFirstBattle();
    main.GetGameLogic()->QuitLevel();
    PreGameMenu& failed = AwaitTheLevelFailedScreen();
    EXPECT_FALSE(main.GetGameEndData()->IsVictory());
    EXPECT_TRUE(failed.IsFailed());
    const std::vector<std::string> lines = TestLog::Lines(TestLog::Level::Info);
    // Exactly one line is asked for: 0 would mean a defeat that was not reported, 2 one reported
    // both by the quit and by its result screen. The search depends on the wording of the log
    // line, including the capital in "False".
    EXPECT_EQ(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        return line.find("OnLocationFailed, isVictory: False levelEndReason: Quit") !=
                                               std::string::npos;
                                    }),
              1)
        << "the defeat is reported once";
    failed.Back();
    EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60))
        << "the battle gives way to the world";
}

TEST_F(CampaignRoad, ARestartKeepsTheRoundAndItsLootSeedButDrawsANewGameplaySeed) {
    Main& main = EnterTheFirstBattle();
    // A copy on purpose: the restart changes the context, and a reference would compare the new
    // values with themselves.
    const StartEncounterContext before = Required(main.GetGameRoundValues().startEncounterContext.get());
    main.RestartLevel();
    const StartEncounterContext& after = Required(main.GetGameRoundValues().startEncounterContext.get());
    EXPECT_TRUE(main.IsStarted());
    EXPECT_EQ(after.gameRoundId, before.gameRoundId);
    EXPECT_EQ(after.unitLootSeed, before.unitLootSeed);
    EXPECT_NE(after.gameplaySeed, before.gameplaySeed);
    // The new seed must also reach the battle's configuration, or the restarted battle would play
    // out like the first.
    EXPECT_EQ(main.GetGameRoundValues().battleConfig->battleSeed, after.gameplaySeed);

    // The restarted battle plays on to its end as any other.
    main.GetGameLogic()->CheatWin();
    ContinueToTheWorld(AwaitThePostGameMenu());
}

TEST_F(CampaignRoad, TheNextLevelKeyAfterARestartOfADecidedBattleTakesANewRound) {
    Main& main = EnterTheFirstBattle();
    // Kept as a copy, since it is compared after both the restart and the start of the next round.
    const std::string decided = Required(main.GetGameRoundValues().startEncounterContext.get()).gameRoundId;
    main.GetGameLogic()->CheatWin();
    AwaitThePostGameMenu();
    main.RestartLevel();
    ASSERT_EQ(Required(main.GetGameRoundValues().startEncounterContext.get()).gameRoundId, decided)
        << "the restart plays on in the round whose victory was reported";

    // Stands for the subscriber, so it has to live as long as the lambda may be called, here to
    // the end of the test.
    Tracked life;
    std::vector<std::pair<std::string, std::string>> started;
    Required(Globals::GetDontCreate())
        .userProgressionData->locations.onEncounterStart.Subscribe(
            &life, [&](const Encounter& encounter, const std::string& gameRoundId) {
                // The ids are copied at once; the encounter passed in is looked at only during the
                // call.
                started.emplace_back(encounter.location->id, gameRoundId);
            });
    main.CheatCompleteEncounterAndStartNext();
    EXPECT_TRUE(FrameLoop::StepUntil([&] { return !started.empty(); }, 10));
    // Fatal, as the first entry is read next; a second entry would mean that one key press started
    // two rounds.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "world1_ms_0010") << "the decided encounter is completed on a round of its own";
    EXPECT_NE(started[0].second, decided);
    EXPECT_FALSE(started[0].second.empty());
}

/// The same road in a developer build, whose keys are open.
class CampaignRoadOfADeveloper : public CampaignRoad {
protected:
    // Changes the build type in the text of the settings and puts the result in place of the file,
    // before any test loads the game. The searched text must match the file to the space: if it
    // isn't found, replace throws std::out_of_range, so a changed file fails here and not later
    // with closed keys.
    void SetUp() override {
        PrepareClientStartUp(RefusingUrl());
        std::string settings = Required(engine::Resources::ReadText("ActiveBuildSettings"));
        const std::string qa = R"("buildType": "Qa")";
        settings.replace(settings.find(qa), qa.size(), R"("buildType": "Dev")");
        engine::Assets::AddFile(engine::Resources::PathOf("ActiveBuildSettings"), settings);
    }
};

TEST_F(CampaignRoadOfADeveloper, PageUpAndPageDownChangeTheHerosLevelAndStartTheBattleAgain) {
    Main& main = EnterTheFirstBattle();
    // Fails early and plainly if the changed settings did not take effect, before the keys
    // themselves are tried.
    ASSERT_TRUE(InputController::DeveloperKeysEnabled());
    // A reference to the live data, while the level beside it is a copy: one follows the keys, the
    // other keeps the starting value.
    const HeroProgressionData& hero = Required(Globals::GetDontCreate()).userProgressionData->hero;
    const int level = hero.level;
    int restarts = 0;
    Tracked life;
    main.onLevelRestart.Subscribe(&life, [&] { ++restarts; });

    // Each key has to do two things, change the level by one and restart once, and both are
    // checked after each press so that a double restart is not hidden by the total.
    TestInput::PressKey(engine::KeyCode::PageUp);
    EXPECT_EQ(hero.level, level + 1);
    EXPECT_EQ(restarts, 1);
    TestInput::PressKey(engine::KeyCode::PageDown);
    EXPECT_EQ(hero.level, level);
    EXPECT_EQ(restarts, 2);
}

TEST_F(CampaignRoadOfADeveloper, TheEditorKeyRestartsTheBattleWithTheEditorOnAndOff) {
    Main& main = EnterTheFirstBattle();
    int restarts = 0;
    Tracked life;
    main.onLevelRestart.Subscribe(&life, [&] { ++restarts; });

    // The restart replaces the input that heard the key.
    TestInput::PressKey(engine::KeyCode::F8);
    EXPECT_TRUE(LevelEditorState::_enabled);
    // The second press is heard by the input that the first restart put in place, so it also
    // proves that the new one is connected.
    TestInput::PressKey(engine::KeyCode::F8);
    EXPECT_FALSE(LevelEditorState::_enabled);
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(main.IsStarted());
}

// The lesson of the hero's spells after a lost battle shows on the screen to play it again: a battle lost by the
// developers' key while the lesson is due brings it there, and closed by its button it is recorded as shown.
TEST_F(CampaignRoadOfADeveloper, ABattleLostWhileTheSpellsLessonIsDueShowsItOnTheScreenToPlayAgain) {
    Main& main = EnterTheFirstBattleWithTheSpellsUnlocked();
    const FtueProgression& ftue = *Required(Globals::GetDontCreate()).userProgression->ftueProgression;
    // The lesson has to be due before the battle is lost; otherwise its absence later would not
    // tell a missing screen from a lesson already seen.
    ASSERT_TRUE(ftue.ShowHeroSpellPostGameTutorial());
    FrameLoop::StepSeconds(0.5f);
    TestInput::PressKey(engine::KeyCode::E);
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            const EndGameSwipe* hint = Menus().GetEndGameSwipe(false);
            return hint != nullptr && hint->IsOpen();
        },
        10));
    EXPECT_FALSE(main.GetGameEndData()->IsVictory());
    Required(Menus().GetEndGameSwipe(false)).OnOk();
    PreGameMenu& failed = AwaitTheLevelFailedScreen();
    FrameLoop::StepSeconds(1.5f);

    ASSERT_TRUE(failed.IsShowingTutorial()) << "the lesson is meant for this screen";
    BasicPopupContainer& lesson = Required(failed.GetCurrentTutorial());
    // Compared by name, since another lesson could also be showing on this screen.
    EXPECT_EQ(Required(lesson.GetCurrentTutorial()).Name(), "meta_tutorial_pre_game_hero_spells_level_failed");
    // The newest popup is the one on top, so its button is what the player would press.
    Required(Required(lesson.GetTutorialPopup()).Popups().back()->closeButton).Click();
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(failed.IsShowingTutorial());
    // Asked again of the same progression object: closing the lesson has to change the record and
    // not just hide the popup.
    EXPECT_FALSE(ftue.ShowHeroSpellPostGameTutorial()) << "shown once";
}

}  // namespace
}  // namespace grix
