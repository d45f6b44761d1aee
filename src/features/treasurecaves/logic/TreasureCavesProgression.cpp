/*
 * Claims a completed cave set in two steps: a local check and a server request, then, on success,
 * the reward goes into the inbox, the claim into the cave's record, and both are saved. A flag
 * covers the time from the call to the answer. The cheats that set tier, set or encounter change
 * the local record first and then send its resulting position to the server.
 */
#include "features/treasurecaves/logic/TreasureCavesProgression.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameMode.h"
#include "core/logging/GrixLogger.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

TreasureCavesProgression::TreasureCavesProgression(UserProgression& userProgression, GameEventService& gameEventService,
                                                   const GameConfig& gameConfig)
    : userProgressionData(userProgression.userProgressionData),
      gameEventService(gameEventService),
      gameConfig(gameConfig) {
    static_cast<void>(this->gameConfig);
}

void TreasureCavesProgression::ClaimSet(TreasureCaveProgressionData& cave,
                                        TreasureCaveProgressionData::ErrorCallback callback) {
    // On refusal the flag is cleared before the callback runs, so a callback that asks
    // IsClaimingSet() already sees false.
    isClaimingSet = true;
    if (!cave.IsSetCompleted()) {
        GrixLogger::LogError("TreasureCavesProgression Trying to claim set that is not completed");
        isClaimingSet = false;
        if (callback) {
            callback(Error("NOT_ALLOWED", "Set is not completed"), nullptr);
        }
        return;
    }
    // These values are copied because the answer comes later, when the cave may have moved on or
    // its record may have been replaced. The lambda therefore captures the id and not the
    // reference, and the inbox text still names the tier and set that were claimed.
    const int tier = cave.tierIndex;
    const int set = cave.setIndex;
    const std::shared_ptr<const Reward> expected = cave.GetSetReward();
    const std::string caveId = cave.treasureCaveProgressId;
    gameEventService.ClaimTreasureCavesSet(
        caveId, tier, set,
        Bind(this, [this, caveId, tier, set, expected, callback = std::move(callback)](
                       std::optional<ClaimTreasureCavesSetResponseDto> answer, MaybeError error) {
            isClaimingSet = false;
            std::shared_ptr<RewardResult> rewardResult;
            if (!error) {
                // Stays null when the server accepts the claim but sends no reward; the inbox call
                // then still gets the reward read from the cave before the request.
                const RewardResultDto* dto = answer && answer->rewardResult ? &*answer->rewardResult : nullptr;
                rewardResult = userProgressionData.inbox.AddRewardResult(
                    dto, expected.get(), fmt::format("Set complete reward for {} tier {} set {}", caveId, tier, set),
                    true);
                // The cave is looked up again: a synchronisation may have replaced its record meanwhile.
                if (const std::shared_ptr<TreasureCaveProgressionData> current =
                        userProgressionData.treasureCaves.GetTreasureCave(caveId)) {
                    current->ClaimSet();
                }
                // One save after both changes, so the stored progress doesn't hold the reward
                // without the claim.
                userProgressionData.SaveNow();
            }
            // After an error neither the inbox nor the cave has changed, and the callback gets a
            // null reward with the error.
            if (callback) {
                callback(error, rewardResult);
            }
        }));
}

void TreasureCavesProgression::Cheat_ResetCooldowns(const std::string& treasureCaveProgressId) {
    userProgressionData.treasureCaves.Cheat_ResetCooldowns(treasureCaveProgressId);
    // Treasure caves are addressed on the server as the DwarvenDwellings game mode; the id goes
    // along unchanged, even when empty.
    gameEventService.Cheat_ResetCooldowns(EnumName(GameMode::DwarvenDwellings), treasureCaveProgressId, "", "");
}

void TreasureCavesProgression::Cheat_ResetEnergy() {
    Cheat_ResetCooldowns("");
}

void TreasureCavesProgression::Cheat_ResetProgressLaneCooldown(const std::string& treasureCaveProgressId) {
    Cheat_ResetCooldowns(treasureCaveProgressId);
}

void TreasureCavesProgression::Cheat_SetServerState(const TreasureCaveProgressionData& cave) {
    // Sends the whole position as the record holds it now, so a caller has to change the record
    // first.
    gameEventService.Cheat_SetTreasureCavesState(cave.treasureCaveProgressId, cave.tierIndex, cave.setIndex,
                                                 cave.encounterIndex);
}

void TreasureCavesProgression::Cheat_SetTier(TreasureCaveProgressionData& cave, int tierIndex) {
    cave.Cheat_SetTier(tierIndex);
    Cheat_SetServerState(cave);
}

void TreasureCavesProgression::Cheat_SetSet(TreasureCaveProgressionData& cave, int setIndex) {
    cave.Cheat_SetSet(setIndex);
    Cheat_SetServerState(cave);
}

void TreasureCavesProgression::Cheat_SetSetEncounter(TreasureCaveProgressionData& cave, int encounterIndex) {
    // The server hears of the new encounter only if the record accepted it.
    if (cave.Cheat_SetEncounter(encounterIndex)) {
        Cheat_SetServerState(cave);
    }
}

}  // namespace grix
