#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"
#include "features/chat/screens/ChatKeyboardLift.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class ChatView;
class GuildChat;
class GuildChatView;
class HeroGearManager;
class SwipeToClose;
struct MenuReference;

/// The guild's chat and activity feed in a panel that slides up over the screen, where the player types: the guild
/// screen's chat button opens it. Declared in the registry, made on first use.
class GuildChatSlideUp : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "GuildChatSlideUp";
    static constexpr std::string_view assetBundleGroup = "GuildChatSlideUp";

    GuildChatSlideUp();
    ~GuildChatSlideUp() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);
    void Show(bool withKeyboard);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnMenuRelease() override;
    /// Lifts the feeds above an on-screen keyboard of that height; 0 lays them down again.
    void OnKeyboardHeightChanged(int keyboardHeight);
    /// Puts every lifted feed back where it stood before the keyboard came.
    void ResetChatContainerOffsets();

    GuildChat& Chat() const { return *guildChat; }

    /// The gap kept between the keyboard's top and the lowest message.
    int extraSpaceBetweenKeyboardAndMessages = 24;
    Ref<SwipeToClose> swipeToClose;
    Ref<GuildChatView> chatView;
    Ref<ChatView> activityView;
    /// The rectangles lifted above the keyboard.
    std::vector<Ref<RectTransform>> chatContainers;

protected:
    void OnFrame() override;

private:
    void OnClose();

    const MenuReference* menuReference = nullptr;
    std::unique_ptr<GuildChat> guildChat;
    ChatKeyboardLift keyboardLift;
};

}  // namespace grix
