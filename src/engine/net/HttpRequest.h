#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "base/TimeSpan.h"

namespace grix::engine {

using HttpHeaders = OrderedMap<std::string, std::string>;

/// Sets up the HTTP library, and the TLS library under it, once for the process; a request does so by itself. What
/// starts threads that may use either calls it before: the TLS library's own clean-up at exit then comes after those
/// threads are joined, and what each of them held goes with it.
void StartHttpLibrary();

/// One HTTP or HTTPS exchange, started when it is made and moved on by polling. Destroying it aborts it.
///
///     HttpRequest request = HttpRequest::Post(url, json, {{"Content-Type", "application/json"}});
///     while (!request.IsDone()) { … wait a frame … }
///     if (request.Error().empty()) { Use(request.Body()); }
///
/// Nothing blocks and nothing throws: every failure ends the request with an Error(). There is no time limit but the
/// caller's own. Certificates are always verified, redirects are followed (never from HTTPS to HTTP), connections are
/// reused, and a compressed answer is neither asked for nor unpacked. A request stays on the thread that made it.
class HttpRequest {
public:
    /// A longer answer fails, unless it goes to a file.
    static constexpr uint64_t kMaxBodyBytes = 256 * 1024 * 1024;

    static HttpRequest Get(const std::string& url, const HttpHeaders& headers = {});

    /// The content type is "application/x-www-form-urlencoded" unless the headers name one.
    static HttpRequest Post(const std::string& url, std::string body, const HttpHeaders& headers = {});

    /// A GET whose answer is streamed to a file. The file appears only when the whole request has succeeded.
    static HttpRequest Download(const std::string& url, const std::filesystem::path& file,
                                const HttpHeaders& headers = {});

    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    ~HttpRequest();

    /// Moves every running request on as far as it can go without waiting, and tells whether this one has ended.
    bool IsDone();

    /// Ends a running request with the error "Request aborted".
    void Abort();

    /// Blocks until the request has ended, or for that much real time. For tools and tests.
    bool WaitUntilDone(TimeSpan limit);

    /// The requests of this thread that have not ended. With WaitForTraffic, a test or bot whose frames outrun real
    /// time can give the server a chance to answer before the game's time limits pass.
    static int RunningCount();

    /// Blocks until a running request has something to do, or for that much real time, and moves them all on.
    static void WaitForTraffic(TimeSpan limit);

    /// As asked for, before any redirect.
    const std::string& Url() const;

    /// 0 until the request has ended, and when no complete answer arrived.
    int Status() const;

    /// Empty on success. For a status of 400 or above it is the status line, such as "HTTP/1.1 404 Not Found".
    const std::string& Error() const;

    /// Whether the error is that the file of a Download could not be written.
    bool FailedToSave() const;

    /// The bytes as they came, of an error's answer too. Empty for a Download.
    const std::string& Body() const;

    /// By lower-case name. The values of a repeated header are joined by ", ".
    const HttpHeaders& ResponseHeaders() const;
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    uint64_t DownloadedBytes() const;

    /// From 0 to 1. It stays 0 until the end when the server does not announce a length.
    float Progress() const;

private:
    class Transfer;

    explicit HttpRequest(const std::string& url);

    std::unique_ptr<Transfer> transfer;
};

}  // namespace grix::engine
