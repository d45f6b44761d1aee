#include "server/ModeCooldowns.h"

#include "messages/common/CooldownStateDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

void Reset(std::optional<GeneralCooldownDto>& cooldown) {
    if (cooldown) {
        cooldown->cooldown = CooldownStateDto{};
    }
}

template <class Entry, class Id>
void ResetEach(std::vector<Entry>& entries, Id id, const std::string& progressId) {
    for (Entry& entry : entries) {
        if (progressId.empty() || entry.*id == progressId) {
            Reset(entry.startEncounterCooldown);
        }
    }
}

}  // namespace

bool ModeCooldowns::Reset(GameEventContext& context, std::string_view gameMode, const std::string& progressId) {
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (gameMode == "Bounties") {
        if (modes && modes->bounties) {
            grix::Reset(modes->bounties->startEncounterCooldown);
            ResetEach(modes->bounties->bounties, &BountyStateDto::bountyId, progressId);
        }
        return true;
    }
    if (gameMode == "DwarvenDwellings") {
        if (modes && modes->treasureCaves) {
            TreasureCavesStateDto* caves = &*modes->treasureCaves;
            if (progressId.empty()) {
                grix::Reset(caves->startEncounterCooldown);
            }
            ResetEach(caves->treasureCaves, &TreasureCaveStateDto::treasureCaveProgressId, progressId);
        }
        return true;
    }
    if (gameMode == "Crusade") {
        // As the client's cheat: the attempts that all crusades share, or the named crusade's own.
        if (modes && modes->crusades) {
            CrusadesStateDto& crusades = *modes->crusades;
            if (progressId.empty()) {
                grix::Reset(crusades.startEncounterCooldown);
            } else if (crusades.crusades) {
                ResetEach(*crusades.crusades, &CrusadeStateDto::crusadeProgressId, progressId);
            }
        }
        return true;
    }
    return false;
}

}  // namespace grix
