#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grix {

struct StartEncounterRequestDto;
struct UnitDataDto;

/// The start request of the encounter in play, for the composition root's crash hook.
namespace CrashContext {

/// Indented JSON without default values; absent outside an encounter.
std::optional<std::string>& EncounterContext();
/// "Encounter:\n" and the context; absent without one.
std::optional<std::string> GetContextString();

}  // namespace CrashContext

/// Puts the encounter being played into the crash reporter's custom keys and breadcrumbs, from the queuing of its
/// start event to the queuing of its completion or failure.
namespace EncounterCrashContext {

void StartEncounter(const StartEncounterRequestDto& startEncounterRequestDto);
void CompleteEncounter();
/// Every key is set, to nothing without a request.
void SetCrashContext(const StartEncounterRequestDto* request);
void SetCrashUnit(const std::string& color, const std::optional<UnitDataDto>& unit);
/// "[2, 5]"; absent for an absent list.
std::optional<std::string> GetUnitSlotsString(const std::vector<int>* slots);

}  // namespace EncounterCrashContext
}  // namespace grix
