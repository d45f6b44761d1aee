/*
 * Picks the sounds of a battle, by reference to the background's own members, so the result is
 * valid only as long as the background lives.
 */
#include "content/catalogue/LevelBackground.h"

namespace grix {

const AssetBundleReference& LevelBackground::GetMusic(bool elite) const {
    // Music and mixer snapshot fall back separately: elite music can play with the normal
    // snapshot.
    return elite && musicElite != AssetBundleReference() ? musicElite : music;
}

const AssetBundleReference& LevelBackground::GetAudioMixerSnapshot(bool elite) const {
    return elite && audioMixerSnapshotElite != AssetBundleReference() ? audioMixerSnapshotElite : audioMixerSnapshot;
}

void LevelBackground::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelScene, music, audioMixerSnapshot, musicElite, audioMixerSnapshotElite);
}

void LevelRestrictions::Describe(Archive& archive) {
    GRIX_FIELDS(archive, forceRanged);
}

}  // namespace grix
