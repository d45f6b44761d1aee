// Long polls: checked on the rules thread, then held on the connection's own thread.

#include <fmt/format.h>
#include <httplib.h>

#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerChannels.h"

namespace grix {

void LocalServer::LongPoll(const httplib::Request& request, httplib::Response& response) {
    const std::string userId = request.matches[1];
    const std::string sessionId = request.matches[2];
    const std::optional<std::string> body = ReadBody(request, response);
    if (!body) {
        return;
    }
    GetChannelEventsRequestDto asked;
    try {
        if (!body->empty()) {
            asked = FromJson<GetChannelEventsRequestDto>(*body, {.source = "long poll"});
        }
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    if (!rules->Run([&] { return accounts->IsSession(userId, sessionId); })) {
        ServerAnswers::Error(response, 500, ErrorCodes::invalid_session, "The session has ended");
        return;
    }
    if (!OpenPoll(sessionId, response)) {
        return;
    }
    GetChannelEventsResponseDto events;
    try {
        events = channels->Wait(userId, asked, options.pollLimit);
    } catch (...) {
        ClosePoll(sessionId);
        throw;
    }
    ClosePoll(sessionId);
    ServerAnswers::Json(response, ToJson(events));
}

}  // namespace grix
