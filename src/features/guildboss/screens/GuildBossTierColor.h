#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "presentation/effects/DynamicStyle.h"
#include "ui/framework/MenuSetupRecords.h"

namespace grix {

class MenuSetup;

/// Put on every element of a guild-boss screen that takes the colours of the tier on show: the raid screen, the
/// game-mode section, the pre-game and post-game panels and the season popup recolour through it, blend two tiers'
/// palettes while the tiers scroll, and restore the designed colours when they are left.
class GuildBossTierColor : public Component {
public:
    void Describe(Archive& archive) override;

    void Apply(const GuildBossTierPalette& palette);

    /// Every element under the root in the palette of the tier's visuals; an empty id is the menu setup's default.
    static void UpdateTierColors(const std::string& visualsId, Node& root, const MenuSetup& menuSetup);
    /// The elements that follow blends, in the palette `fraction` of the way from the first tier's to the second's.
    static void UpdateTierColors(const std::string& visualsId1, const std::string& visualsId2, float fraction,
                                 Node& root, const MenuSetup& menuSetup);
    static void ResetToDefaultColors(Node& root);

    GuildBossTierPaletteElement paletteElement = GuildBossTierPaletteElement::UpperBg;
    bool interpolated = false;

protected:
    void OnStart() override;

private:
    void Prepare();

    DynamicStyle style;
};

}  // namespace grix
