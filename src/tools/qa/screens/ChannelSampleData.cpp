#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "base/Tracked.h"
#include "core/time/TimeManager.h"
#include "features/channels/logic/ChannelPoller.h"
#include "progression/UserProgression.h"
#include "sdk/services/LongPoller.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"
#include "services/GameServices.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {
namespace {

/// The client's own limit of a poll, after which it gives the poll up and asks again. A back end with news answers at
/// once, and one without answers empty after a while of its own.
constexpr float kPollSeconds = LongPoller::pollTimeMs / 1000.0f;
/// The back end answers a poll as soon as any channel asked for has news, so what a sample waits for may come with an
/// answer after those that brought other channels' news; a refused poll is asked again after a wait.
constexpr int kAnswersWithoutIt = 5;

/// How long the poller waits before it tries again after failed polls; 0 when it does not wait.
float RetryWaitSeconds(const ScreenSampleContext& context) {
    const RetryTracker& retries = context.progression.gameServices.channelLongPoller.GetRetryTracker();
    const TimeSpan left = retries.NextRetryTime() - TimeManager::CurrentClientTimeUtcNoTimeTravel();
    return retries.WaitForRetry() ? static_cast<float>(left.TotalSeconds()) : 0;
}

}  // namespace

void AwaitTheChannels(ScreenSampleContext& context, const std::function<bool()>& arrived, std::string_view what) {
    ChannelPoller& poller = *context.progression.channelPoller;
    poller.SetPollingEnabled(true);
    int answers = 0;
    std::string lastRefusal;
    Tracked listener;
    poller.onEventsProcessed.Subscribe(&listener, [&answers] { ++answers; });
    context.progression.gameServices.OnChannelPollingDataReceived().Subscribe(
        &listener, [&answers, &lastRefusal](const std::optional<std::string>&, const MaybeError& error) {
            if (error) {
                ++answers;
                lastRefusal = error->ToString();
            }
        });
    const auto why = [&lastRefusal] {
        return lastRefusal.empty() ? std::string() : fmt::format("; the back end refused a poll: {}", lastRefusal);
    };
    for (int answered = 0; !arrived(); answered = answers) {
        if (answered > kAnswersWithoutIt) {
            throw std::runtime_error(
                fmt::format("{} did not arrive in {} answers of the poll{}", what, answered, why()));
        }
        // A poll that failed before, on a loaded machine say, is tried again only after the poller's wait.
        const float seconds = kPollSeconds + RetryWaitSeconds(context);
        if (!QaClient::StepUntil([&] { return arrived() || answers > answered; }, seconds)) {
            throw std::runtime_error(
                fmt::format("{} did not arrive: the poll brought no news within {:.0f} s{}", what, seconds, why()));
        }
    }
}

}  // namespace grix::SampleData
