#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class HeroGearCustomization;
class HeroGearManager;
class HeroGearProgressionDataTestProvider;
class IBlueprintLoader;
struct HeroGearConfig;

/// A developer scene's look at the hero assembled from gear parts: it builds the avatars below its node from the
/// player's equipment through its own hero-gear manager, and its buttons switch the level of detail and the texture
/// atlas and step through the harness's parts, skins, colours and overlays.
class HeroGearTest : public Component {
public:
    HeroGearTest();
    ~HeroGearTest() override;

    void Describe(Archive& archive) override;

    void Randomize();
    void ToggleLod(bool lowLod);
    void ToggleAtlassing(bool atlas);
    void CycleHands();
    void CycleFeet();
    void CycleBody();
    void CycleBodyLower();
    void CycleWaist();
    void CycleShoulder();
    void CycleHair();
    /// The face has no parts to step through.
    void CycleFace() {}
    void CycleSkin();
    void CycleHairSettings();
    void CycleOverlayColor();
    void CycleGearColor();
    void CycleHeadOverlay();
    void CycleBodyOverlay();

    HeroGearProgressionDataTestProvider* Provider() const { return heroGearProgressionDataTestProvider.get(); }
    const std::vector<HeroGearCustomization*>& Customizations() const { return customizations; }

    Ref<HeroGearManager> heroGearManager;
    const HeroGearConfig* heroGearPartsConfig = nullptr;
    bool useLowLod = false;
    bool atlasTextures = false;

protected:
    void OnStart() override;

private:
    std::unique_ptr<IBlueprintLoader> blueprintLoader;
    std::unique_ptr<HeroGearProgressionDataTestProvider> heroGearProgressionDataTestProvider;
    std::vector<HeroGearCustomization*> customizations;
};

}  // namespace grix
