// Any answer to a batch of game events is either refused with an ArchiveError or read; then every sent event with a
// result gets its callback exactly once, and each answer text is read as its event's record or refused the same way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/Require.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/QuestResponses.h"
#include "sdk/events/GameEventQueueProcesser.h"

namespace grix {
namespace {

template <class ResponseT>
void ReadAnswer(const std::string& response) {
    if (response.empty()) {
        return;
    }
    try {
        static_cast<void>(FromJson<ResponseT>(response));
    } catch (const ArchiveError&) {
    }
}

void Dispatch(std::string_view text) {
    GameEventResults answer;
    try {
        ReadJson(text, answer, {.source = "game event batch"});
    } catch (const ArchiveError&) {
        return;
    }
    if (!answer.eventResults) {
        return;
    }
    for (const EventResultDto& result : *answer.eventResults) {
        static_cast<void>(GameEventErrorExtractor::GetError(result));
    }

    // The ids that the seeds use, each answered as a different record.
    constexpr std::array<std::string_view, 3> ids = {"a", "b", "c"};
    std::array<int, 3> calls{};
    std::vector<GameEvent> sent;
    for (size_t i = 0; i < ids.size(); i++) {
        GameEvent gameEvent;
        gameEvent.eventId = std::string(ids[i]);
        gameEvent.callback = [&calls, i](const std::string& response, const MaybeError& error) {
            calls[i]++;
            if (error) {
                return;
            }
            if (i == 0) {
                ReadAnswer<StartEncounterResponseDto>(response);
            } else if (i == 1) {
                ReadAnswer<GetGuildStateResponseDto>(response);
            } else {
                ReadAnswer<ClaimQuestResponseDto>(response);
            }
        };
        sent.push_back(std::move(gameEvent));
    }
    GameEventBatchCallbackDispatcher::DispatchCallbacks(sent, *answer.eventResults);
    for (size_t i = 0; i < ids.size(); i++) {
        const bool answered = std::ranges::any_of(
            *answer.eventResults, [&](const EventResultDto& result) { return result.eventId == ids[i]; });
        Require(calls[i] == (answered ? 1 : 0), "each answered event is called back once");
    }
}

}  // namespace
}  // namespace grix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    grix::Dispatch(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
