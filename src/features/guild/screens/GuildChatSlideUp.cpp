/*
 * Runs the sliding panel around a GuildChat. Init has to come first: it stores the menu reference,
 * builds the controller and connects the swipe and keyboard callbacks. Show then registers the
 * modal and slides the panel in. Close only starts the slide out; the onClosed callback leads to
 * OnClose, which puts the panel away. OnFrame and OnMenuRelease pass on to the controller.
 */
#include "features/guild/screens/GuildChatSlideUp.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/screens/GuildChat.h"
#include "features/guild/screens/GuildChatWidthToggleHandler.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/BrastovelTouchScreenKeyboard.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

GuildChatSlideUp::GuildChatSlideUp() = default;

GuildChatSlideUp::~GuildChatSlideUp() = default;

void GuildChatSlideUp::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, extraSpaceBetweenKeyboardAndMessages, swipeToClose, chatView, activityView, chatContainers);
    GRIX_METHODS(archive, Close);
}

void GuildChatSlideUp::Init(const MenuReference& reference, HeroGearManager* heroGearManager) {
    // Kept by address, not copied, so the reference has to outlive the panel's use of it.
    menuReference = &reference;
    swipeToClose->onClose = [this] { Close(); };
    swipeToClose->onClosed = [this] { OnClose(); };
    // A drag on either feed scrolls it rather than the sheet; the feeds come from templates of their own.
    swipeToClose->AddBlockingObjects(swipeToClose->GetNode().GetComponentsInChildren<InputRelay>(true));
    // No keyboard check is passed, so the chat button goes straight to the input.
    guildChat = std::make_unique<GuildChat>(*reference.userProgression, *reference.gameConfig, *reference.universe,
                                            *chatView, *activityView, *reference.menuSystems, *reference.menuSetup,
                                            heroGearManager, nullptr, true, std::string(assetBundleGroup));
    chatView->useInputBlocker = false;
    for (GuildChatWidthToggleHandler* widths : GetNode().GetComponentsInChildren<GuildChatWidthToggleHandler>(true)) {
        widths->Init(reference.settings);
    }
    // The keyboard component is optional; without it no height changes arrive and the feeds stay
    // down.
    if (auto* keyboard = chatView->GetNode().GetComponent<BrastovelTouchScreenKeyboard>()) {
        keyboard->onHeightChanged.Subscribe(this, &GuildChatSlideUp::OnKeyboardHeightChanged);
    }
}

void GuildChatSlideUp::ResetChatContainerOffsets() {
    keyboardLift.LayDown();
}

void GuildChatSlideUp::OnKeyboardHeightChanged(int keyboardHeight) {
    keyboardLift.Follow(chatContainers, keyboardHeight, extraSpaceBetweenKeyboardAndMessages,
                        chatView->chatView->ChatMessagesBottomClearance());
}

void GuildChatSlideUp::Show(bool withKeyboard) {
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnScreenMove();
    }
    menuReference->menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), 10, false, Direction::Up,
                                                           ModalGroup::SlideUps);
    swipeToClose->Open(true, false);
    if (withKeyboard) {
        guildChat->StartChatMessageCreation();
    }
}

// While the panel is already sliding out, the sound and the slide are not started again, but the
// keyboard is put away in either case.
void GuildChatSlideUp::Close() {
    if (!swipeToClose->IsHiding()) {
        if (menuReference->soundPlayer != nullptr) {
            menuReference->soundPlayer->OnScreenMove();
        }
        swipeToClose->Hide(false);
    }
    chatView->HideKeyboard();
}

// Lays the feeds down before the node goes inactive, so the next Show does not start with them
// still lifted. The bundle group is unloaded last, once the panel is no longer displayed.
void GuildChatSlideUp::OnClose() {
    chatView->HideKeyboard();
    ResetChatContainerOffsets();
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

// Marks the press as handled, so that back closes this panel and nothing else.
void GuildChatSlideUp::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

// The controller exists only after Init, so earlier frames do nothing.
void GuildChatSlideUp::OnFrame() {
    if (guildChat != nullptr) {
        guildChat->Update();
    }
}

// The controller is kept after the release, so Chat() still refers to a live object.
void GuildChatSlideUp::OnMenuRelease() {
    if (guildChat != nullptr) {
        guildChat->OnMenuRelease();
    }
}

}  // namespace grix
