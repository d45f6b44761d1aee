#include "features/units/screens/UnitCard.h"

#include <string>

#include "app/Globals.h"
#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/longpress/LongPressToUnitProfileMenuWidget.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// An element's card face, darkened for a unit the player does not own or that is worn out.
constexpr float kDimmedBrightness = 0.45f;

void Show(OptionalRef<Node>& node, bool show) {
    if (node) {
        node->SetActive(show);
    }
}

}  // namespace

void UnitCard::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, face, unitView, nameText, powerText, lockRoot, glow, boostedBadge, invalidMarker,
                exhaustedGroup, attemptsText, lineupGroup, lineupText, button);
}

void UnitCard::OnCreate() {
    if (button) {
        button->onClick.Subscribe(this, &UnitCard::OnClicked);
    }
}

void UnitCard::Init(const UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                    const MenuSetup& newMenuSetup, const UnitCardConfig& newConfig) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    const bool sameUnit = config.unit == newConfig.unit && config.assetGroup == newConfig.assetGroup;
    config = newConfig;
    if (config.unit == nullptr) {
        return;
    }
    if (!config.unitConfig) {
        config.unitConfig = UnitConfigFactory::CreateFromProgression(config.unit, *userProgressionData, *gameConfig,
                                                                     config.encounter, true);
    }
    if (!sameUnit || unitView->GetUnit() == nullptr) {
        ShowUnit();
    }

    const bool owned = config.collected;
    Color color = menuSetup->GetUnitColor(config.unit->element);
    if (!owned) {
        color = color * kDimmedBrightness;
        color.a = 1;
    }
    face->SetColor(color);
    Show(lockRoot, !owned);
    Show(glow, owned && config.showGlow);
    Show(boostedBadge, config.boosted);
    if (nameText) {
        const UnitType* asset = config.unit->GetUnitAsset();
        nameText->GetNode().SetActive(config.showHeader);
        nameText->SetText(asset != nullptr ? asset->GetDisplayName() : config.unit->id);
    }
    if (powerText) {
        shownPower = UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(
            config.unit, userProgressionData->items.GetTotalHeroGearLevel(true), config.encounter, *gameConfig,
            *userProgressionData);
        powerText->GetNode().SetActive(config.showHeader && config.showPower && owned);
        powerText->SetText(std::to_string(shownPower));
    }
    const int lineupIndex = config.getLineupIndex ? config.getLineupIndex() : -1;
    Show(lineupGroup, lineupIndex >= 0);
    if (lineupText && lineupIndex >= 0) {
        lineupText->SetText(std::to_string(lineupIndex + 1));
    }
    if (button) {
        button->SetInteractable(config.raycastTarget);
    }
    lastAttemptsLeft = -1;
    UpdateExhaust();
}

void UnitCard::ShowUnit() {
    const UnitType* asset = config.unit->GetUnitAsset();
    if (asset == nullptr) {
        unitView->AbortLoadingAndDestroyUnit();
        return;
    }
    // The model draws with the canvas that the card is on, so a card on a popup is not hidden behind its panel.
    unitView->Init(asset, config.assetGroup, true, false,
                   Bind(this, [this] { UIUtils::InheritSortingLayer(unitView->GetNode(), true); }));
}

void UnitCard::UpdateExhaust() {
    const int maxAttempts = config.getMaxCreatureAttempts ? std::max(1, config.getMaxCreatureAttempts()) : 1;
    const int attemptsLeft = config.getCreatureAttemptsLeft ? config.getCreatureAttemptsLeft() : 1;
    if (attemptsLeft == lastAttemptsLeft) {
        return;
    }
    lastAttemptsLeft = attemptsLeft;
    const bool exhausted = attemptsLeft < 1;
    Show(exhaustedGroup, exhausted && !config.playWithExhaustedUnitCost);
    if (attemptsText) {
        attemptsText->GetNode().SetActive(maxAttempts > 1);
        attemptsText->SetText(std::to_string(attemptsLeft) + "/" + std::to_string(maxAttempts));
    }
}

void UnitCard::OnFrame() {
    if (doUpdate && autoUpdateExhaust && config.unit != nullptr) {
        UpdateExhaust();
    }
}

void UnitCard::RefreshUnit(const GameConfig& newGameConfig, bool onlyIfDlcStatusChanged) {
    if (config.unit == nullptr || userProgressionData == nullptr) {
        return;
    }
    // A model that stands already has nothing to gain from a download.
    if (onlyIfDlcStatusChanged && (unitView->GetUnit() != nullptr || unitView->IsLoading())) {
        return;
    }
    UnitCardConfig fresh = config;
    fresh.unitConfig.reset();
    fresh.collected = config.collected || userProgressionData->units.GetUnitProgress(config.unit->id) != nullptr;
    config.unit = nullptr;
    Init(*userProgressionData, newGameConfig, *menuSetup, fresh);
}

void UnitCard::SetInvalid(bool newInvalid) {
    invalid = newInvalid;
    Show(invalidMarker, invalid);
}

void UnitCard::ReleaseUnitView() {
    unitView->AbortLoadingAndDestroyUnit();
    config.unit = nullptr;
}

void UnitCard::Clear() {
    onUnitClicked.Clear();
    ignoreNextClick = false;
}

void UnitCard::OnClicked() {
    if (ignoreNextClick) {
        ignoreNextClick = false;
        return;
    }
    onUnitClicked(this);
}

void UnitCard::OnPointerDown() {
    if (!config.longPressToOpenUnitProfile || config.unit == nullptr) {
        return;
    }
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    LongPressToUnitProfileMenuWidget* widget =
        menus != nullptr ? menus->GetLongPressToUnitProfileMenuWidget() : nullptr;
    if (widget == nullptr) {
        return;
    }
    // The card holds its encounter only by address; the profile opened by a long press shows the unit as owned.
    widget->Show(GetNode(), config.unit, nullptr, Bind(this, &UnitCard::OnUnitViewOpenedFromLongPress));
}

void UnitCard::OnPointerUp() {
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    LongPressToUnitProfileMenuWidget* widget =
        menus != nullptr ? menus->GetLongPressToUnitProfileMenuWidget(false) : nullptr;
    if (widget != nullptr && widget->IsOpen()) {
        widget->Close();
    }
}

}  // namespace grix
