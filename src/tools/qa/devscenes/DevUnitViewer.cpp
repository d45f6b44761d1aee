/*
 * Rebuilds a unit's card and its bare model under two separate roots whenever `refresh` is set.
 * The card is built at once from the headless globals' content and player record, while the model
 * arrives later through an asynchronous load. `modelLoads` ties the two ends of that load
 * together: it is raised whenever a pending load becomes outdated, and OnModelLoaded drops a model
 * whose number no longer matches.
 */
#include "tools/qa/devscenes/DevUnitViewer.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "features/units/screens/UnitCard.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/EffectPool.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

constexpr const char* kPackagedMenuSetup = "ui/menu_setup.json";

}  // namespace

DevUnitViewer::~DevUnitViewer() = default;

void DevUnitViewer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitType, refresh, clearPool, useUnitCard, useJustUnit, justUnitRoot, unitCardRoot,
                unitCardBlueprint, menuSetup);
}

// With both switches set in one frame, the rebuild runs first and the pool is emptied after it.
void DevUnitViewer::OnFrame() {
    if (refresh) {
        refresh = false;
        Refresh();
    }
    if (clearPool) {
        clearPool = false;
        EffectPool::Clear();
    }
}

void DevUnitViewer::OnDestroy() {
    // Outdates a load that is still pending, so its callback adds no model during or after the
    // teardown.
    ++modelLoads;
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

void DevUnitViewer::Refresh() {
    if (unitCardRoot) {
        RenderUtil::DestroyChildren(unitCardRoot.Get());
        if (useUnitCard) {
            ShowUnitCard();
        }
    }
    // The number rises even with useJustUnit off, so a model requested earlier can't appear under
    // the emptied root. Two quick refreshes from 0 request loads 1 and 2; when load 1 arrives, 1
    // no longer equals 2 and it is dropped.
    if (justUnitRoot) {
        ++modelLoads;
        RenderUtil::DestroyChildren(justUnitRoot.Get());
        if (useJustUnit) {
            ShowJustUnit();
        }
    }
}

void DevUnitViewer::ShowUnitCard() {
    if (unitType == nullptr || !unitCardBlueprint) {
        GrixLogger::LogError("DevUnitViewer: no unit or no unit card to show it in");
        return;
    }
    HeadlessGlobals& headless = HeadlessGlobals::GetHeadless();
    const MenuSetup* setup = GetMenuSetup();
    // The card takes the content's own entry, found by id, not the UnitType set in the scene; a
    // unit that the content lacks gets no card.
    const UnitTypeConfig* unit = headless.gameConfig->GetUnit(unitType->data.id);
    if (setup == nullptr || unit == nullptr) {
        return;
    }

    auto* card = RenderUtil::InstantiateBlueprint<UnitCard>(unitCardBlueprint.Get(), unitCardRoot.Get());
    if (card == nullptr) {
        GrixLogger::LogError("DevUnitViewer: the unit card template has no unit card");
        return;
    }
    UnitCardConfig config;
    config.unit = unit;
    config.collected = true;
    config.hideRedDot = true;
    config.assetGroup = assetBundleGroup;
    card->Init(*headless.userProgressionData, *headless.gameConfig, *setup, config);
}

void DevUnitViewer::ShowJustUnit() {
    if (unitType == nullptr) {
        GrixLogger::LogError("DevUnitViewer: no unit to show");
        return;
    }
    const int load = modelLoads;
    GrixAssets::LoadBlueprintAsync(unitType->GetUnitBlueprint(Rarity::Poor), assetBundleGroup,
                                   Bind(this, [this, load](Node* blueprint) { OnModelLoaded(blueprint, load); }));
}

void DevUnitViewer::OnModelLoaded(Node* blueprint, int load) {
    // A later refresh, or the viewer's end, owns the root now.
    if (load != modelLoads || blueprint == nullptr || !justUnitRoot) {
        return;
    }
    Node* model = RenderUtil::InstantiateBlueprint(blueprint, justUnitRoot.Get());
    if (model == nullptr) {
        return;
    }
    // A model without a UnitViewDefinition stays under the root, just without the menu setting.
    if (auto* definition = model->GetComponent<UnitViewDefinition>()) {
        definition->SetMenu(true, false);
    }
}

// Tries the scene's own value, then the running client's, then the packaged one, and keeps what it
// finds for later calls. It can still return null, which ShowUnitCard checks.
const MenuSetup* DevUnitViewer::GetMenuSetup() {
    if (menuSetup == nullptr) {
        const Globals* root = Globals::GetDontCreate();
        menuSetup = root != nullptr ? root->menuSetup() : nullptr;
    }
    if (menuSetup == nullptr) {
        menuSetup = engine::Assets::Load<MenuSetup>(kPackagedMenuSetup);
    }
    return menuSetup;
}

}  // namespace grix
