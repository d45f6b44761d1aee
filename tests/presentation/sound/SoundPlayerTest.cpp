/*
 * Drives the game's sound triggers against assets registered in memory and checks which sounds
 * start, in which order and under which mixer snapshot. The first fixture gives each named event
 * its own template, so a sound can be recognised by the node it leaves under the player's manager;
 * tests call the player, raise battle events, click controls or show nodes, then read and clear
 * those nodes through Played. The later tests do without the player: they step a clock past timed
 * animation sounds and record what the handler's callback receives, or check how lists of such
 * sounds merge.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/Unit.h"
#include "content/items/ItemConfig.h"
#include "core/engine/TimeScaler.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "presentation/sound/GlobalSoundController.h"
#include "presentation/sound/RuntimeAnimationSounds.h"
#include "presentation/sound/RuntimeSoundEventHandler.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/sound/SoundTriggers.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "settings/Settings.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

/// The names of the setup's events that a test plays: each event sounds a template of its own name.
const char* const kEvents[] = {"slowMotionJingle",
                               "slowMotionJingleMedium",
                               "slowMotionJingleShort",
                               "unitRankUp",
                               "unitRankUpMythical",
                               "itemRewardTicket",
                               "itemRewardBattlePass",
                               "itemRewardCurrency",
                               "itemRewardSwoosh",
                               "itemRewardGemCommon",
                               "itemRewardIdolDefault",
                               "reinforcementSFX",
                               "heroVOFinalAttack",
                               "heroVOReinforce",
                               "loseJingle",
                               "tournamentEndJingle",
                               "starScreenWinJingle",
                               "festivalPostGameMusic",
                               "festivalPostGameMusicNoDelay",
                               "heroVOAttack"};

// All events share one click, so a test can tell sounds apart by template name alone. Time scale,
// time scaler and assets are reached through statics rather than through the fixture, so a test
// that changes the speed has to put it back itself.
class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::AudioSamples click;
        click.values.assign(4410, 1000);
        Assets::AddFile("sound/click.wav", click.ToWav());
        // Default, Popup and Victory are the names that the tests compare with the active
        // snapshot.
        Assets::AddFile("sound/mixer.json", R"({"$type": "AudioMixer",
            "groups": {"Master": {}, "SFX": {"parent": "Master", "volumeParameter": "SoundVolume"}},
            "snapshots": {"Default": {}, "Popup": {"SFX": -10}, "Victory": {}}})");
        std::string fields;
        for (const char* name : kEvents) {
            Assets::AddFile(fmt::format("sound/{}.xml", name),
                            fmt::format(R"(<AudioSource name="{}" clip="sound/click.wav" outputGroup="SFX"/>)", name));
            // fmt turns doubled braces into single ones, so the {} in the reference is the one
            // place where the name goes in.
            Assets::AddFile(fmt::format("sound/{}.json", name),
                            fmt::format(R"({{"$type": "SoundEvent", "soundContainers": [{{"sounds": [
                                {{"soundReference": "sound/{}.xml"}}]}}]}})",
                                        name));
            // Each entry begins with a comma because it is appended behind the setup's fixed
            // fields: "unitRankUp" adds , "unitRankUp": "sound/unitRankUp.json".
            fields += fmt::format(R"(, "{0}": "sound/{0}.json")", name);
        }
        // The raw string leaves its object open; the collected fields follow and the last "}"
        // closes it.
        Assets::AddFile("sound/setup.json", R"({"$type": "SoundSetup", "mixer": "sound/mixer.json",
            "cullThreshold": 100, "popupSnapshotIngame": "Popup", "victorySequenceSnapshot": "Victory")" +
                                                fields + "}");
        // The setup refers to the mixer and the events by path, so it is loaded after all of them
        // have been registered.
        setup = Assets::Load<SoundSetup>("sound/setup.json");
        settings = Settings::CreateAndLoad();
        player.Init(settings.get(), setup->mixer, setup);
    }

    /// The templates of the instances made since the last call.
    std::vector<std::string> Played() {
        // An instance's name is cut at its first space to get the template's name back; a name
        // without a space is kept whole, as find then returns npos.
        std::vector<std::string> names;
        for (const Node* child : player.Manager().GetNode().Children()) {
            names.push_back(child->Name().substr(0, child->Name().find(' ')));
        }
        // Without this the next call would list the same instances again, and tests that call
        // Played several times would see the sounds pile up. The names are copied out first
        // because the nodes are gone afterwards.
        for (Node* child : player.Manager().GetNode().Children()) {
            child->DestroyNow();
        }
        return names;
    }

    // Member initialisers run before SetUp, so the component exists by the time Init is called on
    // it.
    SoundPlayer& player = Node::Create("Root").AddComponent<SoundPlayer>();
    const SoundSetup* setup = nullptr;
    // Owned here because Init gets a raw pointer; a test also changes the game speed through it
    // while the player is in use.
    std::unique_ptr<Settings> settings;
};

using testing::ElementsAre;
using testing::IsEmpty;

// The jingle is chosen by the time scale at the moment the victory starts, and of the three scales
// tried only 1 moves the mixer to the victory snapshot.
TEST_F(SoundPlayerTest, TheVictoryJingleFollowsTheTimeScale) {
    const struct {
        float timeScale;
        const char* jingle;
        const char* snapshot;
    } cases[] = {{1.0f, "slowMotionJingle", "Victory"},
                 {1.5f, "slowMotionJingleMedium", ""},
                 {2.0f, "slowMotionJingleShort", ""}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.timeScale);
        engine::Time::SetScale(test.timeScale);
        // Goes back to a known snapshot in each round. Otherwise the round at 1.5 would still find
        // the Victory left by the round at 1, and could not show that it leaves the mixer alone.
        player.SetMixerSnapshot("Default", 0);
        player.OnStartVictory();
        EXPECT_THAT(Played(), ElementsAre(test.jingle));
        EXPECT_EQ(player.GetActiveMixerSnapshot(), *test.snapshot != 0 ? test.snapshot : "Default");
    }
    // The scale is global, so it would otherwise stay at 2 for the tests that follow. The checks
    // above are EXPECTs, which do not return early, so a failed one still reaches this line.
    engine::Time::SetScale(1);
}

TEST_F(SoundPlayerTest, RankUpsAndRewardsPickTheirSounds) {
    // A null event means that the unit brings no jingle of its own, and the rarity then picks one
    // from the setup.
    player.OnUnitRankUp(nullptr, Rarity::Mythical);
    EXPECT_THAT(Played(), ElementsAre("unitRankUpMythical"));
    // The rarity stays Mythical, so hearing the plain jingle proves that the event passed in was
    // used and not the choice by rarity.
    player.OnUnitRankUp(setup->unitRankUp, Rarity::Mythical);
    EXPECT_THAT(Played(), ElementsAre("unitRankUp")) << "the unit's own jingle wins";

    // Currencies are told apart by id, with a general sound for other ids such as "stars". Gems go
    // by rarity, and this setup has a sound for the common one alone, so the uncommon gem is
    // silent. An uncommon idol falls back to the default idol sound, and materials have none.
    const struct {
        ItemType type;
        Rarity rarity;
        const char* id;
        std::vector<std::string> played;
    } cases[] = {
        {ItemType::Currency, Rarity::Common, "event_ticket", {"itemRewardTicket"}},
        {ItemType::Currency, Rarity::Common, "currency_battle_pass", {"itemRewardBattlePass"}},
        {ItemType::Currency, Rarity::Common, "stars", {"itemRewardCurrency"}},
        {ItemType::CreatureStone, Rarity::Common, "gem", {"itemRewardGemCommon"}},
        {ItemType::CreatureStone, Rarity::Uncommon, "gem", {}},
        {ItemType::Idol, Rarity::Uncommon, "idol", {"itemRewardIdolDefault"}},
        {ItemType::Materials, Rarity::Common, "wood", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        ItemConfig item;
        item.id = test.id;
        item.itemType = test.type;
        item.rarity = test.rarity;
        player.OnLootRewardMiddle(&item);
        EXPECT_EQ(Played(), test.played);
    }
    // The opening swoosh does not depend on the item, so null is accepted here.
    player.OnLootRewardStart(nullptr);
    EXPECT_THAT(Played(), ElementsAre("itemRewardSwoosh"));
}

// The two calls differ in the last argument alone: 0 leads to the win jingle and the music without
// delay, 3 to the tournament's end jingle and the other music. ElementsAre also fixes the order,
// jingle before music.
TEST_F(SoundPlayerTest, TheBossArenaWinsOnAVictoryOrABeatenHighScore) {
    player.OnBossArenaPostGameScreen(false, true, 0);
    EXPECT_THAT(Played(), ElementsAre("starScreenWinJingle", "festivalPostGameMusicNoDelay"));
    player.OnBossArenaPostGameScreen(false, true, 3);
    EXPECT_THAT(Played(), ElementsAre("tournamentEndJingle", "festivalPostGameMusic"));
    EXPECT_EQ(player.GetActiveMixerSnapshot(), "Popup");
}

TEST_F(SoundPlayerTest, HeadlessTheSnapshotStillChangesButNothingPlaysOrStops) {
    player.SetHeadlessMode(true);
    player.OnLevelFailed();
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_EQ(player.GetActiveMixerSnapshot(), "Popup");

    // Leaving without having entered must not touch the mixer. A handler that restored a snapshot
    // unconditionally would replace the Popup set by the failed level.
    player.OnExitHeroLevelUp();
    EXPECT_EQ(player.GetActiveMixerSnapshot(), "Popup") << "no level-up screen was entered";
}

TEST_F(SoundPlayerTest, FastForwardOfTheTimeScalerSilencesOneShots) {
    // The test speaks to the time scaler alone, so the state read from the manager shows that the
    // change of speed gets there by itself.
    TimeScaler::Get().FastForward(3, 1.5f);
    EXPECT_EQ(player.Manager().GetGameState(), SoundManager::GameState::STATE_FAST_FORWARD);
    player.OnClaimReward();
    player.OnUnitRankUp(nullptr, Rarity::Common);
    EXPECT_THAT(Played(), IsEmpty());
    // Returns the shared scaler to normal speed, both for the checks below and for later tests.
    TimeScaler::Get().FastForward(1, 1);
    EXPECT_EQ(player.Manager().GetGameState(), SoundManager::GameState::STATE_NORMAL);
    // The same call was silent during fast forward, so its sound now shows that the state had held
    // it back and not a missing event.
    player.OnUnitRankUp(nullptr, Rarity::Common);
    EXPECT_THAT(Played(), ElementsAre("unitRankUp"));
}

TEST_F(SoundPlayerTest, TheBattleControllerVoicesReinforcementsOutsidePvp) {
    GameEvents events;
    GlobalSoundController controller(events, player, *setup, *settings);
    GameRoundValues round;
    // A new encounter has no pvp part, which is what lets the hero speak in the first half of the
    // test.
    round.encounter = std::make_shared<Encounter>();
    round.battleConfig = std::make_shared<BattleConfig>();
    controller.SetGameRoundValues(&round);

    // With the settings as loaded, these flags give the final attack line. After SetGameSpeed(1)
    // the very same event gives the reinforce line, so the speed setting takes part in the choice.
    events.PlayerReinforce(true, false);
    EXPECT_THAT(Played(), ElementsAre("reinforcementSFX", "heroVOFinalAttack"));
    settings->SetGameSpeed(1);
    events.PlayerReinforce(true, false);
    EXPECT_THAT(Played(), ElementsAre("reinforcementSFX", "heroVOReinforce"));
    events.PlayerReinforce(false, true);
    EXPECT_THAT(Played(), ElementsAre("reinforcementSFX"));
    // A spawned wave sounds the effect for the player's side alone, and without a hero's line.
    events.WaveSpawned(Side::Enemy, 1);
    EXPECT_THAT(Played(), IsEmpty());
    events.WaveSpawned(Side::Player, 1);
    EXPECT_THAT(Played(), ElementsAre("reinforcementSFX"));

    // The encounter is shared with the controller through the round, so adding the pvp part takes
    // effect without another SetGameRoundValues.
    round.encounter->pvp = std::make_shared<PvpEncounter>();
    events.PlayerReinforce(false, false);
    EXPECT_THAT(Played(), ElementsAre("reinforcementSFX"));

    // The events object and the player are both still alive here, so silence means that the
    // controller no longer reacts. The same event sounded the effect just before.
    controller.Destroy();
    events.PlayerReinforce(false, false);
    EXPECT_THAT(Played(), IsEmpty());
}

// Plays one real turn per case, so that the line comes from an attack in the battle logic and not
// from an event raised by hand.
TEST_F(SoundPlayerTest, ThePlayersReadyAttackGetsTheHerosLineOutsideTheIntroAndPvp) {
    const struct {
        bool intro;
        bool pvp;
        int lines;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("intro {} pvp {}", test.intro, test.pvp));
        TinyBattle battle;
        // A third red completes the red column, which then attacks at once.
        const Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}});
        const auto config = battle.MakeConfig(level, 7);
        // The same config object goes to the round and to StartLevel, so the controller and the
        // battle agree on whether this is the intro.
        config->isIntro = test.intro;
        const auto logic = battle.MakeLogic();
        // Attached to the battle's own events before the level starts, so that nothing raised
        // during the start is missed.
        GlobalSoundController controller(logic->gameEvents, player, *setup, *settings);
        GameRoundValues round;
        round.encounter = std::make_shared<Encounter>();
        if (test.pvp) {
            round.encounter->pvp = std::make_shared<PvpEncounter>();
        }
        round.battleConfig = config;
        controller.SetGameRoundValues(&round);
        GameCommander commander(*logic, nullptr);
        logic->StartLevel(config, nullptr);

        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        // The waves "rgr" and "rg" put reds in column 0 at rows 0 and 1, and a loose red in column
        // 2 at row 0. Moving the loose one to column 0, row 2 makes three.
        ASSERT_TRUE(commander.Select(Required(logic->GetBoard(Side::Player).GetUnit({2, 0})).id, Side::Player));
        commander.DropUnit({0, 2}, Side::Player);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        // Called for its clearing alone: sounds from the start and from the move must not be
        // counted with those of the attack.
        Played();
        commander.EndTurn(Side::Player);
        // The attack may end the game, in which case the turn might never pass to the enemy, so
        // the wait stops on either.
        ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy || !logic->IsGameRunning(); }));
        // Counts the hero's line instead of matching the whole list, because the turn may start
        // other sounds as well.
        EXPECT_EQ(std::ranges::count(Played(), "heroVOAttack"), test.lines);
    }
}

TEST_F(SoundPlayerTest, ButtonsAndTogglesClick) {
    Node& buttonNode = Node::Create("Button");
    auto& button = buttonNode.AddComponent<engine::Button>();
    // The component is not handed a player, yet its sound has to appear under this fixture's
    // manager.
    auto& buttonSound = buttonNode.AddComponent<ButtonSoundEvent>();
    buttonSound.onDownSoundEvent = setup->unitRankUp;
    button.Click();
    EXPECT_THAT(Played(), ElementsAre("unitRankUp"));

    Node& toggleNode = Node::Create("Toggle");
    auto& toggle = toggleNode.AddComponent<engine::Toggle>();
    auto& toggleSound = toggleNode.AddComponent<ButtonSoundEvent>();
    toggleSound.onClickSoundEvent = setup->loseJingle;
    // With this set, switching on sounds the click event and switching off does not.
    toggleSound.onlyOnToggleOn = true;
    toggle.SetOn(true);
    EXPECT_THAT(Played(), ElementsAre("loseJingle"));
    toggle.SetOn(false);
    EXPECT_THAT(Played(), IsEmpty());

    Node& shown = Node::Create("Shown");
    // Hidden while it is put together, so that enabling happens once, after the sound and the
    // button's state are in place.
    shown.SetActive(false);
    shown.AddComponent<engine::Button>().SetInteractable(false);
    shown.AddComponent<OnEnableSoundEvent>().soundEvent = setup->loseJingle;
    shown.SetActive(true);
    EXPECT_THAT(Played(), IsEmpty()) << "a button that cannot be pressed stays silent";
}

TEST_F(SoundPlayerTest, ASoundEventPlayerStopsItsLoopWhenHiddenAndFadesItInWhenShown) {
    Assets::AddFile("sound/hum.xml",
                    R"(<AudioSource name="hum" clip="sound/click.wav" outputGroup="SFX" loop="true"/>)");
    Assets::AddFile("sound/hum.json", R"({"$type": "SoundEvent", "soundContainers": [{"sounds": [
        {"soundReference": "sound/hum.xml", "fadeInTime": 500}]}]})");
    Node& node = Node::Create("Panel");
    // Hidden during setup, because playOnEnable would otherwise act before the sound event is
    // assigned.
    node.SetActive(false);
    auto& soundPlayer = node.AddComponent<SoundEventPlayer>();
    soundPlayer.playOnEnable = true;
    soundPlayer.stopOnDisable = true;
    soundPlayer.soundEvent = Assets::Load<SoundEvent>("sound/hum.json");

    node.SetActive(true);
    // An ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(player.Manager().PlayingLoopingSfx().size(), 1u);
    // A Ref turns false once its node is destroyed, which is checked below; a plain pointer would
    // dangle there.
    const Ref<Node> hum = player.Manager().PlayingLoopingSfx()[0].soundEffect;
    EXPECT_EQ(hum->GetComponent<engine::AudioSource>()->volume, 0) << "it fades in";
    node.SetActive(false);
    EXPECT_TRUE(player.Manager().PlayingLoopingSfx().empty());
    // The loop leaves the manager's list at once, but its node is checked only after 0.3 seconds
    // of frames, which give it time to go.
    FrameLoop::StepSeconds(0.3f);
    EXPECT_FALSE(hum);
    // The first node is gone by now, so the single loop listed is a new instance.
    node.SetActive(true);
    EXPECT_EQ(player.Manager().PlayingLoopingSfx().size(), 1u);
}

/// A handler that records what it fires, with a clip of one second.
class RuntimeSoundsTest : public testing::Test {
protected:
    void SetUp() override {
        Assets::AddFile("anim/idle.json", R"({"$type": "AnimationClip", "length": 1})");
        clip = Assets::Load<engine::AnimationClip>("anim/idle.json");
        // An event without containers is enough, as the callback compares the pointer and plays
        // nothing.
        Assets::AddFile("sound/a.json", R"({"$type": "SoundEvent"})");
        sound = Assets::Load<SoundEvent>("sound/a.json");
        // Records the test's own time for the expected event and -1 for another one, so a wrong
        // event shows up as a wrong time.
        handler.Init([this](const SoundEvent* fired, float) { times.push_back(fired == sound ? now : -1); });
    }

    void Enter() {
        engine::AnimatorStateInfo state{.name = "Idle", .clip = clip};
        handler.OnUnitAnimatorStateEnter({.clip = clip}, state);
    }

    // No frames run in this fixture, so the handler's time moves by now alone. It is advanced
    // before the update because the callback reads it.
    void Step(float seconds) {
        now += seconds;
        handler.UpdateInternal(engine::Time::Now() + now);
    }

    RuntimeSoundEventHandler handler;
    const engine::AnimationClip* clip = nullptr;
    const SoundEvent* sound = nullptr;
    std::vector<float> times;
    float now = 0;
};

TEST_F(RuntimeSoundsTest, EachEventFiresOnceAtItsTimeAndNoneAfterTheState) {
    RuntimeAnimationSounds sounds;
    // The third event lies at 1.5, beyond the clip's length of 1, and must never fire.
    sounds.SetEvents(clip->Name(),
                     {{.time = 0, .asset = sound}, {.time = 0.5f, .asset = sound}, {.time = 1.5f, .asset = sound}},
                     false);
    handler.InitUnitRuntimeEvents(sounds);
    Enter();
    Step(0);
    EXPECT_EQ(times, std::vector<float>({0})) << "an event at 0 fires on the first frame";
    Step(0.5f);
    // The step before landed exactly on 0.5 and fired that event. This one goes on from there to
    // 0.75 and must not fire it again.
    Step(0.25f);
    EXPECT_EQ(times, std::vector<float>({0, 0.5f})) << "an event on a frame boundary fires once";
    // Moves from 0.75 to 1.75, past the event at 1.5, which stays silent because the state ended
    // at 1.
    Step(1);
    EXPECT_EQ(times.size(), 2u) << "nothing past the state's length";
}

TEST(RuntimeSoundEventHandler, TheStateBeingLeftFiresTheRestOfItsEventsUnlessItsClipIsEnteredAgain) {
    namespace Assets = engine::Assets;
    Assets::AddFile("anim/idle.json", R"({"$type": "AnimationClip", "length": 1})");
    Assets::AddFile("anim/attack.json", R"({"$type": "AnimationClip", "length": 1})");
    const auto* idle = Assets::Load<engine::AnimationClip>("anim/idle.json");
    const auto* attack = Assets::Load<engine::AnimationClip>("anim/attack.json");
    Assets::AddFile("sound/idle.json", R"({"$type": "SoundEvent"})");
    Assets::AddFile("sound/attack.json", R"({"$type": "SoundEvent"})");
    const auto* idleSound = Assets::Load<SoundEvent>("sound/idle.json");
    const auto* attackSound = Assets::Load<SoundEvent>("sound/attack.json");

    RuntimeAnimationSounds sounds;
    sounds.SetEvents(idle->Name(), {{.time = 0.2f, .asset = idleSound}, {.time = 0.6f, .asset = idleSound}}, false);
    sounds.SetEvents(attack->Name(), {{.time = 0.1f, .asset = attackSound}, {.time = 0.5f, .asset = attackSound}},
                     false);
    // Engine time may already have advanced in earlier tests, so times are noted relative to this
    // start.
    const float start = engine::Time::Now();
    std::vector<std::string> fired;
    RuntimeSoundEventHandler handler;
    handler.Init([&](const SoundEvent* sound, float) {
        fired.push_back(fmt::format("{} {:.1f}", sound == idleSound ? "idle" : "attack", engine::Time::Now() - start));
    });
    handler.InitUnitRuntimeEvents(sounds);
    const auto enter = [&](const engine::AnimationClip* clip) {
        handler.OnUnitAnimatorStateEnter({.clip = clip}, {.clip = clip});
    };
    const auto step = [&](float seconds) {
        // The engine's clock moves first, so the handler and the callback both see the time of the
        // new frame.
        engine::FrameLoop::StepSeconds(seconds);
        handler.UpdateInternal(engine::Time::Now());
    };

    enter(idle);
    step(0.3f);
    enter(attack);
    step(0.4f);
    // Idle's event at 0.2 fires on the frame at 0.3. Attack is entered there, so at 0.7 it has run
    // for 0.4 and fires its event at 0.1, but not yet the one at 0.5. Idle, though already left,
    // still fires its event at 0.6 on that frame, ahead of attack.
    EXPECT_THAT(fired, ElementsAre("idle 0.3", "idle 0.7", "attack 0.7"));

    fired.clear();
    enter(attack);
    step(0.2f);
    // The new run is 0.2 old at 0.9 and fires its event at 0.1. The earlier run would have been
    // 0.6 old and due to fire its event at 0.5, but entering the same clip again drops it.
    EXPECT_THAT(fired, ElementsAre("attack 0.9")) << "the same clip entered again starts over, once";
}

TEST(RuntimeAnimationSounds, MergingAndSettingEvents) {
    engine::Assets::AddFile("sound/a.json", R"({"$type": "SoundEvent"})");
    const auto* sound = engine::Assets::Load<SoundEvent>("sound/a.json");
    RuntimeAnimationSounds hat;
    hat.SetEvents("Idle", {{.time = 0.5f, .asset = sound}}, false);
    RuntimeAnimationSounds boots;
    boots.SetEvents("Idle", {{.time = 0.2f, .asset = sound}}, false);
    boots.SetEvents("Run", {{.time = 0.1f, .asset = sound}}, false);

    // Merging twice shows that the result is a copy: if boots' events were added to hat itself,
    // the second round would find more than two for Idle.
    for (int call = 0; call < 2; ++call) {
        const auto merged = RuntimeAnimationSounds::GetMergedRuntimeEventsFromParts({&hat, &boots});
        ASSERT_EQ(merged.size(), 2u);
        EXPECT_EQ(merged[0].animationSoundEvents.size(), 2u);
        EXPECT_EQ(merged[1].animationClipName, "Run");
    }
    EXPECT_EQ(hat.GetDefinition("Idle")->animationSoundEvents.size(), 1u) << "the parts stay as designed";

    // With true the new event joins the one at 0.5, and it comes first although it was added
    // later.
    hat.SetEvents("Idle", {{.time = 0.1f, .asset = sound}}, true);
    const auto& merged = hat.GetDefinition("Idle")->animationSoundEvents;
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].time, 0.1f);
    // With false the list is replaced, so the two events become one.
    hat.SetEvents("Idle", {{.time = 0.3f, .asset = sound}}, false);
    EXPECT_EQ(hat.GetDefinition("Idle")->animationSoundEvents.size(), 1u);

    const std::vector<engine::AnimationEvent> own = {{.time = 0.9f, .method = "Step"}};
    // Walk has no sounds here, so the clip's own event remains alone; Idle adds its one sound to
    // make two.
    EXPECT_EQ(hat.GetMergedEvents(own, "Walk").size(), 1u);
    EXPECT_EQ(hat.GetMergedEvents(own, "Idle").size(), 2u);
}

}  // namespace
}  // namespace grix
