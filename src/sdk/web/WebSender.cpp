#include "sdk/web/WebSender.h"

#include "base/Strings.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/ZipUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/DeviceClock.h"
#include "engine/net/HttpRequest.h"
#include "sdk/web/RetryTracker.h"

namespace grix {
namespace {

/// What a watching routine holds: the request, and the handle that its caller may have.
struct WatchedRequest {
    engine::HttpRequest request;
    WebSender::WwwResponseCompleted completed;
    WebSender::WwwRequestHandle handle;
    int timeoutMs = 0;
    bool logTimeouts = true;
};

void ReportTimeout(WatchedRequest& watched) {
    if (watched.logTimeouts) {
        ZTLogger::LogWarning("Request towards {} timeout after {} milliseconds.",
                             WwwWebHelper::MaskSecrets(watched.request.Url()), watched.timeoutMs);
    }
    WwwResponse response;
    response.timeout = true;
    response.url = watched.request.Url();
    watched.request.Abort();
    CallIfSet(watched.completed, response);
}

Routine Watch(std::shared_ptr<WatchedRequest> watched) {
    const DateTime entryTime = engine::DeviceClock::LocalNow();
    const TimeSpan limit = TimeSpan::FromMilliseconds(watched->timeoutMs);
    while (true) {
        const bool forced = watched->handle != nullptr && watched->handle->forceTimeout;
        if (forced || entryTime + limit < engine::DeviceClock::LocalNow()) {
            ReportTimeout(*watched);
            co_return;
        }
        if (watched->request.IsDone()) {
            const WwwResponse response = WebSender::GetResponse(watched->request);
            CallIfSet(watched->completed, response);
            co_return;
        }
        co_await Wait::Seconds(WebSender::aFrame);
    }
}

Routine RetryWhenDue(std::shared_ptr<RetryTracker> retryTracker, std::function<void()> onRetry) {
    while (retryTracker->WaitForRetry()) {
        co_await Wait::Seconds(0.1f);
    }
    CallIfSet(onRetry);
}

}  // namespace

bool WwwResponse::IsJson() const {
    return contentType.has_value() && ContainsText(*contentType, "application/json");
}

WebSender::WebSender(IRoutineStarter& routineStarter) : routineStarter(routineStarter) {}

void WebSender::GetRawResponse(const std::string& url, RawWebCallback callback, const WebRequestOptions& options) {
    const std::string requestId = WwwWebHelper::GetRequestId();
    WebRequestOptions getOptions = options;
    getOptions.timeoutMs = defaultTimeoutMillis;
    getOptions.logTimeouts = true;
    getOptions.createWwwRequest = false;
    Deliver(WwwWebHelper::Get(url, requestId, options.additionalHeaders, options.requestLogLevel, options.logCategory),
            requestId, std::move(callback), getOptions);
}

void WebSender::Get(const std::string& url, WebCallback callback, const WebRequestOptions& options) {
    GetRawResponse(
        url,
        [callback = std::move(callback)](std::optional<std::string>, MaybeError error) { CallIfSet(callback, error); },
        options);
}

WebSender::WwwRequestHandle WebSender::Post(const std::string& url, std::string_view postData, WebCallback callback,
                                            const WebRequestOptions& options) {
    return PostRawResponse(
        url, postData,
        [callback = std::move(callback)](std::optional<std::string>, MaybeError error) { CallIfSet(callback, error); },
        options);
}

WebSender::WwwRequestHandle WebSender::PostBytes(const std::string& url, std::string postData, WebCallback callback,
                                                 const WebRequestOptions& options) {
    const std::string requestId = WwwWebHelper::GetRequestId();
    engine::HttpRequest request =
        WwwWebHelper::PostBytes(url, std::move(postData), requestId, options.additionalHeaders, options.contentType,
                                options.requestLogLevel, options.logCategory);
    return Deliver(
        std::move(request), requestId,
        [callback = std::move(callback)](std::optional<std::string>, MaybeError error) { CallIfSet(callback, error); },
        options);
}

WebSender::WwwRequestHandle WebSender::PostRawResponse(const std::string& url, std::string_view postData,
                                                       RawWebCallback callback, const WebRequestOptions& options) {
    const std::string requestId = WwwWebHelper::GetRequestId();
    engine::HttpRequest request =
        WwwWebHelper::PostString(url, postData, requestId, options.requestCompressionMode, options.additionalHeaders,
                                 options.contentType, options.requestLogLevel, options.logCategory);
    return Deliver(std::move(request), requestId, std::move(callback), options);
}

WebSender::WwwRequestHandle WebSender::Deliver(engine::HttpRequest request, const std::string& requestId,
                                               RawWebCallback callback, const WebRequestOptions& options) {
    auto completed = [requestId, callback = std::move(callback), options](const WwwResponse& response) {
        if (!response.timeout) {
            WwwWebHelper::LogResponse(response, requestId, options.responseLogLevel, options.truncateVerboseLog,
                                      options.logCategory);
        }
        if (!callback) {
            return;
        }
        if (response.HasError()) {
            MaybeError error = WwwWebHelper::GetErrorFromResponse(response);
            callback(std::nullopt, error ? std::move(error) : WwwWebHelper::UnreadableError(response.error));
            return;
        }
        callback(response.body, std::nullopt);
    };
    return CallWwwWithTimeout(std::move(request), std::move(completed), options.timeoutMs, options.logTimeouts,
                              options.createWwwRequest);
}

WebSender::WwwRequestHandle WebSender::CallWwwWithTimeout(engine::HttpRequest request, WwwResponseCompleted completed,
                                                          int timeoutMs, bool logTimeouts, bool createWwwRequest) {
    auto watched = std::make_shared<WatchedRequest>(WatchedRequest{
        .request = std::move(request),
        .completed = std::move(completed),
        .handle = createWwwRequest ? std::make_shared<WwwRequest>() : nullptr,
        .timeoutMs = timeoutMs,
        .logTimeouts = logTimeouts,
    });
    WwwRequestHandle handle = watched->handle;
    routineStarter.StartChildRoutine(Watch(std::move(watched)));
    return handle;
}

void WebSender::WaitForRetry(std::shared_ptr<RetryTracker> retryTracker, std::function<void()> onRetry) {
    retryTracker->TriggerWaitForRetry();
    routineStarter.StartChildRoutine(RetryWhenDue(std::move(retryTracker), std::move(onRetry)));
}

WwwResponse WebSender::GetResponse(engine::HttpRequest& request) {
    WwwResponse response;
    response.error = request.Error();
    response.url = request.Url();
    response.status = request.Status();
    response.contentType = GetContentType(request);
    if (ShouldDecompressGzipContent(request)) {
        try {
            response.body = ZipUtil::GzipDecompress(request.Body());
        } catch (const std::exception& fault) {
            response.error = std::string("Failed to decompress the answer: ") + fault.what();
        }
    } else {
        response.body = request.Body();
    }
    return response;
}

bool WebSender::ShouldDecompressGzipContent(const engine::HttpRequest& request) {
    const std::string& body = request.Body();
    if (body.size() < 2 || static_cast<unsigned char>(body[0]) != 0x1F || static_cast<unsigned char>(body[1]) != 0x8B) {
        return false;
    }
    const std::optional<std::string> encoding = GetResponseHeaderValue(request, "content-encoding");
    return encoding.has_value() && ToLower(*encoding) == "gzip";
}

std::optional<std::string> WebSender::GetContentType(const engine::HttpRequest& request) {
    std::optional<std::string> contentType = GetResponseHeaderValue(request, "content-type");
    if (!contentType) {
        return std::nullopt;
    }
    return ToLower(Trim(*contentType));
}

std::optional<std::string> WebSender::GetResponseHeaderValue(const engine::HttpRequest& request, std::string_view key) {
    for (const auto& [name, value] : request.ResponseHeaders()) {
        if (EqualsIgnoreCase(name, key)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace grix
