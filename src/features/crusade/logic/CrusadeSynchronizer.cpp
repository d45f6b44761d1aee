/*
 * Passes crusade actions on to the game event service. Most calls are sent without a callback, so
 * nothing here reacts to their outcome. Claiming a set and starting a crusade do wait for an
 * answer, and on success they update the crusade record before they run the caller's callback.
 * Both look the record up again by id when the answer comes, instead of holding on to it during
 * the request.
 */
#include "features/crusade/logic/CrusadeSynchronizer.h"

#include "base/Bind.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"

namespace grix {

CrusadeSynchronizer::CrusadeSynchronizer(GameEventService& gameEventService, UserProgressionData& userProgressionData,
                                         const GameConfig& gameConfig)
    : gameEventService(gameEventService), userProgressionData(userProgressionData), gameConfig(gameConfig) {}

void CrusadeSynchronizer::ClaimSetReward(const std::string& crusadeProgressId, OnRewardClaimed onRewardClaimed) {
    // A refused claim only answers its own callback; the claim in flight keeps its callback and
    // its flag.
    if (waitingForClaimSetReward) {
        if (onRewardClaimed) {
            onRewardClaimed(Error("NOT_ALLOWED", "Waiting for ClaimSetReward"), nullptr);
        }
        return;
    }
    // Set before the request goes out. If it were set afterwards, an answer delivered during the
    // call would clear it too early and leave later claims blocked.
    waitingForClaimSetReward = true;
    gameEventService.ClaimCrusadeSetReward(
        crusadeProgressId, Bind(this, [this, crusadeProgressId, onRewardClaimed = std::move(onRewardClaimed)](
                                          std::optional<ClaimCrusadeSetRewardResponseDto> answer, MaybeError error) {
            // Cleared on success and on error alike, and before the callback runs, so that the
            // callback may start the next claim.
            waitingForClaimSetReward = false;
            // Stays null on an error and also when the record is gone, so a callback can receive
            // no error and still no reward.
            std::shared_ptr<RewardResult> rewardResult;
            if (!error) {
                const std::shared_ptr<CrusadeProgressionData> crusade =
                    userProgressionData.crusades.GetCrusade(crusadeProgressId, true);
                if (crusade != nullptr) {
                    // Two things may be absent: the answer itself and the reward inside it. Either
                    // way the parser gets null for the server's reward, along with the set reward
                    // from the local record.
                    const std::optional<RewardResultDto>* dto = answer ? &answer->rewardResult : nullptr;
                    // Parsing comes before the record's own ClaimSetReward, because it reads the
                    // set reward and the hero level as they stood before the claim was applied.
                    rewardResult = userProgressionData.loot.ParseRewardResult(
                        dto != nullptr && dto->has_value() ? &**dto : nullptr, crusade->GetSetReward().get(),
                        userProgressionData.hero.level, "ClaimCrusadeSetReward", true);
                    crusade->ClaimSetReward(rewardResult);
                }
            }
            if (onRewardClaimed) {
                onRewardClaimed(error, rewardResult);
            }
        }));
}

void CrusadeSynchronizer::ClaimCrusadeSpin(const std::string& crusadeProgressId, bool cheat) {
    gameEventService.ClaimCrusadeSpin(crusadeProgressId, cheat);
}

void CrusadeSynchronizer::ClaimCreatureBoxes(const std::string& crusadeProgressId,
                                             const std::vector<std::string>& revivedUnits) {
    gameEventService.ClaimCrusadeCreatureBoxes(crusadeProgressId, revivedUnits);
}

void CrusadeSynchronizer::UpdateLineup(const std::string& crusadeProgressId, const std::vector<std::string>& units) {
    gameEventService.UpdateCrusadeLinup(crusadeProgressId, units);
}

void CrusadeSynchronizer::StartNewCrusade(const std::string& crusadeProgressId, bool cheat,
                                          EventCallback<StartCrusadeResponseDto> callback) {
    // The guild donation index is worked out when the request is sent, not when the answer comes.
    gameEventService.StartCrusade(crusadeProgressId, cheat, userProgressionData.guild.GetGuildDonationIndex(gameConfig),
                                  Bind(this, [this, crusadeProgressId, callback = std::move(callback)](
                                                 std::optional<StartCrusadeResponseDto> answer, MaybeError error) {
                                      // Both checks are needed, as the seed can only be read from
                                      // an answer that is present.
                                      if (!error && answer) {
                                          if (const std::shared_ptr<CrusadeProgressionData> crusade =
                                                  userProgressionData.crusades.GetCrusade(crusadeProgressId, true)) {
                                              // The seed is read here because the answer is moved
                                              // into the callback below. The callback therefore
                                              // finds the record already started.
                                              crusade->StartNewCrusade(answer->rewardSeed);
                                          }
                                      }
                                      if (callback) {
                                          callback(std::move(answer), std::move(error));
                                      }
                                  }));
}

// Sends the request only; CrusadeProgression resets the local record itself before calling this.
void CrusadeSynchronizer::Cheat_ResetCrusade(const std::string& crusadeProgressId) {
    gameEventService.Cheat_ResetCrusade(crusadeProgressId);
}

void CrusadeSynchronizer::Cheat_SetCrusadeData(const std::string& crusadeProgressId, int tier, int set, int encounter,
                                               bool sideQuest) {
    gameEventService.Cheat_SetCrusadeData(crusadeProgressId, tier, set, encounter, sideQuest);
}

void CrusadeSynchronizer::Cheat_ResetCooldowns(const std::string& crusadeProgressId) {
    // The service call takes a game mode by name, so the crusade mode is named here.
    gameEventService.Cheat_ResetCooldowns(EnumName(GameMode::Crusade), crusadeProgressId, "", "");
}

}  // namespace grix
