/*
 * Lists the products fetched from the back end as clickable rows and runs offer cheats on the ones
 * selected. Refresh stores the answer and calls Populate, which rebuilds the rows over several
 * frames using the filter text; clicks on rows then maintain the selection that the schedule and
 * activate buttons read. Init must come before any button, since the handlers use its pointers
 * unchecked. Requests report back through callbacks that update the status text.
 */
#include "features/debug/screens/DebugSettingsProductsSection.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/engine/RenderUtil.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

const Color kEvenRow{1, 1, 1, 1};
const Color kOddRow{0.93f, 0.93f, 0.93f, 1};
const Color kSelectedRow{0.6f, 0.9f, 0.6f, 1};
// Length of a scheduled offer, counted from the server time at which the button is pressed.
constexpr TimeSpan kOfferLength = TimeSpan::FromMinutes(30);

engine::UiImage* RowImage(Node& row) {
    return row.GetComponent<engine::UiImage>();
}

}  // namespace

void DebugSettingsProductsSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, elementsRoot, statusText, filterInput, forcePopupToggle);
    GRIX_METHODS(archive, Button_Refresh, Button_ScheduleOfferWithProduct, Button_SetSelectedActive,
                 Button_DiscardCurrentOffer, Button_TriggerOffer, Populate);
}

// Keeps only the addresses, so all three objects must outlive this section.
void DebugSettingsProductsSection::Init(MenuSystems& registry, GameServices& services, UserProgression& progression) {
    menuSystems = &registry;
    gameServices = &services;
    userProgression = &progression;
}

void DebugSettingsProductsSection::SetStatus(const std::string& text) {
    statusText->SetText(text);
}

void DebugSettingsProductsSection::Button_Refresh() {
    SetStatus("Refreshing...");
    userProgression->productProgression->Cheat_GetAllOffers(
        true, Bind(this, [this](std::optional<GetAllOffersResponseDto> answer, MaybeError error) {
            // On failure the list and rows from an earlier refresh stay as they were; only the
            // status text changes.
            if (error || !answer) {
                SetStatus("Failed to refresh!");
                return;
            }
            // The count has to be read before the next line moves the answer away.
            SetStatus(fmt::format("Got list of products ({})", answer->products.size()));
            allOffersDto = std::move(answer);
            Populate();
        }));
}

void DebugSettingsProductsSection::Populate() {
    // Stops a rebuild still in progress, so that two routines never add rows to the same list.
    // Each new run starts by clearing whatever an interrupted one left behind.
    populating.Stop();
    populating = StartRoutine(PopulateRoutine(filterInput->Text()), "Populate");
}

// The filter is taken by value because a coroutine keeps its own copy of such a parameter across
// suspensions; a reference to the caller's temporary would dangle after the first wait.
Routine DebugSettingsProductsSection::PopulateRoutine(std::string filter) {
    co_await Wait::EndOfFrame();
    // The selection goes together with the rows, so every rebuild, including one that only changes
    // the filter, starts with nothing selected.
    selectedProducts.clear();
    for (Node* row : entries) {
        row->Destroy();
    }
    entries.clear();
    co_await Wait::EndOfFrame();
    if (!allOffersDto) {
        co_return;
    }
    int count = 0;
    for (const DynamicProductDto& offer : allOffersDto->products) {
        // A case-sensitive substring match on the id: "gem" keeps "big_gem_pack" but drops
        // "Gem_pack". An empty filter keeps every product.
        if (!filter.empty() && offer.productId.find(filter) == std::string::npos) {
            continue;
        }
        // Using the current size as the index keeps it equal to the row's position in entries,
        // even when an earlier AddRow failed and added nothing.
        AddRow(static_cast<int>(entries.size()), offer.productId, offer.productId);
        ++count;
        // With 250 matches, products take indexes 0 to 99 and the notice follows at index 100. Its
        // empty id marks it as a row that cannot be selected.
        if (count >= MAX_LIST_ITEMS) {
            AddRow(static_cast<int>(entries.size()), "(too many matching products, all not listed)", {});
            break;
        }
    }
}

Node* DebugSettingsProductsSection::AddRow(int index, const std::string& label, const std::string& productId) {
    Node* row = RenderUtil::InstantiateBlueprint(elementBlueprint.Get(), elementsRoot.Get());
    if (row == nullptr) {
        return nullptr;
    }
    row->SetActive(true);
    if (!productId.empty()) {
        if (auto* button = row->GetComponent<engine::Button>()) {
            // Both values are copied into the handler, since the id passed in belongs to a product
            // list that a later refresh replaces.
            button->onClick.Subscribe(this, [this, index, productId] { OnItemClicked(index, productId); });
        }
    }
    if (engine::UiImage* image = RowImage(*row)) {
        image->SetColor(index % 2 == 0 ? kEvenRow : kOddRow);
    }
    if (auto* text = row->GetComponentInChildren<engine::Label>(true)) {
        text->SetText(label);
    }
    entries.push_back(row);
    return row;
}

// Toggles the product by id, while the index serves only to find the row to recolour. An index out
// of range or a row without an image still changes the selection, just without a visible sign.
void DebugSettingsProductsSection::OnItemClicked(int index, const std::string& productId) {
    Node* row = index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : nullptr;
    engine::UiImage* image = row != nullptr ? RowImage(*row) : nullptr;
    const auto selected = std::ranges::find(selectedProducts, productId);
    if (selected != selectedProducts.end()) {
        selectedProducts.erase(selected);
        if (image != nullptr) {
            image->SetColor(kEvenRow);
        }
        return;
    }
    // Appending keeps click order, which decides the product that Button_SetSelectedActive takes.
    // Clicking A, then B, then A again leaves B in front.
    selectedProducts.push_back(productId);
    if (image != nullptr) {
        image->SetColor(kSelectedRow);
    }
}

// Sends one request per selected product without waiting between them, so the status text ends up
// showing whichever answer arrives last. With nothing selected, no request is sent and the status
// stays as it is.
void DebugSettingsProductsSection::Button_ScheduleOfferWithProduct() {
    for (const std::string& productId : selectedProducts) {
        SetStatus("Scheduling product as offer");
        const DateTime now = TimeManager::ServerTimeUtc();
        // Start and end are milliseconds since 1970, with the end 1,800,000 ms after the start.
        gameServices->gameEventService.Cheat_SetProductAsScheduledOffer(
            productId, DateTimeExtension::ToMillisSince1970(now),
            DateTimeExtension::ToMillisSince1970(now + kOfferLength), forcePopupToggle->IsOn(), "",
            Bind(this, [this](MaybeError error) {
                SetStatus(error ? "FAILED setting product as scheduled offer!" : "Scheduled offer using product!");
            }));
    }
}

void DebugSettingsProductsSection::Button_SetSelectedActive() {
    if (selectedProducts.empty()) {
        return;
    }
    SetStatus("Setting active offer...");
    // Only the earliest remaining selection is used. It is copied because the selection may change
    // before the answer arrives, and the callback must name the product that was requested.
    const std::string productId = selectedProducts.front();
    gameServices->gameEventService.Cheat_SetActiveOffer(productId, Bind(this, [this, productId](MaybeError error) {
                                                            if (error) {
                                                                SetStatus("FAILED to set active offer!");
                                                                return;
                                                            }
                                                            SetStatus("Active offer set!");
                                                            // The store is told only after the request has
                                                            // succeeded, so a failure leaves its debug offer
                                                            // untouched.
                                                            if (StoreMenu* store = menuSystems->GetStoreMenu()) {
                                                                store->Debug_SetCurrentDebugOffer(productId);
                                                            }
                                                        }));
}

void DebugSettingsProductsSection::Button_DiscardCurrentOffer() {
    SetStatus("Discarding current offer...");
    gameServices->gameEventService.Cheat_DiscardCurrentOffer(Bind(
        this, [this](MaybeError error) { SetStatus(error ? "FAILED to discard offer!" : "Active offer discarded!"); }));
}

// Closes the debug menu before asking for the popup. It ignores the selection and sends no request
// of its own from here.
void DebugSettingsProductsSection::Button_TriggerOffer() {
    if (DebugSettingsMenu* menu = menuSystems->GetDebugSettingsMenu(false)) {
        menu->Close();
    }
    if (SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup()) {
        popup->DebugShow();
    }
}

}  // namespace grix
