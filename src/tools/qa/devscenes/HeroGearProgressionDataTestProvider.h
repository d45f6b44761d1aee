#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Tracked.h"
#include "content/heroes/EquipmentSlot.h"

namespace grix {

class HeroGearPartsConfig;
class IBlueprintLoader;
struct HeroGearConfig;

/// The hero-gear harness's own choice of gear: for every gear slot the part ids that the catalogue has and the one
/// chosen, and the chosen skin, hair colour, overlay colour, gear colour and overlays. Every change raises
/// `onHeroEquipmentChanged`. Kept by the harness of a developer scene.
class HeroGearProgressionDataTestProvider : public Tracked {
public:
    HeroGearProgressionDataTestProvider(const HeroGearConfig* heroGearConfig, IBlueprintLoader& blueprintLoader);

    /// Every gear slot at a random part of its list.
    void RandomConfig();
    /// The next part of the slot; past its last, no part (-1), then the first again.
    void CyclePart(EquipmentSlot slot);
    void CycleSkin();
    void CycleHairColor();
    void CycleOverlayColor();
    void CycleGearColor();
    void CycleHeadOverlay();
    void CycleBodyOverlay();
    /// One step on, back to 0 at `arrayLength`.
    static int CycleIndex(int index, int arrayLength);
    void NotifyChanges() { onHeroEquipmentChanged(); }

    const HeroGearConfig* heroGearConfig = nullptr;
    std::map<EquipmentSlot, std::vector<std::string>> allParts;
    std::map<EquipmentSlot, int> currentPartIndex;
    int currentSkinIndex = 0;
    int currentHairColorIndex = 0;
    int currentOverlayColorIndex = 0;
    int currentGearColorIndex = 0;
    int currentHeadOverlayIndex = 0;
    int currentBodyOverlayIndex = 0;
    IBlueprintLoader& blueprintLoader;
    Event<> onHeroEquipmentChanged;

private:
    /// Null, with the error logged, without a hero-gear configuration.
    const HeroGearPartsConfig* LoadPartsConfig() const;
};

}  // namespace grix
