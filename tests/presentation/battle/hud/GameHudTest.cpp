/*
 * Tests the battle HUD, built from its XML templates, over small battles run by the real rules.
 * The main fixture wires the logic, commander and HUD together in a fixed order; a test then
 * changes the battle through the commander, a board or an event, steps frames and reads the
 * widgets by node name. Rules and widgets move on separate clocks: ticks advance the battle, frame
 * steps advance the display, so a check usually needs both. Derived fixtures add a hero with a
 * spell or items to drop, and a few tests show a single widget without a battle.
 */
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameState.h"
#include "battle/flow/ViewEvents.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "presentation/battle/hud/LootDrop.h"
#include "presentation/battle/hud/LootView.h"
#include "presentation/battle/hud/ModeHudWidgets.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/rewards/RewardResult.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// Does its work in the constructor, so that a static local registers the view types at its first
// use and not again. Each function with such a static makes its own call, so the registration has
// to bear being repeated.
struct RegisteredTypes {
    RegisteredTypes() { RegisterBattleViewTypes(); }
};

/// The player's board stands for the battle's views: the moves counter is placed beside its right grid line.
struct Views : IGameHudViews {
    Views() : rightLine(&Node::Create("RightLine")) {}
    // The node was created without a parent, so it is destroyed here by hand.
    ~Views() override { rightLine->DestroyNow(); }
    const Node* GetPlayerGridRightLine() const override { return rightLine.Get(); }
    // Units have no place on the screen in these tests, so the HUD has to manage without a
    // position.
    std::optional<Vector3> GetUnitPosition(const Unit& /*unit*/) const override { return std::nullopt; }
    Ref<Node> rightLine;
};

// Stands for the battle's driver. A request only flips the flag, which the HUD then reads back as
// the state of the bot. The AI config is ignored, and a request for the enemy's bot fails the
// test.
struct Driver : IGameHudDriver {
    bool IsPlayerBotRunning() const override { return running; }
    void StartOrToggleBot(const AiConfig* /*config*/, bool enemy) override {
        EXPECT_FALSE(enemy);
        running = !running;
    }
    bool running = false;
};

/// The HUD from its template over a tiny battle of the rules, stepped by the frame loop as the engine steps it.
/// A hero spell of that skill and mana cost.
SpellConfig SpellOf(SkillDefinition& skill, int cost) {
    SpellConfig config;
    config.spellData = std::make_shared<SkillData>(&skill);
    // The cost is set on this spell's own data after it is built from the skill, so one definition
    // can serve spells of different costs.
    config.spellData->manaCost = cost;
    return config;
}

// Keeps one battle at a time. The round outlives a call of Start, which replaces its battle config
// but leaves the encounter alone, so a test sets the encounter beforehand. The commander is
// declared after the logic it refers to and is therefore destroyed before it.
class BattleHud : public testing::Test {
protected:
    BattleHud() {
        static RegisteredTypes types;
        // The speeds and their texts are parallel lists: index 1 is the speed 1.5 and the text
        // "1.5x".
        battle.content.gameSpeeds = {1, 1.5f, 2};
        battle.content.gameSpeedTexts = {"1x", "1.5x", "2x"};
        hud = &stage.Get<GameHud>(stage.Show("ui/hud/game_hud.xml").Name());
        hud->Init(menus.Menus(), battle.tweaks, battle.settings, nullptr, &battle.universe, battle.content);
    }

    ~BattleHud() override {
        // The members are destroyed after this body, so the HUD lets go of the battle while it
        // still exists. There is nothing to let go of when no battle was started or a test has
        // already destroyed it. A test may have called ForgetGame itself, so a second call must do
        // no harm.
        if (logic != nullptr) {
            hud->ForgetGame();
        }
    }

    /// Starts a battle on the level, and the HUD's level with it, and plays until the player may act.
    void Start(Level& level, const std::function<void(BattleConfig&)>& configure = {}) {
        if (logic != nullptr) {
            // As the battle scene does before it lets a battle go.
            hud->ForgetGame();
        }
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        round.battleConfig = battle.MakeConfig(level, 3);
        if (configure) {
            // Runs after the config is made and before the level starts, so that the rules and the
            // HUD both see the changes.
            configure(*round.battleConfig);
        }
        logic->StartLevel(round.battleConfig, nullptr);
        // The rules have started the level by now. The HUD is then given the game, shown, and
        // started on the round, in this order.
        hud->InitGame(*logic, *commander, &driver);
        hud->Show();
        hud->StartLevel(round, nullptr, true, &views);
        Play();
    }

    /// Lets the battle run until the player may act, and the HUD show it.
    void Play() {
        // First the rules run to the player's input without any frames, then 0.2 seconds of frames
        // let the fades and counters catch up.
        TickUntilInput(*logic, Side::Player);
        StepSeconds(0.2f);
    }

    // Reads the image's own colour. Fading by a canvas group does not show here and is read from
    // the group instead.
    float Alpha(std::string_view name) const { return stage.Get<engine::UiImage>(name).GetColor().a; }
    float LabelAlpha(std::string_view name) const { return stage.Get<engine::Label>(name).GetColor().a; }
    // Tells whether the node and its parents are active. A widget that is active but transparent
    // still counts as shown.
    bool Shown(std::string_view name) const { return stage.Find(name).IsActiveInHierarchy(); }
    std::string Text(std::string_view name) const { return stage.Get<engine::Label>(name).Text(); }
    std::string CountOf(std::string_view counter) const {
        // The counters each have a child named "Count", so the search starts at the given counter
        // and not at the stage.
        return Required(stage.Find(counter).Find("Count")).GetComponent<engine::Label>()->Text();
    }

    TinyBattle battle;
    TestMenus menus;
    UiStage stage;
    GameHud* hud = nullptr;
    Views views;
    Driver driver;
    GameRoundValues round;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
};

// One letter is one unit and a dot is an empty cell. Gaps close in play: the last player column is
// drawn as r, empty, y, and its y stands at row 1. The first column is full in rows 0 to 2, which
// makes row 3 its next free cell. The move test relies on both.
const TinyLevelDrawing kDrawing{
    .playerWaves = {{"rgr", "rg.", "gyy"}}, .enemyWaves = {{"g.y", "ryg"}}, .movesPerTurn = 3};

TEST_F(BattleHud, ShowsWhoseTurnItIsAndHowManyMovesAreLeft) {
    Start(battle.AddLevel(kDrawing));
    ASSERT_EQ(logic->GetNumMovesLeft(), 3);
    EXPECT_GT(LabelAlpha("PlayerTurn"), 0.9f);
    EXPECT_LT(LabelAlpha("Enemy"), 0.1f);
    for (const char* pip : {"Move1", "Move2", "Move3"}) {
        EXPECT_GT(Alpha(pip), 0.9f) << pip;
    }

    // The back unit of the last column moves to the free cell of the first.
    const Unit* unit = logic->GetBoard(Side::Player).GetUnit({2, 1});
    ASSERT_NE(unit, nullptr);
    // A unit has to be selected before it can be dropped.
    ASSERT_TRUE(commander->Select(unit->id, Side::Player));
    commander->DropUnit({0, 3}, Side::Player);
    Play();
    ASSERT_EQ(logic->GetNumMovesLeft(), 2);
    // The pips go out from the last one: with 2 of 3 moves left the second is still bright and the
    // third is dim.
    EXPECT_GT(Alpha("Move2"), 0.9f);
    EXPECT_LT(Alpha("Move3"), 0.5f);

    // The end of the turn is asked first; the enemy's turn then shows.
    hud->ResetMoves();
    MessagePopup& question = *menus.Menus().GetMessagePopup();
    ASSERT_TRUE(question.IsOpen());
    question.OnOk();
    // The answer alone does not change the side; the rules have to be ticked until the enemy's
    // turn has come.
    TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; });
    StepSeconds(0.2f);
    EXPECT_GT(LabelAlpha("Enemy"), 0.9f);
    EXPECT_LT(LabelAlpha("PlayerTurn"), 0.1f);
}

TEST_F(BattleHud, EndTurnDoesNothingWhenCancelledOrOffTurnAndAtOnceInCheatMode) {
    Start(battle.AddLevel(kDrawing));
    hud->ResetMoves();
    // After a refused question the turn must stay with the player.
    menus.Menus().GetMessagePopup()->OnCancel();
    StepSeconds(0.1f);
    EXPECT_EQ(logic->GetTurnSide(), Side::Player);

    // Cheat mode skips the question, so the press ends the turn directly.
    battle.settings.SetCheatMode(true);
    hud->ResetMoves();
    EXPECT_FALSE(menus.Menus().GetMessagePopup()->IsOpen());
    TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; });
    ASSERT_EQ(logic->GetTurnSide(), Side::Enemy);
    const int turn = logic->GetTurn();
    // No question would stop this press, so the unchanged turn number shows that the press itself
    // is ignored on the enemy's turn.
    hud->ResetMoves();
    EXPECT_EQ(logic->GetTurn(), turn);
}

TEST_F(BattleHud, TheDevelopersMarksShowInPlayAndGoWithTheEndOfTheBattle) {
    battle.settings.SetCheatMode(true);
    Start(battle.AddLevel(kDrawing));
    // A back line that takes no damage is what the immortal mark reports.
    logic->playerBoard->SetBaselineTakesDamage(false);
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("ImmortalIndicator"));
    EXPECT_TRUE(Shown("EnemyLevel"));

    // The victory puts the play widgets away; the post-game screen opens over what is left.
    hud->EndGame();
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown("ImmortalIndicator"));
    EXPECT_FALSE(Shown("EnemyLevel"));
    EXPECT_FALSE(Shown("BossHp"));

    // A victory that was called off brings the battle and its marks back.
    hud->UnEndGame();
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("ImmortalIndicator"));
}

TEST_F(BattleHud, TheReinforceButtonIsDimmedWhileThereIsNothingToCallAndSwellsWhenPressedThen) {
    battle.settings.SetCheatMode(true);
    Start(battle.AddLevel(kDrawing));
    const auto& group = stage.Get<engine::CanvasGroup>("ReinforceButton");
    // Whether the player may call reinforcements at the start is left to the rules, so the
    // expected value follows them. The enemy's turn below makes the refusal certain.
    EXPECT_FLOAT_EQ(group.Alpha(), logic->CanPressReinforce() ? 1.0f : 0.5f);

    hud->ResetMoves();
    TickUntilInput(*logic, Side::Enemy);
    StepSeconds(0.1f);
    ASSERT_FALSE(logic->CanPressReinforce()) << "the player calls none on the enemy's turn";
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    const Node& button = stage.Find("ReinforceButton");
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1);
    hud->DoReinforce();
    float largest = 0;
    // The swell is over within a moment, so the scale is sampled frame by frame for a third of a
    // second and its peak kept. A single look at the end could miss it.
    for (int frame = 0; frame < 20; ++frame) {
        StepSeconds(1.0f / 60);
        largest = std::max(largest, button.LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "the refused press is answered";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1);
}

TEST_F(BattleHud, ThePlayersShieldStandsBesideTheHitPointsAndLiftsNothingOverTheHero) {
    Start(battle.AddLevel(kDrawing));
    Node& shield = stage.Find("PlayerShield");
    const Node& hp = stage.Find("PlayerHp");
    // Measured before the shield appears, so that a layout pushed up by the shield would show as a
    // difference afterwards.
    const float spellsHeight = stage.Find("PlayerSpells").Position().y;
    // This battle shows no shield of its own, so the node is switched on by hand.
    shield.SetActive(true);
    StepSeconds(0.1f);
    EXPECT_NEAR(shield.Position().y, hp.Position().y, 1);
    EXPECT_LT(shield.Position().x, hp.Position().x);
    EXPECT_NEAR(stage.Find("PlayerSpells").Position().y, spellsHeight, 1);
}

TEST_F(BattleHud, ShowsTheTurnLimitAndTheLevelsObjectives) {
    Level& level = battle.AddLevel(kDrawing);
    // The end conditions are written to the level before Start, because the HUD chooses its
    // counters when the level starts.
    level.data.gameEndConditions.winAfterTurns = 5;
    level.data.gameEndConditions.winReinforceNum = 2;
    round.encounter = std::make_shared<Encounter>();
    round.encounter->level = &level;
    Start(level);

    EXPECT_TRUE(Shown("TurnsLeft"));
    EXPECT_FALSE(Shown("TurnsToEnd"));
    EXPECT_EQ(CountOf("TurnsLeft"), std::to_string(logic->GetNumTurnsLeft()));
    EXPECT_FALSE(Shown("EnemyHp")) << "a level with a turn limit is not won by hit points";
    EXPECT_TRUE(Shown("ReinforcementsLeft"));
    EXPECT_EQ(CountOf("ReinforcementsLeft"), "2");
    EXPECT_FALSE(Shown("MatchesLeft"));
    EXPECT_FALSE(Shown("KillsLeft"));
}

// A battle lost when its turns run out gives the player as many turns as its budget, and the counter says so at
// each: its budget at the first, one fewer at each turn after, 1 at the last; the end of that turn loses the battle
// with the turns run out, as its defeat then says.
TEST_F(BattleHud, TheTurnsLeftCountEveryTurnOfTheBudgetAndTheLastOneEndsTheBattle) {
    constexpr int kBudget = 4;
    Level& level = battle.AddLevel(kDrawing);
    level.data.gameEndConditions.loseAfterTurns = kBudget;
    round.encounter = std::make_shared<Encounter>();
    round.encounter->level = &level;
    Start(level);

    std::vector<std::string> counted;
    // The size check allows one count more than the budget, 5 instead of 4. A battle that fails to
    // end then shows up in the comparison below and does not loop forever.
    while (logic->IsGameRunning() && logic->GetTurnSide() == Side::Player && counted.size() <= kBudget) {
        ASSERT_TRUE(Shown("TurnsLeft"));
        counted.push_back(CountOf("TurnsLeft"));
        commander->EndTurn(Side::Player);
        // The wait ends when the game stops, when the defeat begins, or when the player may end a
        // turn again. The side alone is not enough, since the next pass ends the turn at once.
        TickUntil(*logic, [this] {
            return !logic->IsGameRunning() || logic->GetState() == GameState::State::DefeatSequence ||
                   (logic->GetTurnSide() == Side::Player && logic->CanEndTurn());
        });
        StepSeconds(0.2f);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(logic->GetState(), GameState::State::DefeatSequence);
}

TEST_F(BattleHud, FollowsTheHitPointsOfBothSides) {
    Start(battle.AddLevel(kDrawing));
    EXPECT_TRUE(Shown("EnemyHp"));
    EXPECT_FALSE(Shown("BossHp"));
    EXPECT_FALSE(Shown("PlayerShield"));
    const ProgressBar& enemy = stage.Get<ProgressBar>("EnemyHp");
    const ProgressBar& player = stage.Get<ProgressBar>("PlayerHp");
    EXPECT_EQ(enemy.progress, 20);
    EXPECT_EQ(enemy.maxProgress, 20);
    EXPECT_EQ(player.progress, 20);

    // Set on the board directly; the bar has to pick the new value up within the next frames.
    logic->GetBoard(Side::Enemy).SetHp(4);
    StepSeconds(0.1f);
    EXPECT_EQ(enemy.progress, 4);

    logic->GetBoard(Side::Enemy).SetHp(-3);
    StepSeconds(0.1f);
    EXPECT_EQ(enemy.progress, 0) << "hit points below zero show as none";

    // A side that cannot be hurt shows its bar faded; the enemy's boss bar fades with it.
    const auto alpha = [&](std::string_view bar) { return stage.Get<engine::CanvasGroup>(bar).Alpha(); };
    // The alphas are read without a frame in between, so the bars have to answer this event at
    // once.
    ViewEvents::SetBoardCanTakeDamage(logic->GetBoard(Side::Enemy), false);
    EXPECT_FLOAT_EQ(alpha("EnemyHp"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("BossHp"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("PlayerHp"), 1);
    ViewEvents::SetBoardCanTakeDamage(logic->GetBoard(Side::Player), false);
    EXPECT_FLOAT_EQ(alpha("PlayerHp"), 0.5f);
}

TEST_F(BattleHud, SpeedAndAutoPlayButtonsCycleTheSpeedsAndToggleTheBot) {
    battle.settings.SetCheatMode(true);
    Start(battle.AddLevel(kDrawing));
    // Starting from -1, the first press gives index 0. The next ones give 1 and 2, and the fourth
    // wraps round to 0 because there are three speeds.
    battle.settings.SetGameSpeed(-1);
    const int expected[] = {0, 1, 2, 0};
    for (const int speed : expected) {
        hud->Button_Speed();
        EXPECT_EQ(battle.settings.GetGameSpeed(), speed);
    }
    EXPECT_EQ(Text("SpeedText"), "1x");
    EXPECT_FALSE(Shown("SpeedGlow"));
    // One more press leads from index 0 to 1, where the text changes and the glow comes on.
    hud->Button_Speed();
    EXPECT_EQ(Text("SpeedText"), "1.5x");
    EXPECT_TRUE(Shown("SpeedGlow"));

    // No AI config is set up for this battle, so the press logs an error. It is announced before
    // the press that causes it.
    TestLog::ExpectError("Ai config missing for aiConfigId: ");
    hud->Button_AutoPlay();
    EXPECT_TRUE(Shown("AutoOn"));
    EXPECT_FALSE(Shown("AutoOff"));
    StepSeconds(0.1f);
    for (const char* name : {"AutoOn", "SpeedText"}) {
        const auto& label = stage.Get<engine::Label>(name);
        // Lays the label's text out in the label's own rectangle. One line without an ellipsis
        // means that the words fit.
        const auto& layout = label.Block().Arrange(label.GetRect().LocalRect());
        ASSERT_EQ(layout.lines.size(), 1u) << name;
        EXPECT_FALSE(layout.lines[0].endsInEllipsis) << name << " is cut short";
    }
}

TEST_F(BattleHud, HeroSpellsLightUpWithManaAndArePressedOnlyOnThePlayersTurn) {
    SkillDefinition sun;
    SkillDefinition moon;
    // Each skill gets one default rank, so that the spell data is not built from a definition
    // without ranks.
    sun.skillRanks.emplace_back();
    moon.skillRanks.emplace_back();
    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        config.playerHeroSpells = {SpellOf(sun, 4), SpellOf(moon, 6), SpellConfig()};
        config.playerHeroStats.stats.maxMana = 12;
    });

    const HeroSkillHud& bar = stage.Get<HeroSkillHud>("PlayerSpells");
    ASSERT_EQ(bar.GetButtons().size(), 2u) << "the list stops at the first spell without data";
    ASSERT_EQ(logic->GetMaxMana(Side::Player), 12);
    // Marks stand at the multiples of each cost up to the maximum: 12 / 4 = 3 and 12 / 6 = 2. The
    // two at 12 are counted separately, which makes 5.
    EXPECT_EQ(stage.Find("PlayerSpellsMarks").ChildCount(), 5) << "sun marks at 4, 8 and 12, moon marks at 6 and 12";
    EXPECT_TRUE(stage.Get<HeroSkillHud>("EnemySpells").GetButtons().empty()) << "the enemy has no spells here";

    // The full 12 mana pays for either spell, so both buttons light up.
    logic->GetBoard(Side::Player).SetFullMana();
    StepSeconds(0.1f);
    for (HeroSkillButton* button : bar.GetButtons()) {
        EXPECT_TRUE(button->HasEnoughMana());
        EXPECT_TRUE(button->button->IsInteractable());
        EXPECT_TRUE(button->activeBase->IsActive());
        EXPECT_FALSE(button->inactiveBase->IsActive());
    }

    battle.settings.SetCheatMode(true);
    // Cheat mode spares the question here. No spell was cast before the turn passes, so it is the
    // turn that locks the buttons and not a mana cost just paid.
    hud->ResetMoves();
    TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; });
    StepSeconds(0.1f);
    for (HeroSkillButton* button : bar.GetButtons()) {
        EXPECT_FALSE(button->button->IsInteractable()) << "not on the enemy's turn";
    }
}

TEST_F(BattleHud, ASpellWithoutItsManaIsVeiledWithItsCostAndOneWithNothingToStrikeSaysSoAndCostsNothing) {
    // The logic types are registered before the load, because the skill's JSON is read into them.
    RegisterLogicTypes();
    const SkillDefinition& sunspear =
        Required(engine::Assets::Load<SkillDefinition>("content/spells/spell_sunspear.json"));
    // These stats are handed to the spell data and set the cost that the button shows, 30.
    const SpellStatsConfig stats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
    // No enemy stands.
    Start(battle.AddLevel({.playerWaves = {{"rgr", "rg.", "gyy"}}, .enemyWaves = {{"..."}}}),
          [&](BattleConfig& config) {
              SpellConfig spell;
              spell.spellData = std::make_shared<SkillData>(&sunspear, 0, std::nullopt, 0, -1, &stats);
              config.playerHeroSpells = {spell};
              config.playerHeroStats.stats.maxMana = 40;
          });
    const HeroSkillHud& bar = stage.Get<HeroSkillHud>("PlayerSpells");
    ASSERT_EQ(bar.GetButtons().size(), 1u);
    HeroSkillButton& button = *bar.GetButtons()[0];
    const Node& face = Required(button.face.Get());
    // The resting place of the face, against which the shake and its end are measured.
    const float rest = face.LocalPosition().x;

    // The battle begins with no mana, so the button is veiled and locked and shows its cost.
    ASSERT_EQ(logic->GetMana(Side::Player), 0);
    EXPECT_TRUE(stage.Find("Inactive").IsActiveInHierarchy());
    EXPECT_EQ(Text("CostText"), "30");
    EXPECT_FALSE(button.button->IsInteractable());

    logic->GetBoard(Side::Player).SetFullMana();
    StepSeconds(0.1f);
    EXPECT_FALSE(stage.Find("Inactive").IsActiveInHierarchy());
    ASSERT_TRUE(button.button->IsInteractable());
    // The press of the pointer is shown on the button alone, below.
    button.OnClicked();
    StepSeconds(0.1f);
    // The 40 mana would pay for the 30, so the refusal comes from the missing target. A refused
    // cast is neither counted nor paid for.
    EXPECT_EQ(logic->gameStats.numSpells, 0);
    EXPECT_EQ(logic->GetMana(Side::Player), 40) << "nothing is spent";
    EXPECT_EQ(button.RefusalShown(), "Nothing for it to strike");
    EXPECT_NE(face.LocalPosition().x, rest) << "it shakes";
    // The shake ends sooner than the word, so the face is checked first and the word after its
    // full time.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(face.LocalPosition().x, rest) << "and settles where it stood";
    StepSeconds(HeroSkillButton::kRefusalSeconds);
    EXPECT_EQ(button.RefusalShown(), "") << "the word goes after a moment";
}

TEST_F(BattleHud, ASpellThatCostsNoManaOrLessDrawsNoMarksOnTheBar) {
    SkillDefinition sun;
    SkillDefinition moon;
    sun.skillRanks.emplace_back();
    moon.skillRanks.emplace_back();
    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        // Marks stand at multiples of the cost, and steps of 0 or -3 would never reach the maximum
        // of 12. Such spells keep their buttons and draw no marks.
        config.playerHeroSpells = {SpellOf(sun, 0), SpellOf(moon, -3)};
        config.playerHeroStats.stats.maxMana = 12;
    });
    EXPECT_EQ(stage.Get<HeroSkillHud>("PlayerSpells").GetButtons().size(), 2u);
    EXPECT_EQ(stage.Find("PlayerSpellsMarks").ChildCount(), 0);
}

TEST_F(BattleHud, TheManaMarksOfManyCastsLeaveTheManaNumberAndTheFillInSight) {
    // The standard spells cost 30 of a hero's mana near 289: nine marks a spell.
    SkillDefinition sun;
    SkillDefinition moon;
    sun.skillRanks.emplace_back();
    moon.skillRanks.emplace_back();
    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        config.playerHeroSpells = {SpellOf(sun, 30), SpellOf(moon, 30)};
        config.playerHeroStats.stats.maxMana = 289;
    });
    StepSeconds(0.1f);

    const Node& marks = stage.Find("PlayerSpellsMarks");
    // 30 goes into 289 nine whole times, the last mark at 270, and two spells make 18 marks.
    ASSERT_EQ(marks.ChildCount(), 18);
    const Rect number = stage.ScreenRect("PlayerSpellsManaText");
    const Rect bar = stage.ScreenRect("PlayerSpellsMana");
    for (int i = 0; i < marks.ChildCount(); ++i) {
        const Rect mark = stage.ScreenRect(marks.GetChild(i));
        EXPECT_FALSE(mark.Overlaps(number)) << "mark " << i;
        EXPECT_LT(mark.width, bar.width * 0.5f) << "a mark is a notch at the bar's edge, not a line across it";
    }
}

TEST_F(BattleHud, AChangeOfManaRisesFromItsBarAndStaysInSightAMoment) {
    SkillDefinition sun;
    sun.skillRanks.emplace_back();
    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        config.playerHeroSpells = {SpellOf(sun, 30)};
        config.playerHeroStats.stats.maxMana = 289;
    });
    // Leaves time for anything shown at the start of the battle to be gone, so that the number
    // found below belongs to this change.
    StepSeconds(2);
    logic->GetBoard(Side::Player).SetFullMana();
    StepSeconds(0.05f);
    const Node& bar = stage.Find("PlayerSpellsMana");
    // The number hangs under the bar only while it is shown, so a null result later means that it
    // has left.
    const StrengthAddedView* number = bar.GetComponentInChildren<StrengthAddedView>();
    ASSERT_NE(number, nullptr);
    // Taken shortly after the change appears; the rise is measured from here.
    const float start = number->GetNode().Position().y;
    StepSeconds(0.4f);
    ASSERT_TRUE(number->GetNode().IsActiveInHierarchy());
    EXPECT_GT(number->GetNode().Position().y, start) << "it rises";
    EXPECT_LT(number->GetNode().Position().y, start + 80) << "and stays near its bar";
    StepSeconds(2);
    EXPECT_EQ(bar.GetComponentInChildren<StrengthAddedView>(), nullptr) << "then goes back to the pool";
}

TEST_F(BattleHud, ThePressOfTheSunspearCastsItAndItsRecordingReplaysHeadlessToTheSameEnd) {
    RegisterLogicTypes();
    const SkillDefinition& sunspear =
        Required(engine::Assets::Load<SkillDefinition>("content/spells/spell_sunspear.json"));
    const SpellStatsConfig stats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
    // The first enemy column holds three green units one behind the other, which become the
    // charging attack that the spear is to strike.
    Level& level = battle.AddLevel({.playerWaves = {{"rg.", "gr."}}, .enemyWaves = {{"gyy", "g..", "g.."}}});
    // Used for the recorded battle and again for the replayed one. Both need the same spell,
    // charges and hero stats, or the replay would part from its recording.
    const auto configure = [&](BattleConfig& config) {
        SpellConfig spell;
        spell.spellData = std::make_shared<SkillData>(&sunspear, 0, std::nullopt, 0, -1, &stats);
        spell.charges = 2;
        config.playerHeroSpells = {spell};
        config.playerHeroStats.stats.maxMana = 40;
        config.playerHeroStats.stats.spellPower = 9;
    };

    // One turn's gain fills the hero's whole 40 mana, so the spell can be paid for after a single
    // round.
    battle.content.manaGainPerTurn = 40;

    // The battle as the scene runs it, recorded.
    auto recording = std::make_shared<ReplayData>();
    // Start is not used here, because the commander needs the recording and the recorder has to be
    // told of the level between the start of the rules and the HUD.
    logic = battle.MakeLogic();
    commander = std::make_unique<GameCommander>(*logic, recording.get());
    ReplayManager recorder(*commander, *logic, *recording);
    round.battleConfig = battle.MakeConfig(level, 3);
    configure(*round.battleConfig);
    logic->StartLevel(round.battleConfig, nullptr);
    recorder.OnStartLevel(round, true, false, {}, {});
    hud->InitGame(*logic, *commander, &driver);
    hud->Show();
    hud->StartLevel(round, nullptr, true, &views);
    // One tick is the rules, then the replay manager, then the rules' closing step. The battle and
    // its replay share this function, so that recorded actions meet the rules at the same point of
    // a tick.
    const auto tick = [](GameLogic& battleLogic, ReplayManager& replays) {
        battleLogic.FixedUpdate();
        replays.FixedUpdate();
        battleLogic.PostFixedUpdate();
    };
    const auto untilInput = [&] {
        // The limit lets a battle that never reaches the player's input fail its checks and not
        // hang the test.
        for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            tick(*logic, recorder);
        }
        StepSeconds(0.1f);
    };
    untilInput();
    // The turn is passed once, which gives the enemy's column time to form and the player time to
    // gain mana.
    commander->EndTurn(Side::Player);
    untilInput();
    const Board& enemy = logic->GetBoard(Side::Enemy);
    ASSERT_TRUE(Required(enemy.GetUnit(Vector2i{0, 0})).IsChargingAttack()) << "the enemy's column has formed";

    ASSERT_EQ(logic->GetMana(Side::Player), 40);
    const HeroSkillHud& bar = stage.Get<HeroSkillHud>("PlayerSpells");
    ASSERT_EQ(bar.GetButtons().size(), 1u);
    HeroSkillButton& button = *bar.GetButtons()[0];
    ASSERT_TRUE(button.button->IsInteractable());
    EXPECT_EQ(button.chargesText->Text(), "2");
    EXPECT_EQ(button.iconRoot->ChildCount(), 1) << "the spell's icon";
    EXPECT_EQ(stage.Find("PlayerSpellsMarks").ChildCount(), 1) << "one mark at the cost of 30 of 40";

    // The press of the pointer on the button itself is shown below, on the button alone.
    button.OnClicked();
    EXPECT_EQ(logic->gameStats.numSpells, 1) << "the press cast the spell";
    // 40 mana less the cost of 30.
    EXPECT_EQ(logic->GetMana(Side::Player), 10);
    untilInput();
    EXPECT_EQ(enemy.GetUnit(Vector2i{0, 0}), nullptr) << "the spear struck the charging attack";
    // One of the two charges is used. The other cannot be cast yet, because 10 mana does not cover
    // 30.
    EXPECT_EQ(button.chargesText->Text(), "1");
    EXPECT_FALSE(button.button->IsInteractable()) << "what is left does not pay for another";
    commander->EndTurn(Side::Player);
    untilInput();
    // Taken after one more full round, so the comparison also covers what followed from the cast.
    const ReplayGameState end = ReplayData::MakeSnapshot(*logic);
    hud->Close();

    // Headless, from the recording alone.
    std::unique_ptr<GameLogic> replayed = battle.MakeLogic();
    ReplayData replayRecord;
    // This commander writes to a record of its own; the recording under test is only handed to
    // StartReplay.
    GameCommander replayCommander(*replayed, &replayRecord);
    ReplayManager player(replayCommander, *replayed, replayRecord);
    GameRoundValues replayRound;
    // The same level and the same number as in the recorded battle, followed by the same
    // configure.
    replayRound.battleConfig = battle.MakeConfig(level, 3);
    configure(*replayRound.battleConfig);
    replayed->StartLevel(replayRound.battleConfig, nullptr);
    player.OnStartLevel(replayRound, true, false, {}, {});
    player.StartReplay(recording);
    // Goes on until the recording is played out and the player may act again, which is the moment
    // at which the snapshot was taken.
    for (int i = 0; i < 6000 && (player.IsPlaying() || !replayed->AcceptsUserInput(Side::Player, false)); ++i) {
        tick(*replayed, player);
    }
    EXPECT_FALSE(player.DidMoveFail());
    EXPECT_FALSE(player.DidSnapshotsFail());
    EXPECT_EQ(replayed->gameStats.numSpells, 1);
    EXPECT_TRUE(ReplayData::CompareSnapshots(end, ReplayData::MakeSnapshot(*replayed)));
    // The replay manager refers to the replayed battle and is taken down before it. The recorder
    // goes here too, while the fixture's logic and commander still exist.
    player.Destroy();
    replayed->Destroy();
    recorder.Destroy();
}

/// A hero's spell button shown alone, of a red spell of that cost, and the elements that its presses cast.
struct SpellButtonOnStage {
    explicit SpellButtonOnStage(int manaCost) {
        // Set before Init, which is given the spell and shows it on the button.
        spell.manaCost = manaCost;
        // The callback captures this object, so the object must stay where it was made.
        button.Init(
            spell, {UnitElement::RED}, "game-hud", [this](UnitElement element) { pressed.push_back(element); }, 0,
            true);
    }

    UiStage stage;
    // The initializers run in the order of declaration: the stage has to exist before the button
    // is found on it, and the skill before the spell data is built from it.
    HeroSkillButton& button = stage.Get<HeroSkillButton>(stage.Show("ui/hud/hero_skill_button.xml").Name());
    SkillDefinition skill = [] {
        SkillDefinition ranked;
        ranked.skillRanks.emplace_back();
        return ranked;
    }();
    SkillData spell{&skill};
    std::vector<UnitElement> pressed;
};

TEST(HeroSkillButton, APointerPressOnTheButtonCallsItsSpell) {
    static RegisteredTypes types;
    SpellButtonOnStage shown(3);
    HeroSkillButton& button = shown.button;
    // 5 mana covers the cost of 3, so nothing stands in the way of the press.
    button.SetMana(5, 10, 2);
    // A frame passes before the click, so that the pointer meets a button already laid out.
    engine::FrameLoop::Step();
    shown.stage.Click(button.GetNode());
    // The button was set up with red, yet the press reports NONE as its element.
    EXPECT_EQ(shown.pressed, std::vector<UnitElement>{UnitElement::NONE});
}

TEST(HeroSkillButton, APressWithoutTheManaIsRefusedWithWhatItCostsAndCastsNothing) {
    static RegisteredTypes types;
    SpellButtonOnStage shown(30);
    HeroSkillButton& button = shown.button;
    // 12 mana does not cover the cost of 30.
    button.SetMana(12, 40, 0);
    // As the bar has it: a spell that the mana does not pay for cannot be pressed.
    button.button->SetInteractable(false);
    engine::FrameLoop::Step();
    const Node& face = Required(button.face.Get());
    const float rest = face.LocalPosition().x;

    // The button is locked, but the click must still reach it, or there would be no refusal to
    // show.
    shown.stage.Click(button.GetNode());
    StepSeconds(0.1f);
    EXPECT_TRUE(shown.pressed.empty());
    EXPECT_EQ(button.RefusalShown(), "Needs 30 mana");
    EXPECT_NE(face.LocalPosition().x, rest) << "it shakes";
    StepSeconds(HeroSkillButton::kRefusalSeconds);
    EXPECT_EQ(button.RefusalShown(), "");
    EXPECT_FLOAT_EQ(face.LocalPosition().x, rest);
}

TEST(GameHudTurnsLeftCounter, LightsOnePipPerTurnLeft) {
    static RegisteredTypes types;
    UiStage stage;
    auto& counter = stage.Get<GameHudTurnsLeftCounter>(stage.ShowXml(R"(<TurnsCounter name="Counter"/>)").Name());
    const Node& on = stage.Find("On");
    const Node& off = stage.Find("Off");
    struct Case {
        int turnsLeft;
        int lit;
        int firstUnlit;
    };
    // Lit pips stop at five, so 7 turns light 5. With 3 turns left pips 0 to 2 are lit, and the
    // unlit images begin at 2, one pip early, so the last lit pip has both. With 1 turn both
    // images show on pip 0, and with none left no pip is lit.
    const Case cases[] = {{3, 3, 2}, {1, 1, 0}, {0, 0, 0}, {7, 5, 5}};
    for (const Case& c : cases) {
        counter.UpdateYo(c.turnsLeft);
        for (int i = 0; i < on.ChildCount(); ++i) {
            EXPECT_EQ(on.GetChild(i).IsActive(), i < c.lit) << c.turnsLeft << " pip " << i;
            EXPECT_EQ(off.GetChild(i).IsActive(), i >= c.firstUnlit) << c.turnsLeft << " pip " << i;
        }
        EXPECT_EQ(stage.Get<engine::Label>("Count").Text(), std::to_string(c.turnsLeft));
    }
    // The label still reads 7 from the last case of the table.
    counter.UpdateYo(-1);
    EXPECT_EQ(stage.Get<engine::Label>("Count").Text(), "7") << "a negative count leaves the counter as it was";
}

TEST_F(BattleHud, ScoreBarCelebratesABestScoreOnceItIsReached) {
    Start(battle.AddLevel(kDrawing));
    auto& bar = stage.Get<GameHudScoreBar>("ScoreBar");
    // A plain battle hides the score bar, so the test shows it by hand.
    bar.SetVisible(true);

    bar.Init(0, Rarity::Common, nullptr);
    EXPECT_FALSE(Shown("ScoreProgress")) << "without a best there is nothing to fill";
    EXPECT_TRUE(Shown("BestFirstGroup"));
    bar.UpdateScore(40);
    // The shown score is given a second to count up to the new value.
    StepSeconds(1);
    EXPECT_EQ(Text("BestFirst"), "40");

    bar.Init(100, Rarity::Common, nullptr);
    EXPECT_TRUE(Shown("BestDefaultGroup"));
    // 60 is below the best of 100, so the bar fills to 60 while the text keeps showing the best to
    // beat.
    bar.UpdateScore(60);
    StepSeconds(1);
    EXPECT_EQ(stage.Get<ProgressBar2>("ScoreProgress").currentCount, 60);
    EXPECT_EQ(Text("BestDefault"), "100");
    EXPECT_FALSE(Shown("BestReachedGroup"));

    // 120 passes the best of 100: the groups change places, and the text now follows the score
    // itself.
    bar.UpdateScore(120);
    StepSeconds(1);
    EXPECT_TRUE(Shown("BestReachedGroup"));
    EXPECT_FALSE(Shown("BestDefaultGroup"));
    EXPECT_EQ(Text("BestReached"), "120");
}

TEST_F(BattleHud, ModeWidgetsStayHiddenInAPlainBattle) {
    // No encounter and no mode config is set, so nothing gives these widgets a reason to appear.
    Start(battle.AddLevel(kDrawing));
    for (const char* widget : {"ScoreBar", "TreasureCavesEvent", "BossHp", "BossHp2", "TreasureCavesBar", "GoldLeft",
                               "DamageDone", "Timeout", "BountyPortrait", "PvpPortrait", "TurnsToBoss", "Crusade",
                               "SuddenDeath", "BossDamage", "EnemyShieldTurns", "PlayerShieldTurns"}) {
        EXPECT_FALSE(Shown(widget)) << widget;
    }
}

TEST_F(BattleHud, ABountyShowsItsVillainWithBossSpikesOnEveryThirdEncounterAndNoNegativeReinforcements) {
    // The index counts from zero, so every third encounter has index 2, 5 and so on, where index +
    // 1 is divisible by 3.
    const struct {
        int encounterIndex;
        bool spikes;
    } cases[] = {{0, false}, {1, false}, {2, true}, {5, true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.encounterIndex);
        Level& level = battle.AddLevel(kDrawing);
        round.encounter = std::make_shared<Encounter>();
        round.encounter->level = &level;
        round.encounter->encounterIndex = c.encounterIndex;
        round.encounter->bounty = std::make_shared<BountyEncounter>();
        round.encounter->bounty->villainLevel = 7;
        Start(level);

        EXPECT_TRUE(Shown("BountyPortrait"));
        EXPECT_FALSE(Shown("PvpPortrait"));
        EXPECT_EQ(Text("BountyLevel"), "7");
        EXPECT_EQ(Shown("BountySpikes"), c.spikes);
        // The tiny level gives the enemy no reinforcement pool, so the rules count below zero.
        ASSERT_LT(logic->GetNumberOfReinforcements(Side::Enemy), 0);
        // The count from the rules is negative here, and the text has to stop at zero.
        EXPECT_EQ(Text("BountyReinforcements"), "0");
        // As the battle scene does before it builds the next battle.
        hud->ForgetGame();
    }
}

TEST_F(BattleHud, ABountysVillainPortraitFitsItsPlaceBesideItsNameAndInsideTheScreen) {
    BountyVillain villain;
    villain.title = "Sly Pip";
    villain.portraitBlueprint = LazyBlueprint("ui/bounties/portraits/villain_sly_pip.xml");
    Level& level = battle.AddLevel(kDrawing);
    round.encounter = std::make_shared<Encounter>();
    round.encounter->level = &level;
    round.encounter->bounty = std::make_shared<BountyEncounter>();
    round.encounter->bounty->villain = &villain;
    Start(level);

    const Node& face = stage.Find("BountyFace");
    ASSERT_GT(face.ChildCount(), 0);
    // Both rectangles are measured on the screen, so any scaling by parent nodes is included. The
    // 1 added below leaves room for rounding.
    const Rect place = stage.ScreenRect(face);
    const Rect portrait = stage.ScreenRect(face.GetChild(0));
    EXPECT_LE(portrait.width, place.width + 1) << "the medallion is drawn at its own size over its neighbours";
    EXPECT_LE(portrait.height, place.height + 1);
    EXPECT_FALSE(portrait.Overlaps(stage.ScreenRect("BountyName")));
    // Y grows upwards, so the largest y of a rectangle is its upper edge.
    EXPECT_LE(portrait.Max().y, stage.ScreenRect("InGame").Max().y) << "cut by the screen's top";
}

TEST_F(BattleHud, TheNextBattleStartsWithoutTheBossBarDividersOfTheLastOne) {
    Node& dividers = stage.Find("Dividers");
    // These two nodes stand for the dividers that an earlier battle left behind; starting a battle
    // has to clear them away.
    Node::Create("Divider", &dividers);
    Node::Create("Divider", &dividers);
    Start(battle.AddLevel(kDrawing));
    EXPECT_EQ(dividers.ChildCount(), 0);
}

TEST_F(BattleHud, TheBossBarOfABattleStartedAgainReadsItsOwnHitPoints) {
    Level& level = battle.AddLevel(kDrawing);
    level.data.bossLevel = true;
    Start(level);
    const ProgressBar2& bar = stage.Get<ProgressBar2>("BossHp2");
    EXPECT_EQ(bar.progressText->Text(), "20/20");
    // Leaves the bar at 4/20, so that a value carried over into the second battle would be
    // noticed.
    logic->GetBoard(Side::Enemy).SetHp(4);
    StepSeconds(0.1f);
    EXPECT_EQ(bar.progressText->Text(), "4/20");

    Start(level);
    EXPECT_EQ(bar.progressText->Text(), "20/20") << "not the last battle's";
}

TEST_F(BattleHud, TheBossAndTreasureCaveBarsStandClearOfThePauseButton) {
    // With a turn limit the enemy's bar stays hidden, and the bar shown stands at the very top.
    Level& level = battle.AddLevel(kDrawing);
    level.data.gameEndConditions.winAfterTurns = 5;
    Start(level);
    ASSERT_FALSE(Shown("EnemyHp"));
    for (const char* bar : {"BossHp2", "TreasureCavesBar"}) {
        SCOPED_TRACE(bar);
        // The bars are switched on one at a time, and each is hidden again before the next, so
        // that each is measured alone in its place.
        stage.Find(bar).SetActive(true);
        StepSeconds(0.05f);
        EXPECT_FALSE(stage.ScreenRect(bar).Overlaps(stage.ScreenRect("MenuButton")));
        stage.Find(bar).SetActive(false);
    }
}

TEST_F(BattleHud, TheCavesBarTakesTheLastScoreWithoutCountingOnceTheHudIsHidden) {
    Level& level = battle.AddLevel(kDrawing);
    round.encounter = std::make_shared<Encounter>();
    round.encounter->level = &level;
    round.encounter->treasureCavesEncounter = std::make_shared<TreasureCavesEncounter>();
    Start(level, [](BattleConfig& config) {
        config.treasureCaves = std::make_shared<TreasureCavesBattleConfig>();
        config.treasureCaves->targetScore = 10;
    });
    ASSERT_TRUE(Shown("TreasureCavesBar"));
    auto& bar = stage.Get<ProgressBar2>("TreasureCavesBar");

    // The urn that reaches the target ends the battle, which hides the HUD before the bar hears of it.
    round.battleConfig->treasureCaves->state.currentScore = 10;
    stage.Find("InGame").SetActive(false);
    StepSeconds(0.1f);

    EXPECT_FLOAT_EQ(bar.progressImage->FillAmount(), 1);
}

TEST_F(BattleHud, TheMovesStayHiddenWhileTheCoinFlipsAndItsWaitEndsWithItsBattle) {
    // A random first side brings the coin flip, and the moves wait for it.
    Start(battle.AddLevel(kDrawing), [](BattleConfig& config) { config.randomSideStarts = true; });
    EXPECT_FALSE(Shown("MovesRoot")) << "while the coin flips it would tell who begins";

    TinyLevelDrawing drawing = kDrawing;
    drawing.id = "hidden_moves";
    Level& hidden = battle.AddLevel(drawing);
    hidden.data.hideMovesFromHud = true;
    // This battle follows while the first one's coin may still be in the air, so the older wait
    // could end inside it.
    Start(hidden);
    // Two seconds more than the flip takes. A wait left over from the first battle would have
    // shown the moves by now.
    StepSeconds(battle.tweaks.coinFlipDurationInSeconds + 2);
    EXPECT_FALSE(Shown("MovesRoot"));
}

/// A battle whose hero has one spell of cost 30 in 289 mana.
class HeroSpells : public BattleHud {
protected:
    HeroSpells() { sun.skillRanks.emplace_back(); }

    void StartWithSpell() {
        Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
            config.playerHeroSpells = {SpellOf(sun, 30)};
            config.playerHeroStats.stats.maxMana = 289;
        });
    }

    /// The bar's "mana/maximum", without the space its empty suffix leaves.
    std::string ManaShown() const {
        std::string text = Text("PlayerSpellsManaText");
        // Cuts the text after its last character that is not a space. Should there be none, the
        // search gives npos, npos + 1 is 0, and the whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    // Null when no change number is being shown on the player's mana bar.
    const StrengthAddedView* ManaChange() const {
        return stage.Find("PlayerSpellsMana").GetComponentInChildren<StrengthAddedView>();
    }

    SkillDefinition sun;
};

TEST_F(HeroSpells, ANewBattlesManaBarStartsFromItsOwnManaWithoutAChangeNumber) {
    StartWithSpell();
    EXPECT_EQ(ManaChange(), nullptr) << "no mana was gained";
    logic->GetBoard(Side::Player).SetFullMana();
    // Long enough for the number of this change to leave the bar before the next battle begins.
    StepSeconds(3);
    ASSERT_EQ(ManaShown(), "289/289");

    StartWithSpell();
    // The expected mana is read from the new battle. A bar that still compared with the old 289
    // would report a loss.
    EXPECT_EQ(ManaShown(), fmt::format("{}/289", logic->GetMana(Side::Player)));
    EXPECT_EQ(ManaChange(), nullptr) << "no mana was lost in the new battle";
}

TEST_F(HeroSpells, TheManaBoosterMarkShowsOnlyWhileTheBattlesBoosterIsOn) {
    const auto boosterShown = [&] {
        const HeroSkillHud& bar = stage.Get<HeroSkillHud>("PlayerSpells");
        EXPECT_EQ(bar.GetButtons().size(), 1u);
        // A failed size check above does not stop the test, so at() is used, which throws on an
        // empty list where an index would read past its end.
        return bar.GetButtons().at(0)->boosterIcon->IsActiveInHierarchy();
    };
    StartWithSpell();
    EXPECT_FALSE(boosterShown()) << "a battle without the booster";

    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        config.playerHeroSpells = {SpellOf(sun, 30)};
        config.playerHeroStats.stats.maxMana = 289;
        config.playerSpecialBuffEffects = SpecialBuffEffect::IncreaseMana;
    });
    // The mark is looked at before turn 3; nothing is claimed here about later turns.
    ASSERT_LT(logic->GetTurn(), 3);
    EXPECT_TRUE(boosterShown());
}

TEST_F(HeroSpells, TheOpponentsSpellsStandClearOfItsNameItsBarAndThePauseButton) {
    SkillDefinition moon;
    moon.skillRanks.emplace_back();
    Start(battle.AddLevel(kDrawing), [&](BattleConfig& config) {
        config.opponentHeroSpells = {SpellOf(sun, 30), SpellOf(moon, 30)};
        config.enemyHeroStats.stats.maxMana = 1269;
    });
    // As an opponent with a long name and many reinforcements shows it.
    stage.Find("PvpPortrait").SetActive(true);
    stage.Get<engine::Label>("PvpName").SetText("Sigrun the Unyielding");
    stage.Get<engine::Label>("PvpReinforcements").SetText("1269");
    StepSeconds(0.1f);
    ASSERT_EQ(stage.Get<HeroSkillHud>("EnemySpells").GetButtons().size(), 2u);

    const Rect spells = stage.ScreenRect("EnemySpells");
    // Measured apart from the panel, since a text can reach beyond the rectangle of the node above
    // it.
    const Rect manaNumber = stage.ScreenRect("EnemySpellsManaText");
    for (const char* other : {"PvpPortrait", "MenuButton", "EnemyHp"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(spells.Overlaps(stage.ScreenRect(other)));
        EXPECT_FALSE(manaNumber.Overlaps(stage.ScreenRect(other)));
    }
}

TEST_F(HeroSpells, TheBarsAndButtonsKeepClearOfTheScreensEdgesAtBothSizes) {
    // The least room between the player's bars or buttons and the screen's edge, in pixels: the spells once stood on
    // the very foot of the screen, and the buttons against its right edge.
    constexpr float kEdge = 8;
    StartWithSpell();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetSize(width, height);
        // The layout needs frames to follow the new screen size before anything is measured.
        StepSeconds(0.1f);
        // The screen less 8 pixels on each side.
        const Rect screen = Rect::FromMinMax(Vector2(kEdge), Vector2(width - kEdge, height - kEdge));
        for (const char* part : {"PlayerHp", "PlayerSpells", "ReinforceButton", "EndTurnButton"}) {
            SCOPED_TRACE(part);
            const Rect shown = stage.ScreenRect(part);
            // A rectangle equals its intersection with another one only when it lies wholly inside
            // it.
            EXPECT_EQ(shown.Intersection(screen), shown)
                << shown.x << ", " << shown.y << " " << shown.width << "x" << shown.height;
        }
    }
}

TEST_F(HeroSpells, AfterTheHudForgetsTheBattleItsBarsNoLongerFollowIt) {
    StartWithSpell();
    const std::string shown = ManaShown();
    hud->ForgetGame();
    // The battle is still alive and its mana does change, so an unchanged bar shows that the HUD
    // has stopped following it.
    logic->GetBoard(Side::Player).SetFullMana();
    StepSeconds(0.1f);
    EXPECT_EQ(ManaShown(), shown);
    EXPECT_EQ(ManaChange(), nullptr);
}

/// The HUD's loot view over a battle whose content has gold, gems and one other item, each with a look of its own.
class BattleLoot : public BattleHud {
protected:
    BattleLoot() {
        for (auto [config, look, id] : {std::tuple{&gold, &goldLook, "gold"}, std::tuple{&gems, &gemsLook, "gems"},
                                        std::tuple{&stone, &stoneLook, "stone"}}) {
            // An item's config and its look share an id, and the config points to the look as its
            // asset. An item without one is tried in a test of its own.
            look->id = id;
            config->id = id;
            config->asset = look;
        }
        // Gold and gems are named as standard items and so have counters of their own. The stone
        // is not, and is counted as general loot.
        battle.content.standardItems.goldItem = &gold;
        battle.content.standardItems.hcItem = &gems;
    }

    LootView& View() const { return stage.Get<LootView>("LootView"); }
    // Counts the nodes under the drops' parent: one for each item in flight, whatever its amount.
    int Flying() const { return stage.Find("Drops").ChildCount(); }
    Unit& EnemyUnit() const { return Required(logic->GetBoard(Side::Enemy).GetUnit(Vector2i{0, 0})); }
    static LootResult Loot(std::initializer_list<std::pair<const ItemConfig*, int>> items) {
        LootResult loot;
        for (const auto& [item, amount] : items) {
            loot.Add(item, amount);
        }
        return loot;
    }

    Item goldLook;
    Item gemsLook;
    Item stoneLook;
    ItemConfig gold;
    ItemConfig gems;
    ItemConfig stone;
};

TEST_F(BattleLoot, DropsFlyToTheirCountersOnABarThatSlidesInWhileTheyCome) {
    Start(battle.AddLevel(kDrawing));
    StepSeconds(1);
    const Node& bar = stage.Find("LootBar");
    // The height at which the bar waits out of sight; it is lower while the bar is shown.
    const float hidden = bar.LocalPosition().y;

    // Two drops of one enemy in one frame are one drop; the items of a drop fly side by side.
    logic->gameEvents.LootDropped(Loot({{&gold, 30}}), EnemyUnit(), std::nullopt);
    logic->gameEvents.LootDropped(Loot({{&gold, 10}, {&stone, 2}}), EnemyUnit(), std::nullopt);
    StepSeconds(0.05f);
    ASSERT_EQ(Flying(), 2);
    const LootDrop& first = Required(stage.Find("Drops").GetChild(0).GetComponent<LootDrop>());
    EXPECT_EQ(first.icon->GetSprite(), View().defaultItemIcon) << "an item without an icon shows as loot";
    EXPECT_NE(View().defaultItemIcon, nullptr);
    StepSeconds(0.6f);
    EXPECT_LT(bar.LocalPosition().y, hidden) << "the bar slides down into sight";

    // Time enough for the flight, the counting and the bar's way back.
    StepSeconds(5);
    EXPECT_EQ(Text("GoldCount"), "40");
    EXPECT_EQ(Text("LootCount"), "2");
    EXPECT_EQ(Text("GemCount"), "0");
    EXPECT_EQ(View().GetGoldAmount(), 40);
    EXPECT_FLOAT_EQ(bar.LocalPosition().y, hidden) << "and away again once the counting is done";

    // A new level counts from nothing.
    hud->StartLevel(round, nullptr, true, &views);
    EXPECT_EQ(Text("GoldCount"), "0");
    EXPECT_EQ(View().GetGoldAmount(), 0);
}

TEST_F(BattleLoot, WithAnOverrideTargetEveryDropFliesThereAndTheBarStaysAway) {
    Start(battle.AddLevel(kDrawing));
    StepSeconds(1);
    const Node& bar = stage.Find("LootBar");
    const Vector3 hidden = bar.LocalPosition();
    Node& target = stage.Find("TreasureCavesBar");
    View().SetOverrideLootTargetPosition(&target);

    logic->gameEvents.LootDropped(Loot({{&gems, 3}}), EnemyUnit(), std::nullopt);
    StepSeconds(0.05f);
    ASSERT_EQ(Flying(), 1);
    const Node& drop = stage.Find("Drops").GetChild(0);
    // The bar is checked at each of 20 steps over 2 seconds, because one that slid in and out
    // again would look untouched at the end.
    for (int i = 0; i < 20; ++i) {
        StepSeconds(0.1f);
        EXPECT_EQ(bar.LocalPosition(), hidden);
    }
    EXPECT_NEAR(drop.Position().x, target.Position().x, 1);
    EXPECT_NEAR(drop.Position().y, target.Position().y, 1);
    // The gems are still counted on their usual counter, although the drop flew elsewhere and the
    // bar stayed out of sight.
    EXPECT_EQ(Text("GemCount"), "3");
}

TEST_F(BattleLoot, TheLevelsRewardBurstsOutOfTheFallenBackLineInCentredRowsOfFour) {
    Start(battle.AddLevel(kDrawing));
    LootView& view = View();
    const float spacing = view.chestGridScale;
    // Six items make a full row of four, centred at -1.5, -0.5, 0.5 and 1.5 spacings. The two left
    // over are centred by themselves, at -0.5 and 0.5, one spacing lower.
    const Vector2 expected[] = {{-1.5f * spacing, 0}, {-0.5f * spacing, 0},        {0.5f * spacing, 0},
                                {1.5f * spacing, 0},  {-0.5f * spacing, -spacing}, {0.5f * spacing, -spacing}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view.GetChestScreenPosition(i, 6), expected[i]) << i;
    }

    // Without the level's reward the fall of the back line shows nothing.
    logic->gameEvents.BaselineDestroyed(logic->GetBoard(Side::Enemy));
    StepSeconds(0.1f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_TRUE(view.IsLootSequenceDone());

    auto reward = std::make_shared<RewardResult>();
    reward->everything = Loot({{&gold, 100}, {&gems, 5}, {&stone, 1}});
    // The reward has to be known before the back line falls, since that event is what sets off the
    // burst.
    view.OnLevelLootDecided(reward);
    logic->gameEvents.BaselineDestroyed(logic->GetBoard(Side::Enemy));
    StepSeconds(0.1f);
    // One drop for each of the three items, not for each unit of their amounts.
    EXPECT_EQ(Flying(), 3);
    EXPECT_FALSE(view.IsLootSequenceDone()) << "the post-game screens wait for the burst";
    StepSeconds(3);
    EXPECT_TRUE(view.IsLootSequenceDone());
}

TEST_F(BattleLoot, AnItemWithoutALookOfItsOwnShowsNothingAndLeavesTheBarAway) {
    Start(battle.AddLevel(kDrawing));
    StepSeconds(1);
    const Node& bar = stage.Find("LootBar");
    const Vector3 hidden = bar.LocalPosition();
    // Has an id but no asset, so there is nothing to draw for it and it is left out of the count
    // as well.
    ItemConfig unseen;
    unseen.id = "unseen";
    logic->gameEvents.LootDropped(Loot({{&unseen, 4}}), EnemyUnit(), std::nullopt);
    StepSeconds(0.05f);
    EXPECT_EQ(Flying(), 0);
    StepSeconds(2);
    EXPECT_EQ(bar.LocalPosition(), hidden);
    EXPECT_EQ(View().GetLootAmount(), 0);
}

TEST_F(BattleLoot, AfterTheHudClosesTheLootOfTheOldBattleNoLongerArrives) {
    Start(battle.AddLevel(kDrawing));
    hud->Close();
    // The battle still exists and raises the event, so the missing drop shows that the closed HUD
    // no longer listens.
    logic->gameEvents.LootDropped(Loot({{&gold, 30}}), EnemyUnit(), std::nullopt);
    StepSeconds(2);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(View().GetGoldAmount(), 0);
}

TEST_F(BattleLoot, ABattleDestroyedBeforeTheHudLetItGoLeavesTheLootViewToCloseAlone) {
    // As every scene unloads at the end: the battle's scene first, the menus' HUD after it.
    Start(battle.AddLevel(kDrawing));
    // The commander refers to the logic and so goes first. With the logic gone, the fixture's
    // destructor skips its ForgetGame.
    commander.reset();
    logic.reset();

    // Close has to work without reaching for the battle, which no longer exists.
    hud->Close();
    StepSeconds(0.2f);

    EXPECT_EQ(Flying(), 0);
}

}  // namespace
}  // namespace grix
