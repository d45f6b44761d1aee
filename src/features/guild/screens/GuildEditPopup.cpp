/*
 * Lets a member edit an existing guild in a popup that joins a GuildEdit form with a separate
 * bulletin field. Init builds the form once, and each Show loads the guild's state and the rights
 * of the role. Saving runs in a chain: the guild details go first, the bulletin follows only if
 * they succeed, and a completion with a bool carries the outcome back to the button's handler. The
 * bulletin can also be set or cleared by its own buttons. All three actions share waitingForSave,
 * which UpdateButtons reads to lock every button while one of them is under way.
 */
#include "features/guild/screens/GuildEditPopup.h"

#include "base/Archive.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/catalogue/UnicodeRangeSelection.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/PlayerTexts.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildEdit.h"
#include "features/guild/screens/GuildMenu.h"
#include "progress/guild/GuildState.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

// The spinners and icons are optional in the layout, so a missing node is passed over.
void ShowIf(OptionalRef<Node>& node, bool shown) {
    if (Node* alive = node.Get()) {
        alive->SetActive(shown);
    }
}

}  // namespace

void GuildEditPopup::ButtonUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, spinner, noConnectionIcon);
}

void GuildEditPopup::BulletinUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, inputField, setButton, resetButton);
}

void GuildEditPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, guildEditContainer, guildEditTemplate, saveButton, saveButtonSpinner, saveNoConnectionIcon,
                bulletin);
    GRIX_METHODS(archive, OnSaveButtonPressed, OnSetBulletinPressed, OnResetBulletinPressed);
}

// Keeps the addresses of the reference and the owning modal, both of which have to outlive the
// popup. The false given to the form selects edit mode, where the limit on name changes applies.
void GuildEditPopup::Init(const MenuReference& reference, AModal& owner) {
    menuReference = &reference;
    guildMenuModal = &owner;
    guildEdit = RenderUtil::InstantiateBlueprint<GuildEdit>(guildEditTemplate.Get(), guildEditContainer.Get());
    guildEdit->Init(*reference.menuSetup, *reference.universe, *reference.userProgression, *reference.gameConfig, false,
                    reference.settings, *reference.menuSystems);
    const Universe& universe = *reference.universe;
    bulletin.inputField->SetValidator([&universe](const std::string&, int, char32_t added) -> char32_t {
        UnicodeRangeSelection* ranges = universe.validUnicodeRanges.Get();
        // Characters above 0xFFFF cannot be passed as char16_t without being cut short, so they
        // are let through, apart from the line breaks that this branch refuses.
        if (ranges == nullptr || added > 0xFFFF) {
            return added == '\n' || added == '\r' ? 0 : added;
        }
        return ranges->IsValid(static_cast<char16_t>(added),
                               static_cast<UnicodeRangeSelection::Filter>(bulletinFilter));
    });
    bulletin.inputField->SetCharacterLimit(reference.gameConfig->guild->maxBulletinLength);
    // This flag decides whether SaveBulletin sends anything and whether the set button is shown.
    bulletin.inputField->onValueChanged.Subscribe(this, [this](const std::string&) { isBulletinChanged = true; });
    GetNode().SetActive(false);
}

void GuildEditPopup::Show(const GuildState* guildState, GuildMemberRole role) {
    // Without a guild there is nothing to edit, so the popup stays as it was.
    if (guildState == nullptr) {
        return;
    }
    GetNode().SetActive(true);
    // The order matters: SetVisible fills the form with blank values and Populate then puts the
    // guild's own in their place. Swapped, the popup would open empty.
    guildEdit->SetVisible(true);
    guildEdit->Populate(*guildState, role);
    menuReference->menuSystems->modalManager.ShowDirection(*guildMenuModal, GetNode(), std::string(uiTrackingId), 10,
                                                           false, Direction::Left, ModalGroup::Popups);
    waitingForSave = false;
    ShowIf(saveButtonSpinner, false);
    // The bulletin and the challenge level start hidden and are brought back only for a role that
    // may edit the guild.
    bulletin.container->SetActive(false);
    ShowIf(bulletin.setButton.spinner, false);
    ShowIf(bulletin.resetButton.spinner, false);
    guildEdit->SetGuildChallengeLevelVisible(false);
    if (GuildMemberRoleExtensions::AllowedToEditGuild(role)) {
        bulletin.container->SetActive(true);
        bulletin.inputField->SetTextSilently(guildState->bulletin ? guildState->bulletin->message : std::string());
        // The toggle is moved first and the level is then set directly, because a toggle that is
        // already on is not switched again and so could not be relied on to refresh the stored
        // level and its text.
        guildEdit->UpdateGuildChallengeToggles(static_cast<int>(guildState->guildChallengeLevel));
        guildEdit->SetGuildChallengeLevel(guildState->guildChallengeLevel);
        guildEdit->SetGuildChallengeLevelVisible(menuReference->gameConfig->guildChallengeLevelVisible);
        guildEdit->SetGuildChallengeLevelInteractible(true);
    }
    // Cleared after the field has been filled, so that loading the stored text does not count as
    // an edit. UpdateButtons reads the flag and therefore comes last.
    isBulletinChanged = false;
    UpdateButtons();
}

void GuildEditPopup::Hide() {
    // A second call does nothing, so a save that completes after the popup was closed does not
    // hide it in the modal manager again.
    if (!GetNode().IsActive()) {
        return;
    }
    guildEdit->SetVisible(false);
    GetNode().SetActive(false);
    menuReference->menuSystems->modalManager.Hide(*guildMenuModal, GetNode());
}

// Derives all button states anew, so it can be called at any time after Init. With a stored
// bulletin left untouched, only reset is shown; after typing, both are; after deleting all the
// text, set disappears and reset stays; with no bulletin and no edit, both are hidden.
void GuildEditPopup::UpdateButtons() {
    const bool online = menuReference->userProgression->gameEventService.IsOnline();
    // Text on an open on-screen keyboard is counted too, so the bulletin is empty only when both
    // the keyboard's text and the field are.
    const bool empty = currentbulletinField.empty() && bulletin.inputField->Text().empty();
    const bool ready = online && !waitingForSave;
    saveButton->SetInteractable(ready);
    ShowIf(saveNoConnectionIcon, !online);
    const bool setShown = isBulletinChanged && !empty;
    bulletin.setButton.button->GetNode().SetActive(setShown);
    bulletin.setButton.button->SetInteractable(ready);
    ShowIf(bulletin.setButton.noConnectionIcon, setShown && !online);
    const bool resetShown = !empty || isBulletinChanged;
    bulletin.resetButton.button->GetNode().SetActive(resetShown);
    bulletin.resetButton.button->SetInteractable(ready);
    ShowIf(bulletin.resetButton.noConnectionIcon, resetShown && !online);
}

void GuildEditPopup::OnFrame() {
    if (menuReference == nullptr) {
        return;
    }
    // Runs before the keyboard is filtered below, so the buttons follow the keyboard text kept
    // from the frame before.
    UpdateButtons();
    // Typing the bulletin never triggers the developers' keys, and the on-screen keyboard keeps to its filter.
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->DisableKeyboardInput();
    }
    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current();
    if (keyboard != nullptr && keyboard->IsActive() && bulletin.inputField->IsFocused()) {
        UIUtils::FilterTouchScreenKeyboard(keyboard.get(), bulletinFilter, *menuReference->universe,
                                           currentbulletinField);
    } else {
        // Dropped once the keyboard is closed or types elsewhere, or old text would keep the
        // bulletin from counting as empty.
        currentbulletinField.clear();
    }
}

void GuildEditPopup::Notify(std::string_view term) {
    menuReference->menuSystems->NotificationView()->ShowNotification(LocalizationUtil::GetString(term), kNoticeSeconds);
}

void GuildEditPopup::RedrawGuildMenu() {
    // The guild menu may be absent, and then there is nothing to redraw.
    if (GuildMenu* menu = menuReference->menuSystems->GetGuildMenu(false)) {
        menu->UpdateGuildState();
    }
}

// Saves everything and closes the popup on success. On failure it stays open with the player's
// text, and the steps below have already raised any notice.
void GuildEditPopup::OnSaveButtonPressed() {
    waitingForSave = true;
    ShowIf(saveButtonSpinner, true);
    SaveAll(Bind(this, [this](bool success) {
        waitingForSave = false;
        ShowIf(saveButtonSpinner, false);
        if (success) {
            Notify("term:notification/guild_details_updated");
            Hide();
        }
    }));
}

// The two saves are not one unit: if the bulletin fails, the guild details are already changed.
// The bulletin keeps its changed flag, so another press sends both again.
void GuildEditPopup::SaveAll(Completion completion) {
    SaveGuild([this, completion](bool success) {
        if (!success) {
            completion(false);
            return;
        }
        SaveBulletin(completion);
    });
}

// A request can fail at once through the result or later through the callback's error. Both ways
// end in the completion, without which waitingForSave would stay set and the buttons locked.
void GuildEditPopup::SaveGuild(Completion completion) {
    const GuildProgression::CreateGuildResult result = menuReference->userProgression->guildProgression->EditGuild(
        guildEdit->GetName(), guildEdit->GetDescription(), guildEdit->GetIcon(), guildEdit->GetLanguage(),
        guildEdit->GetCountryCode(), guildEdit->GetJoinCriteria(), guildEdit->GetGuildChallengeLevel(),
        Bind(this, [this, completion](const MaybeError& error) {
            if (error) {
                Notify("term:notification/guild_edit_failed");
                completion(false);
                return;
            }
            RedrawGuildMenu();
            completion(true);
        }));
    // The request is under way and the callback will call the completion, so it must not be called
    // here too.
    if (result == GuildProgression::CreateGuildResult::Ok) {
        return;
    }
    if (result == GuildProgression::CreateGuildResult::GuildNameTooShort) {
        Notify("term:notification/guild_name_too_short");
    } else if (result == GuildProgression::CreateGuildResult::GuildNameTooLong) {
        Notify("term:notification/guild_name_too_long");
    } else if (result == GuildProgression::CreateGuildResult::UnshowableText) {
        Notify("term:notification/guild_text_unshowable");
    }
    // Reached for every refused request, including results that have no notice of their own.
    completion(false);
}

void GuildEditPopup::SaveBulletin(Completion completion) {
    // An untouched bulletin counts as saved, so SaveAll succeeds without a second request.
    if (!isBulletinChanged) {
        completion(true);
        return;
    }
    const bool sent = menuReference->userProgression->guildProgression->SetGuildBulletin(
        bulletin.inputField->Text(),
        Bind(this,
             [this, completion](const MaybeError& error) {
                 if (error) {
                     Notify("term:notification/guild_edit_failed");
                     completion(false);
                     return;
                 }
                 RedrawGuildMenu();
                 // Cleared only on success, so that a failed bulletin can be sent again, and
                 // before UpdateButtons, which hides the set button on the strength of it.
                 isBulletinChanged = false;
                 UpdateButtons();
                 completion(true);
             }),
        false);
    // Nothing was sent, so the failure is reported from here. Line breaks are taken out before the
    // text is tested, and only a text that is refused gets a notice.
    if (!sent) {
        if (PlayerTexts::Refusal(GuildProgression::RemoveNewLines(bulletin.inputField->Text()), {})) {
            Notify("term:notification/guild_text_unshowable");
        }
        completion(false);
    }
}

// Removes the guild's bulletin, and the field is emptied only after that has succeeded. After an
// error the player's text and the changed flag stay as they were.
void GuildEditPopup::ClearBulletin(Completion completion) {
    menuReference->userProgression->guildProgression->ClearBulletin(
        Bind(this, [this, completion](const MaybeError& error) {
            if (error) {
                Notify("term:notification/guild_edit_failed");
                completion(false);
                return;
            }
            RedrawGuildMenu();
            bulletin.inputField->SetTextSilently("");
            // Emptying the field is not an edit to be saved, so the flag is cleared after it and
            // before the buttons are derived again.
            isBulletinChanged = false;
            UpdateButtons();
            completion(true);
        }));
}

// Sends the bulletin alone: edits in the guild form stay unsaved, and the popup stays open
// whatever the outcome.
void GuildEditPopup::OnSetBulletinPressed() {
    // Set before the save starts, because SaveBulletin can complete before it returns and the
    // completion has to be the one that clears the wait.
    waitingForSave = true;
    ShowIf(bulletin.setButton.spinner, true);
    SaveBulletin(Bind(this, [this](bool success) {
        if (success) {
            Notify("term:notification/guild_details_updated");
        }
        waitingForSave = false;
        ShowIf(bulletin.setButton.spinner, false);
    }));
}

// Reset clears the guild's bulletin; it does not bring back the text that was loaded when the
// popup opened.
void GuildEditPopup::OnResetBulletinPressed() {
    waitingForSave = true;
    ShowIf(bulletin.resetButton.spinner, true);
    ClearBulletin(Bind(this, [this](bool success) {
        if (success) {
            Notify("term:notification/guild_details_updated");
        }
        // The wait ends on failure as well as on success, so the player can try again.
        waitingForSave = false;
        ShowIf(bulletin.resetButton.spinner, false);
    }));
}

}  // namespace grix
