/*
 * Owns a chat and an activity feed and presents them in one modal over views that it only
 * references. The feeds exist from Init on, and the event and user given to Open are held for the
 * later Reset.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "features/chat/screens/ChatKeyboardLift.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class ChatView;
class GuildChallengeActivity;
class GuildChallengeChat;
class GuildChatView;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class SwipeToClose;
class UserProgression;
struct LiveEventProgressionData;
struct Universe;

/// The guild challenge's chat with its input beside the challenge's activity (all contestants, or the one of the bout
/// it was opened from), in a panel that slides up over the challenge screen. While it is open the chat counts as read.
class GuildChallengeChatSlideUp : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* uiTrackingId = "GuildChallengeChatSlideUp";
    static constexpr const char* assetBundleGroup = "GuildChallengeChatSlideUp";
    static constexpr int kActivityEntries = 50;

    // Constructor and destructor are defined in the .cpp, where the feed types are complete:
    // unique_ptr cannot destroy a type that is only forward-declared here.
    GuildChallengeChatSlideUp();
    ~GuildChallengeChatSlideUp() override;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const Universe& universe, MenuSystems& menuSystems,
              const MenuSetup& menuSetup, Settings* settings, SoundPlayer* soundPlayer,
              HeroGearManager* heroGearManager);
    void Open(bool withKeyboard, const std::shared_ptr<LiveEventProgressionData>& liveEvent,
              const std::optional<std::string>& userId);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnBackButton() { Close(); }
    void Reset();
    // Consumes the press before closing, so that one press is spent on this sheet alone.
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }

    // Null until Init; the sheet keeps ownership.
    GuildChallengeActivity* Activity() const { return guildChallengeActivity.get(); }

    // Handed to keyboardLift with every change of the keyboard's height.
    int extraSpaceBetweenKeyboardAndMessages = 24;
    Ref<SwipeToClose> swipeToClose;
    Ref<GuildChatView> guildChatView;
    Ref<ChatView> activityView;
    std::vector<Ref<RectTransform>> chatContainers;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnClose();
    void OnKeyboardHeightChanged(int keyboardHeight);

    // Shared ownership keeps the event alive until the feed has been cleared with it.
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::optional<std::string> userId;
    // May stay null even after Init; each use checks it.
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    // Null until Init, which OnFrame checks because frames can come earlier.
    UserProgression* userProgression = nullptr;
    std::unique_ptr<GuildChallengeChat> guildChat;
    std::unique_ptr<GuildChallengeActivity> guildChallengeActivity;
    ChatKeyboardLift keyboardLift;
};

}  // namespace grix
