/*
 * Ties together a hero-gear manager, the avatars below the node and a provider that holds the
 * chosen gear. OnStart creates the provider and collects the avatars, so it has to run before the
 * buttons are used. The part, skin, colour and overlay buttons forward to the provider, which
 * raises its change event. The detail and atlas switches instead write to the avatars'
 * customizations and then force an update through the manager.
 */
#include "tools/qa/devscenes/HeroGearTest.h"

#include "base/Archive.h"
#include "content/heroes/EquipmentSlot.h"
#include "engine/scene/Node.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearLoading.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progression/Globals.h"
#include "tools/qa/devscenes/HeroGearProgressionDataTestProvider.h"

namespace grix {
namespace {

constexpr const char* kAssetBundleGroup = "HeroGearTest";

}  // namespace

// Defined here, where the types held by unique_ptr are complete; the header only forward-declares
// them, and deleting them needs the full definition.
HeroGearTest::HeroGearTest() = default;
HeroGearTest::~HeroGearTest() = default;

void HeroGearTest::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, heroGearManager, heroGearPartsConfig, useLowLod, atlasTextures);
    GRIX_METHODS(archive, Randomize, ToggleLod, ToggleAtlassing, CycleHands, CycleFeet, CycleBody, CycleBodyLower,
                 CycleWaist, CycleShoulder, CycleHair, CycleFace, CycleSkin, CycleHairSettings, CycleOverlayColor,
                 CycleGearColor, CycleHeadOverlay, CycleBodyOverlay);
}

void HeroGearTest::OnStart() {
    Globals& root = *Globals::Get(true, true, false);
    // Straight from the project's assets, as a developer's editor session has them (nothing outside one).
    blueprintLoader = std::make_unique<EditorBlueprintLoader>();
    // The provider keeps a reference to the loader, so the loader must outlive it. The header
    // declares the loader first, which makes it the last of the two to be destroyed.
    heroGearProgressionDataTestProvider =
        std::make_unique<HeroGearProgressionDataTestProvider>(heroGearPartsConfig, *blueprintLoader);
    // Gets a loader of its own, because ownership is handed over here and the provider still
    // refers to the first one. The manager is initialised before the customizations below are
    // given it.
    heroGearManager->Init(*root.gameConfig, heroGearPartsConfig, std::make_unique<EditorBlueprintLoader>(),
                          root.userProgression.get(), nullptr, root.universe);

    for (EffectsRedirector* redirector : GetNode().GetComponentsInChildren<EffectsRedirector>(true)) {
        // Set before the avatars are created below.
        redirector->playSounds = false;
    }
    customizations = GetNode().GetComponentsInChildren<HeroGearCustomization>(true);
    for (HeroGearCustomization* customization : customizations) {
        // The component's atlasTextures and useLowLod are read here as starting values; the
        // switches later write to the customizations directly.
        customization->CreateAndKeepUpdated(*heroGearManager, {}, false, kAssetBundleGroup, atlasTextures, useLowLod,
                                            false, false);
    }
    // Comes last, so that the change event is raised when the manager and the avatars are already
    // set up.
    heroGearProgressionDataTestProvider->RandomConfig();
}

void HeroGearTest::Randomize() {
    heroGearProgressionDataTestProvider->RandomConfig();
}

void HeroGearTest::ToggleLod(bool lowLod) {
    for (HeroGearCustomization* customization : customizations) {
        // The component's own useLowLod keeps its starting value.
        customization->useLowLod = lowLod;
    }
    // One forced update after the loop, when all customizations already have the new flag.
    heroGearManager->ForceUpdateCustomizations();
}

void HeroGearTest::ToggleAtlassing(bool atlas) {
    for (HeroGearCustomization* customization : customizations) {
        // As with the level of detail, the flags are set first and the update follows once.
        customization->doAtlasTextures = atlas;
    }
    heroGearManager->ForceUpdateCustomizations();
}

void HeroGearTest::CycleHands() {
    // The provider fills this slot with the parts of type Arms.
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Hands);
}

void HeroGearTest::CycleFeet() {
    // Filled with the parts of type Legs.
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Feet);
}

void HeroGearTest::CycleBody() {
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Body);
}

void HeroGearTest::CycleBodyLower() {
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::BodyLower);
}

void HeroGearTest::CycleWaist() {
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Waist);
}

void HeroGearTest::CycleShoulder() {
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Shoulder);
}

void HeroGearTest::CycleHair() {
    // Steps the Head slot, as Hair is an appearance slot for which the provider keeps no part
    // list.
    heroGearProgressionDataTestProvider->CyclePart(EquipmentSlot::Head);
}

void HeroGearTest::CycleSkin() {
    heroGearProgressionDataTestProvider->CycleSkin();
}

void HeroGearTest::CycleHairSettings() {
    // Moves the index into the catalogue's hair configurations and leaves the head part as it is.
    heroGearProgressionDataTestProvider->CycleHairColor();
}

void HeroGearTest::CycleOverlayColor() {
    heroGearProgressionDataTestProvider->CycleOverlayColor();
}

void HeroGearTest::CycleGearColor() {
    heroGearProgressionDataTestProvider->CycleGearColor();
}

void HeroGearTest::CycleHeadOverlay() {
    heroGearProgressionDataTestProvider->CycleHeadOverlay();
}

void HeroGearTest::CycleBodyOverlay() {
    heroGearProgressionDataTestProvider->CycleBodyOverlay();
}

}  // namespace grix
