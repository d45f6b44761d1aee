/*
 * Builds the card of an unowned unit from a crystal lock, a model, a name and a base plate. Init
 * can run again for another unit: it drops the old model and plate, keeps the lock and starts the
 * load, and OnModelLoaded finishes the look once the model is there. That callback works from the
 * unit and menu setup whose addresses Init stored, so both have to outlive the load.
 */
#include "features/units/screens/UnitCardDiscoverable.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardLock.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void UnitCardDiscoverable::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitView, unitGroup, nameText, basePlateLeft, basePlateRight, basePlateLocator, ornaments,
                basePlateHeightOffset, unitLockedRoot, unitModelScale);
}

void UnitCardDiscoverable::Init(const UnitTypeConfig* newUnit, const std::string& assetBundleGroup,
                                const MenuSetup& newMenuSetup, bool showHeader, bool smallUnits) {
    unit = newUnit;
    menuSetup = &newMenuSetup;
    // A null unit is stored, but the card otherwise stays as it was, its model included.
    if (unit == nullptr) {
        return;
    }
    Node& modelRoot = *unitView->unitModelRoot;
    unitView->AbortLoadingAndDestroyUnit();
    modelRoot.SetLocalRotation(Quaternion(1, 0, 0, 0));

    // The lock is made once and kept for later units. It goes under unitLockedRoot, or under
    // unitGroup where no such root is set, and Keep::World holds its placement through the move.
    if (!unitCardLock) {
        unitCardLock = RenderUtil::InstantiateBlueprint<UnitCardLock>(menuSetup->lockedUnit.Get(), &GetNode());
        if (UnitCardLock* lock = unitCardLock.Get()) {
            Node& parent = unitLockedRoot ? *unitLockedRoot : *unitGroup;
            lock->GetNode().SetParent(&parent, engine::Keep::World);
            lock->GetNode().SetAsFirstSibling();
        }
    }
    if (UnitCardLock* lock = unitCardLock.Get()) {
        lock->unitContainer = &modelRoot;
        lock->Init(*menuSetup, unit, false);
        UIUtils::InheritSortingLayer(lock->GetNode(), true);
    }

    // Without an asset no model is loaded, and the name below falls back to the unit's id.
    if (const UnitType* asset = unit->GetUnitAsset()) {
        unitView->Init(asset, assetBundleGroup, true, false, Bind(this, &UnitCardDiscoverable::OnModelLoaded));
    }

    if (nameText) {
        nameText->GetNode().SetActive(showHeader);
        const UnitType* asset = unit->GetUnitAsset();
        nameText->SetText(asset != nullptr ? asset->GetDisplayNameUpper() : unit->id);
        nameText->SetColor(menuSetup->GetUnitHeaderTextColor(unit->element));
        engine::TextStyle style = nameText->Style();
        style.outlineColor = menuSetup->GetUnitHeaderOutlineTextColor(unit->element);
        if (smallUnits) {
            style.fontSize = kSmallFontSize;
        }
        nameText->SetStyle(style);
    }

    if (basePlateLeft && basePlateRight) {
        const std::vector<float>& heights = menuSetup->basePlateUnitHeightAdjust;
        // The rank is cut to the list: with four heights, rank 6 takes index 3 and rank -1 takes
        // index 0. An empty list has to be ruled out first, as std::clamp is undefined when its
        // upper bound, here -1, lies below the lower one.
        if (basePlateHeightOffset && !heights.empty()) {
            Vector3 position = basePlateHeightOffset->LocalPosition();
            position.y =
                heights[static_cast<size_t>(std::clamp(unit->startRank, 0, static_cast<int>(heights.size()) - 1))];
            basePlateHeightOffset->SetLocalPosition(position);
        }
        if (basePlateLocator) {
            // Removes the plate of an earlier Init, so that plates do not pile up under the
            // locator.
            RenderUtil::DestroyChildren(basePlateLocator.Get(), true);
            // A plate of its own: the card outlives no pool and is not scrolled.
            if (auto* plate = RenderUtil::InstantiateBlueprint<UnitCardBasePlate>(
                    menuSetup->GetBasePlateBlueprint(unit->rarity), basePlateLocator.Get())) {
                plate->SetRank(unit->startRank, true);
                UIUtils::InheritSortingLayer(plate->GetNode(), true);
            }
        }
        if (basePlateRight->GetNode().IsActive()) {
            basePlateLeft->GetNode().SetActive(false);
            basePlateRight->GetNode().SetActive(false);
        }
    }

    if (const UnitType* asset = unit->GetUnitAsset()) {
        const float scale = asset->menuInCrystalScale;
        // unitModelScale stands for the scale the root has now, which is not read back: at 1, an
        // asset scale of 1 writes nothing, while 0.8 is applied and remembered. A template's value
        // therefore has to match its root.
        if (scale != unitModelScale) {
            unitModelScale = scale;
            modelRoot.SetLocalScale(scale);
        }
    }
    if (smallUnits) {
        unitGroup->SetLocalScale(kSmallUnitsScale);
    }
    for (const Ref<engine::UiImage>& ornament : ornaments) {
        ornament->GetNode().SetActive(false);
    }
    GetNode().SetActive(true);
}

// Tint and sorting layer wait until here, because the model's meshes are not under the root while
// Init runs. The model, unit and setup are tested since a load may end without a model or after
// Init was given a null unit.
void UnitCardDiscoverable::OnModelLoaded() {
    UnitViewDefinition* model = unitView->GetUnit();
    if (model == nullptr || unit == nullptr || menuSetup == nullptr) {
        return;
    }
    model->HideShadow();
    model->SetMenu(false);
    ColorUnit(menuSetup->GetLockedUnitStoneColor(unit->element));
    UIUtils::InheritSortingLayer(unitView->GetNode(), true);
}

// Can run before a model is there, so the view and its model are both tested.
void UnitCardDiscoverable::OnEnable() {
    if (UnitViewDefinition* model = unitView ? unitView->GetUnit() : nullptr) {
        model->SetMenu(false);
    }
}

void UnitCardDiscoverable::ColorUnit(const Color& color) {
    for (auto* mesh : unitView->unitModelRoot->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        // Every material slot is tinted, 0 to 2 for a mesh with three materials; a mesh that lists
        // none still has slot 0 tinted.
        for (int slot = 0; slot < static_cast<int>(std::max<size_t>(mesh->materials.size(), 1)); ++slot) {
            mesh->OwnMaterial(slot)->SetColor("_GlobalTintColor", color);
        }
    }
}

}  // namespace grix
