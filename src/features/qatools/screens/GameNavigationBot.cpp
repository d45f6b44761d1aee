/*
 * Drives the game's menus and battles by code, to repeat trips through the game modes and to load
 * an asset bundle many times over. Each Test method hands a coroutine to Start. The mode tests
 * share TestSequence, which runs warm-up rounds and then the main rounds, with a memory release
 * and a callback after both. A round is a chain of small steps that click, pause and, for most
 * screens, wait until they come or go. WaitFor and RepeatsStall share the stall text: once it is
 * written, waits end at once and no further round begins.
 */
#include "features/qatools/screens/GameNavigationBot.h"

#include <fmt/format.h>

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/IRoutineStarter.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/Memory.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "progression/Loader.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

/// The battle scene's driver is still there.
bool IsInBattleScene() {
    return engine::Scene::FindComponent<Main>() != nullptr;
}

using engine::Routine;

// ReleaseMemory spreads its releases over this many frames.
constexpr int kCollections = 5;
// Loads started within one frame of the asset-bundle test: a frameCount of 10 gives 12 passes and
// so 1200 loads.
constexpr int kLoadsPerPass = 100;
/// The pass of the asset-bundle test after which the warm-up reading is taken.
constexpr int kWarmUpPass = 3;
constexpr const char* kTestBundle = "units_enemy/w3/enemy_healer";
constexpr const char* kTestGroup = "test-group";

/// A screen shows when it has been made and its node is active; one not made yet does not.
template <class Screen>
bool Shows(const Screen* screen) {
    return screen != nullptr && screen->GetNode().IsActive();
}

}  // namespace

GameNavigationBot::GameNavigationBot(IRoutineStarter& routineStarter, MenuSystems& menuSystems,
                                     const GameConfig& gameConfig, Settings& settings)
    : routineStarter(routineStarter), menuSystems(menuSystems), gameConfig(gameConfig), settings(settings) {}

// The old stall text is cleared first, or the waits of the new routine would end at once on the
// stall of an earlier run. The routine is started under the name that Stop uses to find it, so the
// two strings must stay the same.
void GameNavigationBot::Start(Routine routine) {
    stall.clear();
    ++running;
    routineStarter.StartChildRoutine(Run(std::move(routine)), "GameNavigationBot");
}

// Wraps the routine so that the running count falls again when it ends by itself. The parameter is
// taken by value, so that this coroutine's frame owns the routine for as long as it waits for it.
Routine GameNavigationBot::Run(Routine routine) {
    co_await routine;
    --running;
}

// A routine that is stopped midway reaches neither the decrement in Run nor the restore at the end
// of HeroArenaInfiniteSequence, so both are made good here.
void GameNavigationBot::Stop() {
    routineStarter.StopRoutine("GameNavigationBot");
    running = 0;
    RestoreImmortality();
}

void GameNavigationBot::RestoreImmortality() {
    // Nothing is saved unless the infinite test has run, so stopping another test leaves the
    // switches alone.
    if (!savedImmortality) {
        return;
    }
    // The switches are the developer's, not the test's: they go back to what they were.
    settings.SetBothImmortal(savedImmortality->opponent);
    // Has to come second, because the call before it writes both switches. With the player saved
    // as on and the opponent as off, both go off and then the player's goes on again.
    settings.SetPlayerImmortal(savedImmortality->player);
    // Emptied so that a second restore does nothing and the next infinite test saves the switches
    // afresh.
    savedImmortality.reset();
}

// The flag is turned round on its way down: without game play, AutoPlay quits the battle through
// the in-game menu; with it, the battle is played to its end. With 2 warm-up rounds and 10
// iterations, 12 rounds run and onWarmedUp comes after the second.
void GameNavigationBot::TestTreasureCaves(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp,
                                          Callback onDone) {
    Start(TestSequence(Mode::TreasureCaves, warmUpIterations, iterations, !withGamePlay, std::move(onWarmedUp),
                       std::move(onDone)));
}

// Takes the same arguments as the other mode tests, but its rounds only open and close menus, so
// withGamePlay changes nothing here.
void GameNavigationBot::TestTreasureCavesMenu(int warmUpIterations, int iterations, bool withGamePlay,
                                              Callback onWarmedUp, Callback onDone) {
    Start(TestSequence(Mode::TreasureCavesMenu, warmUpIterations, iterations, !withGamePlay, std::move(onWarmedUp),
                       std::move(onDone)));
}

void GameNavigationBot::TestUnderworld(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp,
                                       Callback onDone) {
    Start(TestSequence(Mode::Underworld, warmUpIterations, iterations, !withGamePlay, std::move(onWarmedUp),
                       std::move(onDone)));
}

void GameNavigationBot::TestHeroArena(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp,
                                      Callback onDone) {
    Start(TestSequence(Mode::HeroArena, warmUpIterations, iterations, !withGamePlay, std::move(onWarmedUp),
                       std::move(onDone)));
}

void GameNavigationBot::TestHeroArenaInfinite() {
    Start(HeroArenaInfiniteSequence());
}

// Taps through a loot screen that is already open; with none open, the routine ends at once.
void GameNavigationBot::TestLootSequence() {
    Start(SkipLootSequence());
}

void GameNavigationBot::TestAssetBundleLoading(bool async, int frameCount, Callback onWarmup, Callback onDone) {
    Start(TestAssetbundleLoadingSequence(async, frameCount, std::move(onWarmup), std::move(onDone)));
}

// Saves nothing by itself: a caller that wants the old switches back has to store them first, as
// HeroArenaInfiniteSequence does.
void GameNavigationBot::SetInfiniteGame(bool infinite) {
    settings.SetBothImmortal(infinite);
}

// The callbacks are taken by value because the coroutine goes on after the Test method that made
// it has returned; a reference to a caller's function would dangle by then.
Routine GameNavigationBot::TestSequence(Mode mode, int warmUpIterations, int iterations, bool instantQuit,
                                        Callback onWarmedUp, Callback onDone) {
    // Made once, since each round starts from the game mode screen and steps back to it at its
    // end.
    co_await ToGms();
    co_await Loop(mode, warmUpIterations, instantQuit);
    // Comes before the callback, so that a memory reading taken there doesn't count assets that
    // are merely waiting to be unloaded.
    co_await ReleaseMemory();
    if (onWarmedUp) {
        onWarmedUp();
    }
    // After a stall in the warm-up this runs no rounds, yet onDone is still called. It tells that
    // the sequence has ended, not that each round went through.
    co_await Loop(mode, iterations, instantQuit);
    co_await ReleaseMemory();
    if (onDone) {
        onDone();
    }
}

Routine GameNavigationBot::Loop(Mode mode, int times, bool instantQuit) {
    switch (mode) {
        case Mode::TreasureCaves:
            co_await TestTreasureCavesSequence(times, instantQuit);
            break;
        case Mode::TreasureCavesMenu:
            // No battle is started in this mode, so instantQuit isn't passed on.
            co_await TestTreasureCavesMenuSequence(times);
            break;
        case Mode::Underworld:
            co_await TestUnderworldSequence(times, instantQuit);
            break;
        case Mode::HeroArena:
            co_await TestHeroArenaSequence(times, instantQuit);
            break;
    }
}

Routine GameNavigationBot::ReleaseMemory() {
    // Unloads assets once, then asks for memory back several times with a frame between, so the
    // whole call takes five frames.
    engine::Assets::UnloadUnused();
    for (int i = 0; i < kCollections; ++i) {
        engine::Memory::ReleaseUnused();
        co_await Wait::NextFrame();
    }
}

Routine GameNavigationBot::HeroArenaInfiniteSequence() {
    co_await ToGms();
    co_await GmsToHeroArena();
    co_await HeroArenaToPreGame();
    // Saved only while nothing is saved yet; otherwise a second run could store the test's own
    // immortality as if it were the developer's setting.
    if (!savedImmortality) {
        savedImmortality =
            Immortality{.player = settings.IsPlayerImmortal(), .opponent = settings.IsOpponentImmortal()};
    }
    // Switched on before the battle is started, so both sides are immortal from its first turn.
    SetInfiniteGame(true);
    co_await PregameStart();
    co_await AutoPlay(false);
    // Reached when the battle ends and also after a stall, since AutoPlay returns in both cases.
    RestoreImmortality();
}

// One round goes three screens deep, overview, caves and pre-game, and after the battle steps back
// out of the same three in reverse order.
Routine GameNavigationBot::TestTreasureCavesSequence(int times, bool instantQuit) {
    // Checked between rounds only. After a stall the remaining steps of the round still run, but
    // their waits return at once.
    for (int i = 0; i < times && !Stalled(); ++i) {
        co_await GmsToTreasureCavesOverview();
        co_await TreasureCavesOverviewToTreasureCavesRarity(Rarity::Common);
        co_await TreasureCavesToPregame();
        co_await PregameAutoPick();
        co_await PregameStart();
        co_await AutoPlay(instantQuit);
        co_await PregameBack();
        co_await TreasureCavesBack();
        co_await TreasureCavesOverviewBack();
    }
}

Routine GameNavigationBot::TestTreasureCavesMenuSequence(int times) {
    for (int i = 0; i < times && !Stalled(); ++i) {
        co_await GmsToTreasureCavesOverview();
        co_await TreasureCavesOverviewToTreasureCavesRarity(Rarity::Common);
        co_await TreasureCavesBack();
        co_await TreasureCavesOverviewBack();
    }
}

// The underworld steps work on the crusade menus; the two words mean the same screens here.
Routine GameNavigationBot::TestUnderworldSequence(int times, bool instantQuit) {
    for (int i = 0; i < times && !Stalled(); ++i) {
        co_await GmsToUnderworldOverview();
        co_await UnderworldOverviewToUnderworldRarity(Rarity::Epic);
        co_await UnderworldStart();
        co_await AutoPlay(instantQuit);
        co_await UnderworldBack();
        co_await UnderworldOverviewBack();
    }
}

// Here the way back from the battle is a single step out of the arena, with no pre-game menu to
// leave first.
Routine GameNavigationBot::TestHeroArenaSequence(int times, bool instantQuit) {
    for (int i = 0; i < times && !Stalled(); ++i) {
        co_await GmsToHeroArena();
        co_await HeroArenaToPreGame();
        co_await PregameStart();
        co_await AutoPlay(instantQuit);
        co_await HeroArenaBack();
    }
}

// Checks the condition once a frame until it holds, or writes the stall text once the wait has
// lasted stallSeconds. The step's name goes into that text, so it should tell where the bot stood.
// With battleMoves, the time counts from the last change in the battle, not from the start of the
// wait.
Routine GameNavigationBot::WaitFor(std::function<bool()> condition, std::string step, bool battleMoves) {
    float waited = 0;
    std::string battleBefore = battleMoves ? BattleState() : std::string();
    // The condition is tested before any frame passes, so a wait for something already true costs
    // no time.
    while (!Stalled() && !condition()) {
        // A limit of zero or less switches stalls off, and the wait then lasts until the condition
        // holds.
        if (stallSeconds > 0 && waited >= stallSeconds) {
            stall = "stalled at " + step + " with " + OpenScreens() + " open" + BattleState();
            co_return;
        }
        co_await Wait::NextFrame();
        waited += engine::Time::Delta();
        // A battle that goes on (its turn, side, state, moves or health change) is on its way to its end, however
        // long the duel.
        if (battleMoves) {
            std::string battleNow = BattleState();
            if (battleNow != battleBefore) {
                battleBefore = std::move(battleNow);
                // With a limit of 30 seconds, a battle may last many minutes as long as no 30
                // seconds pass without a change in its text.
                waited = 0;
            }
        }
    }
}

// The counterpart of WaitFor for loops that repeat a click. The caller notes the time before its
// first try and asks here before each further one. With a limit of 30 and a first try at 100, a
// call at 129 lets the loop go on and one at 130 writes the stall and ends it.
bool GameNavigationBot::RepeatsStall(float firstRepeatAt, const std::string& step) {
    if (Stalled()) {
        // An earlier stall ends the loop too, and its text is kept, so the report names the first
        // step that hung.
        return true;
    }
    if (stallSeconds <= 0 || engine::Time::Now() - firstRepeatAt < stallSeconds) {
        return false;
    }
    stall = "stalled at " + step + " with " + OpenScreens() + " open" + BattleState();
    return true;
}

// Lists the type names of the open modals in the order of the manager's stack, for the stall text.
std::string GameNavigationBot::OpenScreens() const {
    std::string names;
    for (const ModalManager::LayerStack& entry : menuSystems.modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false)) {
            names += (names.empty() ? "" : ", ") + std::string(modal->TypeName());
        }
    }
    return names.empty() ? "no screen" : names;
}

// Serves two ends: it closes the stall text, and WaitFor compares it from frame to frame to see
// whether the battle moves. A value added here therefore also counts as progress, and one that
// changes each frame would keep a hung battle from being noticed.
std::string GameNavigationBot::BattleState() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    const GameLogic* logic = main ? main->GetGameLogic() : nullptr;
    if (logic == nullptr) {
        // Empty outside a battle, so it can be appended to a message without a check. The text
        // below begins with a space for the same reason.
        return "";
    }
    return fmt::format(" (the battle: turn {}, {}'s, {}, {} moves left, HP {}/{} against {}/{}, auto-play {})",
                       logic->GetTurn(), EnumName(logic->GetTurnSide()), EnumName(logic->GetState()),
                       logic->GetNumMovesLeft(), logic->GetBoard(Side::Player).GetHp(),
                       logic->GetBoard(Side::Player).GetMaxHp(), logic->GetBoard(Side::Enemy).GetHp(),
                       logic->GetBoard(Side::Enemy).GetMaxHp(), main->IsPlayerBotRunning() ? "on" : "off");
}

Routine GameNavigationBot::ToGms() {
    if (MainNavigationMenus* navigation = menuSystems.MainNavigationMenus()) {
        navigation->ToPlay(GameModesMenuDisplayMode::GameModeScreen);
    }
    // A fixed pause without a check of the screen; if the menu didn't open, the wait in the next
    // step finds out.
    co_await Wait::Seconds(0.5f);
}

// The pattern of most steps: click if the menu is there, pause, then wait for the result. A
// missing menu isn't reported here; the click is left out, and the wait writes the stall if the
// next screen doesn't come.
Routine GameNavigationBot::GmsToTreasureCavesOverview() {
    MainNavigationMenus* navigation = menuSystems.MainNavigationMenus();
    if (GameModesMenu* modes = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        modes->ToTreasureCaves();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetTreasureCavesOverviewMenu(false)); },
                     "GmsToTreasureCavesOverview");
}

Routine GameNavigationBot::TreasureCavesOverviewToTreasureCavesRarity(Rarity rarity) {
    if (TreasureCavesOverviewMenu* overview = menuSystems.GetTreasureCavesOverviewMenu()) {
        overview->DebugNavigate_ToRarity(rarity);
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetTreasureCavesMenu(false)); },
                     "TreasureCavesOverviewToTreasureCavesRarity");
    // The harvest popup may come up over the caves a little after they show, so it gets another
    // pause before the check.
    co_await Wait::Seconds(GeneralDelay);
    TreasureCavesTierUpPopup* harvested = menuSystems.GetTreasureCavesHarvestCompletePopup(false);
    if (!Shows(harvested)) {
        co_return;
    }
    harvested->OnOpenButton();
    // The popup has to be gone before the next step, which presses the play button of the menu
    // beneath it.
    co_await WaitFor([this] { return !Shows(menuSystems.GetTreasureCavesHarvestCompletePopup(false)); },
                     "TreasureCavesOverviewToTreasureCavesRarity (harvest)");
    co_await Wait::Seconds(GeneralDelay);
}

Routine GameNavigationBot::TreasureCavesToPregame() {
    if (TreasureCavesMenu* caves = menuSystems.GetTreasureCavesMenu()) {
        caves->OnPlayButton();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetPreGameMenu(false)); }, "TreasureCavesToPregame");
}

Routine GameNavigationBot::PregameAutoPick() {
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu()) {
        preGame->OnAutoPickButton();
    }
    co_await Wait::Seconds(GeneralDelay);
}

// Doesn't wait for the battle itself: AutoPlay begins with that wait.
Routine GameNavigationBot::PregameStart() {
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu()) {
        preGame->OnPlay();
    }
    co_await Wait::Seconds(GeneralDelay);
}

Routine GameNavigationBot::PregameBack() {
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu()) {
        preGame->Back();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return !Shows(menuSystems.GetPreGameMenu(false)); }, "PregameBack");
}

Routine GameNavigationBot::PregameOpenUnitSelect(UnitElement /*unitElement*/) {
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu()) {
        preGame->GetUnitSelector().DebugNavigate_ClickUnitSlot(UnitElement::RED);
    }
    co_await Wait::Seconds(1);
}

Routine GameNavigationBot::PregameUnitSelectBack() {
    if (PreGameMenu* preGame = menuSystems.GetPreGameMenu()) {
        preGame->GetUnitSelector().GetUnitSelectMenu().Back();
    }
    co_await Wait::Seconds(GeneralDelay);
}

Routine GameNavigationBot::TreasureCavesBack() {
    if (TreasureCavesMenu* caves = menuSystems.GetTreasureCavesMenu()) {
        caves->OnBackButton();
    }
    co_await Wait::Seconds(0.25f);
    co_await WaitFor([this] { return !Shows(menuSystems.GetTreasureCavesMenu(false)); }, "TreasureCavesBack");
}

Routine GameNavigationBot::TreasureCavesOverviewBack() {
    if (TreasureCavesOverviewMenu* overview = menuSystems.GetTreasureCavesOverviewMenu()) {
        overview->Back();
    }
    co_await Wait::Seconds(0.25f);
    co_await WaitFor([this] { return !Shows(menuSystems.GetTreasureCavesOverviewMenu(false)); },
                     "TreasureCavesOverviewBack");
}

Routine GameNavigationBot::GmsToUnderworldOverview() {
    MainNavigationMenus* navigation = menuSystems.MainNavigationMenus();
    if (GameModesMenu* modes = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        modes->ToCrusade();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetCrusadeOverviewMenu(false)); }, "GmsToUnderworldOverview");
}

Routine GameNavigationBot::UnderworldOverviewToUnderworldRarity(Rarity rarity) {
    if (CrusadeOverviewMenu* overview = menuSystems.GetCrusadeOverviewMenu()) {
        overview->DebugNavigate_ToRarity(rarity);
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetCrusadeMenu(false)); },
                     "UnderworldOverviewToUnderworldRarity");
}

Routine GameNavigationBot::UnderworldStart() {
    co_await Wait::Seconds(1);
    // Next goes through the crusade's steps (a draft, a spin, its loot) until one of them starts the battle.
    const float firstRepeatAt = engine::Time::Now();
    // The start of loading is the sign that a battle has begun. The limit covers all tries
    // together, not each one, so it has to be long enough for the draft, the spin and the loot.
    while (!RepeatsStall(firstRepeatAt, "UnderworldStart") && !Loader::IsLoading()) {
        if (CrusadeMenu* crusade = menuSystems.GetCrusadeMenu(false)) {
            crusade->DebugNavigation_Next();
        }
        co_await Wait::Seconds(GeneralDelay);
        co_await SkipLootSequence();
    }
}

// Leaves the crusade in two parts: it first repeats the stabilizing step until that reports
// nothing more to do, and only then goes back.
Routine GameNavigationBot::UnderworldBack() {
    CrusadeMenu* crusade = menuSystems.GetCrusadeMenu();
    const float firstRepeatAt = engine::Time::Now();
    // The stall is asked about first, so that no further stabilizing step is made once the time is
    // up.
    while (!RepeatsStall(firstRepeatAt, "UnderworldBack") && crusade != nullptr &&
           crusade->DebugNavigation_Stabilize()) {
        co_await Wait::Seconds(GeneralDelay);
        co_await SkipLootSequence();
        // Fetched again after the pauses instead of kept across them, since the loot taps in
        // between can change which screens exist.
        crusade = menuSystems.GetCrusadeMenu();
    }
    // After a stall the menu is left as it stands, without a click on Back.
    if (Stalled()) {
        co_return;
    }
    if (crusade != nullptr) {
        crusade->Back();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return !Shows(menuSystems.GetCrusadeMenu(false)); }, "UnderworldBack");
}

Routine GameNavigationBot::UnderworldOverviewBack() {
    if (CrusadeOverviewMenu* overview = menuSystems.GetCrusadeOverviewMenu()) {
        overview->Back();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return !Shows(menuSystems.GetCrusadeOverviewMenu(false)); }, "UnderworldOverviewBack");
}

Routine GameNavigationBot::GmsToHeroArena() {
    MainNavigationMenus* navigation = menuSystems.MainNavigationMenus();
    if (GameModesMenu* modes = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        modes->ToPvp();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return Shows(menuSystems.GetPvpMenu(false)); }, "GmsToHeroArena");
}

// Keeps trying to open a duel until the duel menu accepts. A missing arena or duel menu counts as
// a failed try and is tried again after a pause.
Routine GameNavigationBot::HeroArenaToPreGame() {
    bool onItsWay = false;
    const float firstRepeatAt = engine::Time::Now();
    while (!onItsWay && !RepeatsStall(firstRepeatAt, "HeroArenaToPreGame")) {
        // A won duel that completes a tier, or a season that has ended, brings its claim up over the arena: the
        // player claims it, and its loot, before the next duel.
        if (ClaimArenaPopup()) {
            co_await Wait::Seconds(GeneralDelay);
            co_await SkipLootSequence();
            // Goes round again instead of on to the duel, as a second claim may be waiting behind
            // the first. The time for claims counts towards the same limit as the tries.
            continue;
        }
        PvpMenu* pvp = menuSystems.GetPvpMenu();
        PvpDuelMenu* duels = pvp != nullptr ? pvp->GetDuelMenu() : nullptr;
        onItsWay = duels != nullptr && duels->DebugNavigate_TryPreGame();
        co_await Wait::Seconds(GeneralDelay);
    }
    // After a stall in the loop above this returns at once, without writing a second text.
    co_await WaitFor([this] { return Shows(menuSystems.GetPreGameMenu(false)); }, "HeroArenaToPreGame");
}

// Claims at most one popup per call and tells whether it did. A popup whose button can't be
// pressed yet doesn't count, so the caller simply comes back to it on a later try.
bool GameNavigationBot::ClaimArenaPopup() {
    // Shows is tested first because it also rules out a null popup, which the button check would
    // dereference.
    if (TierUpPopup* tierUp = menuSystems.GetPvpTierUpPopup(false); Shows(tierUp) && tierUp->button->IsInteractable()) {
        tierUp->OnOpenButton();
        return true;
    }
    if (PvpSeasonResetPopup* reset = menuSystems.GetPvpSeasonResetPopup(false);
        Shows(reset) && reset->claimButton->IsInteractable()) {
        reset->OnOpenButton();
        return true;
    }
    return false;
}

Routine GameNavigationBot::HeroArenaBack() {
    if (PvpMenu* pvp = menuSystems.GetPvpMenu()) {
        pvp->Back();
    }
    co_await Wait::Seconds(GeneralDelay);
    co_await WaitFor([this] { return !Shows(menuSystems.GetPvpMenu(false)); }, "HeroArenaBack");
}

// Takes a battle from its start to the point where its scene is left. It waits for the battle to
// load, then either quits it or turns auto-play on, and from there handles whichever end screen
// comes up until a load begins or the scene has gone.
Routine GameNavigationBot::AutoPlay(bool skipGamePlay) {
    co_await WaitFor([this] { return Shows(menuSystems.GetGameHud(false)); }, "AutoPlay (battle)");
    co_await WaitFor([] { return !Loader::IsLoading(); }, "AutoPlay (battle loaded)");
    // With no battle on screen, none of the buttons below should be pressed.
    if (Stalled()) {
        co_return;
    }
    if (skipGamePlay) {
        // Quitting takes three screens, each opened by the click before it: the settings button,
        // the in-game menu's Quit and the confirmation. The end of the battle is then awaited in
        // the loop below, as for a battle that was played.
        if (GameHud* hud = menuSystems.GetGameHud()) {
            hud->Button_Settings();
        }
        co_await Wait::Seconds(GeneralDelay);
        if (IngameMenu* menu = menuSystems.GetIngameMenu()) {
            menu->Quit();
        }
        co_await Wait::Seconds(GeneralDelay);
        if (MessagePopup* confirm = menuSystems.GetMessagePopup()) {
            confirm->OnOk();
        }
    } else if (GameHud* hud = menuSystems.GetGameHud()) {
        hud->Button_AutoPlay();
    }

    // Each pass deals with what is shown at the time, as several screens can follow one another. A
    // won battle may take one pass for the swipe and the post-game screen, one for a draft, and a
    // last one that sees the load and returns.
    while (!Stalled()) {
        if (Loader::IsLoading()) {
            // Returns only once the load is over, so the next step finds the menus of the world
            // and not the loading screen.
            co_await WaitFor([] { return !Loader::IsLoading(); }, "AutoPlay (leaving the battle)");
            co_return;
        }
        // A load back to the world can be over within the waits after a post-game screen: the battle is over too
        // once its scene has gone.
        if (!IsInBattleScene()) {
            co_return;
        }
        // A battle that goes straight back to the world shows none of these: its scene load ends the wait too.
        co_await WaitFor(
            [this] {
                // Any of these ends the wait, and the code below finds out which it was. The final
                // true makes the time limit start anew with each change in the battle.
                return Shows(menuSystems.GetEndGameSwipe(false)) || Shows(menuSystems.GetLevelFailedMenu(false)) ||
                       Shows(menuSystems.GetPostGameMenu(false)) || Shows(menuSystems.GetUnitDraftMenu(false)) ||
                       EndRefused() || Loader::IsLoading() || !IsInBattleScene();
            },
            "AutoPlay (battle's end)", true);
        // The back end refused the battle's report: the loop has failed, and says why at once, where it stood at the
        // message for its stall seconds.
        if (EndRefused()) {
            stall = "the battle's report was refused: \"" + menuSystems.GetMessagePopup(false)->Text() + "\"" +
                    BattleState();
            co_return;
        }
        if (EndGameSwipe* swipe = menuSystems.GetEndGameSwipe(false); Shows(swipe)) {
            co_await Wait::Seconds(GeneralDelay);
            swipe->OnOk();
            // The swipe gives way to the failed or the post-game screen. Waiting for it here lets
            // the checks below find it in the same pass.
            co_await WaitFor(
                [this] {
                    return Shows(menuSystems.GetLevelFailedMenu(false)) || Shows(menuSystems.GetPostGameMenu(false));
                },
                "AutoPlay (after the swipe)");
        }
        if (PreGameMenu* failed = menuSystems.GetLevelFailedMenu(false); Shows(failed)) {
            co_await Wait::Seconds(2);
            failed->Back();
            co_await Wait::Seconds(2);
        } else if (PostGameMenu* postGame = menuSystems.GetPostGameMenu(false); Shows(postGame)) {
            co_await Wait::Seconds(2);
            postGame->Continue();
            co_await Wait::Seconds(2);
        } else {
            // Also reached when the wait ended through a load or a vanished scene. No draft shows
            // then, the inner loop does nothing, and the checks at the top of the next pass
            // return.
            const float firstDraftAt = engine::Time::Now();
            while (Shows(menuSystems.GetUnitDraftMenu(false)) && !RepeatsStall(firstDraftAt, "AutoPlay (the draft)")) {
                // One click may not finish the draft, so it is repeated until the menu closes or
                // the limit is reached.
                menuSystems.GetUnitDraftMenu(false)->DebugNavigate_Proceed();
                co_await Wait::Seconds(GeneralDelay);
            }
        }
    }
}

// Recognizes the refusal by its localized text, so another message popup that happens to be open
// isn't taken for one.
bool GameNavigationBot::EndRefused() const {
    const MessagePopup* message = menuSystems.GetMessagePopup(false);
    return Shows(message) && message->Text() == LocalizationUtil::GetString("term:ui/pre_game_end_refused");
}

// Can be called after any step that may bring loot: with no loot screen open it returns without a
// pause.
Routine GameNavigationBot::SkipLootSequence() {
    // Each tap moves the loot on; a screen that stays through taps for the stall seconds has hung.
    const float firstTapAt = engine::Time::Now();
    while (Shows(menuSystems.GetLootOpeningMenu(false)) && !RepeatsStall(firstTapAt, "SkipLootSequence")) {
        menuSystems.GetLootOpeningMenu(false)->OnUserTap();
        co_await Wait::Seconds(GeneralDelay);
        // A tap can open a unit's profile over the loot, which has to be dismissed before further
        // taps reach the loot screen.
        if (UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false); Shows(profile)) {
            profile->OnTapToContinue_Summoning();
            co_await Wait::Seconds(GeneralDelay);
        }
    }
}

// Loads and unloads one bundle again and again, to show whether memory grows. It needs no menus,
// so it neither starts at the game mode screen nor checks for stalls.
Routine GameNavigationBot::TestAssetbundleLoadingSequence(bool async, int frameCount, Callback onWarmup,
                                                          Callback onDone) {
    for (int pass = 0; pass < frameCount + 2; ++pass) {
        // Passes count from 0, so three of them, 300 loads, are done before the warm-up callback.
        // The loop ends at pass frameCount + 1, so frameCount must be at least 2 for that callback
        // to run.
        if (pass == kWarmUpPass) {
            co_await ReleaseMemory();
            if (onWarmup) {
                onWarmup();
            }
        }
        for (int load = 0; load < kLoadsPerPass; ++load) {
            if (async) {
                // Here the unload sits in the load's callback, whereas the other branch can unload
                // on the next line. The callback captures nothing, so it holds no tie to this
                // coroutine and may run after it has gone on.
                GrixAssets::LoadAssetBundleAsync(kTestBundle, kTestGroup,
                                                 [] { GrixAssets::UnloadAssetBundleGroup(kTestGroup); });
            } else {
                GrixAssets::LoadAssetBundle(kTestBundle, kTestGroup);
                GrixAssets::UnloadAssetBundleGroup(kTestGroup);
            }
        }
        // Gives the engine a frame between passes, so that pending work can proceed and the game
        // isn't frozen for the whole test.
        co_await Wait::NextFrame();
    }
    co_await ReleaseMemory();
    if (onDone) {
        onDone();
    }
}

}  // namespace grix
