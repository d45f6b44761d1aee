/*
 * Drives the SoundManager with a small sound world written as in-memory assets: one tone, a mixer,
 * five templates and a setup. Tests turn a template into an event, play it, and then either count
 * the manager's live instances or measure what comes out of the loopback. The manager is a
 * singleton, so SetUp binds it to fresh settings before each test. Listen and the FrameLoop both
 * let time pass, and the durations chosen in the tests depend on the tone's length and the fades.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "presentation/sound/AudioSourceInfo.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/engine/Loudness.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

/// A mixer, a setup and templates of a looping tone: music on the left and on the right, an effect and a one-shot.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // One second of a sine with a period of 100 samples. Its peak of 4000 is about 0.12 of the
        // 16-bit range, so several copies can sound together without clipping: three reach about
        // 0.37.
        engine::AudioSamples tone;
        for (int index = 0; index < tone.rate; ++index) {
            tone.values.push_back(static_cast<int16_t>(4000 * std::sin(index * 2 * std::numbers::pi / 100)));
        }
        Assets::AddFile("sound/tone.wav", tone.ToWav());
        // The snapshots hold decibels: -20 on Music is a tenth of its amplitude. Ingame_SFX hangs
        // below SFX, so the parameter and offsets of SFX act on it as well.
        Assets::AddFile("sound/mixer.json", R"({"$type": "AudioMixer",
            "groups": {"Master": {"pitchParameter": "MasterPitch"},
                       "Music": {"parent": "Master", "volumeParameter": "MusicVolume"},
                       "SFX": {"parent": "Master", "volumeParameter": "SoundVolume"},
                       "Ingame_SFX": {"parent": "SFX"}},
            "snapshots": {"Default": {}, "Popup": {"Music": -20}, "Level": {"SFX": -6}}})");
        // The two music templates lie on opposite sides, so the left and right loudness tell which
        // of them is heard.
        Template("music_left", "Music", true, "-5 0 0");
        Template("music_right", "Music", true, "5 0 0");
        Template("loop", "SFX", true);
        // The blip and the chime differ in priority alone: 255 can be culled, 128 cannot.
        Template("blip", "SFX", false, "0 0 0", 255);
        Template("chime", "SFX", false, "0 0 0", 128);
        Assets::AddFile("sound/setup.json", R"({"$type": "SoundSetup", "mixer": "sound/mixer.json",
            "cullThreshold": 2, "defaultAudioMixerSnapshot": "Default", "mainMenuAudioMixerSnapshot": "Default",
            "popupSnapshotNoAmbience": "Popup", "popupSnapshotIngame": "Popup", "popupSnapshotOnlyGUI": "Popup"})");
        // The setup is loaded last, once the mixer it names has been added.
        setup = Assets::Load<SoundSetup>("sound/setup.json");
        settings = Settings::CreateAndLoad();
        manager.SetUp(settings.get(), setup, nullptr);
    }

    static void Template(const std::string& name, const std::string& group, bool loop,
                         const std::string& position = "0 0 0", int priority = 128) {
        Assets::AddFile("sound/" + name + ".xml",
                        fmt::format(R"(<AudioSource name="{}" clip="sound/tone.wav" outputGroup="{}" loop="{}"
                            spatial="true" position="{}" priority="{}"/>)",
                                    name, group, loop, position, priority));
    }

    /// An event of one sound; `fields` are more fields of that sound.
    static const SoundEvent* Event(const std::string& name, const std::string& sound, const std::string& fields = {},
                                   const std::string& eventFields = {}) {
        // Doubled braces are literal ones to fmt. The comma is written only in front of fields
        // that are given, since a trailing one would not be valid JSON.
        Assets::AddFile(
            "sound/" + name + ".json",
            fmt::format(R"({{"$type": "SoundEvent", "soundContainers": [{{"sounds": [
                            {{"soundReference": "sound/{}.xml"{}}}]}}]{}}})",
                        sound, fields.empty() ? "" : ", " + fields, eventFields.empty() ? "" : ", " + eventFields));
        return Assets::Load<SoundEvent>("sound/" + name + ".json");
    }

    // The names of the manager's child nodes, under which its playing sounds live.
    std::vector<std::string> Instances() const {
        std::vector<std::string> names;
        for (const Node* child : manager.GetNode().Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    SoundManager& manager = SoundManager::Get();
    const SoundSetup* setup = nullptr;
    // Owned here; the manager and the player are handed only the raw pointer.
    std::unique_ptr<Settings> settings;
};

TEST_F(SoundManagerTest, NewMusicFadesInWhileTheOldFadesOut) {
    engine::AudioSystem::Get().OpenLoopback();
    const auto* left = Event("left", "music_left", R"("category": "Music", "fadeInTime": 1000, "fadeOutTime": 1000)");
    const auto* right =
        Event("right", "music_right", R"("category": "Music", "fadeInTime": 1000, "fadeOutTime": 1000)");

    manager.PlayMusic(left, true, false);
    // This covers the first 0.2 of a one-second fade, so it stays well below half of the full
    // level measured after the fade has ended.
    const Loudness rising = Listen(0.2f);
    Listen(1);
    const Loudness full = Listen(0.2f);
    EXPECT_LT(rising.left, full.left * 0.5f);
    EXPECT_LT(full.right, full.left * 0.1f);

    manager.PlayMusic(right, true, false);
    Listen(0.4f);
    // Heard from 0.4 to 0.6 seconds into the crossfade, when both pieces are near the middle of
    // their fades. The wide limits of 0.2 and 0.8 leave the shape of the curve open.
    const Loudness across = Listen(0.2f);
    EXPECT_GT(across.left, full.left * 0.2f);
    EXPECT_LT(across.left, full.left * 0.8f);
    EXPECT_GT(across.right, full.left * 0.2f);
    EXPECT_LT(across.right, full.left * 0.8f);

    Listen(0.8f);
    const Loudness after = Listen(0.2f);
    EXPECT_LT(after.left, full.left * 0.1f);
    EXPECT_NEAR(after.right / full.left, 1, 0.1f);
    // By now 1.4 seconds have passed since the change, longer than the fade, and the old piece has
    // left the list.
    ASSERT_EQ(manager.PlayingMusic().size(), 1u);
    EXPECT_EQ(manager.PlayingMusic()[0].sound, &right->soundContainers[0].sounds[0]);
}

TEST_F(SoundManagerTest, APopupSnapshotQuietsTheMusicAndClosingItRestoresIt) {
    engine::AudioSystem::Get().OpenLoopback();
    manager.PlayMusic(Event("music", "music_left", R"("category": "Music")"), false, false);
    const float full = Listen(0.3f).Total();

    manager.SetMixerSnapshotOnPopupOpen();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Popup");
    // The transition is given time to finish before the level is measured; -20 decibels then leave
    // 0.1 of the full loudness.
    Listen(0.6f);
    EXPECT_NEAR(Listen(0.2f).Total() / full, 0.1f, 0.02f);

    manager.SetMixerSnapshotOnPopupClose();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Default");
    EXPECT_EQ(manager.GetPreviousMixerSnapshot(), "Popup");
    Listen(0.6f);
    EXPECT_NEAR(Listen(0.2f).Total() / full, 1, 0.05f);

    manager.SetMixerSnapshot("Missing", 0.5f);
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Default") << "an unknown snapshot changes nothing";
}

TEST_F(SoundManagerTest, InBattleAPopupReturnsToTheLevelSnapshot) {
    manager.SetIngame(true);
    manager.OnStartLevel("Level");
    // Default becomes the active snapshot after the level has started, so closing the popup has to
    // return to the level's own snapshot and not merely to the one before the popup.
    manager.SetMixerSnapshot("Default", 0.5f);
    manager.SetMixerSnapshotOnPopupOpen();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Popup");
    manager.SetMixerSnapshotOnPopupClose();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Level");
    manager.SetPreviousMixerSnapshot();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Popup");
    manager.SetPreviousMixerSnapshot();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Level") << "two calls swap back and forth";
}

TEST_F(SoundManagerTest, TheHelpCenterReturnsToTheSnapshotBeforeIt) {
    manager.SetMixerSnapshot("Level", 0.5f);
    manager.OnHelpCenterOpen();
    manager.OnHelpCenterClose();
    EXPECT_EQ(manager.GetActiveMixerSnaphot(), "Level");
    // Closing makes the snapshot used while the help center was open the previous one, just as
    // closing a popup does.
    EXPECT_EQ(manager.GetPreviousMixerSnapshot(), "Popup");
}

TEST_F(SoundManagerTest, CullableSoundsAreRefusedAboveTheThresholdExceptDuringTheIntro) {
    engine::AudioSystem::Get().OpenLoopback();
    const auto* blip = Event("blip", "blip");
    manager.PlaySoundEvent(blip, false);
    const float one = Listen(0.1f).Total();
    // The tone lasts one second, so after 1.2 seconds a one-shot has ended and its instance is
    // gone.
    FrameLoop::StepSeconds(1.2f);
    ASSERT_EQ(manager.LiveInstanceCount(), 0) << "one-shots remove themselves";

    for (int play = 0; play < 5; ++play) {
        manager.PlaySoundEvent(blip, false);
    }
    // A play is refused once more than cullThreshold, 2, are live: the first three find 0, 1 and 2
    // and start, the last two find 3 and are dropped.
    EXPECT_EQ(manager.LiveInstanceCount(), 3);
    // The three start together with the same tone, so their amplitudes add up to three times one.
    EXPECT_NEAR(Listen(0.1f).Total() / one, 3, 0.2f);

    manager.PlaySoundEvent(Event("chime", "chime"), false);
    EXPECT_EQ(manager.LiveInstanceCount(), 4) << "only the cull priority is refused";
    // Four are live at this point, which would refuse the blip outside the intro.
    manager.SetIntroPlaying(true);
    manager.PlaySoundEvent(blip, false);
    EXPECT_EQ(manager.LiveInstanceCount(), 5);
}

TEST_F(SoundManagerTest, TheSwitchesMuteThroughTheMixerAndOneShotsAreNotStartedWhileSoundIsOff) {
    engine::AudioSystem::Get().OpenLoopback();
    manager.PlayMusic(Event("music", "music_left", R"("category": "Music")"), false, false);
    manager.PlaySoundEvent(Event("loop", "loop"), false);
    const float both = Listen(0.3f).Total();

    manager.SetSoundEnabled(false);
    EXPECT_EQ(engine::AudioSystem::Get().Mixer().GetParameter("SoundVolume"), engine::AudioMixer::kSilentDecibels);
    const float musicOnly = Listen(0.3f).Total();
    // The loop's share is gone but the music goes on, so the rest lies between silence and the
    // level of both.
    EXPECT_LT(musicOnly, both * 0.8f);
    EXPECT_GT(musicOnly, both * 0.3f);
    manager.PlaySoundEvent(Event("blip", "blip"), false);
    // The two are the music and the loop, which is muted but keeps its instance; a one-shot is not
    // created at all.
    EXPECT_EQ(manager.LiveInstanceCount(), 2) << "no one-shot is made";

    manager.SetMusicEnabled(false);
    // A short stretch is thrown away, so that what was still sounding at the switch is not
    // measured.
    Listen(0.1f);
    EXPECT_LT(Listen(0.3f).Total(), 1e-5f);
    EXPECT_FALSE(settings->GetSoundEnabled());
    EXPECT_FALSE(settings->GetMusicEnabled());

    manager.OnFastForwardBegin();
    // Sound is switched on again first, so it is the fast forward alone that refuses the blip.
    manager.SetSoundEnabled(true);
    manager.PlaySoundEvent(Event("blip", "blip"), false);
    EXPECT_EQ(manager.LiveInstanceCount(), 2) << "nor during fast forward";
}

TEST_F(SoundManagerTest, TheSwitchesSurviveARestart) {
    SoundPlayer& player = Node::Create("Root").AddComponent<SoundPlayer>();
    player.Init(settings.get(), setup->mixer, setup);
    player.SetSoundEnabled(false);
    player.SetMusicEnabled(false);

    // A second Settings object reads what the player stored through the first, as a new start of
    // the program would.
    const auto restarted = Settings::CreateAndLoad();
    EXPECT_FALSE(restarted->GetSoundEnabled());
    EXPECT_FALSE(restarted->GetMusicEnabled());

    // Setting the mixer anew puts its parameters back to their initial 0 decibels, so that the
    // silence found below can only come from the second Init.
    engine::AudioSystem::Get().SetMixer(*setup->mixer);
    player.Init(restarted.get(), setup->mixer, setup);
    EXPECT_FALSE(player.GetSoundEnabled());
    auto& mixer = engine::AudioSystem::Get().Mixer();
    EXPECT_EQ(mixer.GetParameter("MusicVolume"), 0) << "the mixer is written only some fixed steps later";
    // The delay is counted in fixed steps, so the loop advances by exactly one fixed delta at a
    // time.
    for (int step = 0; step < SoundPlayer::kSwitchDelayFixedSteps; ++step) {
        FrameLoop::StepSeconds(engine::Time::FixedDelta());
    }
    EXPECT_EQ(mixer.GetParameter("SoundVolume"), engine::AudioMixer::kSilentDecibels);
    EXPECT_EQ(mixer.GetParameter("MusicVolume"), engine::AudioMixer::kSilentDecibels);
    // Init has also put the manager's node below the player's.
    EXPECT_EQ(manager.GetNode().Parent(), &player.GetNode());
}

TEST_F(SoundManagerTest, AGatedContainerStartsOncePerGateInGameTime) {
    const auto* gated = Event("gated", "blip", {}, {});
    // The gate belongs to the container, which Event has no argument for, so it is written into
    // the loaded asset. It is in milliseconds.
    const_cast<SoundEvent*>(gated)->soundContainers[0].gate = 300;
    // Game time is moved beyond one gate's length before the first play, so that a gate counted
    // from zero cannot hold it back.
    FrameLoop::StepSeconds(0.5f);
    manager.PlaySoundEvent(gated, false);
    FrameLoop::StepSeconds(0.2f);
    manager.PlaySoundEvent(gated, false);
    EXPECT_EQ(manager.LiveInstanceCount(), 1);
    // 0.35 seconds have passed since the start that counted, but only 0.15 since the refused one:
    // a refusal does not begin the gate anew.
    FrameLoop::StepSeconds(0.15f);
    manager.PlaySoundEvent(gated, false);
    EXPECT_EQ(manager.LiveInstanceCount(), 2);
}

TEST_F(SoundManagerTest, ALoopingEffectStartsOnceAndItsEventStopsIt) {
    const auto* loop = Event("loop", "loop", R"("fadeOutTime": 200)");
    manager.PlaySoundEvent(loop, false);
    manager.PlaySoundEvent(loop, false);
    EXPECT_EQ(manager.LiveInstanceCount(), 1);
    ASSERT_EQ(manager.PlayingLoopingSfx().size(), 1u);
    EXPECT_EQ(Instances()[0], "loop - loop");

    manager.StopSoundEvent(loop);
    // The event leaves the list at once, while its instance lives on for the 200 milliseconds of
    // its fade.
    EXPECT_TRUE(manager.PlayingLoopingSfx().empty());
    FrameLoop::StepSeconds(0.3f);
    EXPECT_EQ(manager.LiveInstanceCount(), 0);
    manager.PlaySoundEvent(loop, false);
    EXPECT_EQ(manager.LiveInstanceCount(), 1) << "once stopped it can start again";
}

// The effect is started before the event's stop is carried out, so the stop reaches it too. It is
// still counted right after the call and has gone 0.2 seconds later.
TEST_F(SoundManagerTest, AnEventThatStopsEffectsStopsTheEffectItJustStarted) {
    manager.PlaySoundEvent(Event("stopper", "loop", {}, R"("stopEffects": true)"), false);
    EXPECT_EQ(manager.LiveInstanceCount(), 1);
    FrameLoop::StepSeconds(0.2f);
    EXPECT_EQ(manager.LiveInstanceCount(), 0);
    EXPECT_TRUE(manager.PlayingLoopingSfx().empty());
}

TEST_F(SoundManagerTest, StoppingMusicLeavesTheAmbience) {
    manager.PlayMusic(Event("music", "music_left", R"("category": "Music")"), false, false);
    manager.PlayMusic(Event("ambience", "loop", R"("category": "Ambience")"), false, false);
    ASSERT_EQ(manager.PlayingMusic().size(), 1u) << "new music replaced the old";
    // PlayMusic would replace the ambience as the ambience replaced the music, so this piece is
    // started through PlaySoundEvent to sound beside it.
    manager.PlaySoundEvent(Event("again", "music_left", R"("category": "Music")"), nullptr, false, nullptr, 1, false);
    manager.StopPlaying(SoundCategory::Music);
    ASSERT_EQ(manager.PlayingMusic().size(), 1u);
    EXPECT_EQ(manager.PlayingMusic()[0].sound->category, SoundCategory::Ambience);
}

TEST_F(SoundManagerTest, ASoundWithoutATemplateIsReportedAndMakesNothing) {
    Assets::AddFile("sound/empty.json", R"({"$type": "SoundEvent", "soundContainers": [{"sounds": [{}]}]})");
    // The expected error is announced before the play that logs it.
    TestLog::ExpectError("Sound blueprint is null");
    manager.PlaySoundEvent(Assets::Load<SoundEvent>("sound/empty.json"), false);
    EXPECT_EQ(manager.LiveInstanceCount(), 0);
}

TEST(SoundManagerRandomList, AvoidsTheLastPicksWhileAFreeIndexTurnsUp) {
    SoundManager::RandomList list;
    for (int round = 0; round < 200; ++round) {
        // Picks one of four indices while keeping off the last two. The call also creates
        // usedItems, which is why the list can be read below even in the first round.
        const int picked = list.GetRandomFreeItem(4, 2);
        ASSERT_GE(picked, 0);
        ASSERT_LT(picked, 4);
        if (list.usedItems->size() == 2) {
            // Index 0 is accepted even when it was used lately: it is what the pick falls back to
            // when no free index turns up.
            EXPECT_TRUE(std::ranges::find(*list.usedItems, picked) == list.usedItems->end() || picked == 0);
        }
        // The caller records the pick itself, and the list is kept to the two latest entries.
        list.AddItem(picked, 2);
        EXPECT_LE(list.usedItems->size(), 2u);
    }

    SoundManager::RandomList unrestricted;
    // Avoiding 0 asks for no memory, and avoiding 4 or 5 of four items would leave nothing to
    // pick, so in these cases no list is made.
    for (const int used : {0, 4, 5}) {
        unrestricted.GetRandomFreeItem(4, used);
        EXPECT_FALSE(unrestricted.usedItems) << used;
    }
}

}  // namespace
}  // namespace grix
