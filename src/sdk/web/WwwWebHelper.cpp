#include "sdk/web/WwwWebHelper.h"

#include <array>

#include <fmt/format.h>

#include "base/Guid.h"
#include "base/Json.h"
#include "base/Strings.h"
#include "core/files/ZipUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/net/HttpRequest.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/web/Base64.h"
#include "sdk/web/Error.h"
#include "sdk/web/WebSender.h"

namespace grix::WwwWebHelper {
namespace {

// Process-wide, and touched on the main thread only.
std::string requestIdUidPart;
int sequence = 0;

constexpr size_t kVerboseLogLimit = 500;
constexpr std::string_view kMask = "***";

/// The JSON keys and URL segments whose values never reach a log.
constexpr std::array<std::string_view, 5> kSecretKeys = {"sessionId", "clientSecret", "password", "pgPassword",
                                                         "fbAuthToken"};

/// Masks every `"key": "value"` of the key.
void MaskJsonValues(std::string& text, std::string_view key) {
    const std::string quotedKey = fmt::format("\"{}\"", key);
    size_t at = 0;
    while ((at = text.find(quotedKey, at)) != std::string::npos) {
        size_t position = at + quotedKey.size();
        while (position < text.size() && (text[position] == ' ' || text[position] == ':' || text[position] == '\t')) {
            position++;
        }
        at = position;
        if (position >= text.size() || text[position] != '"') {
            continue;
        }
        const size_t valueStart = position + 1;
        size_t valueEnd = valueStart;
        while (valueEnd < text.size() && text[valueEnd] != '"') {
            valueEnd += text[valueEnd] == '\\' ? 2 : 1;
        }
        valueEnd = std::min(valueEnd, text.size());
        if (valueEnd > valueStart) {
            text.replace(valueStart, valueEnd - valueStart, kMask);
        }
        at = valueStart + kMask.size();
    }
}

/// Masks every `/key/value` path segment of the key.
void MaskPathSegments(std::string& text, std::string_view key) {
    const std::string segment = fmt::format("/{}/", key);
    size_t at = 0;
    while ((at = text.find(segment, at)) != std::string::npos) {
        const size_t valueStart = at + segment.size();
        const size_t valueEnd = std::min(text.find_first_of("/?#\" \r\n", valueStart), text.size());
        if (valueEnd > valueStart) {
            text.replace(valueStart, valueEnd - valueStart, kMask);
        }
        at = valueStart;
    }
}

std::string BodyForLog(std::string_view body, bool truncateVerboseLog) {
    if (truncateVerboseLog && body.size() > kVerboseLogLimit) {
        return MaskSecrets(body.substr(0, kVerboseLogLimit)) + " (truncated)";
    }
    return MaskSecrets(body);
}

engine::HttpRequest CreateAndSendPostRequest(const std::string& url, std::string bytes, const WebHeaders& headers) {
    return engine::HttpRequest::Post(url, std::move(bytes), headers);
}

std::string StatusName(int status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 403:
            return "Forbidden";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return {};
    }
}

}  // namespace

std::string GetRequestId() {
    if (requestIdUidPart.empty()) {
        requestIdUidPart = NewGuid().substr(0, 4);
    }
    return fmt::format("{}_{}", requestIdUidPart, sequence++);
}

engine::HttpRequest Get(const std::string& url, const std::string& requestId, const WebHeaders& headers,
                        RequestLogLevel requestLogLevel, const LogTags& logCategory) {
    if (requestLogLevel != RequestLogLevel::Skip) {
        ZTLogger::LogDebug(logCategory, fmt::format("[{}] Get: {}", requestId, MaskSecrets(url)));
    }
    return engine::HttpRequest::Get(url, headers);
}

engine::HttpRequest PostString(const std::string& url, std::string_view postData, const std::string& requestId,
                               RequestCompressionMode requestCompressionMode, const WebHeaders& additionalHeaders,
                               const std::string& contentType, RequestLogLevel requestLogLevel,
                               const LogTags& logCategory) {
    const bool gzip = requestCompressionMode == RequestCompressionMode::GzipSend ||
                      requestCompressionMode == RequestCompressionMode::GzipSendAndReceive;
    return PostData(url, GetBytes(postData, gzip), postData, requestId, requestCompressionMode, additionalHeaders,
                    contentType, requestLogLevel, logCategory);
}

engine::HttpRequest PostBytes(const std::string& url, std::string postData, const std::string& requestId,
                              const WebHeaders& additionalHeaders, const std::string& contentType,
                              RequestLogLevel requestLogLevel, const LogTags& logCategory) {
    return PostData(url, std::move(postData), {}, requestId, RequestCompressionMode::None, additionalHeaders,
                    contentType, requestLogLevel, logCategory);
}

engine::HttpRequest PostData(const std::string& url, std::string bytes, std::string_view logHint,
                             const std::string& requestId, RequestCompressionMode requestCompressionMode,
                             const WebHeaders& additionalHeaders, const std::string& contentType,
                             RequestLogLevel requestLogLevel, const LogTags& logCategory) {
    if (requestLogLevel != RequestLogLevel::Skip) {
        std::string line = fmt::format("[{}] Post:  {}", requestId, MaskSecrets(url));
        if (requestLogLevel == RequestLogLevel::Full && !logHint.empty()) {
            line += "\r\n" + MaskSecrets(logHint);
        }
        ZTLogger::LogDebug(logCategory, line);
    }
    return CreateAndSendPostRequest(url, std::move(bytes),
                                    GenerateHeaders(contentType, additionalHeaders, requestCompressionMode));
}

WebHeaders GenerateHeaders(const std::string& contentType, const WebHeaders& additionalHeaders,
                           RequestCompressionMode requestCompressionMode) {
    WebHeaders headers;
    headers["Content-Type"] = contentType;
    if (requestCompressionMode == RequestCompressionMode::GzipSend ||
        requestCompressionMode == RequestCompressionMode::GzipSendAndReceive) {
        headers["Content-Encoding"] = "gzip";
    }
    for (const auto& [name, value] : additionalHeaders) {
        headers[name] = value;
    }
    return headers;
}

std::string GetBytes(std::string_view text, bool gzip) {
    return gzip ? ZipUtil::GzipCompress(text) : std::string(text);
}

WebHeaders GetBasicAuthHeader(const std::string& base64String) {
    WebHeaders headers;
    headers["Authorization"] = "Basic " + base64String;
    return headers;
}

WebHeaders GetBasicAuthHeader(std::string_view username, std::string_view password) {
    return GetBasicAuthHeader(Base64::Encode(fmt::format("{}:{}", username, password)));
}

std::string StripSpecialCharacters(std::string_view text) {
    std::string stripped(text);
    for (char& character : stripped) {
        if (character == '.' || character == ' ' || character == '/') {
            character = '_';
        }
    }
    return stripped;
}

void LogResponse(const WwwResponse& response, const std::string& requestId, ResponseLogLevel responseLogLevel,
                 bool truncateVerboseLog, const LogTags& logCategory) {
    if (response.timeout || responseLogLevel == ResponseLogLevel::Skip) {
        return;
    }
    if (!response.error.empty()) {
        ZTLogger::LogWarning(logCategory, fmt::format("[{}] Response: {} {}: {}: {}", requestId, response.status,
                                                      MaskSecrets(response.url), response.error,
                                                      BodyForLog(response.body, truncateVerboseLog)));
        return;
    }
    if (responseLogLevel != ResponseLogLevel::Full) {
        return;
    }
    if (truncateVerboseLog && response.body.empty()) {
        return;
    }
    ZTLogger::LogDebug(logCategory,
                       fmt::format("[{}] Response: {} {}: {}", requestId, response.status, MaskSecrets(response.url),
                                   BodyForLog(response.body, truncateVerboseLog)));
}

std::optional<Error> GetErrorFromResponse(const WwwResponse& response) {
    if (response.timeout) {
        return WebError::Timeout();
    }
    if (response.error.empty() && response.status != 0) {
        return std::nullopt;
    }
    try {
        if (response.status == 500) {
            std::optional<Error> serverError = ParseErrorFromJsonResponseBody(response);
            if (serverError && !serverError->ErrorCode().empty()) {
                return serverError;
            }
        }
        const std::string statusName = StatusName(response.status);
        if (!statusName.empty()) {
            return Error(statusName, response.error);
        }
        if (!response.contentType) {
            return UnreadableError(response.error);
        }
        std::optional<Error> serverError = ParseErrorFromJsonResponseBody(response);
        if (serverError) {
            return serverError;
        }
        return UnreadableError(response.error);
    } catch (const std::exception&) {
        return UnreadableError(response.error);
    }
}

std::optional<Error> ParseErrorFromJsonResponseBody(const WwwResponse& response) {
    if (!response.IsJson()) {
        return std::nullopt;
    }
    const auto body = FromJson<std::optional<ErrorResponse>>(response.body);
    if (!body) {
        return std::nullopt;
    }
    return Error(body->errorCode, body->message);
}

Error UnreadableError(std::string_view platformError) {
    return Error(ErrorCodes::unreadable_error, fmt::format("Failed to parse error from response: {}", platformError));
}

std::string MaskSecrets(std::string_view text) {
    std::string masked(text);
    for (std::string_view key : kSecretKeys) {
        MaskJsonValues(masked, key);
        MaskPathSegments(masked, key);
    }
    const std::string& sessionId = SessionHandler::SessionId();
    if (!sessionId.empty()) {
        masked = Replace(masked, sessionId, kMask);
    }
    return masked;
}

}  // namespace grix::WwwWebHelper
