/*
 * Mirrors the encounter request into the crash reporter's custom keys, a breadcrumb trail and one
 * process-wide JSON string. Start and completion both run through SetCrashContext, with the
 * request or with null, so the keys written at the start are the ones blanked at the end.
 * GetContextString reads the stored string back.
 */
#include "services/events/EncounterCrashContext.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Json.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "messages/requests/events/EncounterRequests.h"

namespace grix {

namespace CrashContext {

std::optional<std::string>& EncounterContext() {
    // Made on first use, so it does not depend on the initialisation order of other source files.
    // Returning it by reference lets SetCrashContext write the value that GetContextString reads.
    static std::optional<std::string> encounterContext;
    return encounterContext;
}

std::optional<std::string> GetContextString() {
    if (!EncounterContext()) {
        return std::nullopt;
    }
    return "Encounter:\n" + *EncounterContext();
}

}  // namespace CrashContext

namespace EncounterCrashContext {

void StartEncounter(const StartEncounterRequestDto& startEncounterRequestDto) {
    SetCrashContext(&startEncounterRequestDto);
}

void CompleteEncounter() {
    SetCrashContext(nullptr);
}

void SetCrashContext(const StartEncounterRequestDto* request) {
    // Drops the value when there is no request. Arguments are evaluated before this check, so
    // those below that read through `request` still need their own null test.
    const auto set = [&](std::string_view key, const std::string& value) {
        GrixCrashlytics::SetCustomKey(key, request != nullptr ? value : std::string());
    };
    // A default-built record stands in for a missing request, so the hero and enemy lines can read
    // it without a test; `set` then blanks their numbers.
    const StartEncounterInfoDto info = request != nullptr ? request->startLocationInfo : StartEncounterInfoDto();
    set("liveEventId", request != nullptr ? request->liveEventId : "");
    set("locationId", request != nullptr ? request->locationId.value_or("") : "");
    set("encounterIndex", request != nullptr ? std::to_string(request->encounterIndex) : "");
    set("levelId", request != nullptr ? request->levelId : "");
    set("gameRoundId", request != nullptr ? request->gameRoundId : "");
    set("encounterSetId", request != nullptr ? request->encounterSetId : "");
    set("heroLevel", std::to_string(info.heroLevel));
    set("heroHp", std::to_string(info.heroHp));
    set("enemyHp", std::to_string(info.enemyHp));
    SetCrashUnit("r", request != nullptr ? info.unitRed : std::nullopt);
    SetCrashUnit("y", request != nullptr ? info.unitYellow : std::nullopt);
    SetCrashUnit("g", request != nullptr ? info.unitGreen : std::nullopt);
    SetCrashUnit("p", request != nullptr ? info.unitPurple : std::nullopt);
    // Must come after the keys are blanked and before the lines below, which dereference the
    // request.
    if (request == nullptr) {
        CrashContext::EncounterContext().reset();
        return;
    }
    if (!request->liveEventId.empty()) {
        GrixLogger::AddBreadcrumb("StartEncounterLiveEvent: " + request->liveEventId);
    }
    GrixLogger::AddBreadcrumb(fmt::format("StartEncounter: {}:{} {}", request->locationId.value_or(""),
                                          request->encounterIndex, request->levelId));
    CrashContext::EncounterContext() = ToJson(*request, {.omitDefaults = true, .indent = true});
}

// A unit abc of rank 3 with slots 2 and 5 filled becomes "abc 3:[2, 5]". An absent unit writes an
// empty value, which clears the unit of the previous encounter.
void SetCrashUnit(const std::string& color, const std::optional<UnitDataDto>& unit) {
    std::string value;
    if (unit) {
        value =
            fmt::format("{} {}:{}", unit->unitId, unit->unitRank, GetUnitSlotsString(&unit->slotsFilled).value_or(""));
    }
    GrixCrashlytics::SetCustomKey("unit." + color, value);
}

std::optional<std::string> GetUnitSlotsString(const std::vector<int>* slots) {
    if (slots == nullptr) {
        return std::nullopt;
    }
    return fmt::format("[{}]", fmt::join(*slots, ", "));
}

}  // namespace EncounterCrashContext
}  // namespace grix
