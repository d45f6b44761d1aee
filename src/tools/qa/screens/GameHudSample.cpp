#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Require.h"
#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/hud/LootView.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// Game time within which a battle comes to the player's first turn.
constexpr float kFirstTurnSeconds = 90;
/// A place of the first world past its lessons, whose battle has enemies of several kinds.
constexpr std::string_view kBattlePlace = "world1_ms_0040";
/// A place of the first world whose first battle is lost when its turns run out.
constexpr std::string_view kTurnBudgetPlace = "world1_ms_0050";
/// The first world's boss place, whose second battle is the boss's own fight.
constexpr std::string_view kBossPlace = "world1_ms_0060";

/// A campaign battle's scene, open while its screen shows; closing it leaves the scene for an empty one, as the loader
/// would between two scenes, and puts back whether the lessons are held back.
class BattleView : public IMenuView {
public:
    void Close() override {
        SampleData::LeaveBattle();
        if (settings != nullptr) {
            settings->SetDisableTutorials(heldBack);
        }
    }
    bool IsOpen() const override { return screen != nullptr && screen->IsOpen(); }

    const IMenuView* screen = nullptr;
    Settings* settings = nullptr;
    bool heldBack = false;
};

BattleView& View() {
    static auto* view = new BattleView();
    return *view;
}

/// The battle that `main` drives, once it runs. The driver is looked for until the battle's scene has made it and then
/// kept, since a search of the scenes on each frame cost more than the HUD's own work in the benchmark of its opening.
GameLogic* RunningBattle(Ref<Main>& main) {
    if (!main) {
        main = engine::Scene::FindComponent<Main>();
    }
    GameLogic* logic = main ? main->GetGameLogic() : nullptr;
    return logic != nullptr && logic->IsGameRunning() && !main->IsCutScenePlaying() ? logic : nullptr;
}

/// The battle of the sample place at the player's first turn, its units on the board and the HUD shown, as a player
/// past the first place meets it after the pre-game screen's Play; the lessons are held back, as for a player who has
/// learnt them.
BattleView& StartBattle(ScreenSampleContext& context, std::shared_ptr<Encounter> encounter = nullptr) {
    if (encounter == nullptr) {
        encounter = SampleData::CampaignEncounter(context, SampleData::Location(context, kBattlePlace), 0);
    }

    // A player past the first place, which a battle may be given up from.
    SampleData::WinPlaces(context, {&SampleData::Location(context)});

    BattleView& view = View();
    view.screen = nullptr;
    view.settings = &Required(context.client.settings);
    view.heldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetDisableTutorials(true);

    SampleData::LoadBattle(encounter);

    MenuSystems& menus = context.menus;
    Ref<Main> main;
    const auto playersTurn = [&menus, &main] {
        const GameLogic* logic = RunningBattle(main);
        const GameHud* hud = menus.GetGameHud(false);
        return logic != nullptr && hud != nullptr && hud->IsOpen() && logic->GetTurnSide() == Side::Player &&
               logic->IsStable() && logic->CanPlayerReasonablyDoActions();
    };
    if (!QaClient::StepUntil(playersTurn, kFirstTurnSeconds)) {
        view.Close();
        throw std::runtime_error("the sample battle never came to the player's turn");
    }
    return view;
}

IngameMenu& OpenPauseMenu(ScreenSampleContext& context, BattleView& view) {
    GameHud& hud = *context.menus.GetGameHud();
    hud.Button_Settings();
    QaClient::StepSeconds(0.1f);
    IngameMenu* menu = context.menus.GetIngameMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        view.Close();
        throw std::runtime_error("the HUD's pause button opened no pause menu");
    }
    return *menu;
}

/// A campaign battle at the player's first turn: both boards filled, the hit points, the moves, the hero's spells.
/// The HUD shows with each battle, so its opening benchmark times the battle's start up to that turn: the scene, the
/// hero's avatar, the pools of unit views and effects and the frames of the level's start, the HUD's own show a
/// small part of it.
const ScreenSampleRegistration gameHud({.name = "GameHud",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            BattleView& view = StartBattle(context);
                                            view.screen = context.menus.GetGameHud();
                                            return view;
                                        },
                                        .settleSeconds = 1});

/// A battle with a turn budget at the player's first turn: the turns left, and the enemy's health that wins it.
const ScreenSampleRegistration turnBudgetHud({.name = "GameHud.TurnBudget",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  BattleView& view = StartBattle(
                                                      context,
                                                      SampleData::CampaignEncounter(
                                                          context, SampleData::Location(context, kTurnBudgetPlace), 0));
                                                  view.screen = context.menus.GetGameHud();
                                                  return view;
                                              },
                                              .settleSeconds = 1});

/// A guild raid's boss at the player's first turn, as the raid's Fight starts it: the boss's health that the guild
/// left, and the turns of the raid's budget.
const ScreenSampleRegistration guildBossHud(
    {.name = "GameHud.GuildBoss",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::JoinTheGuildRaid(context);
         std::shared_ptr<Encounter> boss = context.progression.guildBossProgression->CreateEncounter(
             Required(context.client.universe), GuildBossEncounterType::Boss);
         if (boss == nullptr) {
             throw std::runtime_error("the sample guild's raid has no boss to fight");
         }
         BattleView& view = StartBattle(context, boss);
         view.screen = context.menus.GetGameHud();
         return view;
     },
     .settleSeconds = 1});

/// A boss's own fight, the first battle of its place, by default the first world's, with the hero's spells that a
/// player there has.
std::shared_ptr<Encounter> BossFight(ScreenSampleContext& context, std::string_view place = kBossPlace) {
    SampleData::HeroSpells(context);
    return SampleData::CampaignEncounter(context, SampleData::Location(context, place), 0);
}

/// The first world's boss in its own fight, its place's first battle, at the player's first turn, as the map starts
/// it: the boss's bar and the turns of its budget.
const ScreenSampleRegistration bossHud({.name = "GameHud.Boss",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            BattleView& view = StartBattle(context, BossFight(context));
                                            view.screen = context.menus.GetGameHud();
                                            return view;
                                        },
                                        .settleSeconds = 1});

/// The third world's boss in its own fight at the player's first turn: the imp king on his board among his braziers,
/// his bar and the turns of his budget.
const ScreenSampleRegistration laterBossHud({.name = "GameHud.BossWorld3",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 BattleView& view =
                                                     StartBattle(context, BossFight(context, "world3_ms_0060"));
                                                 view.screen = context.menus.GetGameHud();
                                                 return view;
                                             },
                                             .settleSeconds = 1});

/// Turns of the boss's budget left in the late sample.
constexpr int kLateTurnsLeft = 3;
/// The game time that each turn of the budget may take on the way there, the enemy's own turn with it.
constexpr float kLateSecondsPerTurn = 20;

/// The first world's boss in its own fight late in its budget: the player's turns ended one after the other, as a
/// player who strikes too little ends them, until three are left; the hero kept on its feet on the way, whatever the
/// boss and its waves strike, then left at half its health and the boss brought down to a third, so that both bars
/// show a fight still open, with the last turns lit. The budget and the health are the running battle's own.
IMenuView& ShowTheBossLate(ScreenSampleContext& context) {
    BattleView& view = StartBattle(context, BossFight(context));
    Ref<Main> main;
    GameLogic* logic = RunningBattle(main);
    const int budget = logic != nullptr ? logic->GetTurn() + logic->GetNumTurnsLeft() : -1;
    if (logic == nullptr || logic->GetNumTurnsLeft() <= kLateTurnsLeft) {
        view.Close();
        throw std::runtime_error(
            fmt::format("the boss's fight has no budget longer than its last {} turns: {}", kLateTurnsLeft, budget));
    }
    // The turns left when the battle ended before its late turns; -1 while it runs.
    int endedWith = -1;
    const auto lateTurn = [&] {
        if (!main || main->GetGameLogic() != logic || !logic->IsGameRunning()) {
            endedWith = main && main->GetGameLogic() == logic ? logic->GetNumTurnsLeft() : 0;
            return true;
        }
        Board& hero = logic->GetBoard(Side::Player);
        hero.SetHp(hero.GetMaxHp());
        if (RunningBattle(main) == nullptr || logic->GetTurnSide() != Side::Player || !logic->IsStable() ||
            !logic->CanEndTurn()) {
            return false;
        }
        if (logic->GetNumTurnsLeft() <= kLateTurnsLeft) {
            return true;
        }
        // The HUD asks first, as it asks a player.
        context.menus.GetGameHud()->ResetMoves();
        if (MessagePopup* question = context.menus.GetMessagePopup(false); question != nullptr && question->IsOpen()) {
            question->OnOk();
        }
        return false;
    };
    const bool late = QaClient::StepUntil(lateTurn, static_cast<float>(budget) * kLateSecondsPerTurn);
    if (!late || endedWith >= 0) {
        view.Close();
        throw std::runtime_error(
            endedWith >= 0 ? fmt::format("the boss's fight ended with {} of its {} turns left", endedWith, budget)
                           : fmt::format("the boss's fight never came to its last {} turns", kLateTurnsLeft));
    }
    Board& hero = logic->GetBoard(Side::Player);
    hero.SetHp(hero.GetMaxHp() / 2);
    Board& boss = logic->GetBoard(Side::Enemy);
    boss.SetHp(boss.GetMaxHp() / 3);
    view.screen = context.menus.GetGameHud();
    return view;
}

const ScreenSampleRegistration lateBossHud({.name = "GameHud.BossLate", .show = ShowTheBossLate, .settleSeconds = 1});

/// The same battle after the hero's Moonshield: the shield's points and its turns beside the hero's health.
const ScreenSampleRegistration shieldHud({.name = "GameHud.Shield",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              BattleView& view = StartBattle(context);
                                              Main* main = engine::Scene::FindComponent<Main>();
                                              GameLogic* logic = main != nullptr ? main->GetGameLogic() : nullptr;
                                              if (logic == nullptr) {
                                                  view.Close();
                                                  throw std::runtime_error("the sample battle has no logic");
                                              }
                                              logic->GetBoard(Side::Player).AddShield(32, 2);
                                              view.screen = context.menus.GetGameHud();
                                              return view;
                                          },
                                          .settleSeconds = 1});

/// A crusade run's first battle, as the crusade's screen starts it for a drafted line-up: the prisoners and the
/// sacrificer's next units under the enemy's bar, and the loot bar down as drops fly into it.
const ScreenSampleRegistration crusadeHud({.name = "GameHud.Crusade",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               std::shared_ptr<CrusadeProgressionData> crusade =
                                                   SampleData::ReadyForTheCrusade(context);
                                               if (crusade->HasNeverStarted()) {
                                                   crusade->StartNewCrusade(4242);
                                               }
                                               crusade->ReplaceUnits(SampleData::CrusadeCreatures(context), true);
                                               std::shared_ptr<Encounter> encounter =
                                                   context.progression.userProgressionData.crusades.CreateEncounter(
                                                       crusade->crusadeProgressId, context.progression.universe);
                                               if (encounter == nullptr || encounter->crusade == nullptr) {
                                                   throw std::runtime_error("the crusade made no battle");
                                               }
                                               encounter->playerUnits = crusade->GetNonNullLineupUnits(*encounter);
                                               BattleView& view = StartBattle(context, std::move(encounter));
                                               GameHud& hud = *context.menus.GetGameHud();
                                               LootView* loot = hud.GetNode().GetComponentInChildren<LootView>();
                                               if (loot == nullptr) {
                                                   view.Close();
                                                   throw std::runtime_error("the HUD has no loot bar");
                                               }
                                               loot->ShowTopBar();
                                               view.screen = &hud;
                                               return view;
                                           },
                                           .settleSeconds = 1});

/// The same battle paused by the HUD's pause button. The battle stands behind the menu, as for a player who comes back
/// to it and pauses it again, and its scene is left once the menu has closed.
const ScreenSampleRegistration ingameMenu({.name = "IngameMenu",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               return OpenPauseMenu(context, View());
                                           },
                                           .settleSeconds = 1,
                                           .setUpBehind = [](ScreenSampleContext& context) { StartBattle(context); },
                                           .takeDownBehind = [] { View().Close(); }});

/// The pause menu's Quit battle: the question whether to give the battle up, over the paused battle.
const ScreenSampleRegistration ingameMenuQuit({.name = "IngameMenu.Quit",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   BattleView& view = StartBattle(context);
                                                   OpenPauseMenu(context, view).Quit();
                                                   QaClient::StepSeconds(0.1f);
                                                   MessagePopup* popup = context.menus.GetMessagePopup(false);
                                                   if (popup == nullptr || !popup->IsOpen()) {
                                                       view.Close();
                                                       throw std::runtime_error("Quit battle asked nothing");
                                                   }
                                                   view.screen = popup;
                                                   return view;
                                               },
                                               .settleSeconds = 1});

const MenuOpenBenchmarkRegistration gameHudOpenBenchmark({.screen = "GameHud"});
const MenuOpenBenchmarkRegistration ingameMenuOpenBenchmark({.screen = "IngameMenu"});

}  // namespace
}  // namespace grix
