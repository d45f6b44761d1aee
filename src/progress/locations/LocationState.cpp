/*
 * Turns the server's status text into a TimedLocationState by looking it up in a small fixed
 * table.
 */
#include "progress/locations/LocationState.h"

#include <stdexcept>
#include <utility>

namespace grix {

TimedLocationState LocationStatusTranslator::GetPlayedStateFromLocationStatus(std::string_view locationStatus) {
    constexpr std::pair<std::string_view, TimedLocationState> kStates[] = {
        {NotStarted, TimedLocationState::NotStarted},
        {Started, TimedLocationState::Started},
        {Completed, TimedLocationState::Completed},
        {Closed, TimedLocationState::Closed},
    };
    // The comparison is exact, including case, so "started" does not match "STARTED" and ends in
    // the exception below, as does an empty text.
    for (const auto& [status, state] : kStates) {
        if (status == locationStatus) {
            return state;
        }
    }
    throw std::out_of_range("Unknown location status: " + std::string(locationStatus));
}

}  // namespace grix
