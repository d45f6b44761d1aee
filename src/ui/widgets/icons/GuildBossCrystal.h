#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

/// The crystal of a guild boss encounter, more broken the more of it the guild has destroyed: one model of `meshes`
/// per stage of damage, in the colour of its type. The raid screen and the screens around a raid fight show it.
class GuildBossCrystal : public Component {
public:
    void Describe(Archive& archive) override;

    /// `damage` from 0 (whole) to 1 (shattered).
    void Setup(double damage, GuildBossEncounterType encounterType);
    static double Clamp01(double value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

    /// From intact to most broken; the one shown is enabled.
    std::vector<Ref<Node>> meshes;
    /// One colour per crystal type from `Blue` on, taken by the model.
    std::vector<Color> materials;
    Ref<Node> crystalRoot;
};

}  // namespace grix
