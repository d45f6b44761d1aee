#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

/// A real HTTP server on a free loopback port, which answers through a function and remembers what it was asked.
///
///     LoopbackServer server([](const LoopbackServer::Request& request) {
///         return LoopbackServer::Response{.status = 404, .body = "no " + request.path};
///     });
///     auto request = engine::HttpRequest::Get(server.Url("/config"));
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// With its query.
        std::string path;
        /// By lower-case name.
        OrderedMap<std::string, std::string> headers;
        /// Already unpacked when it came with "Content-Encoding: gzip".
        std::string body;
    };

    enum class Delivery {
        Whole,
        /// Sends half of the body and closes the connection.
        BreakOff,
        /// Sends half of the body and holds the connection while the server lives.
        Stall,
        /// Holds the connection without an answer, like a long poll with nothing to say.
        Never,
    };

    struct Response {
        int status = 200;
        std::string body;
        /// Left empty, the answer says "text/plain".
        std::string contentType = "application/json";
        OrderedMap<std::string, std::string> headers;
        Delivery delivery = Delivery::Whole;
    };

    enum class Security { Plain, SelfSignedTls };

    /// Runs on the server's threads, one call at a time.
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackServer(Handler handler, Security security = Security::Plain);

    /// Gives every request the same answer.
    explicit LoopbackServer(const Response& response, Security security = Security::Plain);

    ~LoopbackServer();

    void SetHandler(Handler handler);

    /// "http://127.0.0.1:40123" followed by the path.
    std::string Url(std::string_view path = {}) const;

    /// Oldest first.
    std::vector<Request> Requests() const;

private:
    class Listener;

    std::unique_ptr<Listener> listener;
};

}  // namespace grix
