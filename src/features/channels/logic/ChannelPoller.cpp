/*
 * Keeps a map of registered channels and derives two things from it for the long poller: whether
 * to poll at all, and the request body as a finished string. Because the body is a snapshot, a
 * change to an enabled channel takes part in polling only once the body is rebuilt. Answers arrive
 * through an event of the game services, are parsed once and go to each channel's handler. The
 * dispatch does not advance any sequence; that is left to callers of the sequence setters.
 */
#include "features/channels/logic/ChannelPoller.h"

#include "core/files/Json.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/LogTags.h"
#include "sdk/services/LongPoller.h"
#include "services/GameServices.h"
#include "settings/Settings.h"

namespace grix {

ChannelPoller::ChannelPoller(GameServices& gameServices, const Settings& settings)
    : gameServices(gameServices), settings(settings) {
    // No channel is registered yet, so this first body carries the two config versions and an
    // empty channel list.
    UpdateLongPollerPostData();
    gameServices.OnChannelPollingDataReceived().Subscribe(this, &ChannelPoller::OnChannelPollingDataReceived);
}

void ChannelPoller::AddChannel(const std::string& channelId, OnChannelEventsReceived handler) {
    // A second registration under the same id is refused, so the first handler, sequence and
    // enabled state survive.
    if (pollData.contains(channelId)) {
        GrixLogger::LogError("Channel already registered: {}", channelId);
        return;
    }
    // The index operator creates the entry with its defaults. A disabled channel is left out of
    // the request, so neither the body nor the polling state needs a refresh here.
    ChannelPollData& data = pollData[channelId];
    data.onChannelEventsReceived = std::move(handler);
    data.channelDto.name = channelId;
}

void ChannelPoller::RemoveChannel(const std::string& channelId) {
    if (!pollData.erase(channelId)) {
        GrixLogger::LogError("Failed to remove channel from poller: {}", channelId);
        return;
    }
    UpdateLongPollerActive();
    UpdateLongPollerPostData();
}

bool ChannelPoller::IsChannelEnabled(const std::string& channelId) const {
    const ChannelPollData* data = pollData.Find(channelId);
    return data != nullptr && data->enabled;
}

int64_t ChannelPoller::GetChannelSequence(const std::string& channelId) const {
    const ChannelPollData* data = pollData.Find(channelId);
    return data != nullptr ? data->channelDto.seq : 0;
}

void ChannelPoller::SetChannelEnabled(const std::string& channelId, bool enabled) {
    ChannelPollData* data = pollData.Find(channelId);
    if (data == nullptr) {
        GrixLogger::LogError("Trying to set channel enabled for missing channel {} enabled: {}", channelId,
                             enabled ? "True" : "False");
        return;
    }
    // Without this exit a repeated enable would force another timeout for nothing.
    if (data->enabled == enabled) {
        return;
    }
    data->enabled = enabled;
    if (enabled) {
        ForceTimeout();
    }
    UpdateLongPollerActive();
    UpdateLongPollerPostData();
}

void ChannelPoller::SetChannelSequence(const std::string& channelId, int64_t sequence) {
    ChannelPollData* data = pollData.Find(channelId);
    if (data == nullptr || data->channelDto.seq == sequence) {
        return;
    }
    data->channelDto.seq = sequence;
    // A disabled channel just stores the number; the body is rebuilt with it once the channel is
    // enabled.
    if (data->enabled) {
        UpdateLongPollerPostData();
    }
}

// With the sequence at 40, a call with 38 changes nothing and one with 41 stores 41. An unknown
// channel reads as 0 and is then ignored by SetChannelSequence.
void ChannelPoller::UpdateChannelSequence(const std::string& channelId, int64_t seq) {
    if (seq > GetChannelSequence(channelId)) {
        SetChannelSequence(channelId, seq);
    }
}

void ChannelPoller::SetPollingEnabled(bool enabled) {
    pollingEnabled = enabled;
    UpdateLongPollerActive();
}

void ChannelPoller::ForceTimeout() {
    gameServices.channelLongPoller.ForceTimeout();
}

bool ChannelPoller::IsAnyChannelEnabled() const {
    for (const auto& [id, data] : pollData) {
        if (data.enabled) {
            return true;
        }
    }
    return false;
}

std::string ChannelPoller::GetPostData() const {
    GetChannelEventsRequestDto request;
    request.gameConfigVersion = gameServices.GetGameConfigVersion();
    request.multiConfigVersion = gameServices.GetMultiConfigVersion();
    for (const auto& [id, data] : pollData) {
        if (data.enabled) {
            request.channels.push_back(data.channelDto);
        }
    }
    return Json::SerializeObject(request);
}

void ChannelPoller::UpdateLongPollerPostData() {
    gameServices.channelLongPoller.SetPostData(GetPostData());
}

void ChannelPoller::UpdateLongPollerActive() {
    gameServices.channelLongPoller.SetPollActive(pollingEnabled && IsAnyChannelEnabled());
}

void ChannelPoller::OnChannelPollingDataReceived(const std::optional<std::string>& data, const MaybeError& error) {
    // The long poller retries by itself and reports session errors.
    if (error || !data) {
        return;
    }
    GetChannelEventsResponseDto response;
    try {
        response = Json::DeserializeObject<GetChannelEventsResponseDto>(*data, "GetChannelEventsResponseDto");
    } catch (const std::exception&) {
        return;
    }
    if (!response.HasEvents()) {
        return;
    }
    if (settings.ShouldLogForCategory(CommonLogCategory::Network)) {
        GrixLogger::LogDebug("Channel event data received: {}", *data);
    }
    // The enabled flag is not checked, so an answer to a poll sent before a channel was disabled
    // still reaches its handler. Ids without an entry are skipped.
    for (const auto& [channelId, events] : response.events) {
        const ChannelPollData* channel = pollData.Find(channelId);
        if (channel == nullptr || !channel->onChannelEventsReceived) {
            continue;
        }
        // A handler may register or remove channels, so it runs from a copy.
        const OnChannelEventsReceived handler = channel->onChannelEventsReceived;
        handler(channelId, events);
    }
    onEventsProcessed();
}

}  // namespace grix
