/*
 * Compares client values with server values, from single scalars up to whole cooldowns, and logs a
 * warning for a mismatch while returning false. Nothing here changes the compared data; the
 * outcome is the returned bool plus the log text. The larger comparisons build on the smaller
 * ones: a cooldown is split into config, state and reset scheduler, whose fields go to the scalar,
 * date and time span checks. Each level extends the hint, so a log line names the nested field
 * that differs. The server cooldown must first be translated from its DTO, so that both sides have
 * the same type.
 */
#include "services/sync/PlayerStateValidator.h"

#include <cmath>

#include "content/schedules/CooldownConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/common/CooldownStateDto.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::PlayerStateValidator {

namespace {

// Quotes make an empty value visible in the log: an absent number is logged as "" and not as a
// gap.
std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

// ToText is looked up where this template is defined for types such as int or std::string, as
// argument-dependent lookup does not search this namespace for them. Their overloads must
// therefore be declared above this point.
template <class T>
bool ValidateScalar(std::string_view hint, const T& client, const T& server) {
    if (client == server) {
        return true;
    }
    LogOutOfSync(hint, Quoted(ToText(client)), Quoted(ToText(server)));
    return false;
}

// Null and empty stay distinguishable: null gives "null", an empty map "[]". The entries a=1 and
// b=2 give "[[a, 1], [b, 2]]".
std::string MapText(const OrderedMap<std::string, int>* map) {
    if (map == nullptr) {
        return "null";
    }
    std::string text = "[";
    bool first = true;
    for (const auto& [key, value] : *map) {
        text += fmt::format("{}[{}, {}]", first ? "" : ", ", key, value);
        first = false;
    }
    return text + "]";
}

std::string CooldownConfigText(const CooldownConfig* config) {
    if (config == nullptr) {
        return {};
    }
    return fmt::format("[maxActivations: {} maxBufferedAttempts: {} startBufferedAttempts: {} duration: {}]",
                       config->maxActivations, config->maxBufferedAttempts, config->startBufferedAttempts,
                       ToText(config->duration));
}

std::string SchedulerText(const SchedulerConfig* scheduler) {
    if (scheduler == nullptr) {
        return {};
    }
    return fmt::format("[duration: {} activeTimeSlot: {} - {}]", scheduler->openDuration.ToString(),
                       scheduler->activeTimeSlot.start.ToString(), scheduler->activeTimeSlot.end.ToString());
}

// Flattens the three optional parts into one line. A missing config or scheduler leaves its place
// blank, while a missing state is printed as "null".
std::string GeneralCooldownText(const GeneralCooldownData* cooldown) {
    if (cooldown == nullptr) {
        return {};
    }
    return fmt::format("[config: {} state: {} resetScheduler: {}]",
                       CooldownConfigText(cooldown->config ? &*cooldown->config : nullptr),
                       GetCooldownStateDebugString(cooldown->state ? &*cooldown->state : nullptr),
                       SchedulerText(cooldown->resetScheduler.get()));
}

}  // namespace

// The other functions here log through this one, so the warning level is set in one place.
void LogDifference(std::string_view message) {
    GrixLogger::LogWarning(message);
}

void LogOutOfSync(std::string_view hint, std::string_view client, std::string_view server) {
    LogDifference(fmt::format("{} out of sync, client {} server {}", hint, client, server));
}

// Among these overloads a string literal would bind to this one, because pointer to bool is a
// standard conversion and beats the conversion to std::string. Pass a std::string for text.
std::string ToText(bool value) {
    return value ? "True" : "False";
}

std::string ToText(int value) {
    return std::to_string(value);
}

std::string ToText(int64_t value) {
    return std::to_string(value);
}

std::string ToText(const std::string& value) {
    return value;
}

// An absent value becomes empty text, which keeps it apart from a present 0, printed as "0".
std::string ToText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string ToText(const std::optional<DateTime>& value) {
    return value ? value->ToString() : std::string();
}

std::string ToText(const std::optional<TimeSpan>& value) {
    return value ? value->ToString() : std::string();
}

bool Validate(std::string_view hint, bool client, bool server) {
    return ValidateScalar(hint, client, server);
}

bool Validate(std::string_view hint, int client, int server) {
    return ValidateScalar(hint, client, server);
}

bool Validate(std::string_view hint, int64_t client, int64_t server) {
    return ValidateScalar(hint, client, server);
}

bool Validate(std::string_view hint, const std::string& client, const std::string& server) {
    return ValidateScalar(hint, client, server);
}

bool Validate(std::string_view hint, const std::optional<int>& client, const std::optional<int>& server) {
    return ValidateScalar(hint, client, server);
}

bool ValidateNotNull(std::string_view hint, const void* value) {
    if (value != nullptr) {
        return true;
    }
    LogDifference(fmt::format("{} is null", hint));
    return false;
}

// Logs only when exactly one side is null; two nulls are counted but not logged. The caller reads
// from the returned count whether it can go on to dereference both pointers.
NumNulls NumberOfNulls(std::string_view hint, const void* client, const void* server) {
    const int count = (client == nullptr ? 1 : 0) + (server == nullptr ? 1 : 0);
    if (count == 1) {
        LogDifference(fmt::format("Not/Null mismatch for: {}", hint));
    }
    return NumNulls{count};
}

// Null and empty count as equal. Otherwise order and length matter: [1, 2] against [2, 1] is a
// mismatch.
bool ValidateArrayList(std::string_view hint, const std::vector<int>* client, const std::vector<int>* server) {
    const auto blank = [](const std::vector<int>* list) { return list == nullptr || list->empty(); };
    if (blank(client) && blank(server)) {
        return true;
    }
    if (client != nullptr && server != nullptr && *client == *server) {
        return true;
    }
    LogOutOfSync(hint, ListText(client), ListText(server));
    return false;
}

// Compares by key, so entry order is irrelevant, and null equals empty. Each differing key gets
// its own log line: client {a=1, b=2} against server {b=3, c=4} logs a as missing on the server, b
// as 2 against 3, and c as missing on the client.
bool ValidateDictionary(std::string_view hint, const OrderedMap<std::string, int>* client,
                        const OrderedMap<std::string, int>* server) {
    const auto blank = [](const OrderedMap<std::string, int>* map) { return map == nullptr || map->empty(); };
    if (blank(client) && blank(server)) {
        return true;
    }
    // The other side has entries here, since two blank maps have already returned. Both loops
    // below need non-null maps.
    if (client == nullptr || server == nullptr) {
        LogOutOfSync(hint, MapText(client), MapText(server));
        return false;
    }
    bool agree = true;
    for (const auto& [key, value] : *client) {
        if (const int* serverValue = server->Find(key)) {
            if (*serverValue != value) {
                LogDifference(
                    fmt::format("{} out of sync for '{}', client: {}, server {}", hint, key, value, *serverValue));
                agree = false;
            }
        } else {
            LogDifference(fmt::format("{} out of sync for '{}', client: {}, server: missing", hint, key, value));
            agree = false;
        }
    }
    // Reports only keys the client lacks; shared keys were compared in the first loop and would
    // otherwise be logged twice.
    for (const auto& [key, value] : *server) {
        if (!client->contains(key)) {
            LogDifference(fmt::format("{} out of sync for '{}', client: missing, server: {}", hint, key, value));
            agree = false;
        }
    }
    return agree;
}

// The tolerance is inclusive and works in both directions. It applies only when both dates are
// present; one absent date is a mismatch however large the tolerance.
bool ValidateDate(std::string_view hint, const std::optional<DateTime>& client, const std::optional<DateTime>& server,
                  int toleranceSeconds) {
    if (!client && !server) {
        return true;
    }
    if (client && server && std::abs((*client - *server).TotalSeconds()) <= toleranceSeconds) {
        return true;
    }
    LogOutOfSync(hint, ToText(client), ToText(server));
    return false;
}

bool ValidateTimeSpan(std::string_view hint, const std::optional<TimeSpan>& client,
                      const std::optional<TimeSpan>& server) {
    if (client == server) {
        return true;
    }
    LogOutOfSync(hint, client ? Quoted(client->ToString()) : std::string(),
                 server ? Quoted(server->ToString()) : std::string());
    return false;
}

bool ValidateScheduler(std::string_view hint, const SchedulerConfig* client, const SchedulerConfig* server) {
    // Counted directly instead of through NumberOfNulls, which would log its own message on top of
    // the fuller one below. The dereferences further down rely on ShouldReturn being true for any
    // non-zero count.
    const NumNulls nulls{(client == nullptr ? 1 : 0) + (server == nullptr ? 1 : 0)};
    if (nulls.ShouldReturn()) {
        if (!nulls.GetReturnResult()) {
            LogOutOfSync(hint, Quoted(SchedulerText(client)), Quoted(SchedulerText(server)));
        }
        return nulls.GetReturnResult();
    }
    bool agree = ValidateTimeSpan(fmt::format("{}.duration", hint), client->openDuration, server->openDuration);
    // The check stands to the left of && so that it runs even after an earlier mismatch. With the
    // operands swapped, a false agree would skip it and its log line.
    agree = ValidateDate(fmt::format("{}activeTimeSlot.start", hint), client->activeTimeSlot.start,
                         server->activeTimeSlot.start, 0) &&
            agree;
    agree = ValidateDate(fmt::format("{}activeTimeSlot.end", hint), client->activeTimeSlot.end,
                         server->activeTimeSlot.end, 0) &&
            agree;
    return agree;
}

bool ValidateCooldownConfig(std::string_view hint, const CooldownConfig* client, const CooldownConfig* server) {
    const NumNulls nulls{(client == nullptr ? 1 : 0) + (server == nullptr ? 1 : 0)};
    if (nulls.ShouldReturn()) {
        if (!nulls.GetReturnResult()) {
            LogOutOfSync(hint, Quoted(CooldownConfigText(client)), Quoted(CooldownConfigText(server)));
        }
        return nulls.GetReturnResult();
    }
    // When the server config names a pool, the comparison ends as a match, whatever limits and
    // duration the two sides hold. Only the server's pool ids are consulted, and a difference in
    // the client's is not reported.
    if (!server->cooldownPoolId.empty() || !server->cooldownPoolConfigId.empty()) {
        return true;
    }
    bool agree = Validate(fmt::format("{}.maxActivations", hint), client->maxActivations, server->maxActivations);
    agree = Validate(fmt::format("{}.maxBufferedAttempts", hint), client->maxBufferedAttempts,
                     server->maxBufferedAttempts) &&
            agree;
    agree = Validate(fmt::format("{}.startBufferedAttempts", hint), client->startBufferedAttempts,
                     server->startBufferedAttempts) &&
            agree;
    agree = ValidateTimeSpan(fmt::format("{}.duration", hint), client->duration, server->duration) && agree;
    return agree;
}

// A state equal to its default counts as missing, so a client without a state matches a server
// that sends a default one. If just one side is missing, both states are logged whole and no
// fields are compared.
bool ValidateCooldownState(std::string_view hint, const GeneralCooldownData* client, const CooldownState* server) {
    const CooldownState* clientState = client != nullptr && client->state ? &*client->state : nullptr;
    const bool clientMissing = clientState == nullptr || clientState->IsDefault();
    const bool serverMissing = server == nullptr || server->IsDefault();
    if (clientMissing && serverMissing) {
        return true;
    }
    if (clientMissing || serverMissing) {
        LogOutOfSync(hint, Quoted(GetCooldownStateDebugString(clientState)),
                     Quoted(GetCooldownStateDebugString(server)));
        return false;
    }
    // Both states are non-null from here on, and so is client, because clientState can only come
    // from a non-null client.
    bool agree = Validate(fmt::format("{}.numRestarts", hint), clientState->numRestarts, server->numRestarts);
    // Without a client config this is false, so the activation count is compared.
    const bool buffered = client->config && client->config->IsUsingBufferedAttempts();
    if (!buffered) {
        // The client's count is calculated for the current server time, not read from its stored
        // state, whereas the server's number is taken as sent.
        const int activations =
            SchedulerAndCooldownManager::GetNumCurrentActivations(*client, TimeManager::ServerTimeUtc());
        agree = Validate(fmt::format("{}.numActivations", hint), activations, server->numActivations) && agree;
    }
    // Activation times may lie up to 30 seconds apart: a gap of 30 passes, 31 fails.
    agree = ValidateDate(fmt::format("{}.lastActivatedOn", hint), clientState->lastActivatedOn, server->lastActivatedOn,
                         30) &&
            agree;
    return agree;
}

// Reduces the server side to its state, with null standing for a missing cooldown or state. The
// server's config plays no part; buffering is judged by the client's.
bool ValidateCooldownState(std::string_view hint, const GeneralCooldownData* client,
                           const GeneralCooldownData* server) {
    return ValidateCooldownState(hint, client, server != nullptr && server->state ? &*server->state : nullptr);
}

bool ValidateCooldown(std::string_view hint, const GeneralCooldownData* client, const GeneralCooldownDto* server) {
    // This local owns the translated data, and the pointers passed to the checks below point into
    // it, so it must outlive them.
    const std::optional<GeneralCooldownData> translated = ResponseDtoTranslator::GetGeneralCooldown(server, hint);
    if (client == nullptr) {
        if (!translated) {
            return true;
        }
        LogOutOfSync(hint, Quoted(""), Quoted(GeneralCooldownText(&*translated)));
        return false;
    }
    if (!translated) {
        LogOutOfSync(hint, Quoted(GeneralCooldownText(client)), Quoted(""));
        return false;
    }
    bool agree =
        ValidateCooldownConfig(fmt::format("{}.cooldownConfig", hint), client->config ? &*client->config : nullptr,
                               translated->config ? &*translated->config : nullptr);
    // Passing a GeneralCooldownData pointer selects the overload that extracts the server state
    // itself.
    agree = ValidateCooldownState(fmt::format("{}.cooldown", hint), client, &*translated) && agree;
    agree = ValidateScheduler(fmt::format("{}.resetCooldownScheduler", hint), client->resetScheduler.get(),
                              translated->resetScheduler.get()) &&
            agree;
    return agree;
}

// Accepts null, so callers can log a missing state without checking first.
std::string GetCooldownStateDebugString(const CooldownState* state) {
    return state != nullptr ? state->GetDebugString() : "null";
}

}  // namespace grix::PlayerStateValidator
