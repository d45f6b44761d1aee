/*
 * Runs a sliding sheet that holds a chat and an activity feed side by side. Init builds both feeds
 * over the scene's views and hooks up the swipe and keyboard callbacks, so it has to run before
 * Open, Close or Reset. Open shows the modal, stores the event and optional user, and points the
 * activity feed at them. Close and the swipe's own closing both go through Reset, which clears the
 * feed with that stored pair.
 */
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/screens/GuildChallengeActivity.h"
#include "features/guildchallenge/screens/GuildChallengeChat.h"
#include "presentation/sound/SoundPlayer.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/BrastovelTouchScreenKeyboard.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

GuildChallengeChatSlideUp::GuildChallengeChatSlideUp() = default;

GuildChallengeChatSlideUp::~GuildChallengeChatSlideUp() = default;

void GuildChallengeChatSlideUp::OnDestroy() {
    // The feed lets go of its channel while the player's records still stand: when the game quits with the sheet
    // open, the screens are freed only after the records have gone.
    if (guildChallengeActivity != nullptr) {
        // Null when Init never ran, since the feed is made there.
        guildChallengeActivity->Destroy();
    }
    AModal::OnDestroy();
}

void GuildChallengeChatSlideUp::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, extraSpaceBetweenKeyboardAndMessages, swipeToClose, guildChatView, activityView,
                chatContainers);
    GRIX_METHODS(archive, OnBackButton);
}

void GuildChallengeChatSlideUp::Init(UserProgression& progression, const Universe& universe, MenuSystems& menus,
                                     const MenuSetup& menuSetup, Settings*, SoundPlayer* newSoundPlayer,
                                     HeroGearManager* heroGearManager) {
    soundPlayer = newSoundPlayer;
    menuSystems = &menus;
    userProgression = &progression;
    swipeToClose->onClose = [this] { OnClose(); };
    // Close never switches the node off itself; that is left to this callback.
    swipeToClose->onClosed = [this] { GetNode().SetActive(false); };
    // A drag on either feed scrolls it rather than the sheet.
    swipeToClose->AddBlockingObjects(swipeToClose->GetNode().GetComponentsInChildren<InputRelay>(true));
    // The null is an empty shouldShowKeyboard, and true asks for the input field instead of the
    // button. Both feeds get the same bundle group, so the one unload in Close covers them both.
    guildChat = std::make_unique<GuildChallengeChat>(progression, universe, menus, *guildChatView, nullptr, true,
                                                     heroGearManager, assetBundleGroup);
    guildChatView->useInputBlocker = false;
    // The keyboard component is optional; without it the containers are never lifted.
    if (BrastovelTouchScreenKeyboard* keyboard =
            guildChatView->GetNode().GetComponent<BrastovelTouchScreenKeyboard>()) {
        keyboard->onHeightChanged.Subscribe(this, &GuildChallengeChatSlideUp::OnKeyboardHeightChanged);
    }
    guildChallengeActivity = std::make_unique<GuildChallengeActivity>(progression, universe, *activityView, menus,
                                                                      menuSetup, heroGearManager, assetBundleGroup);
    guildChatView->chatView->EnableSpinner(false);
    activityView->EnableSpinner(false);
}

void GuildChallengeChatSlideUp::Open(bool withKeyboard, const std::shared_ptr<LiveEventProgressionData>& newLiveEvent,
                                     const std::optional<std::string>& newUserId) {
    menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), 10, false, Direction::Up,
                                            ModalGroup::SlideUps);
    swipeToClose->Open(true, false);
    if (withKeyboard) {
        guildChat->StartChatMessageCreation();
    }
    // Kept beyond this call because Reset has to clear the feed with the same event and user it
    // was shown with.
    liveEvent = newLiveEvent;
    userId = newUserId;
    guildChallengeActivity->Show(liveEvent, kActivityEntries, userId);
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
    }
}

void GuildChallengeChatSlideUp::Close() {
    // A swipe may already be hiding the sheet, in which case the hide is not started again. The
    // reset and the unload still run.
    if (!swipeToClose->IsHiding()) {
        swipeToClose->Hide(false);
    }
    Reset();
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

void GuildChallengeChatSlideUp::OnClose() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
    }
    Reset();
}

// Leaves liveEvent and userId as they are, so a repeated call simply passes the same pair again.
void GuildChallengeChatSlideUp::Reset() {
    guildChatView->HideKeyboard();
    guildChallengeActivity->Clear(liveEvent, userId);
}

void GuildChallengeChatSlideUp::OnFrame() {
    // Marked on every frame rather than once in Open, so events that arrive while the sheet is up
    // do not stay unseen. The checks cover frames before Init and a player without guild
    // progression.
    if (userProgression != nullptr && userProgression->guildProgression) {
        userProgression->guildProgression->SetGuildChallengeEventsSeen();
    }
}

void GuildChallengeChatSlideUp::OnKeyboardHeightChanged(int keyboardHeight) {
    // The clearance is read anew at each height change, as it depends on the messages shown at
    // that moment.
    keyboardLift.Follow(chatContainers, keyboardHeight, extraSpaceBetweenKeyboardAndMessages,
                        guildChatView->chatView->ChatMessagesBottomClearance());
}

}  // namespace grix
