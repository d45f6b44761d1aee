/*
 * Lets the player change name and avatar, and saves both together through the profile service.
 * Init builds the avatar choices and the name filter once; Show then loads the current values for
 * each showing, and OnFrame keeps the save button, spinner and keyboard overlay in step with the
 * connection, the pending save and the touch keyboard. OnOk sends the values and sets
 * waitingForSave, which stays set until a refusal or the server's answer clears it. A successful
 * answer runs the callbacks given to Show and closes the popup, while a failed one leaves the
 * input as it is for another try.
 */
#include "features/profiles/screens/EditProfilePopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/profiles/screens/AvatarElement.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

constexpr int kDepth = 10;
constexpr int kKeyboardOverlayDepth = 300;
constexpr float kNotificationSeconds = 5;

}  // namespace

void EditProfilePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, nameText, avatarRoot, avatarElementBlueprint, forcedTooltipRoot, cancelButton, saveSpinner,
                saveButton, guildTooltipText, pvpTooltipText, viewedProfileTooltipText, nameChangeHint,
                nameCharactersHint, touchScreenKeyboardOverlay);
    GRIX_METHODS(archive, OnOk, OnCancel, OnNameEdit, OnCloseTouchscreenKeyboard);
}

void EditProfilePopup::Init(MenuSystems& registry, const Universe* catalogue, PlayerProfileService* profileService,
                            UserProgression& progression, Settings* localSettings) {
    menuSystems = &registry;
    universe = catalogue;
    playerProfileService = profileService;
    userProgression = &progression;
    settings = localSettings;

    avatarElementBlueprint->SetActive(false);
    RenderUtil::DestroyChildren(avatarRoot.Get());
    avatarElements.clear();
    if (universe != nullptr && universe->pvpConfiguration != nullptr) {
        int index = 0;
        for (const AvatarEntry& entry : universe->pvpConfiguration->avatars) {
            auto* element =
                RenderUtil::InstantiateBlueprint<AvatarElement>(avatarElementBlueprint.Get(), avatarRoot.Get());
            if (element == nullptr) {
                continue;
            }
            element->GetNode().SetActive(true);
            // The index advances only for an element that was made, so it matches the position in
            // avatarElements. If the second of three entries fails, the third gets index 1 and is
            // found at avatarElements[1].
            element->Init(entry, [this](int clicked) { OnAvatarClicked(clicked); }, index++);
            avatarElements.push_back(element);
        }
    }

    // The field asks this for each added character. Returning 0 drops the character, and returning
    // the character itself keeps it.
    nameText->SetValidator([this](const std::string& /*text*/, int /*index*/, char32_t added) -> char32_t {
        const bool valid = UIUtils::IsNameCharacter(added, nameFilter, universe);
        if (!valid) {
            // The character is not taken, and the player is told why rather than left with a name not typed.
            SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), true);
        }
        return valid ? added : 0;
    });
    nameText->SetCharacterLimit(PlayerProfileService::maxPlayerNameLength);
    GetNode().SetActive(false);
}

// Returns true only when the popup was really opened. On false, because the service or popup is
// absent or the prompt is not due, neither callback will ever run, so the caller has to carry on
// by itself.
bool EditProfilePopup::ShowPromptIfDue(
    MenuSystems& menuSystems, UserProgression& userProgression, EditProfileSource source,
    std::function<void(const std::string& name, const std::string& avatarId)> onNameChange,
    std::function<void()> onSetProfileDone) {
    PlayerProfileService* profiles = userProgression.gameServices.playerProfileService.get();
    if (profiles == nullptr || !userProgression.ftueProgression->ShowEditProfilePrompt()) {
        return false;
    }
    EditProfilePopup* popup = menuSystems.GetEditProfilePopup();
    if (popup == nullptr) {
        return false;
    }
    const SocialUser& me = profiles->GetMySocialUser();
    popup->Show(me.displayName, me.avatarId, source, std::move(onNameChange), std::move(onSetProfileDone));
    return true;
}

void EditProfilePopup::Show(const std::string& currentName, const std::string& currentAvatar, EditProfileSource source,
                            std::function<void(const std::string&, const std::string&)> onNameChange,
                            std::function<void()> setProfileDone) {
    onSetProfileDone = std::move(setProfileDone);
    // Every source except NonForced shows the tooltip, and the source then picks at most one of
    // the three texts below.
    forcedWithTooltip = source != EditProfileSource::NonForced;
    SceneNodeExtensions::SetActiveNullSafe(forcedTooltipRoot.Get(), forcedWithTooltip);
    SceneNodeExtensions::SetActiveNullSafe(guildTooltipText.Get(), source == EditProfileSource::ForcedGuild);
    SceneNodeExtensions::SetActiveNullSafe(pvpTooltipText.Get(), source == EditProfileSource::ForcedPvp);
    SceneNodeExtensions::SetActiveNullSafe(viewedProfileTooltipText.Get(),
                                           source == EditProfileSource::ForcedViewedProfile);

    onSave = std::move(onNameChange);
    SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), false);
    nameText->SetTextSilently(currentName);
    // OnFrame hands this text to the touch keyboard's filter, so it has to start out equal to the
    // name in the field.
    currentNameText = currentName;

    // With two or more changes left there is no hint, with one the hint says it is the last, and
    // with none that a change is not allowed. Without a profile service the count is 0, which
    // locks the name as well unless cheat mode is on.
    const int changesLeft = playerProfileService != nullptr ? playerProfileService->GetNumHeroNameChangesLeft() : 0;
    if (nameChangeHint) {
        nameChangeHint->GetNode().SetActive(changesLeft < 2);
        nameChangeHint->SetText(LocalizationUtil::GetString(changesLeft == 1
                                                                ? "term:ui/edit_profile_message_last_time"
                                                                : "term:ui/edit_profile_message_not_allowed_2"));
    }
    nameText->SetInteractable(changesLeft > 0 || (settings != nullptr && settings->IsCheatMode()));

    // A player who has chosen no avatar is shown everywhere with the default one, so the choice starts on that one.
    std::string shownAvatar = currentAvatar;
    // The check runs over the elements on screen, so an id that no element carries, and not just
    // an empty one, is replaced by the catalogue's fallback entry.
    if (universe != nullptr && std::ranges::none_of(avatarElements, [&](const AvatarElement* element) {
            return element->GetAvatarId() == currentAvatar;
        })) {
        if (const AvatarEntry* fallback = universe->GetAvatarEntry(currentAvatar, true)) {
            shownAvatar = fallback->id;
        }
    }
    AvatarElement* current = nullptr;
    for (AvatarElement* element : avatarElements) {
        // Only the first match is selected. Should two elements carry the same id, the second is
        // deselected like the rest, so a single mark remains.
        if (current == nullptr && element->GetAvatarId() == shownAvatar) {
            current = element;
            element->Select();
        } else {
            element->Deselect();
        }
    }
    if (current != nullptr) {
        selectedAvatarId = current->GetAvatarId();
    } else if (!avatarElements.empty()) {
        // Not even the fallback is on screen, so the first element is clicked in code. That marks
        // it and, through OnAvatarClicked, also stores its id in selectedAvatarId.
        avatarElements.front()->OnClicked();
    } else {
        // With no avatars to choose from, the current id is kept, so saving a new name sends the
        // avatar back unchanged.
        selectedAvatarId = currentAvatar;
    }

    // Close does not reset the flag. If an earlier showing was closed while its save was pending,
    // OnOk would otherwise return at once in this one.
    waitingForSave = false;
    menuSystems->modalManager.Show(*this, kTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
    // The overlay is registered as part of this modal but with a depth of its own, 300 against the
    // popup's 10. OnFrame then switches it on and off with the keyboard.
    if (touchScreenKeyboardOverlay) {
        menuSystems->modalManager.Add(*this, *touchScreenKeyboardOverlay, kTrackingId, kKeyboardOverlayDepth, false,
                                      ModalGroup::Popups);
    }
}

void EditProfilePopup::OnFrame() {
    if (menuSystems != nullptr && menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
    const bool online = menuSystems != nullptr && menuSystems->services.gameEventService != nullptr &&
                        menuSystems->services.gameEventService->IsOnline();
    // Computed anew every frame, so the button goes dead as soon as the connection drops or a save
    // starts, and comes back without any event.
    saveButton->SetInteractable(online && !waitingForSave);

    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current();
    const bool keyboardOpen = keyboard != nullptr && keyboard->IsActive();
    if (keyboardOpen && universe != nullptr) {
        // Text in the touch keyboard is checked here with the same filter as the field's
        // validator, and a true result brings up the same hint.
        if (UIUtils::FilterNameTouchScreenKeyboard(keyboard.get(), nameFilter, *universe, currentNameText)) {
            SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), true);
        }
    }
    SceneNodeExtensions::SetActiveNullSafe(touchScreenKeyboardOverlay.Get(), keyboardOpen);
    SceneNodeExtensions::SetActiveNullSafe(saveSpinner.Get(), waitingForSave);
}

// The tapped element has already selected itself in its own OnClicked, so only the others are
// changed here and its id is remembered for OnOk.
void EditProfilePopup::OnAvatarClicked(int index) {
    for (int i = 0; i < static_cast<int>(avatarElements.size()); ++i) {
        if (i == index) {
            selectedAvatarId = avatarElements[i]->GetAvatarId();
        } else {
            avatarElements[i]->Deselect();
        }
    }
}

void EditProfilePopup::OnOk() {
    if (playerProfileService == nullptr || waitingForSave) {
        return;
    }
    // Set before the call, so that an answer arriving while SetPlayerData is still running can
    // clear it and is not overwritten afterwards.
    waitingForSave = true;
    const std::string name = nameText->Text();
    const std::string avatarId = selectedAvatarId;
    // The callback keeps copies of the name and avatar, so it reports what was sent even if the
    // player edits on meanwhile. IsOpen is asked when the answer arrives, not now, to learn
    // whether the player closed the popup in between.
    const PlayerProfileService::SetPlayerDataResult result =
        playerProfileService->SetPlayerData(name, avatarId, Bind(this, [this, name, avatarId](const MaybeError& error) {
                                                OnSetPlayerData(name, avatarId, IsOpen(), error.has_value());
                                            }));
    // Each refusal below clears the flag, so the player can correct the name and press again
    // straight away. With any other result the popup goes on waiting, and OnSetPlayerData ends the
    // wait.
    if (result == PlayerProfileService::SetPlayerDataResult::ErrorToLong) {
        waitingForSave = false;
        ShowMessage("term:ui/error_player_name_too_long", "max_characters", PlayerProfileService::maxPlayerNameLength);
    } else if (result == PlayerProfileService::SetPlayerDataResult::ErrorToShort) {
        waitingForSave = false;
        ShowMessage("term:ui/error_player_name_too_short", "min_characters", PlayerProfileService::minPlayerNameLength);
    } else if (result == PlayerProfileService::SetPlayerDataResult::ErrorUnshowable) {
        waitingForSave = false;
        ShowMessage("term:ui/error_player_name_unshowable", {}, 0);
    } else if (result == PlayerProfileService::SetPlayerDataResult::ErrorCharacters) {
        waitingForSave = false;
        ShowMessage("term:ui/error_player_name_characters", {}, 0);
    }
}

void EditProfilePopup::OnSetPlayerData(const std::string& name, const std::string& avatarId, bool wasShown,
                                       bool failed) {
    waitingForSave = false;
    // A failure returns before the callbacks and Close, so an open popup keeps its input and both
    // callbacks remain for the next attempt.
    if (failed) {
        Notify("term:notification/player_profile_failed_to_update");
        return;
    }
    // When the popup is still open, its closing shows that the save worked; a player who has
    // already left gets a notification instead.
    if (!wasShown) {
        Notify("term:notification/player_profile_updated");
    }
    // The local copy keeps the function alive while it runs, even if the call replaces the member.
    // The same holds for onSave below, which runs second.
    if (auto done = onSetProfileDone) {
        done();
    }
    if (auto save = onSave) {
        save(name, avatarId);
    }
    if (userProgression != nullptr) {
        userProgression->achievementsProgression->ReportAchievement("profile.setup", 100, true);
    }
    Close();
}

void EditProfilePopup::ShowMessage(const std::string& term, const std::string& parameter, int value) {
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        StringReplaceParameters parameters;
        parameters.AddParameter(parameter, value);
        popup->Show(LocalizationUtil::GetString(term, parameters), false, {}, {}, true, "buttons/ok");
    }
}

void EditProfilePopup::Notify(const std::string& term) {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowNotification(LocalizationUtil::GetString(term), kNotificationSeconds);
    }
}

// Cancelling still runs onSetProfileDone, so a flow waiting for the popup can go on, but not
// onSave, as nothing was changed.
void EditProfilePopup::OnCancel() {
    if (auto done = onSetProfileDone) {
        done();
    }
    Close();
}

void EditProfilePopup::OnNameEdit() {
    // This holds only until the next OnFrame, which decides again from the connection and the
    // pending save.
    saveButton->SetInteractable(true);
}

void EditProfilePopup::OnCloseTouchscreenKeyboard() {
    // Nothing is done without a current keyboard. Once it is inactive, the next OnFrame hides the
    // overlay.
    if (const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current()) {
        keyboard->SetStatus(engine::TouchScreenKeyboard::Status::Done);
        keyboard->SetActive(false);
    }
}

void EditProfilePopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    // While the forced tooltip is up, the first press only takes the tooltip away, and it takes a
    // second one to close the popup. Both presses are consumed.
    if (forcedTooltipRoot && forcedTooltipRoot->IsActive()) {
        forcedTooltipRoot->SetActive(false);
        return;
    }
    Close();
}

void EditProfilePopup::Close() {
    // The popup is only hidden. Its callbacks stay in place, so the answer to a save still under
    // way is handled as usual.
    GetNode().SetActive(false);
}

}  // namespace grix
