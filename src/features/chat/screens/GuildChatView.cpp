/*
 * Takes a guild chat line from the player and hands the finished text to the callback given to
 * Init, which does the sending. Both buttons only report the press to the owner, who opens the
 * input with StartChat or ShowKeyboard. From there the text takes one of two paths: the touch
 * keyboard with its open, change and close events, or, where that is not supported, the
 * developers' field that OnFrame watches. Both paths filter the text through FilterText. The
 * preview is a separate step that shows a line and runs the send or edit callback it was given.
 */
#include "features/chat/screens/GuildChatView.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Utf8.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/chat/screens/ChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "progression/UserProgression.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/BrastovelTouchScreenKeyboard.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

// The preview

void SendChatMessageView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chatElement);
    GRIX_METHODS(archive, OnOk, OnEdit, OnCancel);
}

// Each call replaces both callbacks, so a preview shown again answers only for its latest message.
// The line is drawn like one of the player's own, with the "you" header and the current server
// time, but without a click action or the sending mark.
void SendChatMessageView::ShowSendChatMessage(const std::string& message, std::function<void()> send,
                                              std::function<void()> edit) {
    sendCallback = std::move(send);
    editCallback = std::move(edit);
    GetNode().SetActive(true);
    chatElement->ShowForChat(TimeManager::ServerTimeUtc(), LocalizationUtil::GetString("term:ui/you_tag"), message,
                             avatarEntry, {}, false, ChatElementStyle::Base);
}

void SendChatMessageView::OnOk() {
    GetNode().SetActive(false);
    // The callback moves to a local before it runs, and the preview is hidden first: a callback
    // that shows the preview again can then store new callbacks and leave it visible.
    if (auto send = std::move(sendCallback)) {
        send();
    }
}

void SendChatMessageView::OnEdit() {
    GetNode().SetActive(false);
    if (auto edit = std::move(editCallback)) {
        edit();
    }
}

// Runs neither callback; both stay stored until the next ShowSendChatMessage replaces them.
void SendChatMessageView::OnCancel() {
    GetNode().SetActive(false);
}

// The input

void GuildChatView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chatView, sendChatMessageView, chatButton, inputFieldButton, keyboardInputBlocker,
                devInputField, devInputGroup, devInputCount, useInputBlocker);
    GRIX_METHODS(archive, OnChatButton, OnDevEditTextDone);
}

void GuildChatView::Init(OnSendChatMessage onSend, std::function<void()> onButton, int maxElements,
                         UserProgression& progression, bool inputfieldInsteadOfButton, HeroGearManager* heroGearManager,
                         const std::string& assetBundleGroup, const Universe* catalogue, GlobalInput* input) {
    onSendChatMessageCallback = std::move(onSend);
    onChatButtonPressed = std::move(onButton);
    // Only the address is kept, and ShowKeyboard reads the message limit through it each time, so
    // the progression must outlive its use here.
    userProgression = &progression;
    universe = catalogue;
    globalInput = input;
    showInputfieldInsteadOfButton = inputfieldInsteadOfButton;

    chatView->Init(maxElements, heroGearManager, &progression.userProgressionData, assetBundleGroup,
                   &progression.settings);
    if (chatButton) {
        chatButton->onClick.Subscribe(this, &GuildChatView::OnChatButton);
    }
    if (inputFieldButton) {
        inputFieldButton->onClick.Subscribe(this, &GuildChatView::OnChatButton);
    }
    SceneNodeExtensions::SetActiveNullSafe(keyboardInputBlocker.Get(), false);
    ShowDevInput(false);
    if (sendChatMessageView) {
        sendChatMessageView->GetNode().SetActive(false);
    }

    // The keyboard is made and subscribed once; a second Init keeps it, so its events are not
    // handled twice.
    if (keyboard == nullptr) {
        keyboard = &BrastovelTouchScreenKeyboard::New(GetNode());
        keyboard->globalInput = globalInput;
        keyboard->onOpen.Subscribe(this, &GuildChatView::OnKeyboardOpened);
        keyboard->onTextChanged.Subscribe(this, &GuildChatView::OnKeyboardTextChanged);
        keyboard->onClose.Subscribe(this, &GuildChatView::OnKeyboardClosed);
    }
}

// Opens an empty input. The avatar goes to the preview now, as ShowSendChatMessage takes none; a
// text to be edited again goes straight to ShowKeyboard.
void GuildChatView::StartChat(const AvatarEntry* avatarEntry) {
    if (sendChatMessageView) {
        sendChatMessageView->SetAvatar(avatarEntry);
    }
    ShowKeyboard({});
}

void GuildChatView::ShowKeyboard(const std::string& inputText) {
    const int characterLimit =
        userProgression != nullptr ? userProgression->guildProgression->GetMaxChatMessageLength() : 0;
    if (!engine::TouchScreenKeyboard::IsSupported() || keyboard == nullptr) {
        // Limit and text are set before the group is shown, and the focus follows once it is
        // visible.
        if (devInputField) {
            devInputField->SetCharacterLimit(characterLimit);
            devInputField->SetText(inputText);
        }
        ShowDevInput(true);
        if (devInputField) {
            devInputField->Focus();
        }
        return;
    }
    keyboard->Open(inputText, 0, true, true, false, false, {}, characterLimit);
}

void GuildChatView::HideKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Hide(true);
    }
    // The developers' field stands in for the keyboard, and closes with it.
    if (devInputGroup && devInputGroup->IsActive()) {
        // The typed text is not sent; it stays in the field until the next ShowKeyboard overwrites
        // it.
        ShowDevInput(false);
    }
}

// The field and the buttons exclude each other: with `show` true both buttons are hidden, with
// false exactly one of the two is switched on, picked by showInputfieldInsteadOfButton.
void GuildChatView::ShowDevInput(bool show) {
    SceneNodeExtensions::SetActiveNullSafe(devInputGroup.Get(), show);
    if (chatButton) {
        chatButton->GetNode().SetActive(!show && !showInputfieldInsteadOfButton);
    }
    if (inputFieldButton) {
        inputFieldButton->GetNode().SetActive(!show && showInputfieldInsteadOfButton);
    }
}

void GuildChatView::EnableChatButton(bool /*enable*/) {
    if (IsDestroyed() || !chatButton) {
        return;
    }
    chatButton->SetInteractable(IsEnabled());
}

void GuildChatView::EnableSpinner(bool on) {
    chatView->EnableSpinner(on);
}

void GuildChatView::OnChatButton() {
    if (onChatButtonPressed) {
        onChatButtonPressed();
    }
}

void GuildChatView::OnDevEditTextDone() {
    if (!devInputField) {
        return;
    }
    // The text is copied out before the field is emptied, and the callback runs last, so that a
    // callback which opens the input again with a text of its own does not have it wiped. An empty
    // text is passed on too.
    std::string text = devInputField->Text();
    FilterText(text);
    ShowDevInput(false);
    devInputField->SetTextSilently("");
    if (onSendChatMessageCallback) {
        onSendChatMessageCallback(text);
    }
}

// Does its work only while the developers' field is open on a device without a touch keyboard; the
// touch keyboard reports its changes through OnKeyboardTextChanged instead.
void GuildChatView::OnFrame() {
    if (engine::TouchScreenKeyboard::IsSupported() || !devInputGroup || !devInputGroup->IsActive()) {
        return;
    }
    if (globalInput != nullptr) {
        globalInput->DisableKeyboardInput();
    }
    SceneNodeExtensions::SetActiveNullSafe(keyboardInputBlocker.Get(), false);
    if (devInputField) {
        std::string text = devInputField->Text();
        FilterText(text);
        // Written back only when the filter changed something, so that ordinary typing is not
        // reset each frame.
        if (text != devInputField->Text()) {
            devInputField->SetTextSilently(text);
        }
        // A line longer than a message may be is cut as it is typed or pasted: the count says so.
        if (devInputCount && devInputField->CharacterLimit() > 0) {
            // Reads the field again, so the count is that of the filtered text: 12 characters
            // under a limit of 100 give "12/100".
            devInputCount->SetText(
                fmt::format("{}/{}", Utf8::Length(devInputField->Text()), devInputField->CharacterLimit()));
        }
    }
}

void GuildChatView::OnKeyboardOpened() {
    // The flag guards only the switching on; OnKeyboardClosed switches the blocker off whatever
    // the flag says.
    if (keyboardInputBlocker && useInputBlocker) {
        keyboardInputBlocker->SetActive(true);
    }
    EnableChatButton(false);
}

// Filters in place: the keyboard's own string is changed through the reference.
void GuildChatView::OnKeyboardTextChanged(std::string& text) {
    FilterText(text);
}

// A cancelled input sends nothing. Otherwise the text goes on as the keyboard hands it over,
// without another filter pass, and the callback runs while the blocker is still up.
void GuildChatView::OnKeyboardClosed(bool cancelled, const std::string& text) {
    if (!cancelled && onSendChatMessageCallback) {
        onSendChatMessageCallback(text);
    }
    SceneNodeExtensions::SetActiveNullSafe(keyboardInputBlocker.Get(), false);
    EnableChatButton(false);
}

void GuildChatView::FilterText(std::string& text) const {
    // Without a universe the text stays as typed.
    if (universe != nullptr) {
        UIUtils::FilterInputString(chatMessageFilter, *universe, text);
    }
}

}  // namespace grix
