/*
 * Lists the player templates held by the back end and sends the requests to add, overwrite, load
 * and delete them. Init hands over the services and must come before Show, which empties the list
 * and asks for a new one. Answers arrive later through callbacks, which find rows by template id
 * because the rows may have been rebuilt in the meantime. The selected row, changed through
 * Select, decides what the load, save and delete buttons act on.
 */
#include "features/debug/screens/PlayerTemplatesMenu.h"

#include <algorithm>
#include <stdexcept>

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
#include "features/channels/logic/ChannelPoller.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/BuildSettings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/UIUtils.h"

namespace grix {
namespace {

constexpr float kErrorSeconds = 10;

// Text that holds no date, or that throws while being read, gives the default DateTime, so that
// one bad entry does not stop the whole listing.
DateTime UpdatedOn(const std::string& millis) {
    try {
        return StringExtension::ToDateTimeUtcFromUnixMs(millis).value_or(DateTime());
    } catch (const std::exception&) {
        return DateTime();
    }
}

}  // namespace

void PlayerTemplateElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, playerTemplateId, description, level, background, button, color, selectedColor);
}

// The highlight is the background's colour and nothing else; the menu's `selectedElement` holds
// the selection itself, so call this through Select to keep the two in step.
void PlayerTemplateElement::SetSelected(bool selected) {
    background->SetColor(selected ? selectedColor : color);
}

void PlayerTemplatesMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, grid, idInputField, descriptionInputField, loadButton, saveButton,
                deleteButton);
    GRIX_METHODS(archive, OnRefresButton, OnBackButton, OnLoadButton, OnSaveButton, OnAddButton, OnDeleteButton);
}

// Keeps plain pointers, so what is passed must outlive the menu's use of it. The synchronizer
// alone may be null, and OnLoadButton tests for that.
void PlayerTemplatesMenu::Init(MenuSystems& registry, UserProgression& progression, GameServices& services,
                               GameStateSynchronizer* synchronizer, const BuildSettings& build) {
    menuSystems = &registry;
    userProgression = &progression;
    gameServices = &services;
    gameStateSynchronizer = synchronizer;
    buildSettings = &build;
}

// Each showing replaces the back action of the one before. The old rows go before the request is
// sent, so the list stays empty until the answer comes.
void PlayerTemplatesMenu::Show(VoidFunction onBackAction) {
    onBack = std::move(onBackAction);
    ClearList();
    Select(nullptr);
    Refresh();
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, false, true, false, false,
                                   ModalGroup::SlideUps);
}

void PlayerTemplatesMenu::OnFrame() {
    // The buttons follow the selection by being set again each frame, so the code that changes the
    // selection need not touch them.
    const bool selected = selectedElement != nullptr;
    loadButton->SetInteractable(selected);
    saveButton->SetInteractable(selected);
    deleteButton->SetInteractable(selected);
    if (menuSystems != nullptr && menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
}

void PlayerTemplatesMenu::ClearList() {
    for (PlayerTemplateElement* element : elements) {
        element->GetNode().Destroy();
    }
    elements.clear();
    Select(nullptr);
}

void PlayerTemplatesMenu::Select(PlayerTemplateElement* element) {
    // The old row loses its highlight before the new one gains it, so selecting the same row again
    // leaves it highlighted.
    if (selectedElement != nullptr) {
        selectedElement->SetSelected(false);
    }
    selectedElement = element;
    if (selectedElement != nullptr) {
        selectedElement->SetSelected(true);
    }
}

void PlayerTemplatesMenu::Populate() {
    Select(nullptr);
    Refresh();
}

bool PlayerTemplatesMenu::HasAdminKey() {
    if (!buildSettings->adminAuthenticationKey.empty()) {
        return true;
    }
    ShowError(
        "Player templates need the admin key: set GRIX_ADMIN_AUTHENTICATION_KEY in the environment or in "
        "secrets.json.");
    return false;
}

void PlayerTemplatesMenu::Refresh() {
    const std::string userId = gameServices->GetLoginUser().userId;
    // The user id is tested first, so without a login nothing is asked and no error about the key
    // is shown.
    if (userId.empty() || !HasAdminKey()) {
        return;
    }
    gameServices->adminService->ListPlayerTemplates(
        userId, Bind(this, [this](std::optional<ListPlayerTemplatesResponseDto> answer, MaybeError error) {
            // Read before ClearList, which drops the selection and the row that holds the id. It
            // is used below to select the rebuilt row with the same id.
            const std::string selectedId = selectedElement != nullptr ? selectedElement->actualPlayerTemplateId : "";
            ClearList();
            if (error || !answer) {
                return;
            }
            std::vector<PlayerTemplateResponseDto> templates = std::move(answer->playerTemplates);
            // Oldest first, compared in whole seconds. Entries updated within the same second
            // count as equal, and the stable sort leaves them in the order of the answer.
            std::ranges::stable_sort(templates, [](const auto& a, const auto& b) {
                return DateTimeExtension::ToSecondsSince1970Long(UpdatedOn(a.lastUpdatedOn)) <
                       DateTimeExtension::ToSecondsSince1970Long(UpdatedOn(b.lastUpdatedOn));
            });
            for (const PlayerTemplateResponseDto& entry : templates) {
                AddElement(entry.playerTemplateId, entry.description, entry.hero.level, UpdatedOn(entry.lastUpdatedOn));
            }
            const auto found = std::ranges::find(elements, selectedId, &PlayerTemplateElement::actualPlayerTemplateId);
            // A row may be gone after the refresh, in which case nothing is selected. The test for
            // an empty id keeps "nothing was selected" from matching a row.
            if (!selectedId.empty() && found != elements.end()) {
                Select(*found);
            }
        }));
}

PlayerTemplateElement* PlayerTemplatesMenu::AddElement(const std::string& id, const std::string& descriptionText,
                                                       int heroLevel, DateTime updatedOn) {
    // Ids are unique in the list. The callbacks look a row up by its id and take the first match,
    // so a duplicate would leave them acting on the wrong row.
    if (std::ranges::find(elements, id, &PlayerTemplateElement::actualPlayerTemplateId) != elements.end()) {
        return nullptr;
    }
    auto* element = RenderUtil::InstantiateBlueprint<PlayerTemplateElement>(elementBlueprint.Get(), grid.Get());
    if (element == nullptr) {
        return nullptr;
    }
    // Makes the row visible even if the blueprint node it is made from is inactive.
    element->GetNode().SetActive(true);
    element->actualPlayerTemplateId = id;
    // The label mixes the date with the id, so 7 March 2024 and "rich" show as "2024-03-07  rich".
    // Requests therefore use `actualPlayerTemplateId`, never this text.
    element->playerTemplateId->SetText(fmt::format("<Size=25><color=grey>{:04}-{:02}-{:02}</color></size>  {}",
                                                   updatedOn.Year(), updatedOn.Month(), updatedOn.Day(), id));
    element->description->SetText(descriptionText);
    element->level->SetText(fmt::format("LVL {}", heroLevel));
    element->SetSelected(false);
    element->button->onClick.Subscribe(this, [this, element] { Select(element); });
    elements.push_back(element);
    return element;
}

void PlayerTemplatesMenu::ShowError(const std::string& text) {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowQaErrorNotification(text, kErrorSeconds);
    }
}

void PlayerTemplatesMenu::OnAddButton() {
    const std::string id = idInputField->Text();
    if (id.empty() || !HasAdminKey()) {
        return;
    }
    // The row is listed and selected before the back end has answered, with the hero's present
    // level and the client's time standing in until a refresh brings the stored values.
    PlayerTemplateElement* element =
        AddElement(id, descriptionInputField->Text(), userProgression->userProgressionData.hero.level,
                   TimeManager::CurrentClientTimeUtc());
    if (element == nullptr) {
        ShowError("Template already exists: " + id);
        return;
    }
    Select(element);
    // The false marks a new template; OnSaveButton passes true once the overwriting has been
    // confirmed.
    gameServices->adminService->SavePlayerTemplate(gameServices->GetLoginUser().userId, element->actualPlayerTemplateId,
                                                   element->description->Text(), false,
                                                   Bind(this, [this](MaybeError error) {
                                                       if (error) {
                                                           ShowError("Error saving template: " + error->Message());
                                                       }
                                                   }));
}

void PlayerTemplatesMenu::OnSaveButton() {
    if (selectedElement == nullptr) {
        return;
    }
    // The id and text are copied before the prompt opens, so the confirmation applies to the
    // template it names even if the selection changes or the row is rebuilt meanwhile.
    const std::string id = selectedElement->actualPlayerTemplateId;
    const std::string descriptionText = selectedElement->description->Text();
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show("Save: Overwrite player template: " + id, true,
                    Bind(this,
                         [this, id, descriptionText] {
                             gameServices->adminService->SavePlayerTemplate(
                                 gameServices->GetLoginUser().userId, id, descriptionText, true,
                                 Bind(this, [this](MaybeError error) {
                                     if (error) {
                                         ShowError("Failed to save template, try again");
                                     }
                                 }));
                         }),
                    {}, true, "term:buttons/ok", "term:buttons/cancel");
    }
}

void PlayerTemplatesMenu::OnLoadButton() {
    const std::string userId = gameServices->GetLoginUser().userId;
    if (selectedElement == nullptr || userId.empty()) {
        return;
    }
    const std::string id = selectedElement->actualPlayerTemplateId;
    // Queued events, the channel poll and the discrepancy check are dealt with before the request,
    // since they concern the state that the loaded template is about to replace.
    gameServices->gameEventService.Debug_ClearEventQueue();
    userProgression->channelPoller->ForceTimeout();
    if (gameStateSynchronizer != nullptr) {
        gameStateSynchronizer->Debug_SetSkipNextDiscrepancyCheck();
    }
    GameServices* services = gameServices;
    NotificationView* notifications = menuSystems->NotificationView();
    // The answer may come once this popup is closed, and the synchronisation must follow it all the same.
    services->adminService->LoadPlayerTemplate(userId, id, [services, notifications](MaybeError error) {
        if (error && notifications != nullptr) {
            notifications->ShowQaErrorNotification("Failed to load template, try again", kErrorSeconds);
        }
        // Runs after a failure as well as a success.
        services->SyncGameState();
    });
    Close();
    if (onBack) {
        // The copy keeps the function alive while it runs: it may show this menu again, and Show
        // assigns a new value to `onBack`.
        VoidFunction callback = onBack;
        callback();
    }
}

void PlayerTemplatesMenu::OnDeleteButton() {
    if (selectedElement == nullptr || !HasAdminKey()) {
        return;
    }
    const std::string id = selectedElement->actualPlayerTemplateId;
    gameServices->adminService->DeletePlayerTemplate(
        id, Bind(this, [this, id](MaybeError error) {
            if (error) {
                ShowError("Failed to delete template: " + error->Message());
                return;
            }
            // Looked up again by id, because a refresh may have replaced or dropped the row while
            // the request was under way.
            const auto found = std::ranges::find(elements, id, &PlayerTemplateElement::actualPlayerTemplateId);
            if (found == elements.end()) {
                return;
            }
            // The selection is dropped while the row still exists, since Select calls into the old
            // row to remove its highlight.
            if (*found == selectedElement) {
                Select(nullptr);
            }
            (*found)->GetNode().Destroy();
            elements.erase(found);
        }));
}

// Hides the menu without running `onBack`. Back and OnLoadButton call this first and then the back
// action, so whatever that action shows comes after the hiding.
void PlayerTemplatesMenu::Close() {
    Select(nullptr);
    UIUtils::Hide(this, true, false, false);
}

void PlayerTemplatesMenu::Back() {
    Close();
    if (onBack) {
        VoidFunction callback = onBack;
        callback();
    }
}

void PlayerTemplatesMenu::OnModalBackButtonPressed(bool& consume) {
    // Marks the press as handled, since Back does the whole of it here.
    consume = true;
    Back();
}

}  // namespace grix
