#pragma once

#include <optional>

#include "base/Enum.h"

namespace grix {

class Archive;

GRIX_ENUM(RtbfState, REQUESTED, SHOW_CONFIRMATION, DELETION_CONFIRMED);

/// How far a request to delete the account has come. Part of UserProgressionData.
struct RightToBeForgottenProgressionData {
    bool confirmedByPlayer = false;
    /// Absent without a request.
    std::optional<RtbfState> state;

    void Reset() { *this = {}; }
    void SetAccountDeletionRequestedByPlayer() { state = RtbfState::REQUESTED; }
    void SetAccountDeletionConfirmedByPlayer() { confirmedByPlayer = true; }
    void SetAccountDeletionConfirmedByServer() { state = RtbfState::DELETION_CONFIRMED; }
    void CancelAccountRequestToBeForgotten() { Reset(); }

    void Describe(Archive& archive);
};

}  // namespace grix
