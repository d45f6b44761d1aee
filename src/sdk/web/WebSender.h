#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Bind.h"
#include "base/Json.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"
#include "sdk/web/WwwWebHelper.h"

namespace grix {

namespace engine {
class HttpRequest;
}

class IRoutineStarter;

/// One finished or abandoned request.
struct WwwResponse {
    /// The platform's text for a transport failure or a status of 400 and above.
    std::string error;
    /// The layer gave up waiting.
    bool timeout = false;
    /// Already gunzipped when the answer was gzip.
    std::string body;
    std::string url;
    /// 0 when no answer arrived.
    int status = 0;
    /// Trimmed and lower-case.
    std::optional<std::string> contentType;

    bool HasError() const { return timeout || !error.empty() || status == 0; }
    bool IsJson() const;
};

/// Exactly one of the two is set.
using RawWebCallback = std::function<void(std::optional<std::string> body, MaybeError error)>;
/// No error on success.
using WebCallback = std::function<void(MaybeError error)>;

/// How one request is sent, logged and watched. The defaults are those of most of the SDK's calls.
struct WebRequestOptions {
    int timeoutMs = 8000;
    WebHeaders additionalHeaders;
    std::string contentType = "application/json";
    bool truncateVerboseLog = false;
    RequestLogLevel requestLogLevel = RequestLogLevel::Full;
    ResponseLogLevel responseLogLevel = ResponseLogLevel::Full;
    RequestCompressionMode requestCompressionMode = RequestCompressionMode::None;
    bool logTimeouts = true;
    /// Hands back a handle through which the request can be made to time out.
    bool createWwwRequest = false;
    LogTags logCategory = CommonLogCategory::Network;
};

/// Sends requests and watches each from a routine with its own time limit, polling the engine's client every 0.016 s
/// of game time; nothing blocks. It never retries: callers do, through a RetryTracker. Senders share nothing but the
/// request-id counter. Every callback runs on the main thread, at most once.
class WebSender {
public:
    static constexpr int defaultTimeoutMillis = 8000;
    static constexpr float aFrame = 0.016f;

    /// The handle of a started request.
    struct WwwRequest {
        /// The watching routine reports a time-out at its next check.
        bool forceTimeout = false;
    };
    using WwwRequestHandle = std::shared_ptr<WwwRequest>;
    using WwwResponseCompleted = std::function<void(const WwwResponse& response)>;

    explicit WebSender(IRoutineStarter& routineStarter);

    void GetRawResponse(const std::string& url, RawWebCallback callback, const WebRequestOptions& options = {});
    void Get(const std::string& url, WebCallback callback, const WebRequestOptions& options = {});

    template <class T>
    void Get(const std::string& url, std::function<void(std::optional<T>, MaybeError)> callback,
             const WebRequestOptions& options = {}) {
        GetRawResponse(url, Typed<T>(std::move(callback)), options);
    }

    WwwRequestHandle Post(const std::string& url, std::string_view postData, WebCallback callback,
                          const WebRequestOptions& options = {});
    /// Bytes go as they are, whatever the compression mode says.
    WwwRequestHandle PostBytes(const std::string& url, std::string postData, WebCallback callback,
                               const WebRequestOptions& options = {});

    template <class T>
    WwwRequestHandle Post(const std::string& url, std::string_view postData,
                          std::function<void(std::optional<T>, MaybeError)> callback,
                          const WebRequestOptions& options = {}) {
        return PostRawResponse(url, postData, Typed<T>(std::move(callback)), options);
    }

    /// What every service call of the SDK uses.
    WwwRequestHandle PostRawResponse(const std::string& url, std::string_view postData, RawWebCallback callback,
                                     const WebRequestOptions& options = {});

    WwwRequestHandle CallWwwWithTimeout(engine::HttpRequest request, WwwResponseCompleted completed, int timeoutMs,
                                        bool logTimeouts, bool createWwwRequest);

    /// Counts a failure on the tracker, and calls `onRetry` once it no longer waits.
    void WaitForRetry(std::shared_ptr<RetryTracker> retryTracker, std::function<void()> onRetry);

    static WwwResponse GetResponse(engine::HttpRequest& request);
    static bool ShouldDecompressGzipContent(const engine::HttpRequest& request);
    static std::optional<std::string> GetContentType(const engine::HttpRequest& request);
    static std::optional<std::string> GetResponseHeaderValue(const engine::HttpRequest& request, std::string_view key);

private:
    template <class T>
    static RawWebCallback Typed(std::function<void(std::optional<T>, MaybeError)> callback) {
        return [callback = std::move(callback)](std::optional<std::string> body, MaybeError error) {
            if (!callback) {
                return;
            }
            if (error) {
                callback(std::nullopt, std::move(error));
                return;
            }
            std::optional<T> record;
            try {
                record = FromJson<T>(*body);
            } catch (const std::exception& fault) {
                callback(std::nullopt, WwwWebHelper::UnreadableError(fault.what()));
                return;
            }
            callback(std::move(record), std::nullopt);
        };
    }

    WwwRequestHandle Deliver(engine::HttpRequest request, const std::string& requestId, RawWebCallback callback,
                             const WebRequestOptions& options);

    IRoutineStarter& routineStarter;
};

namespace WebSenderRetryExtension {

/// A GET that is repeated after every failure, without end, until it succeeds.
template <class T>
void GetWithRetry(WebSender& webSender, const std::string& url, std::function<void(T)> callback,
                  const WebRequestOptions& options = {}, std::shared_ptr<RetryTracker> retryTracker = nullptr) {
    if (retryTracker == nullptr) {
        retryTracker = std::make_shared<RetryTracker>();
    }
    webSender.Get<T>(
        url,
        [&webSender, url, callback, options, retryTracker](std::optional<T> record, MaybeError error) {
            if (error || !record) {
                webSender.WaitForRetry(retryTracker, [&webSender, url, callback, options, retryTracker] {
                    GetWithRetry<T>(webSender, url, callback, options, retryTracker);
                });
                return;
            }
            retryTracker->ResetRetryCount();
            CallIfSet(callback, std::move(*record));
        },
        options);
}

}  // namespace WebSenderRetryExtension
}  // namespace grix
