/*
 * Registers a second player with the back end over raw web requests and has that player found a
 * guild, so that a guild exists that the client's own player did not make. Found drives it in a
 * fixed order: the registration yields the user and session ids, three cheat events then prepare
 * the account, and the guild's creation comes last. Each event goes through Send, which puts those
 * ids into the request's address, so nothing can be sent before the registration has been read.
 * Both paths block in PostAndWait, which steps frames until an answer or a timeout.
 */
#include "tools/qa/screens/TourRival.h"

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "core/time/TimeManager.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "progression/Globals.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/services/UserServiceDtos.h"
#include "sdk/web/Error.h"
#include "sdk/web/WebSender.h"
#include "services/ServiceEndpoint.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

/// For the back end to answer a request.
constexpr float kAnswerSeconds = 10;
/// A level at which guilds are open, and the gold that a guild's founding costs, with room to spare.
constexpr int kLevel = 10;
constexpr int kGold = 100000;
/// One creature of each element, the four of a line-up.
constexpr std::array<const char*, 4> kCreatures = {"unit_nisse", "unit_bear", "unit_landwight", "unit_beaver_warrior"};
constexpr const char* kGoldItem = "currency_gold";

// The default state is also the timeout's state: `answered` stays false until the callback has
// run, so callers test it before they read the body or the error.
struct Answer {
    bool answered = false;
    std::optional<std::string> body;
    std::string error;
};

/// Posts the body and steps frames until the back end answers it; the answer is shared with the callback, which may
/// come after the wait has given up.
std::shared_ptr<Answer> PostAndWait(Globals& root, const std::string& url, const std::string& body) {
    auto answer = std::make_shared<Answer>();
    // The lambda holds its own reference to the answer, so a reply after the timeout writes to
    // live memory, although the caller may have dropped its pointer.
    root.webSender->PostRawResponse(url, body, [answer](std::optional<std::string> text, MaybeError error) {
        answer->answered = true;
        answer->body = std::move(text);
        answer->error = error ? error->ToString() : "";
    });
    QaClient::StepUntil([&answer] { return answer->answered; }, kAnswerSeconds);
    return answer;
}

std::string MillisecondsNow() {
    return std::to_string(TimeManager::CurrentClientTimeUtc().ToUnixMilliseconds());
}

/// A secret of the player's own, made for this run.
std::string NewSecret() {
    // Each draw is padded to eight hex digits, so a draw of 0x1f gives 0000001f and the four
    // together keep a fixed width.
    std::random_device device;
    return fmt::format("tour-rival-{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

}  // namespace

// Returns true only with `guildId` filled. `failure` has a meaning only after false: a refusal of
// the first guild name stays in it even when the second name is accepted.
bool TourRival::Found(ScreenSampleContext& context) {
    Globals& root = context.client;
    // Send uses both pointers without a check of its own, so this test covers the later calls too.
    if (root.webSender == nullptr || root.serviceEndpointData == nullptr) {
        failure = "the client has no connection to the back end";
        return false;
    }
    PlayerEventWrapper registration{
        .playerEvent = {.playerEventType = "REGISTER_USER",
                        .playerEventData = {ToJson(RegisterUserRequestDto{.clientSecret = NewSecret()})},
                        .createdOn = MillisecondsNow()}};
    const std::shared_ptr<Answer> registered = PostAndWait(
        root, root.serviceEndpointData->PlayerService() + "/player2/", ToJson(registration, {.omitDefaults = true}));
    if (!registered->answered || !registered->error.empty() || !registered->body) {
        failure = "its registration: " + (registered->answered ? registered->error : std::string("no answer"));
        return false;
    }
    try {
        // The answer is JSON within JSON: the wrapper holds the result, and the result's text is
        // parsed a second time for the ids. A parse that throws in either step ends in the catch
        // below.
        const std::optional<EventResultDto> result = FromJson<PlayerEventResultWrapper>(*registered->body).eventResult;
        if (!result || result->eventResultType != "SUCCESS") {
            failure = "its registration was refused";
            return false;
        }
        const auto connected = FromJson<ConnectResponseDto>(result->eventResponseData.text);
        userId = connected.userData.userId;
        sessionId = connected.userData.sessionId;
    } catch (const std::exception& unreadable) {
        failure = fmt::format("its registration's answer: {}", unreadable.what());
        return false;
    }

    std::vector<std::string> units(kCreatures.begin(), kCreatures.end());
    // The events go one at a time, and the first refusal ends the run. They precede the guild
    // because its founding needs the level and the gold.
    for (const auto& [type, data] : std::vector<std::pair<std::string, std::string>>{
             {"CHEAT__SET_HERO_LEVEL", ToJson(SetHeroLevelEventRequestDto{.level = kLevel})},
             {"CHEAT__UNLOCK_UNITS", ToJson(UnlockUnitsRequestDto{.unitIds = units})},
             {"CHEAT__GIVE_ITEM", ToJson(GiveItemRequestDto{.itemId = kGoldItem, .amount = kGold})}}) {
        if (std::string refused = Send(context, type, data, true); !refused.empty()) {
            failure = fmt::format("{}: {}", type, refused);
            return false;
        }
    }
    // A name that a guild of an earlier run on the same back end holds is taken: that run's number tells them apart.
    for (const std::string& name : {std::string(kGuildName), fmt::format("{} {}", kGuildName, MillisecondsNow())}) {
        std::string answer;
        const std::string refused = Send(
            context, "CREATE_GUILD_2",
            ToJson(CreateGuildRequestDto{
                .name = name, .description = "Ravens of the ash fields.", .icon = "guild_icon_2", .language = "en"}),
            false, &answer);
        // An accepted request settles the outcome here, with or without a guild id. Only a
        // refusal, whatever its reason, leads on to the second name, and after two refusals
        // `failure` tells of the second.
        if (refused.empty()) {
            try {
                // An empty text is no JSON document, so an empty object is parsed in its place.
                const auto state = FromJson<GetGuildStateResponseDto>(answer.empty() ? "{}" : answer);
                guildId = state.guild ? state.guild->guildId : std::string();
            } catch (const std::exception& unreadable) {
                failure = fmt::format("its guild's answer: {}", unreadable.what());
                return false;
            }
            if (guildId.empty()) {
                failure = "its guild's answer named no guild";
            }
            return !guildId.empty();
        }
        failure = "its guild: " + refused;
    }
    return false;
}

// Sends one event as a batch of its own and waits for its result. The callers take an empty return
// as acceptance and any other text as the reason for a refusal.
std::string TourRival::Send(ScreenSampleContext& context, const std::string& type, const std::string& data, bool cheat,
                            std::string* answer) {
    Globals& root = context.client;
    GameEventQueue batch;
    // The counter rises before it is used, so successive events of this object carry different
    // ids, such as tour-rival-4 and then tour-rival-5. The cheat data is attached only to the
    // developers' events; the guild's creation goes without it, as a player's would.
    batch.gameEvents.emplace_back(data, fmt::format("tour-rival-{}", ++sent), type, MillisecondsNow(), "", "", "",
                                  false, cheat ? std::optional(CheatData(true, true, false, false)) : std::nullopt,
                                  nullptr);
    const std::shared_ptr<Answer> answered = PostAndWait(
        root,
        fmt::format("{}/game3/userId/{}/sessionId/{}", root.serviceEndpointData->GameEventService(), userId, sessionId),
        ToJson(batch));
    if (!answered->answered || !answered->error.empty() || !answered->body) {
        return answered->answered ? answered->error : "no answer";
    }
    try {
        const std::optional<std::vector<EventResultDto>> results =
            FromJson<GameEventResults>(*answered->body).eventResults;
        if (!results || results->empty()) {
            return "no result";
        }
        // The batch held a single event, so the first result is the one that belongs to it.
        const EventResultDto& result = results->front();
        if (result.eventResultType != "SUCCESS") {
            if (!result.failure) {
                return result.eventResultType;
            }
            // A failure of type A with the message B reads "A: B"; without failure data the type
            // stands alone.
            return result.failure->failureData
                       ? fmt::format("{}: {}", result.failure->failureType, result.failure->failureData->message)
                       : result.failure->failureType;
        }
        // Written only on success, so after a refusal the caller's string is as it was before.
        if (answer != nullptr) {
            *answer = result.eventResponseData.text;
        }
    } catch (const std::exception& unreadable) {
        return fmt::format("its answer: {}", unreadable.what());
    }
    return "";
}

}  // namespace grix
