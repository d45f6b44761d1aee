/*
 * Checks the sound data itself, following each listed event from its containers and sounds to the
 * blueprint's AudioSource, its clip and its mixer group. These pieces are joined by names, so a
 * renamed group, parameter or snapshot has to be changed on both sides. A second test plays the
 * battle music into a loopback and measures it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundSetup.h"
#include "support/engine/Loudness.h"

namespace grix {
namespace {

const SoundSetup& DesignedSetup() {
    const auto* setup = engine::Assets::Load<SoundSetup>("sound/sound_setup.json");
    Require(setup != nullptr, "the sound setup loads");
    return *setup;
}

TEST(DesignedSounds, EveryEventPlaysASynthesisedClipThroughAGroupOfTheMixer) {
    const SoundSetup& setup = DesignedSetup();
    ASSERT_NE(setup.mixer, nullptr);
    const engine::LiveMixer mixer(*setup.mixer);
    for (const char* parameter : {"SoundVolume", "MusicVolume", "MasterPitch"}) {
        EXPECT_TRUE(mixer.GetParameter(parameter)) << parameter;
    }
    EXPECT_TRUE(mixer.HasGroup("Ingame_SFX"));

    for (const char* name :
         {"battle_music", "button_click", "button_tap", "reinforce", "voice_attack", "voice_cheer", "fanfare",
          "win",          "lose",         "map_music",  "ambience",  "chime",        "coins",       "popup",
          "match",        "merge",        "charge",     "slash",     "hit",          "block",       "crit",
          "stun",         "poison",       "heal",       "spawn",     "death",        "spell"}) {
        SCOPED_TRACE(name);
        const auto* soundEvent = engine::Assets::Load<SoundEvent>(fmt::format("sound/events/{}.json", name));
        ASSERT_NE(soundEvent, nullptr);
        for (const auto& container : soundEvent->soundContainers) {
            for (const auto& sound : container.sounds) {
                // The blueprint is inspected as loaded and never played, so its clip and group are
                // read straight from the template.
                const Node* blueprint = sound.sound();
                ASSERT_NE(blueprint, nullptr);
                const auto* source = blueprint->GetComponent<engine::AudioSource>();
                // Each pointer is asserted before the next line follows it; a missing one ends the
                // whole test, while a wrong group or length is only recorded and the loop goes on.
                ASSERT_NE(source, nullptr);
                ASSERT_NE(source->clip, nullptr);
                EXPECT_GT(source->clip->Length(), 0);
                EXPECT_TRUE(mixer.HasGroup(source->outputGroup)) << source->outputGroup;
            }
        }
    }
    for (const SoundEvent* soundEvent :
         {setup.reinforcementSFX, setup.heroVOAttack, setup.heroVOFinalAttack, setup.heroVOReinforce,
          setup.smallButtonSoundEvent, setup.showMenuSoundEvent, setup.loseJingle, setup.winJingle}) {
        EXPECT_NE(soundEvent, nullptr);
    }
    // SoundManager ignores a snapshot name it does not know and keeps the active one, so a wrong
    // name here would otherwise pass unnoticed in play.
    for (const std::string* snapshot :
         {&setup.mapAudioMixerSnapshot, &setup.defaultAudioMixerSnapshot, &setup.fastForwardAudioMixerSnapshot,
          &setup.popupSnapshotIngame, &setup.victorySequenceSnapshot, &setup.loadingSnapshot}) {
        EXPECT_TRUE(setup.mixer->snapshots.contains(*snapshot)) << *snapshot;
    }
}

TEST(DesignedSounds, TheBattleMusicIsAQuietLoop) {
    const SoundSetup& setup = DesignedSetup();
    engine::AudioSystem::Get().OpenLoopback();
    SoundManager& manager = SoundManager::Get();
    manager.SetUp(nullptr, &setup, nullptr);
    const auto* music = engine::Assets::Load<SoundEvent>("sound/events/battle_music.json");
    ASSERT_TRUE(music->soundContainers[0].sounds[0].Looping());

    manager.PlayMusic(music, true, false);
    // The first second and a half is left out, so that the start of the music does not pull the
    // measured loudness down.
    Listen(1.5f);
    const float loudness = Listen(3).Total();
    // The two limits bracket the level: the lower one tells the music from silence, the upper one
    // keeps it in the background.
    EXPECT_GT(loudness, 0.005f);
    EXPECT_LT(loudness, 0.1f);
    // By now 1.5 + 3 + 3 = 7.5 seconds have played, so the last measurement covers the second
    // after that.
    Listen(3);
    EXPECT_GT(Listen(1).Total(), 0.005f) << "it goes on past the end of its clip";
}

}  // namespace
}  // namespace grix
