/*
 * Goes through the server's units, finds the client's unit with the same id and compares rank,
 * attack and spell level, idols and rune slots through PlayerStateValidator. The results are
 * combined so that one mismatch does not suppress later comparisons. A null list counts as
 * agreement.
 */
#include "services/sync/UnitStateValidator.h"

#include <fmt/format.h>

#include "content/items/ItemType.h"
#include "core/logging/GrixLogger.h"
#include "messages/common/UnitsDto.h"
#include "progress/units/UnitProgress.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::UnitStateValidator {

bool CheckForUnitDiscrepancy(const std::vector<UnitPlayerStateDto>* serverUnits,
                             const OrderedMap<std::string, UnitProgress>& clientUnits) {
    using namespace PlayerStateValidator;
    if (serverUnits == nullptr) {
        return true;
    }
    bool agree = true;
    for (const UnitPlayerStateDto& server : *serverUnits) {
        const UnitProgress* client = clientUnits.Find(server.unitId);
        // Leaves agree untouched: a unit missing on the client is only logged, and the id
        // "unit_dummy" not even that. The continue also guards the dereferences below.
        if (client == nullptr) {
            if (server.unitId != "unit_dummy") {
                GrixLogger::LogDebug("Unit state out of sync, server has {} which was missing on client",
                                     server.unitId);
            }
            continue;
        }
        const std::string& id = server.unitId;
        agree = Validate(fmt::format("Unit rank for unit: {}", id), client->rank, server.rank) && agree;
        agree = Validate(fmt::format("Unit attack level for unit: {}", id), client->attackLevel, server.attackLevel) &&
                agree;
        agree =
            Validate(fmt::format("Unit spell level for unit: {}", id), client->spellLevel, server.spellLevel) && agree;
        // Idols are compared only when the message carries statues; without them, whatever idols
        // the client has do not affect the result.
        if (server.statues) {
            agree = Validate(fmt::format("Unit left idol for unit: {}", id), client->GetIdol(IdolSlot::Left),
                             server.statues->Left) &&
                    agree;
            agree = Validate(fmt::format("Unit right idol for unit: {}", id), client->GetIdol(IdolSlot::Right),
                             server.statues->Right) &&
                    agree;
        }
        // The comparison runs before agree is consulted, as in the steps above, so rune slots are
        // checked even after a rank mismatch.
        agree = ValidateList(fmt::format("Unit rune slots for unit: {}", id), client->filledRuneSlots,
                             server.filledRuneSlots, false) &&
                agree;
    }
    return agree;
}

}  // namespace grix::UnitStateValidator
