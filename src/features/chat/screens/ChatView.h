#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/chat/screens/ChatElement.h"
#include "progress/channels/ChannelEvent.h"

namespace grix::engine {
class ScrollView;
}

namespace grix {

/// What a line knows beyond its text: the player's own message still on its way, a guild boss line about a
/// crystal, the name of the player it is about.
struct ChatElementInfo {
    bool isSending = false;
    bool isCrystal = false;
    std::string playerName;
};

/// One line that a chat view keeps: its identity (channel and element id), sort keys, the template it was made from
/// and the mapping of a channel event type to the line's look.
class ChatElementWrapper {
public:
    explicit ChatElementWrapper(ChatElement& element) : chatElement(&element) {}

    void Set(const std::string& newChannelId, int64_t newElementId, int64_t newOrder, ChannelEventType eventType,
             std::optional<DateTime> newTimestamp, const Node* newBlueprint, const std::string& header,
             const std::string& message, const AvatarEntry* avatarEntry, std::function<void()> onAvatarClicked,
             const ChatElementInfo& info, ChatElementStyle chatElementStyle);
    void SetWide(bool isWide);

    Ref<ChatElement> chatElement;
    const Node* blueprint = nullptr;
    std::string channelId;
    int64_t elementId = 0;
    std::optional<DateTime> timestamp;
    int64_t order = 0;
};

/// Orders the lines of a chat view: by time, then by element id within a channel, then by when each was set.
struct ChatElementComparer {
    /// Negative when `a` goes first.
    static int Compare(const ChatElementWrapper& a, const ChatElementWrapper& b);
};

/// The scrolling list of chat lines of every chat-like feed: the guild chat and activity, the guild boss feed, the
/// guild challenge chat. Callers hand it lines with a channel id, an element id and a time stamp; it queues them,
/// keeps at most a set number, updates a line that is given again, orders the lines by time and reuses line objects.
/// A screen puts `ui/chat/chat_view.xml` in its template and calls Init once.
class ChatView : public Component {
public:
    /// One queued line.
    struct ChatElementData {
        std::string channelId;
        int64_t elementId = 0;
        ChannelEventType eventType = ChannelEventType::Chat;
        std::optional<DateTime> timestamp;
        const Node* blueprint = nullptr;
        std::string header;
        std::string message;
        const AvatarEntry* avatarEntry = nullptr;
        std::function<void()> onAvatarClicked;
        ChatElementInfo info;
        ChatElementStyle chatElementStyle = ChatElementStyle::Base;
    };

    void Describe(Archive& archive) override;

    void Init(int maxElements, HeroGearManager* heroGearManager, UserProgressionData* userProgressionData,
              const std::string& assetBundleGroup, const Settings* settings = nullptr);

    /// Queues a message; it shows from the next frame. The own messages take their own template and "you" as header.
    void AddChat(const std::string& channelId, int64_t elementId, std::optional<DateTime> timestamp,
                 const std::string& playerName, const std::string& message, const AvatarEntry* avatarEntry, bool me,
                 std::function<void()> onAvatarClicked, const ChatElementInfo& info,
                 ChatElementStyle chatElementStyle = ChatElementStyle::Base);
    /// Queues an event line.
    void AddEvent(const std::string& channelId, int64_t elementId, ChannelEventType eventType,
                  std::optional<DateTime> timestamp, const std::string& message, const std::string& header,
                  const AvatarEntry* avatarEntry, std::function<void()> onAvatarClicked, const ChatElementInfo& info,
                  ChatElementStyle chatElementStyle = ChatElementStyle::Base);
    /// Takes a queued line of that identity out of the queue, else a shown one; false when there is none.
    bool RemoveEvent(const std::string& channelId, int64_t elementId);
    /// Hides every shown line and keeps the objects for reuse; the queue stays.
    void ClearEvents();

    void EnableSpinner(bool on);
    void SetWide(bool isWide);
    /// The bottom padding of the line layout.
    int ChatMessagesBottomClearance() const;
    void ScrollToBottom();

    /// The lines shown, in their display order.
    const std::vector<ChatElementWrapper>& GetShownLines() const { return chatElementWrappers; }

    Ref<Node> chatContainer;
    OptionalRef<engine::ScrollView> scrollView;
    OptionalRef<Node> spinner;
    OptionalRef<Node> noMessages;
    Ref<Node> chatElementBlueprint;
    Ref<Node> myChatElementBlueprint;
    Ref<Node> eventElementBlueprint;
    /// The newest line at the top instead of at the bottom.
    bool showLatestFirst = false;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Trim();
    void AddQueued(ChatElementData& data);
    void SortAndPlace();
    ChatElementWrapper* GetChatElementOfType(const Node* blueprint);
    void SetLine(ChatElementWrapper& wrapper, ChatElementData& data);
    void TakeOffFirstShown();
    /// Whether the view stands at its newest line.
    bool ShowsNewest() const;
    void RemoveFaultyChatElementWrappers();

    bool isWide = true;
    int maxElements = 50;
    HeroGearManager* heroGearManager = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    std::string assetBundleGroup;
    int64_t order = 0;
    std::vector<ChatElementWrapper> chatElementWrappers;
    std::vector<ChatElementWrapper> unusedChatElements;
    std::vector<ChatElementWrapper> chatElementsToBeDeactivated;
    std::vector<ChatElementData> chatElementsToAdd;
    bool dirty = false;
    bool scrollToBottomPending = false;
};

}  // namespace grix
