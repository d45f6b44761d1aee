/*
 * Dresses a unit's card as locked in a crystal or as opened, and keeps the unit's materials in
 * step with that state. Init stores the unit and state and hands over to UpdateUnlocked, which
 * switches the crystal, glow, ground glow and light and picks colour and mesh by the unit's
 * element. The materials follow separately: OnLateFrame freezes whatever model stands under
 * unitContainer, using the lockedColor that UpdateUnlocked left behind. The changedUnitMaterial
 * flag links the two paths, so that opening releases only materials that were frozen.
 */
#include "features/units/screens/UnitCardLock.h"

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace grix {

void UnitCardLock::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedForeground, backgroundGlow, backgroundGroundGlow, backgroundGlowScaleLocked,
                backgroundGlowScaleUnlocked, unitContainer, fogStart, fogEnd, fogBottom, fogTop, redCrystal,
                purpleCrystal, greenCrystal, yellowCrystal, redBackgroundColor, purpleBackgroundColor,
                greenBackgroundColor, yellowBackgroundColor, defaultBackgroundColor, lockedLight);
}

void UnitCardLock::OnCreate() {
    // Menus show the crystal, as they show the unit in it, with the camera of the UI.
    RenderUtil::SetLayerRecursive(GetNode(), engine::Layers::kUi);
}

// The freeze bookkeeping is cleared before UpdateUnlocked runs. An Init as unlocked therefore
// touches no materials, and an Init as locked makes the next late frame with a model freeze it
// afresh, even if it is the same model as before.
void UnitCardLock::Init(const MenuSetup& /*menuSetup*/, const UnitTypeConfig* newUnit, bool newUnlocked) {
    unit = newUnit;
    unlocked = newUnlocked;
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    if (lockedForeground && asset != nullptr) {
        // The crystal is turned about the y axis by an angle that belongs to the unit type.
        lockedForeground->GetNode().SetLocalRotation(engine::FromEuler(Vector3(0, asset->summonCrystalRotation, 0)));
    }
    changedUnitMaterial = false;
    // No child count equals -1, so the comparison in OnLateFrame cannot match by chance.
    frozenChildren = -1;
    UpdateUnlocked(unlocked);
}

// Works without Init being repeated, so a crystal can be opened in place. The locked look needs
// both the crystal renderer and the glow; with either missing, a locked card runs on into the
// lower half.
void UnitCardLock::UpdateUnlocked(bool newUnlocked) {
    unlocked = newUnlocked;
    if (lockedForeground) {
        lockedForeground->SetEnabled(!unlocked);
        if (backgroundGlow) {
            backgroundGlow->SetEnabled(!unlocked);
        }
    }
    if (!unlocked && lockedForeground && backgroundGlow) {
        backgroundGlow->GetNode().SetLocalScale(Vector3(backgroundGlowScaleLocked, backgroundGlowScaleLocked, 0));
        // Without a unit the element is NONE, which falls to the default case and leaves the
        // colours, mesh and lockedColor as they were.
        const UnitElement element = unit != nullptr ? unit->element : UnitElement::NONE;
        switch (element) {
            case UnitElement::RED:
                SetLockedCrystalAndGlowColors(redBackgroundColor, redCrystal);
                break;
            case UnitElement::GREEN:
                SetLockedCrystalAndGlowColors(greenBackgroundColor, greenCrystal);
                break;
            case UnitElement::YELLOW:
                SetLockedCrystalAndGlowColors(yellowBackgroundColor, yellowCrystal);
                break;
            case UnitElement::PURPLE:
                SetLockedCrystalAndGlowColors(purpleBackgroundColor, purpleCrystal);
                break;
            default:
                break;
        }
        return;
    }
    if (backgroundGlow) {
        backgroundGlow->color = defaultBackgroundColor;
        backgroundGlow->GetNode().SetLocalScale(
            Vector3(backgroundGlowScaleUnlocked.x, backgroundGlowScaleUnlocked.y, 0));
        // A locked card without a crystal renderer also gets here, which is why the state is
        // passed on instead of a plain false.
        ToggleGroundGlow(Color(0, 0, 0, 1), !unlocked);
        ToggleLight(!unlocked);
        // Only materials that were frozen have a mode to leave.
        if (changedUnitMaterial) {
            // The colour plays no part in a release, as SetUnitLockMaterial writes properties only
            // when enabling.
            SetUnitLockMaterial(lockedColor, false);
        }
    }
}

void UnitCardLock::SetLockedCrystalAndGlowColors(const Color& color, const std::shared_ptr<engine::Mesh>& mesh) {
    if (backgroundGlow) {
        backgroundGlow->color = color;
    }
    if (lockedForeground && mesh != nullptr) {
        lockedForeground->mesh = mesh;
    }
    // Kept for OnLateFrame, which may freeze the model many frames later.
    lockedColor = color;
    ToggleGroundGlow(color, true);
    ToggleLight(true);
}

void UnitCardLock::ToggleGroundGlow(const Color& color, bool enabled) {
    if (backgroundGroundGlow) {
        backgroundGroundGlow->color = color;
        backgroundGroundGlow->SetEnabled(enabled);
    }
}

void UnitCardLock::ToggleLight(bool enable) {
    if (lockedLight) {
        lockedLight->SetEnabled(enable);
    }
}

void UnitCardLock::SetUnitLockMaterial(const Color& color, bool enable) {
    if (!unitContainer) {
        return;
    }
    // The fog nodes only mark places: start and end give a z, bottom and top a y. A missing node
    // counts as 0.
    const auto depth = [](const OptionalRef<Node>& node) { return node ? node->Position().z : 0.0f; };
    const auto height = [](const OptionalRef<Node>& node) { return node ? node->Position().y : 0.0f; };
    for (engine::Renderer* renderer : unitContainer->GetComponentsInChildren<engine::Renderer>(true)) {
        if (enable) {
            engine::MaterialProperties& block = renderer->propertyBlock;
            block.SetColor(kCrystalColor, color);
            block.SetFloat(kLockedStart, depth(fogStart));
            block.SetFloat(kLockedEnd, depth(fogEnd));
            block.SetFloat(kLockedBottom, height(fogBottom));
            block.SetFloat(kLockedTop, height(fogTop));
        }
        // The mode is a keyword of the materials, which the renderer then owns.
        for (int slot = 0; slot < static_cast<int>(std::max<size_t>(renderer->materials.size(), 1)); ++slot) {
            engine::Material& material = *renderer->OwnMaterial(slot);
            // A material is written only if one of the two keywords is wrong. When enabling, one
            // with LOCKED_ON set and LOCKED_OFF clear is left alone.
            if (material.IsKeywordEnabled(kLockedOn) != enable || material.IsKeywordEnabled(kLockedOff) == enable) {
                material.SetKeyword(kLockedOn, enable);
                material.SetKeyword(kLockedOff, !enable);
            }
        }
    }
    changedUnitMaterial = enable;
}

void UnitCardLock::OnLateFrame() {
    // A model that arrives after the crystal is frozen into it too.
    if (unlocked || !unitContainer || unitContainer->ChildCount() == 0) {
        return;
    }
    // Only what changed below the container since the last time needs the crystal's values again.
    Node* model = &unitContainer->GetChild(unitContainer->ChildCount() - 1);
    // The last child is taken as the model. Comparing it as well as the count catches a swap: one
    // model replaced by another keeps the count at 1 but changes the node.
    if (!changedUnitMaterial || unitContainer->ChildCount() != frozenChildren || frozenModel.Get() != model) {
        frozenChildren = unitContainer->ChildCount();
        frozenModel = model;
        SetUnitLockMaterial(lockedColor, true);
    }
}

}  // namespace grix
