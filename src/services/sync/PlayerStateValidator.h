#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"

namespace grix {

struct CooldownConfig;
struct CooldownState;
struct CooldownStateDto;
struct GeneralCooldownData;
struct GeneralCooldownDto;
struct SchedulerConfig;

/// The typed comparisons of a developer build's check of the local record against the server's state. Each takes a
/// hint naming the field, the client value and the server value, logs a warning when they differ and returns true
/// when they agree. A comparison of several parts always looks at every part, so one run logs every difference.
namespace PlayerStateValidator {

/// How many of two compared references are missing.
struct NumNulls {
    int numNulls = 0;

    /// One or both are missing: the comparison ends here.
    bool ShouldReturn() const { return numNulls == 1 || numNulls == 2; }
    /// Both missing agree; one missing differs.
    bool GetReturnResult() const { return numNulls != 1; }
};

/// True for an element that is left out of a list comparison on its side.
template <class T>
using ExclusionCheck = std::function<bool(const T&)>;

/// The warning line of a difference; the logger's, behind a function so that this header stays light.
void LogDifference(std::string_view message);
/// hint, " out of sync, client ", client, " server ", server.
void LogOutOfSync(std::string_view hint, std::string_view client, std::string_view server);

std::string ToText(bool value);
std::string ToText(int value);
std::string ToText(int64_t value);
std::string ToText(const std::string& value);
std::string ToText(const std::optional<int>& value);
std::string ToText(const std::optional<DateTime>& value);
std::string ToText(const std::optional<TimeSpan>& value);

template <class T>
std::string ListText(const std::vector<T>* list) {
    if (list == nullptr) {
        return "null";
    }
    std::string text = "[";
    for (size_t index = 0; index < list->size(); ++index) {
        if (index > 0) {
            text += ", ";
        }
        text += ToText((*list)[index]);
    }
    return text + "]";
}

bool Validate(std::string_view hint, bool client, bool server);
bool Validate(std::string_view hint, int client, int server);
bool Validate(std::string_view hint, int64_t client, int64_t server);
bool Validate(std::string_view hint, const std::string& client, const std::string& server);
bool Validate(std::string_view hint, const std::optional<int>& client, const std::optional<int>& server);

bool ValidateNotNull(std::string_view hint, const void* value);
NumNulls NumberOfNulls(std::string_view hint, const void* client, const void* server);

/// Equal element by element; a missing list agrees with an empty one.
bool ValidateArrayList(std::string_view hint, const std::vector<int>* client, const std::vector<int>* server);

/// An empty text stands for a missing element, such as an empty slot of a line-up.
template <class T>
bool IsMissing(const T& /*element*/) {
    return false;
}
inline bool IsMissing(const std::string& element) {
    return element.empty();
}

/// Missing elements are not counted.
template <class T>
bool ValidateOnlyUniqueElements(std::string_view hint, const std::vector<T>* list) {
    if (list == nullptr) {
        return true;
    }
    bool unique = true;
    for (const T& element : *list) {
        if (!IsMissing(element) && std::ranges::count(*list, element) > 1) {
            LogDifference(fmt::format("{} contains duplicates of {}", hint, ToText(element)));
            unique = false;
        }
    }
    return unique;
}

/// The two as unordered collections. Without the uniqueness flag how often an element occurs is not compared.
template <class T>
bool ValidateList(std::string_view hint, const std::vector<T>* client, const std::vector<T>* server, bool unique,
                  const ExclusionCheck<T>& clientExclusion = {}, const ExclusionCheck<T>& serverExclusion = {}) {
    const auto blank = [](const std::vector<T>* list) {
        return list == nullptr || std::ranges::all_of(*list, [](const T& element) { return IsMissing(element); });
    };
    if (blank(client) && blank(server)) {
        return true;
    }
    if (client == nullptr || server == nullptr) {
        LogOutOfSync(hint, ListText(client), ListText(server));
        return false;
    }
    bool agree = true;
    for (const T& element : *client) {
        if (!IsMissing(element) && (!clientExclusion || !clientExclusion(element)) &&
            std::ranges::find(*server, element) == server->end()) {
            LogDifference(
                fmt::format("{} out of sync, client had {} which was missing on server", hint, ToText(element)));
            agree = false;
        }
    }
    for (const T& element : *server) {
        if (!IsMissing(element) && (!serverExclusion || !serverExclusion(element)) &&
            std::ranges::find(*client, element) == client->end()) {
            LogDifference(
                fmt::format("{} out of sync, server had {} which was missing on client", hint, ToText(element)));
            agree = false;
        }
    }
    if (unique) {
        agree = ValidateOnlyUniqueElements(fmt::format("{} client", hint), client) && agree;
        agree = ValidateOnlyUniqueElements(fmt::format("{} server", hint), server) && agree;
    }
    return agree;
}

template <class T>
bool ValidateList(std::string_view hint, const std::vector<T>& client, const std::vector<T>& server, bool unique) {
    return ValidateList(hint, &client, &server, unique);
}

bool ValidateDictionary(std::string_view hint, const OrderedMap<std::string, int>* client,
                        const OrderedMap<std::string, int>* server);
/// Within `toleranceSeconds` of each other, or both missing.
bool ValidateDate(std::string_view hint, const std::optional<DateTime>& client, const std::optional<DateTime>& server,
                  int toleranceSeconds);
bool ValidateTimeSpan(std::string_view hint, const std::optional<TimeSpan>& client,
                      const std::optional<TimeSpan>& server);
bool ValidateScheduler(std::string_view hint, const SchedulerConfig* client, const SchedulerConfig* server);
/// A pooled server configuration agrees with anything.
bool ValidateCooldownConfig(std::string_view hint, const CooldownConfig* client, const CooldownConfig* server);
bool ValidateCooldownState(std::string_view hint, const GeneralCooldownData* client, const CooldownState* server);
bool ValidateCooldownState(std::string_view hint, const GeneralCooldownData* client, const GeneralCooldownData* server);
bool ValidateCooldown(std::string_view hint, const GeneralCooldownData* client, const GeneralCooldownDto* server);
std::string GetCooldownStateDebugString(const CooldownState* state);

}  // namespace PlayerStateValidator

}  // namespace grix
