#include "ui/widgets/units/MenuUnitView.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "services/downloads/AssetBundleDownloader.h"

namespace grix {

void MenuUnitView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitModelRoot);
}

void MenuUnitView::Init(const UnitType* newUnitType, const std::string& assetBundleGroup, bool forceInit,
                        bool useExtendedUiController, std::function<void()> onInstantiated) {
    if (!forceInit && newUnitType == unitType) {
        return;
    }
    AbortLoadingAndDestroyUnit();
    if (newUnitType == nullptr) {
        return;
    }

    auto token = std::make_shared<CancellationToken>();
    cancellationToken = token;
    loading = true;
    const UnitType& type = *newUnitType;
    GrixAssets::LoadBlueprintAsync(type.GetUnitBlueprint(Rarity::Poor), assetBundleGroup,
                                   Bind(this,
                                        [this, token, &type, assetBundleGroup, useExtendedUiController,
                                         onInstantiated = std::move(onInstantiated)](Node* blueprint) {
                                            OnLoaded(blueprint, token, type, assetBundleGroup, useExtendedUiController,
                                                     onInstantiated);
                                        }),
                                   Bind(this, [this, token] {
                                       if (!token->IsCancellationRequested) {
                                           loading = false;
                                       }
                                   }));
}

void MenuUnitView::AbortLoadingAndDestroyUnit() {
    if (cancellationToken) {
        cancellationToken->IsCancellationRequested = true;
        cancellationToken.reset();
    }
    if (model) {
        model->Destroy();
    }
    model = nullptr;
    unit = nullptr;
    unitType = nullptr;
    loading = false;
}

void MenuUnitView::OnLoaded(Node* blueprint, const std::shared_ptr<CancellationToken>& token, const UnitType& type,
                            const std::string& assetBundleGroup, bool useExtendedUiController,
                            const std::function<void()>& onInstantiated) {
    // A newer request or an abort owns the view now.
    if (token->IsCancellationRequested) {
        return;
    }
    if (!unitModelRoot || blueprint == nullptr) {
        loading = false;
        return;
    }

    Node* instance = RenderUtil::InstantiateBlueprint(blueprint, unitModelRoot.Get());
    model = instance;
    auto* definition = instance != nullptr ? instance->GetComponent<UnitViewDefinition>() : nullptr;
    unit = definition;
    if (definition != nullptr) {
        definition->SetMenu(true, false);
        if (useExtendedUiController) {
            UseExtendedUiController(type, assetBundleGroup);
        }
    }
    unitModelRoot->SetLocalScale(type.menuScale);
    if (instance != nullptr) {
        ClipToMask(*instance);
    }
    loading = false;
    if (onInstantiated) {
        onInstantiated();
    }
}

void MenuUnitView::ClipToMask(Node& instance) const {
    // The model is drawn apart from the canvas, so the mask of a list around it would not cut it: it takes the
    // nearest mask's rectangle as its own, and a panel scrolled out of the list no longer shows its unit over the
    // screen around the list. A canvas of its own sorting on the way, such as a tooltip's over the list, escapes the
    // masks around it as the canvas's panels do. A clip that the model's owner set stays.
    const engine::RectMask* mask = nullptr;
    for (const Node* at = &GetNode(); at != nullptr && mask == nullptr; at = at->Parent()) {
        mask = at->GetComponent<engine::RectMask>();
        const auto* canvas = at->GetComponent<engine::Canvas>();
        if (mask == nullptr && canvas != nullptr && canvas->overrideSorting) {
            return;
        }
    }
    engine::RectTransform* area = mask != nullptr ? mask->GetNode().FindRect() : nullptr;
    if (area == nullptr) {
        return;
    }
    for (engine::Renderer* renderer : instance.GetComponentsInChildren<engine::Renderer>(true)) {
        if (!renderer->clipArea) {
            renderer->clipArea = area;
        }
    }
}

void MenuUnitView::UseExtendedUiController(const UnitType& type, const std::string& assetBundleGroup) {
    if (!unit || !unit->mainAnimator) {
        return;
    }
    const AssetBundleReference& reference = type.extendedUiController2;
    const engine::AnimatorController* controller = nullptr;
    if (reference.HasAssetBundle()) {
        // A controller whose bundle still waits for its download is left for the next time the unit is shown.
        if (!AssetBundleDownloader::GetPendingAssetBundles({reference.AssetBundleName()}, true).empty()) {
            return;
        }
        controller = GrixAssets::LoadAsset<engine::AnimatorController>(reference, assetBundleGroup);
    } else {
        controller = reference.GetAsset<engine::AnimatorController>();
    }
    if (controller != nullptr) {
        unit->mainAnimator->SetController(controller);
    }
}

void MenuUnitViewInstantiator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, menuUnitView, unitType);
}

void MenuUnitViewInstantiator::OnCreate() {
    assetBundleGroup = fmt::format("MenuUnitViewInstantiator_{}", assetBundleGroupId);
    ++assetBundleGroupId;
}

void MenuUnitViewInstantiator::OnEnable() {
    menuUnitView->Init(unitType, assetBundleGroup, true, false);
}

void MenuUnitViewInstantiator::OnDisable() {
    if (menuUnitView) {
        menuUnitView->AbortLoadingAndDestroyUnit();
    }
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

}  // namespace grix
