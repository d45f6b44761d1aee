#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/chat/screens/ChatElement.h"

namespace grix::engine {
class Button;
class Label;
class TextField;
}  // namespace grix::engine

namespace grix {

class BrastovelTouchScreenKeyboard;
class ChatView;
class GlobalInput;
class UserProgression;
struct Universe;

/// A preview of the player's own message with send, edit and cancel.
class SendChatMessageView : public Component {
public:
    void Describe(Archive& archive) override;

    void Init() {}
    void ShowSendChatMessage(const std::string& message, std::function<void()> sendCallback,
                             std::function<void()> editCallback);
    void OnOk();
    void OnEdit();
    void OnCancel();
    void SetAvatar(const AvatarEntry* entry) { avatarEntry = entry; }

    Ref<ChatElement> chatElement;

private:
    std::function<void()> sendCallback;
    std::function<void()> editCallback;
    const AvatarEntry* avatarEntry = nullptr;
};

/// The input side of a chat: a chat button (or a look-alike of an input field) that opens the device's on-screen
/// keyboard with the chat's length limit and character filter, a developer text field where the device has no
/// on-screen keyboard, and the view's spinner. What the player typed goes to the owner's callback. The developers'
/// field stands in the place of the button while it is open, so that the chat shows one field at a time.
class GuildChatView : public Component {
public:
    using OnSendChatMessage = std::function<void(const std::string& message)>;

    void Describe(Archive& archive) override;

    void Init(OnSendChatMessage onSendChatMessageCallback, std::function<void()> onChatButtonPressed, int maxElements,
              UserProgression& userProgression, bool showInputfieldInsteadOfButton, HeroGearManager* heroGearManager,
              const std::string& assetBundleGroup, const Universe* universe, GlobalInput* globalInput = nullptr);
    void StartChat(const AvatarEntry* avatarEntry);
    void ShowKeyboard(const std::string& inputText);
    void HideKeyboard();
    /// The button takes input exactly while this view is enabled.
    void EnableChatButton(bool enable);
    void EnableSpinner(bool on);
    void OnChatButton();
    void OnDevEditTextDone();

    Ref<ChatView> chatView;
    OptionalRef<SendChatMessageView> sendChatMessageView;
    OptionalRef<engine::Button> chatButton;
    OptionalRef<engine::Button> inputFieldButton;
    OptionalRef<Node> keyboardInputBlocker;
    OptionalRef<engine::TextField> devInputField;
    OptionalRef<Node> devInputGroup;
    /// The developers' field's length against the message's limit.
    OptionalRef<engine::Label> devInputCount;
    bool useInputBlocker = true;

protected:
    void OnFrame() override;

private:
    void OnKeyboardOpened();
    void OnKeyboardTextChanged(std::string& text);
    void OnKeyboardClosed(bool cancelled, const std::string& text);
    void FilterText(std::string& text) const;
    /// Opens or closes the developers' field, the button or the look-alike field showing whenever it is closed.
    void ShowDevInput(bool show);

    /// The characters a chat message may hold: the designed ranges of the catalogue, line breaks allowed.
    static constexpr int chatMessageFilter = 0;

    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    GlobalInput* globalInput = nullptr;
    OnSendChatMessage onSendChatMessageCallback;
    std::function<void()> onChatButtonPressed;
    BrastovelTouchScreenKeyboard* keyboard = nullptr;
    bool showInputfieldInsteadOfButton = false;
};

}  // namespace grix
