#pragma once

#include <string>

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

/// The scenery and the music of a battle. Levels share one.
struct LevelBackground : ZTContentAsset {
    /// The name of the scene behind the boards.
    std::string levelScene;
    /// A sound event.
    AssetBundleReference music;
    AssetBundleReference audioMixerSnapshot;
    AssetBundleReference musicElite;
    AssetBundleReference audioMixerSnapshotElite;

    // The normal ones stand in for elite ones that are not set.
    const AssetBundleReference& GetMusic(bool elite) const;
    const AssetBundleReference& GetAudioMixerSnapshot(bool elite) const;

    void Describe(Archive& archive) override;
};

struct LevelRestrictions {
    bool forceRanged = false;

    void Describe(Archive& archive);
};

}  // namespace grix
