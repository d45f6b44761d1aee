/*
 * Plays a generated tone through the audio system and judges the result by the loudness that
 * Listen measures. The fixture registers the tone as an asset before each test, and AddSource puts
 * a new source on a new node. Listen also moves time on, so successive calls form one timeline,
 * and their lengths decide which part of the sound is measured.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestLog.h"
#include "support/engine/Loudness.h"

namespace grix::engine {
namespace {

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        AudioSamples tone;
        // A period takes 105 samples, and rate / 2 samples last half a second at normal pitch. The
        // listening windows in the tests are reckoned from that length.
        for (int index = 0; index < tone.rate / 2; ++index) {
            tone.values.push_back(static_cast<int16_t>(8000 * std::sin(index * 2 * std::numbers::pi / 105)));
        }
        Assets::AddFile("tone.wav", tone.ToWav());
    }

    static AudioSource& AddSource(std::string_view clip = "tone.wav") {
        AudioSource& source = Node::Create().AddComponent<AudioSource>();
        source.clip = Assets::Load<AudioClip>(clip);
        return source;
    }

    AudioSystem& audio = AudioSystem::Get();
};

TEST_F(AudioTest, ADelayedSourceCountsAsPlayingWithAndWithoutADevice) {
    for (const bool hasDevice : {false, true}) {
        if (hasDevice) {
            audio.OpenLoopback();
        }
        AudioSource& source = AddSource();
        // Pitch 2 shortens the tone to 0.25 s but leaves the delay alone, so it sounds from 0.5 to
        // 0.75 s. The three windows end at 0.45, 0.7 and 0.85 s: before, during and after it.
        source.pitch = 2;
        source.PlayDelayed(0.5f);

        EXPECT_EQ(Listen(0.45f).Total(), 0);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(Listen(0.25f).Total() > 0.01f, hasDevice);
        EXPECT_TRUE(source.IsPlaying());
        Listen(0.15f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioTest, APausedSourceGoesOnFromWhereItWasAndStopForgetsThePlace) {
    audio.OpenLoopback();
    AudioSource& source = AddSource();
    source.Play();
    Listen(0.2f);
    source.Pause();
    const float pausedAt = source.PlaybackTime();
    EXPECT_GT(pausedAt, 0.15f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Listen(0.2f).Total(), 0) << "nothing is heard while paused";
    EXPECT_EQ(source.PlaybackTime(), pausedAt);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Listen(0.1f).Total(), 0.01f);
    EXPECT_GT(source.PlaybackTime(), pausedAt);

    source.Pause();
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying()) << "a stopped source has nothing to go on with";
    EXPECT_EQ(source.PlaybackTime(), 0);
}

TEST_F(AudioTest, TheMixerShapesWhatIsHeard) {
    Assets::AddFile("mixer.json", R"({"$type": "AudioMixer",
        "groups": {"Master": {"volumeParameter": "Volume"}, "Music": {"parent": "Master"}},
        "snapshots": {"Default": {}, "Popup": {"Music": -20}}})");
    audio.OpenLoopback();
    audio.SetMixer(*Assets::Load<AudioMixer>("mixer.json"));
    AudioSource& source = AddSource();
    // The windows add up to more than two seconds, so a tone of half a second has to loop.
    source.loop = true;
    source.outputGroup = "Music";
    source.Play();
    const float full = Listen(1).Total();

    audio.Mixer().TransitionTo("Popup", 1);
    // The next window runs from 0.45 to 0.55 s, around the middle of the transition. Music is then
    // at -10 dB, a gain of 10^(-10/20) = 0.316; a fade of the gain itself would give 0.55. At the
    // end, -20 dB gives 0.1.
    Listen(0.45f);
    EXPECT_NEAR(Listen(0.1f).Total() / full, 0.316f, 0.03f);
    Listen(0.5f);
    EXPECT_NEAR(Listen(0.1f).Total() / full, 0.1f, 0.01f);

    audio.Mixer().SetParameter("Volume", AudioMixer::kSilentDecibels);
    Listen(0.1f);
    EXPECT_LT(Listen(0.1f).Total(), 1e-5f);
}

TEST_F(AudioTest, ASpatialSourceIsHeardFromItsSideAndWithinItsRange) {
    audio.OpenLoopback();
    AudioSource& source = AddSource();
    source.loop = true;
    source.spatial = true;
    source.maxDistance = 10;
    source.GetNode().SetPosition({3, 0, 0});
    source.Play();

    const Loudness near = Listen(0.2f);
    EXPECT_GT(near.right, 2 * near.left);

    // The range is 10, so a source at 11 must fall silent while one at 3 is heard.
    source.GetNode().SetPosition({11, 0, 0});
    Listen(0.1f);
    EXPECT_LT(Listen(0.1f).Total(), 1e-5f);
}

TEST_F(AudioTest, TheLeastImportantSourceGivesUpItsVoice) {
    audio.OpenLoopback();
    AudioSource& audible = AddSource();
    audible.priority = 200;
    audible.Play();
    // Together with the audible source this is one more than there are voices. The mute ones add
    // no sound but still hold voices, so silence means that the audible source lost its own.
    for (int index = 0; index < AudioSystem::kVoiceCount; ++index) {
        AudioSource& mute = AddSource();
        mute.volume = 0;
        mute.Play();
    }

    EXPECT_EQ(Listen(0.1f).Total(), 0);
    // A lower number is more important. The source is heard again without a second Play.
    audible.priority = 0;
    EXPECT_GT(Listen(0.1f).Total(), 0.01f);
}

TEST_F(AudioTest, ADamagedSoundIsReportedAndDoesNotPlay) {
    Assets::AddFile("damaged.ogg", "OggS and nothing more");
    TestLog::ExpectError("Cannot decode the sound damaged.ogg");

    AudioSource& source = AddSource("damaged.ogg");
    source.Play();

    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace grix::engine
