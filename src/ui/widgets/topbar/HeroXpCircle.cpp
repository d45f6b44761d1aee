/*
 * Draws experience and level, keeping the last values so that repeated calls cost no redraw; the
 * texts are optional, the circle is not.
 */
#include "ui/widgets/topbar/HeroXpCircle.h"

#include <string>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

void HeroXpCircle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, newXpCircle, levelText, xpText);
}

void HeroXpCircle::SetXp(int xp, int max) {
    if (xp == newXp && max == maxXp) {
        return;
    }
    newXp = xp;
    maxXp = max;
    if (xpText) {
        xpText->SetText(LocalizationUtil::GetString2("term:ui/current_hero_xp")
                            .Replace("current_xp", newXp)
                            .Replace("max_xp", maxXp)
                            .ToString());
    }
    // A maximum of zero or less empties the circle instead of dividing by it; 150 of 600 fills it
    // to 0.25.
    newXpCircle->SetFillAmount(maxXp > 0 ? static_cast<float>(newXp) / static_cast<float>(maxXp) : 0.0f);
}

void HeroXpCircle::SetLevel(int newLevel) {
    if (!levelText || newLevel == level) {
        return;
    }
    level = newLevel;
    levelText->SetText(std::to_string(level));
}

}  // namespace grix
