/*
 * Asks the player a question with two answers, beside a creature and the player's own hero. `Init`
 * stores what the figures need and hides the popup; `Show` takes one callback per answer, fills
 * the texts and starts the figures. While it shows, each frame puts the figures' renderers above
 * the panel. Either button ends in `Answered`, which runs the chosen callback, clears the figures
 * and hides the popup.
 */
#include "features/settings/screens/AttPreConsentPopup.h"

#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

void AttPreConsentPopup::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, text, header, unit, zozazRoot, creatureId);
    GRIX_METHODS(archive, OnAcceptButton, OnDeclineButton);
}

void AttPreConsentPopup::Init(const GameConfig& config, HeroGearManager* gearManager,
                              const UserProgressionData& progressionData) {
    gameConfig = &config;
    heroGearManager = gearManager;
    userProgressionData = &progressionData;
    GetNode().SetActive(false);
}

void AttPreConsentPopup::Show(std::function<void()> accept, std::function<void()> decline, const std::string& bodyText,
                              const std::string& headerText) {
    // Callbacks left from an earlier `Show` are replaced without being run.
    onAccept = std::move(accept);
    onDecline = std::move(decline);
    text->SetText(bodyText);
    header->SetText(headerText);
    // Shown first: the figures load in routines of the popup's own nodes.
    GetNode().SetActive(true);
    // No config, an empty id, an unknown unit or one without an asset all lead to the same result:
    // the creature's slot is cleared.
    const UnitTypeConfig* creature =
        gameConfig != nullptr && !creatureId.empty() ? gameConfig->GetUnit(creatureId) : nullptr;
    if (creature != nullptr && creature->GetUnitAsset() != nullptr) {
        unit->Init(creature->GetUnitAsset(), std::string(assetBundleGroup), true);
    } else {
        unit->AbortLoadingAndDestroyUnit();
    }
    // A hero from an earlier `Show` goes first, or two would stand under the same root.
    RemoveHero();
    if (zozazRoot && userProgressionData != nullptr) {
        // A copy of the look of now: the figure does not change with the equipment while the popup shows.
        const EquipmentMap equipment = userProgressionData->hero.GetEquipmentMapCopy();
        if (HeroAvatarView* view = HeroAvatarView::Show(*zozazRoot, zozazRoot->GetRect().Size(), &equipment,
                                                        std::string(assetBundleGroup))) {
            hero = &view->GetNode();
        }
    }
}

void AttPreConsentPopup::RemoveHero() {
    if (hero) {
        hero->Destroy();
    }
    hero = nullptr;
}

void AttPreConsentPopup::OnFrame() {
    DrawFiguresOverThePanel();
}

void AttPreConsentPopup::DrawFiguresOverThePanel() {
    // No modal stack sorts this popup, so its figures, which load and build over several frames, take its own
    // canvas's place, just above the panel.
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    for (Node* figures : {&unit->GetNode(), zozazRoot.Get()}) {
        if (figures == nullptr) {
            continue;
        }
        // Repeated each frame because renderers can appear late as the figures load. With the
        // canvas at order 10, they all draw at 11 on its layer.
        for (engine::Renderer* renderer : figures->GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->sortingLayer = canvas->sortingLayer;
            renderer->sortingOrder = canvas->sortingOrder + 1;
        }
    }
}

void AttPreConsentPopup::OnAcceptButton() {
    // The exchange empties the member before the callback runs, so a second tap finds nothing to
    // call.
    Answered(std::exchange(onAccept, {}));
}

void AttPreConsentPopup::OnDeclineButton() {
    Answered(std::exchange(onDecline, {}));
}

void AttPreConsentPopup::Answered(std::function<void()> answer) {
    // The other answer is dropped too: one `Show` yields at most one callback.
    onAccept = {};
    onDecline = {};
    if (answer) {
        answer();
    }
    // The figures go before their asset group is unloaded, since they are built from it.
    unit->AbortLoadingAndDestroyUnit();
    RemoveHero();
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
    GetNode().SetActive(false);
}

}  // namespace grix
