/*
 * Compares in three passes: the server's buffs against the local ones by id, the server's list
 * against itself for repeated ids, and last the local buffs for which the server has no entry. A
 * difference clears one running flag instead of returning, so a single call works through all the
 * passes. Neither side is changed.
 */
#include "services/sync/BuffStateValidator.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/state/BuffsStateDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::BuffStateValidator {

namespace {

// Outside the engine's editor the dummy buff is never added, and so never skipped.
constexpr bool runningInEditor = false;

bool IsSkipped(std::string_view buffId) {
    return runningInEditor && buffId == dummyBuffId;
}

}  // namespace

bool CheckForBuffDiscrepancy(const BuffsProgressionData& client, const BuffsStateDto* server) {
    using namespace PlayerStateValidator;
    bool agree = true;
    // A null server state skips the first two passes, but the local buffs are still checked as if
    // the server had none.
    const std::vector<BuffStateDto>* serverBuffs = server != nullptr ? &server->buffs : nullptr;
    if (serverBuffs != nullptr) {
        for (const BuffStateDto& serverBuff : *serverBuffs) {
            if (IsSkipped(serverBuff.buffId)) {
                continue;
            }
            const auto clientBuff = std::ranges::find(client.buffs, serverBuff.buffId, &BuffProgressionData::buffId);
            if (clientBuff == client.buffs.end()) {
                GrixLogger::LogError("Server had buff which client did not: {}", serverBuff.buffId);
                agree = false;
                continue;
            }
            const std::optional<BuffProgressionData> translated = GameStateSynchronizer::GetBuff(&serverBuff);
            // Validate stands left of && so that it runs even when an earlier buff has already
            // failed. With the operands swapped, the first difference would silence every later
            // comparison.
            agree =
                Validate("Buff usages " + serverBuff.buffId, clientBuff->numUsagesLeft, translated->numUsagesLeft) &&
                agree;
            const std::optional<TimeSlot>& clientTime = clientBuff->availableTime;
            const std::optional<TimeSlot>& serverTime = translated->availableTime;
            // When both sides have a time slot, only its start is compared here. A slot on just
            // one side is a discrepancy, and a slot on neither side is agreement.
            if (clientTime && serverTime) {
                agree =
                    ValidateDate("Buff start " + serverBuff.buffId, clientTime->start, serverTime->start, 0) && agree;
            } else if (clientTime.has_value() != serverTime.has_value()) {
                GrixLogger::LogError("Buff available time discrepancy: {}", serverBuff.buffId);
                agree = false;
            }
        }
        // A repeated id is logged once for each entry that carries it, so two entries with the
        // same id give two lines.
        for (const BuffStateDto& serverBuff : *serverBuffs) {
            if (std::ranges::count(*serverBuffs, serverBuff.buffId, &BuffStateDto::buffId) > 1) {
                GrixLogger::LogError("Server had duplicate buffs of id: {}", serverBuff.buffId);
                agree = false;
            }
        }
    }
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const BuffProgressionData& clientBuff : client.buffs) {
        if (IsSkipped(clientBuff.buffId)) {
            continue;
        }
        if (serverBuffs != nullptr &&
            std::ranges::find(*serverBuffs, clientBuff.buffId, &BuffStateDto::buffId) != serverBuffs->end()) {
            continue;
        }
        // A buff known only locally matters while it can still be used: it has usages left, or its
        // slot contains the present server time. One with 0 usages and a slot that has ended
        // passes, so old leftovers raise no discrepancy.
        if (clientBuff.numUsagesLeft > 0) {
            GrixLogger::LogError("Client had buff usages left that server did not: {}", clientBuff.buffId);
            agree = false;
        }
        if (clientBuff.availableTime && clientBuff.availableTime->InSlot(serverNow)) {
            GrixLogger::LogError("Client had buff left that server did not: {}", clientBuff.buffId);
            agree = false;
        }
    }
    return agree;
}

}  // namespace grix::BuffStateValidator
