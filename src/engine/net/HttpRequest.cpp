/*
 * Runs HTTP exchanges on libcurl's multi interface without a thread of its own. Each thread has
 * one Session, and each request owns a Transfer that joins it in Start. Polling any request drives
 * all transfers of the thread: libcurl calls back with headers and body, and MoveAllOn hands each
 * completed transfer to Finish. Success, failure and abort all end in Release, which gives up the
 * libcurl handles and marks the request done, while the results stay readable.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

#include "base/AtomicFile.h"
#include "base/Require.h"
#include "base/Rounding.h"
#include "base/Strings.h"

namespace grix::engine {
namespace {

// Statuses below this, such as 304, count as success and commit a download's file.
constexpr int kFirstErrorStatus = 400;
// One redirect more ends the request with libcurl's own error.
constexpr long kMostRedirects = 8;

// A poll reads a bounded number of buffers, so their size limits the speed of a download.
constexpr long kReceiveBufferBytes = 256 * 1024;

/// The requests of one thread and their open connections.
struct Session {
    Session() {
        StartHttpLibrary();
        multi = curl_multi_init();
        Require(multi != nullptr, "libcurl starts");
    }

    // Transfers hold a shared pointer to the session, so this runs only after the last of them has
    // left it.
    ~Session() { curl_multi_cleanup(multi); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Shared with the requests, which may outlive the thread's own variables at exit.
    static const std::shared_ptr<Session>& OfThisThread() {
        thread_local const auto session = std::make_shared<Session>();
        return session;
    }

    CURLM* multi = nullptr;
    // Raised in Start and lowered in Release, there only for a transfer that joined the session,
    // so the two stay in balance.
    int runningCount = 0;
};

/// The user's own exceptions, and this machine: a proxy cannot reach the local back end.
std::string HostsWithoutProxy() {
    // Setting CURLOPT_NOPROXY makes libcurl ignore these variables, so their content has to be
    // carried over. The lower-case name wins when both are set.
    const char* named = std::getenv("no_proxy");
    named = named != nullptr ? named : std::getenv("NO_PROXY");
    // libcurl takes "*" as "no proxy at all" only when it stands alone, so nothing may be added to
    // it.
    if (named != nullptr && std::string_view(named) == "*") {
        return named;
    }
    return fmt::format("localhost,127.0.0.1,::1,{}", named != nullptr ? named : "");
}

/// With a line break, a text from outside could add headers of its own.
bool FitsOnOneLine(std::string_view text) {
    // The explicit length keeps the zero byte in the set. It matters because libcurl gets these
    // texts as C strings, which would end there.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

void StartHttpLibrary() {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    Require(started == CURLE_OK, "libcurl starts");
}

/// The state of a request, at the fixed address that libcurl's callbacks need.
class HttpRequest::Transfer {
public:
    explicit Transfer(std::string url) : url(std::move(url)) {}
    ~Transfer() { Release(); }

    void SetUpload(std::string bytes) { upload = std::move(bytes); }
    void SetFile(const std::filesystem::path& path);
    void Start(const HttpHeaders& headers);
    void Fail(std::string reason);

    static void MoveAllOn();

    const std::string url;
    // Set when the request has ended, or when SetFile failed and nothing was ever sent.
    bool done = false;
    bool failedToSave = false;
    int status = 0;
    std::string error;
    std::string body;
    HttpHeaders responseHeaders;
    uint64_t downloadedBytes = 0;
    curl_off_t announcedBytes = 0;

private:
    bool SetHeaders(const HttpHeaders& headers);
    CURLcode Configure();
    void ReceiveHeader(std::string_view line);
    bool ReceiveBody(std::string_view bytes);
    void Finish(CURLcode result);
    void Release();

    /// Runs a step of writing the file, and keeps its failure as the request's error.
    template <typename Step>
    bool TryFileStep(Step step) {
        // Body bytes are written from inside a libcurl callback, and an exception must not unwind
        // through C code.
        try {
            step();
        } catch (const std::filesystem::filesystem_error& failure) {
            error = fmt::format("Failed to write {}: {}", failure.path1().string(), failure.code().message());
            failedToSave = true;
        }
        return !failedToSave;
    }

    // Engaged, even with an empty string, it makes the request a POST. libcurl reads these bytes
    // in place, so they must stay unchanged until Release.
    std::optional<std::string> upload;
    std::optional<AtomicFile> file;
    std::string statusLine;

    // Set exactly while `easy` is part of the session's multi handle; Release relies on that.
    std::shared_ptr<Session> session;
    CURL* easy = nullptr;
    curl_slist* headerLines = nullptr;
    std::array<char, CURL_ERROR_SIZE> curlError{};
};

void HttpRequest::Transfer::SetFile(const std::filesystem::path& path) {
    done = !TryFileStep([&] {
        // A bare file name has an empty parent path, so the path is made absolute first.
        std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
        file.emplace(path);
    });
}

void HttpRequest::Transfer::Start(const HttpHeaders& headers) {
    // SetFile has already failed and left its error; the server is not bothered.
    if (done) {
        return;
    }
    if (!FitsOnOneLine(url) || !SetHeaders(headers)) {
        Fail("Invalid character in the address or a header");
        return;
    }

    const std::shared_ptr<Session>& threadSession = Session::OfThisThread();
    easy = curl_easy_init();
    if (easy == nullptr || Configure() != CURLE_OK || curl_multi_add_handle(threadSession->multi, easy) != CURLM_OK) {
        Fail("Cannot start the request");
        return;
    }

    // Only now, with the handle added, does Release have something to remove. Both lines come
    // before MoveAllOn, which may already finish this transfer and count it down again.
    session = threadSession;
    ++session->runningCount;
    MoveAllOn();
}

bool HttpRequest::Transfer::SetHeaders(const HttpHeaders& headers) {
    // Otherwise a large upload first waits a round trip for the server's permission.
    headerLines = curl_slist_append(nullptr, "Expect:");

    for (const auto& [name, value] : headers) {
        // To libcurl, "Name:" removes a header and "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the lines gathered so far stay in headerLines, and Release frees them by way
        // of Fail.
        if (!FitsOnOneLine(line) || curl_slist_append(headerLines, line.c_str()) == nullptr) {
            return false;
        }
    }
    return true;
}

CURLcode HttpRequest::Transfer::Configure() {
    // Declared as a function pointer, because curl_easy_setopt is variadic and a lambda object
    // would not be converted on the way. Returning the full count tells libcurl that everything
    // was taken.
    const curl_write_callback onHeader = [](char* bytes, size_t, size_t count, void* self) {
        static_cast<Transfer*>(self)->ReceiveHeader({bytes, count});
        return count;
    };
    // Taking 0 of the bytes makes libcurl end the transfer with a write error, which reaches
    // Finish.
    const curl_write_callback onBody = [](char* bytes, size_t, size_t count, void* self) -> size_t {
        return static_cast<Transfer*>(self)->ReceiveBody({bytes, count}) ? count : 0;
    };

    CURLcode result = CURLE_OK;
    // After the first failure the remaining options are skipped, so that failure is the one
    // returned. The values pass through variadic arguments unconverted: numeric options need
    // exactly long or curl_off_t, hence the 1L.
    const auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) {
            result = curl_easy_setopt(easy, option, value);
        }
    };

    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_HTTPHEADER, headerLines);
    // The explicit size lets the body contain zero bytes.
    if (upload) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->size()));
        set(CURLOPT_POSTFIELDS, upload->data());
    }

    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_REDIR_PROTOCOLS_STR, StartsWithIgnoreCase(url, "https:") ? "https" : "http,https");
    set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
    set(CURLOPT_TCP_KEEPALIVE, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // An abort must not wait for a name lookup that hangs.
    set(CURLOPT_QUICK_EXIT, 1L);

    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_ERRORBUFFER, curlError.data());
    set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, this);
    return result;
}

void HttpRequest::Transfer::MoveAllOn() {
    CURLM* multi = Session::OfThisThread()->multi;
    int count = 0;
    // This runs the header and body callbacks of every transfer on this thread, not just of the
    // one being polled.
    curl_multi_perform(multi, &count);

    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        if (message->msg == CURLMSG_DONE) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read before the call, since the message is no longer valid once
            // Release removes the handle.
            static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
    }
}

void HttpRequest::Transfer::ReceiveHeader(std::string_view line) {
    // After a redirect another answer begins.
    if (line.starts_with("HTTP/")) {
        statusLine = Trim(line);
        responseHeaders.clear();
        return;
    }

    if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string& value = responseHeaders[ToLower(TrimView(line.substr(0, colon)))];
        value += value.empty() ? "" : ", ";
        value += TrimView(line.substr(colon + 1));
    }
}

bool HttpRequest::Transfer::ReceiveBody(std::string_view bytes) {
    downloadedBytes += bytes.size();
    // libcurl gives -1 when the length is unknown, which Progress treats like 0.
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announcedBytes);

    // An error's answer goes to the file as well, but Finish never commits it.
    if (file) {
        return TryFileStep([&] { file->Write(bytes); });
    }
    // The count already includes these bytes, so an answer of exactly the limit passes and the
    // body never grows beyond it.
    if (downloadedBytes > kMaxBodyBytes) {
        error = "The answer is too large";
        return false;
    }
    body += bytes;
    return true;
}

void HttpRequest::Transfer::Finish(CURLcode result) {
    // The most telling reason wins: an error set by ReceiveBody, then libcurl's detailed text,
    // then its general one for the code.
    if (result != CURLE_OK) {
        const char* reason = curlError.front() != '\0' ? curlError.data() : curl_easy_strerror(result);
        Fail(error.empty() ? reason : error);
        return;
    }

    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    status = static_cast<int>(code);
    // A complete answer with an error status keeps its body and headers, unlike one that goes
    // through Fail.
    if (status >= kFirstErrorStatus) {
        error = statusLine;
    } else if (file) {
        // Should this fail, the status stays as received, and only the error and failedToSave tell
        // of it.
        TryFileStep([&] { file->Commit(); });
    }
    Release();
}

void HttpRequest::Transfer::Fail(std::string reason) {
    // Half an answer is no answer.
    error = std::move(reason);
    body.clear();
    responseHeaders.clear();
    Release();
}

// May run again, as the destructor calls it too: handles are swapped for null, which libcurl's
// clean-up functions accept. The order matters: the easy handle leaves the multi handle first,
// then is destroyed before the header lines and upload it points to. The session goes after that,
// since this may be its last owner.
void HttpRequest::Transfer::Release() {
    if (session != nullptr) {
        curl_multi_remove_handle(session->multi, easy);
        --session->runningCount;
    }
    curl_easy_cleanup(std::exchange(easy, nullptr));
    curl_slist_free_all(std::exchange(headerLines, nullptr));

    session.reset();
    upload.reset();
    file.reset();
    done = true;
}

HttpRequest::HttpRequest(const std::string& url) : transfer(std::make_unique<Transfer>(url)) {}
// Defaulted here because Transfer must be a complete type. A moved-from request has no transfer
// left, and may only be assigned to or destroyed.
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

HttpRequest HttpRequest::Get(const std::string& url, const HttpHeaders& headers) {
    HttpRequest request(url);
    request.transfer->Start(headers);
    return request;
}

HttpRequest HttpRequest::Post(const std::string& url, std::string body, const HttpHeaders& headers) {
    HttpRequest request(url);
    // The body must be in place before Start, which configures the handle from it.
    request.transfer->SetUpload(std::move(body));
    request.transfer->Start(headers);
    return request;
}

HttpRequest HttpRequest::Download(const std::string& url, const std::filesystem::path& file,
                                  const HttpHeaders& headers) {
    HttpRequest request(url);
    request.transfer->SetFile(file);
    request.transfer->Start(headers);
    return request;
}

bool HttpRequest::IsDone() {
    if (!transfer->done) {
        Transfer::MoveAllOn();
    }
    return transfer->done;
}

void HttpRequest::Abort() {
    // A request that has ended keeps its result.
    if (!transfer->done) {
        transfer->Fail("Request aborted");
    }
}

bool HttpRequest::WaitUntilDone(TimeSpan limit) {
    // Real time, also where a test has stopped the device's clock.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();

    while (!IsDone()) {
        const std::chrono::duration<double> waited = Clock::now() - start;
        // Counted from the start each time, because a wait ends early on any traffic: with a limit
        // of 5 seconds and traffic after 2, the next wait gets 3. Running out of time leaves the
        // request running.
        const TimeSpan left = limit - TimeSpan::FromSeconds(waited.count());
        if (left <= TimeSpan()) {
            return false;
        }
        WaitForTraffic(left);
    }
    return true;
}

int HttpRequest::RunningCount() {
    return Session::OfThisThread()->runningCount;
}

void HttpRequest::WaitForTraffic(TimeSpan limit) {
    // Rounded up, so that 0.4 ms left waits 1 ms rather than making WaitUntilDone's loop spin.
    const int milliseconds = std::max(CeilToInt(limit.TotalMilliseconds()), 0);
    curl_multi_wait(Session::OfThisThread()->multi, nullptr, 0, milliseconds, nullptr);
    Transfer::MoveAllOn();
}

const std::string& HttpRequest::Url() const {
    // The reference points into the transfer, so it survives a move of the request but not its end
    // of life.
    return transfer->url;
}

int HttpRequest::Status() const {
    return transfer->status;
}

const std::string& HttpRequest::Error() const {
    return transfer->error;
}

bool HttpRequest::FailedToSave() const {
    return transfer->failedToSave;
}

const std::string& HttpRequest::Body() const {
    return transfer->body;
}

const HttpHeaders& HttpRequest::ResponseHeaders() const {
    return transfer->responseHeaders;
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    // ReceiveHeader stores the names in lower case.
    const std::string* value = transfer->responseHeaders.Find(ToLower(name));
    return value == nullptr ? std::nullopt : std::optional(*value);
}

uint64_t HttpRequest::DownloadedBytes() const {
    return transfer->downloadedBytes;
}

float HttpRequest::Progress() const {
    // Success reads 1 even without an announced length; a failed request keeps the share it
    // reached, such as 50 of 200 bytes as 0.25.
    if (transfer->done && transfer->error.empty()) {
        return 1;
    }
    if (transfer->announcedBytes <= 0) {
        return 0;
    }
    return Clamp01(static_cast<float>(transfer->downloadedBytes) / static_cast<float>(transfer->announcedBytes));
}

}  // namespace grix::engine
