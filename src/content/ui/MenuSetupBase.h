#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/assets/LazyAsset.h"

namespace grix {

class LevelVisualOverrideAsset;

/// The title that a PvP player has earned, by id.
struct PvpTitleVisuals {
    std::string id;
    /// A term key.
    std::string name;

    std::string GetLocalizedPvpTitleName() const;
    void Describe(Archive& archive);
};

/// A designed look of the pre- and post-game screens that an encounter names by id.
struct IdToVisualOverrideAsset {
    std::string id;
    LazyAsset<const LevelVisualOverrideAsset> visualOverrideAsset;

    void Describe(Archive& archive);
};

struct LevelVisualOverrides {
    std::vector<IdToVisualOverrideAsset> visualOverrides;

    void Describe(Archive& archive);
};

/// The part of the menu setup that the game without a screen reads too: the names of PvP titles and which visual
/// overrides exist. The menu setup derives from it; the headless root hands it on when the client runs.
class MenuSetupBase : public ZTContentAsset {
public:
    void Describe(Archive& archive) override;

    std::vector<PvpTitleVisuals> pvpTitleVisuals;
    LevelVisualOverrides prePostGameMenuVisualOverrides;

    /// Null for a missing or empty id and for an id that no title has.
    const PvpTitleVisuals* GetPvpTitleVisuals(std::string_view titleId) const;
    /// Empty for an unknown title.
    std::string GetPvpTitleName(std::string_view titleId) const;
    /// Null when no override has the id.
    const LazyAsset<const LevelVisualOverrideAsset>* GetPrePostGameMenuVisualOverride(std::string_view assetId) const;
};

}  // namespace grix
