/*
 * Builds a list of country flags under region headers and lets a small widget open it and take
 * over the choice. Init creates the flags once, and SetCountry marks the current one. A tapped
 * flag stores its code in the popup and then runs the callback given to Show, which for the widget
 * is its own OnPick; that reads the code back from the popup, changes the widget's flag and tells
 * the widget's owner. Both classes need Init before SetCountry, because it reads the menu setup.
 */
#include "features/profiles/screens/CountryPickerPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/inputs/FilterOptionsPopup.h"

namespace grix {

void CountryPickerPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerElement, flagGridElement, listRoot, selectableFlagBlueprint);
    GRIX_METHODS(archive, OnBackButton);
}

void CountryPickerPopup::Init(const MenuSetup& setup, MenuSystems& registry) {
    menuSetup = &setup;
    menuSystems = &registry;
    // The vectors hold plain pointers to elements under the list root, so they are emptied
    // together with it; a second Init then rebuilds the list without stale or double entries.
    elements.clear();
    flags.clear();
    RenderUtil::DestroyChildren(listRoot.Get());
    // The templates stay inactive themselves, which is why each copy made below is switched on by
    // hand.
    for (const Ref<Node>* blueprint : {&headerElement, &flagGridElement, &selectableFlagBlueprint}) {
        (*blueprint)->SetActive(false);
    }

    for (const RegionEntry& region : setup.countrySetup.regions) {
        if (Node* header = RenderUtil::InstantiateBlueprint(headerElement.Get(), listRoot.Get())) {
            header->SetActive(true);
            if (auto* label = header->GetComponentInChildren<engine::Label>(true)) {
                label->SetText(LocalizationUtil::GetString(region.name));
            }
        }
        Node* grid = RenderUtil::InstantiateBlueprint(flagGridElement.Get(), listRoot.Get());
        // A region whose grid cannot be made is skipped with all its flags, and the remaining
        // regions are still built.
        if (grid == nullptr) {
            continue;
        }
        grid->SetActive(true);
        for (const CountryEntry& country : region.countries) {
            auto* flag = RenderUtil::InstantiateBlueprint<SelectableFlagElement>(selectableFlagBlueprint.Get(), grid);
            if (flag == nullptr) {
                continue;
            }
            flag->GetNode().SetActive(true);
            // The code is captured by value because the handler runs long after this loop. It is
            // stored before the callback runs, since the listener asks the popup for it.
            flag->Init(country.sprite, [this, code = country.GetCountryCode()] {
                SetCountry(code);
                if (onPick) {
                    onPick();
                }
            });
            // Both vectors grow together, and only for a flag that was really made, so that
            // SetCountry can use one index for both.
            elements.push_back(flag);
            flags.push_back(country.sprite);
        }
    }
    GetNode().SetActive(false);
}

void CountryPickerPopup::SetCountry(const std::optional<std::string>& code) {
    countryCode = menuSetup->GetValidCountryCode(code);
    // Countries that share a picture are selected together.
    const engine::Sprite* shown = menuSetup->GetCountry(code).sprite;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (flags[i] == shown) {
            elements[i]->Select();
        } else {
            elements[i]->Deselect();
        }
    }
}

// The new callback replaces the one from the previous showing, so only the latest caller hears of
// a pick. A pick does not close the popup, so the callback can run several times in one showing.
void CountryPickerPopup::Show(std::function<void()> picked) {
    onPick = std::move(picked);
    menuSystems->modalManager.Show(*this, kTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
}

void CountryPickerPopup::Close() {
    GetNode().SetActive(false);
}

void CountryPickerPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

// The widget

void CountryPickerWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, flagImage);
    GRIX_METHODS(archive, Button_Edit);
}

void CountryPickerWidget::Init(std::function<void()> picked, const MenuSetup& setup, MenuSystems& registry) {
    onPick = std::move(picked);
    menuSetup = &setup;
    menuSystems = &registry;
}

void CountryPickerWidget::SetCountry(const std::optional<std::string>& code) {
    countryCode = menuSetup->GetValidCountryCode(code);
    flagImage->SetSprite(menuSetup->GetCountry(code).sprite);
}

void CountryPickerWidget::Button_Edit() {
    CountryPickerPopup* popup = menuSystems != nullptr ? menuSystems->CountryPickerPopup() : nullptr;
    if (popup == nullptr) {
        return;
    }
    // The popup is shared, so it is set to this widget's country before it opens; otherwise it
    // would still mark the choice of whoever used it last.
    popup->SetCountry(countryCode);
    popup->Show(Bind(this, &CountryPickerWidget::OnPick));
}

void CountryPickerWidget::OnPick() {
    if (CountryPickerPopup* popup = MenuOf(menuSystems->countryPickerPopup, false)) {
        // The widget's own code is updated before its owner is called, so the owner can read the
        // new country from the widget.
        SetCountry(popup->GetCountryCode());
    }
    if (onPick) {
        onPick();
    }
}

void CountryPickerWidget::Hide() {
    if (CountryPickerPopup* popup = menuSystems != nullptr ? MenuOf(menuSystems->countryPickerPopup, false) : nullptr) {
        popup->Close();
    }
}

}  // namespace grix
