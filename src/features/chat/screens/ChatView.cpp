#include "features/chat/screens/ChatView.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// Ids and orders are compared by the difference of their low 32 bits, so that a counter that wraps keeps its order.
int CompareLow32(int64_t a, int64_t b) {
    const auto difference = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

bool IsBroken(const ChatElementWrapper& wrapper) {
    return wrapper.chatElement.Get() == nullptr;
}

/// The order of two lines by time, then by element id within a channel; 0 when neither goes first.
template <typename A, typename B>
int CompareByTime(const A& a, const B& b) {
    if (a.timestamp && b.timestamp && *a.timestamp != *b.timestamp) {
        return *a.timestamp < *b.timestamp ? -1 : 1;
    }
    if (a.channelId == b.channelId && a.elementId != b.elementId) {
        return CompareLow32(a.elementId, b.elementId);
    }
    return 0;
}

/// A queued line against another or a shown one: on a tie the shown line, or the line queued first, goes first, as
/// a queued line is set after it.
int CompareQueued(const ChatView::ChatElementData& a, const ChatView::ChatElementData& b) {
    return CompareByTime(a, b);
}

int CompareQueued(const ChatView::ChatElementData& a, const ChatElementWrapper& b) {
    const int byTime = CompareByTime(a, b);
    return byTime != 0 ? byTime : 1;
}

}  // namespace

// The wrapper

void ChatElementWrapper::Set(const std::string& newChannelId, int64_t newElementId, int64_t newOrder,
                             ChannelEventType eventType, std::optional<DateTime> newTimestamp, const Node* newBlueprint,
                             const std::string& header, const std::string& message, const AvatarEntry* avatarEntry,
                             std::function<void()> onAvatarClicked, const ChatElementInfo& info,
                             ChatElementStyle chatElementStyle) {
    channelId = newChannelId;
    elementId = newElementId;
    timestamp = newTimestamp;
    blueprint = newBlueprint;
    order = newOrder;

    ChatElement& line = *chatElement;
    // A line that the game words (a member joined, the challenge's feed in its guilds' colours) is marked up around
    // the names it holds, each escaped; a player's own message, even on a pooled line, shows as typed.
    line.SetMessageReadsTags(eventType != ChannelEventType::Chat && eventType != ChannelEventType::General);
    switch (eventType) {
        case ChannelEventType::Chat:
            line.ShowForChat(newTimestamp, header, message, avatarEntry, std::move(onAvatarClicked), info.isSending,
                             chatElementStyle);
            return;
        case ChannelEventType::Join:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), ChatElementStyle::RightArrow, {},
                     {}, info.playerName);
            return;
        case ChannelEventType::Leave:
        case ChannelEventType::Kick:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), ChatElementStyle::LeftArrow, {},
                     {}, info.playerName);
            return;
        case ChannelEventType::Donation:
            line.Set(newTimestamp, message, nullptr, {}, ChatElementStyle::GoldIcon | ChatElementStyle::NoAvatar, {},
                     header, info.playerName);
            return;
        case ChannelEventType::Promoted:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), ChatElementStyle::UpArrow, {}, {},
                     info.playerName);
            return;
        case ChannelEventType::Demoted:
        case ChannelEventType::InactiveLeader:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), ChatElementStyle::DownArrow, {},
                     {}, info.playerName);
            return;
        case ChannelEventType::EncounterStarted:
        case ChannelEventType::EncounterCompleted:
        case ChannelEventType::EncounterKilled:
            line.ShowForBoss(newTimestamp, message, info.isCrystal, info.playerName, avatarEntry,
                             std::move(onAvatarClicked));
            return;
        case ChannelEventType::ChallengeEncounterStarted:
        case ChannelEventType::ChallengeEncounterCompleted:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), chatElementStyle, {}, {},
                     info.playerName);
            return;
        default:
            line.Set(newTimestamp, message, avatarEntry, std::move(onAvatarClicked), ChatElementStyle::Base, {}, {},
                     info.playerName);
            return;
    }
}

void ChatElementWrapper::SetWide(bool isWide) {
    chatElement->SetWide(isWide);
}

int ChatElementComparer::Compare(const ChatElementWrapper& a, const ChatElementWrapper& b) {
    const int byTime = CompareByTime(a, b);
    return byTime != 0 ? byTime : CompareLow32(a.order, b.order);
}

// The view

void ChatView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chatContainer, scrollView, spinner, noMessages, chatElementBlueprint, myChatElementBlueprint,
                eventElementBlueprint, showLatestFirst);
}

void ChatView::Init(int newMaxElements, HeroGearManager* gearManager, UserProgressionData* progressionData,
                    const std::string& bundleGroup, const Settings* settingsToUse) {
    maxElements = std::max(1, newMaxElements);
    heroGearManager = gearManager;
    userProgressionData = progressionData;
    assetBundleGroup = bundleGroup;
    settings = settingsToUse;
    for (const Ref<Node>* blueprint : {&chatElementBlueprint, &myChatElementBlueprint, &eventElementBlueprint}) {
        (*blueprint)->SetActive(false);
    }
    dirty = true;
}

void ChatView::AddChat(const std::string& channelId, int64_t elementId, std::optional<DateTime> timestamp,
                       const std::string& playerName, const std::string& message, const AvatarEntry* avatarEntry,
                       bool me, std::function<void()> onAvatarClicked, const ChatElementInfo& info,
                       ChatElementStyle chatElementStyle) {
    chatElementsToAdd.push_back(ChatElementData{
        .channelId = channelId,
        .elementId = elementId,
        .eventType = ChannelEventType::Chat,
        .timestamp = timestamp,
        .blueprint = me ? myChatElementBlueprint.Get() : chatElementBlueprint.Get(),
        .header = me ? LocalizationUtil::GetString("term:ui/you_tag") : playerName,
        .message = message,
        .avatarEntry = avatarEntry,
        .onAvatarClicked = std::move(onAvatarClicked),
        .info = info,
        .chatElementStyle = chatElementStyle,
    });
}

void ChatView::AddEvent(const std::string& channelId, int64_t elementId, ChannelEventType eventType,
                        std::optional<DateTime> timestamp, const std::string& message, const std::string& header,
                        const AvatarEntry* avatarEntry, std::function<void()> onAvatarClicked,
                        const ChatElementInfo& info, ChatElementStyle chatElementStyle) {
    chatElementsToAdd.push_back(ChatElementData{
        .channelId = channelId,
        .elementId = elementId,
        .eventType = eventType,
        .timestamp = timestamp,
        .blueprint = eventElementBlueprint.Get(),
        .header = header,
        .message = message,
        .avatarEntry = avatarEntry,
        .onAvatarClicked = std::move(onAvatarClicked),
        .info = info,
        .chatElementStyle = chatElementStyle,
    });
}

bool ChatView::RemoveEvent(const std::string& channelId, int64_t elementId) {
    auto queued = std::ranges::find_if(chatElementsToAdd, [&](const ChatElementData& data) {
        return data.channelId == channelId && data.elementId == elementId;
    });
    if (queued != chatElementsToAdd.end()) {
        chatElementsToAdd.erase(queued);
        return true;
    }

    auto shown = std::ranges::find_if(chatElementWrappers, [&](const ChatElementWrapper& wrapper) {
        return wrapper.channelId == channelId && wrapper.elementId == elementId;
    });
    if (shown == chatElementWrappers.end()) {
        return false;
    }
    chatElementsToBeDeactivated.push_back(*shown);
    chatElementWrappers.erase(shown);
    dirty = true;
    return true;
}

void ChatView::ClearEvents() {
    RemoveFaultyChatElementWrappers();
    for (ChatElementWrapper& wrapper : chatElementWrappers) {
        wrapper.chatElement->GetNode().SetActive(false);
        unusedChatElements.push_back(wrapper);
    }
    chatElementWrappers.clear();
    dirty = true;
}

void ChatView::EnableSpinner(bool on) {
    SceneNodeExtensions::SetActiveNullSafe(spinner.Get(), on);
}

void ChatView::SetWide(bool wide) {
    isWide = wide;
    RemoveFaultyChatElementWrappers();
    for (ChatElementWrapper& wrapper : chatElementWrappers) {
        wrapper.SetWide(isWide);
    }
}

int ChatView::ChatMessagesBottomClearance() const {
    const auto* layout = chatContainer->GetComponent<engine::LayoutGroup>();
    return layout != nullptr ? static_cast<int>(layout->Padding().bottom) : 0;
}

void ChatView::ScrollToBottom() {
    // The view goes to its newest line in its next frame, once the lines queued for it are placed: placed now, it
    // would lay out a screen that is still being shown and filled, only to lay it out again.
    scrollToBottomPending = true;
    if (scrollView) {
        scrollView->StopMovement();
    }
}

void ChatView::OnEnable() {
    ScrollToBottom();
}

void ChatView::OnFrame() {
    Trim();

    for (ChatElementWrapper& wrapper : chatElementsToBeDeactivated) {
        if (!IsBroken(wrapper)) {
            wrapper.chatElement->GetNode().SetActive(false);
            unusedChatElements.push_back(wrapper);
        }
    }
    chatElementsToBeDeactivated.clear();

    // A line may queue another as it is set (a callback of its own): take the queue first.
    std::vector<ChatElementData> queued = std::move(chatElementsToAdd);
    chatElementsToAdd.clear();
    for (ChatElementData& data : queued) {
        AddQueued(data);
    }

    if (dirty) {
        SortAndPlace();
    }
    if (scrollToBottomPending && scrollView) {
        scrollToBottomPending = false;
        scrollView->SetVerticalPosition(showLatestFirst ? 1.0f : 0.0f);
    }
}

void ChatView::Trim() {
    // The oldest lines go, queued or shown: two feeds that share a view (the guild challenge's strip of one line, its
    // activity and its chat) each give their stored lines again in turn, and the feed given last must not take the
    // place of a newer line of the other.
    const int excess =
        static_cast<int>(chatElementWrappers.size() + chatElementsToAdd.size()) - std::max(1, maxElements);
    for (int i = 0; i < excess; ++i) {
        auto oldestQueued = std::ranges::min_element(
            chatElementsToAdd,
            [](const ChatElementData& a, const ChatElementData& b) { return CompareQueued(a, b) < 0; });
        if (chatElementWrappers.empty() || (oldestQueued != chatElementsToAdd.end() &&
                                            CompareQueued(*oldestQueued, chatElementWrappers.front()) < 0)) {
            chatElementsToAdd.erase(oldestQueued);
        } else {
            TakeOffFirstShown();
        }
    }
}

void ChatView::TakeOffFirstShown() {
    chatElementsToBeDeactivated.push_back(chatElementWrappers.front());
    chatElementWrappers.erase(chatElementWrappers.begin());
    dirty = true;
}

void ChatView::AddQueued(ChatElementData& data) {
    RemoveFaultyChatElementWrappers();

    for (ChatElementWrapper& wrapper : chatElementWrappers) {
        if (wrapper.elementId == data.elementId && wrapper.channelId == data.channelId) {
            SetLine(wrapper, data);
            dirty = true;
            return;
        }
    }

    // A line older than every shown one still goes in, in its place by time: it may be another player's message
    // that was written before the player's own line still on its way. Only a full view lets it go, as it would be
    // the first to be taken off again.
    const bool full = static_cast<int>(chatElementWrappers.size()) >= maxElements;
    if (full && data.timestamp) {
        const bool olderThanAll = std::ranges::all_of(chatElementWrappers, [&](const ChatElementWrapper& wrapper) {
            return wrapper.timestamp && *wrapper.timestamp > *data.timestamp;
        });
        if (olderThanAll) {
            return;
        }
    }

    // The player's own line, and a newer line while the newest one shows, bring the view to the newest: a message
    // just sent stood below the view's edge until the player scrolled to it.
    const bool newest =
        !data.timestamp || std::ranges::all_of(chatElementWrappers, [&](const ChatElementWrapper& shown) {
            return !shown.timestamp || *shown.timestamp <= *data.timestamp;
        });
    if (newest && (data.blueprint == myChatElementBlueprint.Get() || ShowsNewest())) {
        ScrollToBottom();
    }

    ChatElementWrapper* wrapper = GetChatElementOfType(data.blueprint);
    if (wrapper == nullptr) {
        return;
    }
    SetLine(*wrapper, data);
    dirty = true;
}

bool ChatView::ShowsNewest() const {
    // Within a small step of the end, which rounding and a spring's last frames leave.
    constexpr float kNearTheEnd = 0.02f;
    if (!scrollView) {
        return false;
    }
    // Lines that fit the view show the newest too, and the view follows them once they grow past it.
    if (scrollView->Content().Size().y <= scrollView->Viewport().Size().y) {
        return true;
    }
    const float position = scrollView->VerticalPosition();
    return showLatestFirst ? position >= 1 - kNearTheEnd : position <= kNearTheEnd;
}

ChatElementWrapper* ChatView::GetChatElementOfType(const Node* blueprint) {
    if (IsDestroyed()) {
        GrixCrashlytics::TrackError("Null reference, ChatElementWrapper", "GetChatElementOfType this == null");
        return nullptr;
    }
    if (GetNode().IsDestroyed()) {
        GrixCrashlytics::TrackError("Null reference, ChatElementWrapper.sceneNode",
                                    "GetChatElementOfType sceneNode == null");
        return nullptr;
    }
    if (!chatContainer) {
        GrixCrashlytics::TrackError("Null reference, ChatElementWrapper.chatContainer",
                                    "GetChatElementOfType chatContainer == null");
        return nullptr;
    }

    std::erase_if(unusedChatElements, IsBroken);
    if (static_cast<int>(chatElementWrappers.size()) >= maxElements) {
        TakeOffFirstShown();
    }

    auto reusable = std::ranges::find_if(
        unusedChatElements, [&](const ChatElementWrapper& wrapper) { return wrapper.blueprint == blueprint; });
    if (reusable != unusedChatElements.end()) {
        chatElementWrappers.push_back(*reusable);
        unusedChatElements.erase(reusable);
    } else {
        auto* line =
            RenderUtil::InstantiateBlueprint<ChatElement>(blueprint, chatContainer.Get(), showLatestFirst ? -1 : 0);
        if (line == nullptr) {
            return nullptr;
        }
        line->Init(heroGearManager, userProgressionData, assetBundleGroup, settings);
        line->GetNode().SetActive(false);
        ChatElementWrapper wrapper(*line);
        wrapper.blueprint = blueprint;
        chatElementWrappers.push_back(wrapper);
    }
    ChatElementWrapper& added = chatElementWrappers.back();
    added.SetWide(isWide);
    return &added;
}

void ChatView::SetLine(ChatElementWrapper& wrapper, ChatElementData& data) {
    wrapper.Set(data.channelId, data.elementId, order, data.eventType, data.timestamp, data.blueprint, data.header,
                data.message, data.avatarEntry, std::move(data.onAvatarClicked), data.info, data.chatElementStyle);
    ++order;
}

void ChatView::SortAndPlace() {
    dirty = false;
    RemoveFaultyChatElementWrappers();
    std::ranges::stable_sort(chatElementWrappers, [](const ChatElementWrapper& a, const ChatElementWrapper& b) {
        return ChatElementComparer::Compare(a, b) < 0;
    });

    const int count = static_cast<int>(chatElementWrappers.size());
    for (int i = 0; i < count; ++i) {
        Node& line = chatElementWrappers[i].chatElement->GetNode();
        line.SetSiblingIndex(showLatestFirst ? count - 1 - i : i);
        line.SetActive(true);
    }
    SceneNodeExtensions::SetActiveNullSafe(noMessages.Get(), count == 0);
    if (Node* parent = GetNode().Parent(); parent != nullptr) {
        UIUtils::RefreshUI(parent->Parent() != nullptr ? *parent->Parent() : *parent);
    }
}

void ChatView::RemoveFaultyChatElementWrappers() {
    std::erase_if(chatElementWrappers, [](const ChatElementWrapper& wrapper) {
        if (wrapper.chatElement.Get() == nullptr) {
            GrixCrashlytics::TrackError("Null reference, ChatView.RemoveFaultyChatElementWrappers",
                                        "RemoveFaultyChatElementWrappers found something: chatElement.chatElement == "
                                        "null");
            return true;
        }
        if (wrapper.chatElement->GetNode().IsDestroyed()) {
            GrixCrashlytics::TrackError("Null reference, ChatView.RemoveFaultyChatElementWrappers",
                                        "RemoveFaultyChatElementWrappers found something: "
                                        "chatElement.chatElement.sceneNode == null");
            return true;
        }
        return false;
    });
}

}  // namespace grix
