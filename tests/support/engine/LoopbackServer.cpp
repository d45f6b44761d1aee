/*
 * Runs an httplib server on its own thread and answers from a pool. For each request Answer
 * records it and calls the handler under the mutex, then Send delivers the result outside the
 * lock, so that a held connection does not block the others. Held connections wait on `stopped`,
 * which the destructor releases.
 */
#include "support/engine/LoopbackServer.h"

#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "base/Require.h"
#include "base/Strings.h"

namespace grix {
namespace {

constexpr const char* kHost = "127.0.0.1";

// A held connection keeps its thread.
constexpr size_t kServerThreads = 32;

std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                             EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);

    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago to an hour ahead, so a small clock difference does no harm.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last, since the signature covers the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

class LoopbackServer::Listener {
public:
    Listener(Handler handler, Security security)
        : handler(std::move(handler)),
          server(security == Security::Plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer()) {
        const auto answer = [this](const httplib::Request& in, httplib::Response& out) { Send(Answer(in), out); };
        // Only these routes are answered: a PUT, for example, reaches no handler and is not
        // recorded.
        server->Get(".*", answer).Post(".*", answer);
        server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        server->set_tcp_nodelay(true);
        // Stopping would otherwise wait seconds for the client's idle connections.
        server->set_keep_alive_max_count(1);

        const int port = server->bind_to_any_port(kHost);
        Require(port > 0, "a loopback port is free");
        baseUrl = fmt::format("{}://{}:{}", security == Security::Plain ? "http" : "https", kHost, port);

        thread = std::thread([this] { server->listen_after_bind(); });
        // httplib's stop does nothing on a server that is not yet running, so a quick destruction
        // would otherwise hang in join.
        while (!server->is_running()) {
            std::this_thread::yield();
        }
    }

    // The promise is fulfilled first: the listening thread ends only when its pool has finished,
    // and a worker still waiting on `stopped` would block the join for good.
    ~Listener() {
        stop.set_value();
        server->stop();
        thread.join();
    }

    std::string baseUrl;
    std::mutex mutex;
    Handler handler;
    std::vector<Request> requests;

private:
    Response Answer(const httplib::Request& in) {
        Request request{.method = in.method, .path = in.target, .body = in.body};
        for (const auto& [name, value] : in.headers) {
            // Lower-casing lets a test look a header up in one spelling. Of a repeated header the
            // last value stays.
            request.headers[ToLower(name)] = value;
        }

        const std::lock_guard lock(mutex);
        requests.push_back(request);
        // The handler runs under the lock, so it must not call SetHandler or Requests, which take
        // the same mutex.
        return handler(request);
    }

    void Send(const Response& response, httplib::Response& out) const {
        out.status = response.status;
        for (const auto& [name, value] : response.headers) {
            out.set_header(name, value);
        }

        if (response.delivery == Delivery::Whole) {
            out.body = response.body;
            if (!response.contentType.empty()) {
                out.set_header("Content-Type", response.contentType);
            }
        } else if (response.delivery == Delivery::Never) {
            stopped.wait();
        } else {
            // Captures the response by value, because httplib calls the provider after Send has
            // returned.
            const auto sendHalf = [this, response](size_t, size_t size, httplib::DataSink& sink) {
                // The full length was announced, but of 10 bytes only 5 are written. Returning
                // false then makes httplib drop the connection, so the client sees a body cut
                // short.
                sink.write(response.body.data(), size / 2);
                if (response.delivery == Delivery::Stall) {
                    stopped.wait();
                }
                return false;
            };
            out.set_content_provider(response.body.size(), response.contentType, sendHalf);
        }
    }

    std::unique_ptr<httplib::Server> server;
    std::promise<void> stop;
    // Shared, so that several held connections can wait at once, and declared after `stop`, from
    // which it is initialised.
    const std::shared_future<void> stopped = stop.get_future();
    std::thread thread;
};

LoopbackServer::LoopbackServer(Handler handler, Security security)
    : listener(std::make_unique<Listener>(std::move(handler), security)) {}

LoopbackServer::LoopbackServer(const Response& response, Security security)
    : LoopbackServer([response](const Request&) { return response; }, security) {}

// Defined here, where Listener is a complete type, as the unique_ptr needs to delete it.
LoopbackServer::~LoopbackServer() = default;

// Waits for a handler call in progress; requests answered after that get the new handler.
void LoopbackServer::SetHandler(Handler handler) {
    const std::lock_guard lock(listener->mutex);
    listener->handler = std::move(handler);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return listener->baseUrl + std::string(path);
}

// Returns a copy taken under the lock, since the pool's threads may go on adding requests.
std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::lock_guard lock(listener->mutex);
    return listener->requests;
}

}  // namespace grix
