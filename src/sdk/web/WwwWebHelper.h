#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Enum.h"
#include "base/Json.h"
#include "base/OrderedMap.h"
#include "core/logging/LogTags.h"
#include "engine/net/HttpRequest.h"

namespace grix {

struct WwwResponse;
class Error;

/// Whether the body of a request is gzipped. No mode asks for a compressed answer; answers are recognised by content.
GRIX_ENUM(RequestCompressionMode, None, GzipSend, GzipReceive, GzipSendAndReceive);
GRIX_ENUM(RequestLogLevel, Full, Url, Skip);
GRIX_ENUM(ResponseLogLevel, Full, OnlyError, Skip);

using WebHeaders = OrderedMap<std::string, std::string>;

/// Builds and starts the SDK's requests on the engine's HTTP client, names them and logs them. What it logs never
/// holds a session id, a client secret or a password.
namespace WwwWebHelper {

/// Four hexadecimal digits for the run, "_" and a counter shared by every sender: "3f25_0", "3f25_1", …
std::string GetRequestId();

engine::HttpRequest Get(const std::string& url, const std::string& requestId, const WebHeaders& headers,
                        RequestLogLevel requestLogLevel, const LogTags& logCategory);

engine::HttpRequest PostString(const std::string& url, std::string_view postData, const std::string& requestId,
                               RequestCompressionMode requestCompressionMode, const WebHeaders& additionalHeaders,
                               const std::string& contentType, RequestLogLevel requestLogLevel,
                               const LogTags& logCategory);

/// The record as JSON, without its default values when asked, under the category Network.
template <class T>
engine::HttpRequest Post(const std::string& url, const T& dto, const std::string& requestId,
                         RequestCompressionMode requestCompressionMode, const WebHeaders& additionalHeaders,
                         const std::string& contentType, RequestLogLevel requestLogLevel, bool ignoreDefaults) {
    return PostString(url, ToJson(dto, {.omitDefaults = ignoreDefaults}), requestId, requestCompressionMode,
                      additionalHeaders, contentType, requestLogLevel, CommonLogCategory::Network);
}

engine::HttpRequest PostBytes(const std::string& url, std::string postData, const std::string& requestId,
                              const WebHeaders& additionalHeaders, const std::string& contentType,
                              RequestLogLevel requestLogLevel, const LogTags& logCategory);

/// Where both posts continue: logs the address, and with a full log level the hint (the body as text), then sends.
engine::HttpRequest PostData(const std::string& url, std::string bytes, std::string_view logHint,
                             const std::string& requestId, RequestCompressionMode requestCompressionMode,
                             const WebHeaders& additionalHeaders, const std::string& contentType,
                             RequestLogLevel requestLogLevel, const LogTags& logCategory);

WebHeaders GenerateHeaders(const std::string& contentType, const WebHeaders& additionalHeaders,
                           RequestCompressionMode requestCompressionMode);

/// The gzip of the text, or the text.
std::string GetBytes(std::string_view text, bool gzip);

WebHeaders GetBasicAuthHeader(const std::string& base64String);
WebHeaders GetBasicAuthHeader(std::string_view username, std::string_view password);

/// Every ".", " " and "/" becomes "_".
std::string StripSpecialCharacters(std::string_view text);

void LogResponse(const WwwResponse& response, const std::string& requestId, ResponseLogLevel responseLogLevel,
                 bool truncateVerboseLog, const LogTags& logCategory);

/// None for a success.
std::optional<Error> GetErrorFromResponse(const WwwResponse& response);
std::optional<Error> ParseErrorFromJsonResponseBody(const WwwResponse& response);
Error UnreadableError(std::string_view platformError);

/// The text with the values of session ids, client secrets and passwords replaced by "***", in URL paths and in JSON
/// alike, and the current session id wherever it stands.
std::string MaskSecrets(std::string_view text);

}  // namespace WwwWebHelper
}  // namespace grix
