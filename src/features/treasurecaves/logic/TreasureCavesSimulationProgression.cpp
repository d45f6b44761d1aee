/*
 * Runs a cave harvest without a battle: the run is paid for, a prediction is taken from the local
 * data, and the server is asked for the result. The payment is either a reserved attempt, which
 * turns into a cooldown on success, or the start product, which is bought before the request. The
 * answer puts the reward into the inbox, is compared with the prediction for logging, and is saved
 * before the caller's callback runs.
 */
#include "features/treasurecaves/logic/TreasureCavesSimulationProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/store/logic/ProductProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

TreasureCavesSimulationProgression::TreasureCavesSimulationProgression(UserProgression& userProgression,
                                                                       GameEventService& gameEventService)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameEventService(gameEventService) {}

void TreasureCavesSimulationProgression::SimulateRun(TreasureCaveProgressionData& cave,
                                                     TreasureCaveProgressionData::ErrorCallback callback,
                                                     const std::shared_ptr<const Product>& startProduct,
                                                     const LocationConfig* location, bool cheat) {
    // The check receives the callback, so a refusal here returns without calling it a second time.
    if (!cave.CanDoSimulationAttempt(startProduct.get(), callback, cheat)) {
        return;
    }
    // Holds the callback by reference, so it can be used only until the callback is moved into the
    // request below.
    const auto refuse = [&callback](const std::string& message) {
        if (callback) {
            callback(Error("NOT_ALLOWED", message), nullptr);
        }
    };
    if (startProduct == nullptr) {
        // Only reserves the attempt while the request is under way; the cooldown starts when the
        // server has accepted the run.
        cave.ReserveActivation();
    } else if (cheat || userProgressionData.store.CanPurchaseProduct(startProduct.get(), 1, cheat)) {
        // A cheat run gets here without asking the store whether the product can be bought, and
        // the settings tell the purchase to leave out the online check too.
        const ProductProgression::PurchaseProductSettings settings{
            .neverAge = false, .ignoreOnlineCheck = cheat, .cheat = cheat};
        if (!userProgression.productProgression->PurchaseProduct(startProduct, false, PurchaseContext::PreGame, 1,
                                                                 location, "", nullptr, settings)) {
            refuse("Can't start encounter, failed to purchase product");
            return;
        }
    } else {
        refuse("Can't simulate, can't purchase product");
        return;
    }

    // Taken before the request, so the answer is compared with the line-ups as they stood when the
    // run was sent. Without a prediction there is no expected reward and the comparison is left
    // out.
    const std::optional<TreasureCavesSimulationData> prediction = cave.GetSimulationData();
    const std::shared_ptr<const Reward> expected = prediction ? prediction->GetReward() : nullptr;
    const std::string caveId = cave.treasureCaveProgressId;
    const bool paidWithAttempt = startProduct == nullptr;
    gameEventService.SimulateTreasureCavesRun(
        caveId, "",
        Bind(this,
             [this, caveId, paidWithAttempt, prediction, expected, callback = std::move(callback)](
                 std::optional<SimulateTreasureCavesRunResponseDto> answer, MaybeError error) {
                 // Looked up by id because the record passed in may have been replaced by the time
                 // the answer arrives; it can be null, and then only the cave's own updates are
                 // skipped.
                 const std::shared_ptr<TreasureCaveProgressionData> current =
                     userProgressionData.treasureCaves.GetTreasureCave(caveId);
                 // The reservation ends on success and on error alike. After an error this gives
                 // the attempt back; after a success the cooldown below takes its place.
                 if (paidWithAttempt && current != nullptr) {
                     current->RemoveReservedActivation();
                 }
                 std::shared_ptr<RewardResult> rewardResult;
                 if (!error) {
                     const RewardResultDto* dto = answer && answer->rewardResult ? &*answer->rewardResult : nullptr;
                     rewardResult = userProgressionData.inbox.AddRewardResult(
                         dto, expected.get(), "TC simulation reward for " + caveId, true);
                     // A run paid for with the product leaves the cave's cooldown alone.
                     if (paidWithAttempt && current != nullptr) {
                         current->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
                     }
                     if (prediction) {
                         ValidateSimulationResult(*prediction, answer ? answer->lineups : std::nullopt);
                     }
                     userProgressionData.SaveNow();
                 }
                 if (callback) {
                     callback(error, rewardResult);
                 }
             }),
        cheat);
}

void TreasureCavesSimulationProgression::ValidateSimulationResult(
    const TreasureCavesSimulationData& prediction, const std::optional<SimulateTreasureCavesRunLineupsDto>& answered) {
    // The checks go from coarse to fine and stop at the first failure, so one wrong total doesn't
    // also log every unit that follows from it.
    if (!answered) {
        GrixLogger::LogError("Missing validation data in simulation response");
        return;
    }
    if (!answered->lineups) {
        GrixLogger::LogError("Missing lineup data in simulation response");
        return;
    }
    if (answered->power != prediction.sumLineupsPower) {
        GrixLogger::LogError("Simulation mismatch power{} expected {}", answered->power, prediction.sumLineupsPower);
        return;
    }
    const std::vector<std::vector<std::string>> expected = prediction.GetLineupsUnits();
    const std::vector<SimulateTreasureCavesRunLineupDto>& lineups = *answered->lineups;
    // Equal sizes are needed because the loop below uses one index for both lists. Line-ups are
    // matched by position, so the same line-ups in another order are logged as differences.
    if (lineups.size() != expected.size()) {
        GrixLogger::LogError("Simulation mismatch num lineups {} expected {}", lineups.size(), expected.size());
        return;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        ValidateSimulationLineup(lineups[i], expected[i]);
    }
}

void TreasureCavesSimulationProgression::ValidateSimulationLineup(const SimulateTreasureCavesRunLineupDto& answered,
                                                                  const std::vector<std::string>& expectedUnitIds) {
    if (!answered.units) {
        GrixLogger::LogError("Missing units in lineup in simulation response");
        return;
    }
    // Compares the units without regard to order but with regard to duplicates, by striking each
    // expected unit off a copy of the answer. Expected A, A, B against answered B, A, C: the first
    // A is struck off, the second is logged as missing, B is struck off, and C remains as
    // unexpected.
    std::vector<std::string> left;
    for (const SimulateTreasureCavesRunLineupUnitDto& unit : *answered.units) {
        left.push_back(unit.unitId);
    }
    for (const std::string& unitId : expectedUnitIds) {
        const auto found = std::ranges::find(left, unitId);
        if (found != left.end()) {
            // Removes a single entry, so a unit expected twice has to be answered twice.
            left.erase(found);
        } else {
            GrixLogger::LogError("Missing unit {} in lineup in simulation response", unitId);
        }
    }
    for (const std::string& unitId : left) {
        GrixLogger::LogError("Simulation response had unit {} in lineup which was not expected", unitId);
    }
}

}  // namespace grix
