#include "ui/framework/MenuStates.h"

#include "progress/crusades/CrusadeProgressionData.h"

namespace grix {

Rarity CrusadeLaneState::GetVisibleRarity(const CrusadeProgressionData& crusade) {
    if (!currentRarity) {
        currentRarity = crusade.GetCurrentRarity();
    }
    return *currentRarity;
}

bool CrusadeLaneState::HasRarityChanged(const CrusadeProgressionData& crusade, Rarity& rarity) {
    rarity = GetVisibleRarity(crusade);
    return rarity != crusade.GetCurrentRarity();
}

}  // namespace grix
