/*
 * Claims rewards on the device first and reports them to the server afterwards. The single path,
 * from ClaimNextReward or ClaimRewardResult, runs through Claim and then SummonUnits, while
 * ClaimRewardResults gathers the ids of many results before reporting. Both end in SendClaims,
 * which sorts the server's answer into settled, harmless and refused, and raises onClaimRefused
 * for the last. No reward waits for that answer. The Cheat_ methods leave the player record alone
 * and only send gift requests through the game event service.
 */
#include "features/inbox/logic/InboxProgression.h"

#include <algorithm>
#include <memory>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "core/logging/GrixLogger.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/common/RewardResultDto.h"
#include "messages/requests/ClaimInboxItemDataDto.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxDataParser.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/events/GameEventService.h"

namespace grix {

namespace {

constexpr int kCheatGiftGold = 500;
constexpr int kCheatGiftGems = 50;

}  // namespace

// These are kept as references, so the four objects must outlive this one.
InboxProgression::InboxProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                   const GameConfig& gameConfig, GameEventService& gameEventService)
    : userProgression(userProgression),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      gameEventService(gameEventService) {}

bool InboxProgression::ClaimRewardResult(const std::shared_ptr<RewardResult>& rewardResult) {
    if (rewardResult == nullptr) {
        return false;
    }
    Claim(rewardResult);
    // This save covers the units just summoned; without units this method adds no save of its own.
    if (SummonUnits(rewardResult)) {
        userProgressionData.SaveNow(true);
    }
    return true;
}

void InboxProgression::Claim(const std::shared_ptr<RewardResult>& rewardResult) {
    // Starts empty and goes through ClaimInboxItem, so what it holds afterwards is what the event
    // reports.
    std::vector<int> draftChoices;
    // A result that the inbox does not accept ends here: no event is sent and the purchase step
    // below is not reached.
    if (!userProgressionData.inbox.ClaimInboxItem(rewardResult, draftChoices)) {
        return;
    }
    SendClaims({ClaimInboxItemDataDto{.inboxItemId = rewardResult->inboxItemId, .draftChoices = draftChoices}});
    // The merged ids go in an event of their own, so a refusal of one event leaves the other
    // standing. A result "a" that absorbed "b" and "c" sends [a] and then [b, c]; the merged
    // entries carry no draft choices.
    if (!rewardResult->mergedInboxItemIds.empty()) {
        std::vector<ClaimInboxItemDataDto> merged;
        for (const std::string& inboxItemId : rewardResult->mergedInboxItemIds) {
            merged.push_back(ClaimInboxItemDataDto{.inboxItemId = inboxItemId});
        }
        SendClaims(merged);
    }
    if (rewardResult->inboxType == InboxItemType::PurchaseResult) {
        userProgression.ftueProgression->CompleteRealMoneyPurchase();
    }
}

// The return value is what ClaimRewardResult uses to decide whether to save, so it must stay false
// when nothing was summoned.
bool InboxProgression::SummonUnits(const std::shared_ptr<RewardResult>& rewardResult) {
    if (rewardResult == nullptr || rewardResult->summonedUnits.empty()) {
        return false;
    }
    for (const UnitTypeConfig* unit : rewardResult->summonedUnits) {
        userProgression.unitProgression->SummonUnit(unit, true, true);
    }
    return true;
}

void InboxProgression::ClaimRewardResults(const std::vector<std::shared_ptr<RewardResult>>& rewardResults) {
    // Every result is tried: a delayed one is claimed on the device only and must not keep the later ones back.
    std::vector<ClaimInboxItemDataDto> claims;
    std::vector<ClaimInboxItemDataDto> merged;
    for (const std::shared_ptr<RewardResult>& rewardResult : rewardResults) {
        // Declared inside the loop so that the choices of one result cannot end up in the claim of
        // the next.
        std::vector<int> draftChoices;
        if (!userProgressionData.inbox.ClaimInboxItem(rewardResult, draftChoices)) {
            continue;
        }
        // Only locally accepted results get here. If r1 absorbed m1, r2 is not accepted and r3
        // absorbed m2, the lists end as [r1, r3] and [m1, m2].
        claims.push_back(ClaimInboxItemDataDto{.inboxItemId = rewardResult->inboxItemId, .draftChoices = draftChoices});
        for (const std::string& inboxItemId : rewardResult->mergedInboxItemIds) {
            merged.push_back(ClaimInboxItemDataDto{.inboxItemId = inboxItemId});
        }
    }
    SendClaims(claims);
    // The merged items have left the inbox with their results, so the server must hear of them too.
    if (!merged.empty()) {
        SendClaims(merged);
    }
}

void InboxProgression::SendClaims(const std::vector<ClaimInboxItemDataDto>& claims) {
    // The server refuses the whole event when it lacks any one of its items. An item that only got its id at load
    // was never the server's, so a claim of such items alone takes nothing from the player; one that names any item
    // of the server's has handed out what the server kept.
    const bool namesServerItems = std::ranges::any_of(claims, [this](const ClaimInboxItemDataDto& claim) {
        return !userProgressionData.inbox.IsIdGivenAtLoad(claim.inboxItemId);
    });
    // Joined for the log message only, and built before the call because the callback runs with
    // its own copies.
    std::string ids;
    for (const ClaimInboxItemDataDto& claim : claims) {
        ids += (ids.empty() ? "" : ", ") + claim.inboxItemId;
    }
    gameEventService.ClaimInboxItems(
        claims, Bind(this, [this, namesServerItems, ids = std::move(ids)](const std::string& /*response*/,
                                                                          const MaybeError& error) {
            // An answer that could not be read is still an accepted claim, and one that this server does not serve
            // is settled by the next full state.
            if (!error || error->ErrorCode() == ErrorCodes::unreadable_error || error->ErrorCode() == "not_served") {
                return;
            }
            // With a device-only item "x" and a server item "y" in one claim the flag is true and
            // the refusal is raised below; with "x" alone it is false and the warning is enough.
            if (!namesServerItems) {
                GrixLogger::LogWarning("The server holds none of the inbox items {}, which the device keeps: {}", ids,
                                       error->ErrorCode());
                return;
            }
            onClaimRefused(*error);
        }));
}

// True means that there was a result to try, not that the inbox accepted it.
bool InboxProgression::ClaimNextReward() {
    return ClaimRewardResult(userProgressionData.inbox.GetNextRewardResult(InboxOrder::Oldest));
}

void InboxProgression::Cheat_AddGift() {
    Cheat_AddGift("You have been rewarded with a gift...",
                  {ItemAmountConfig(gameConfig.standardItems.goldItem, kCheatGiftGold),
                   ItemAmountConfig(gameConfig.standardItems.hcItem, kCheatGiftGems)});
}

// Nothing is put into the local inbox here; the items are only converted to their message form and
// sent.
void InboxProgression::Cheat_AddGift(const std::string& message, const std::vector<ItemAmountConfig>& items) {
    gameEventService.Cheat_AddGift(message, InboxDataParser::ToItemsDto(items));
}

bool InboxProgression::Cheat_AddUpgradingDraftChestGift() {
    for (const auto& [productId, product] : gameConfig.products) {
        // The reward is resolved for the hero's present level, so the outcome can change as the
        // hero levels up.
        const std::shared_ptr<const Reward> reward =
            product != nullptr ? product->GetReward(userProgressionData.hero.level) : nullptr;
        if (reward == nullptr || !reward->chestReward) {
            continue;
        }
        // The walk begins at the first upgrade, so the draft flag of the base chest is not looked
        // at. For a chain base, A, B where only B is a draft chest, the second step finds it and
        // the product is sent as the gift.
        for (const ChestReward* chest = reward->chestReward->upgradeChest.get(); chest != nullptr;
             chest = chest->upgradeChest.get()) {
            if (chest->draft) {
                gameEventService.Cheat_AddProductGift("You have been rewarded with a chest...", productId);
                return true;
            }
        }
    }
    return false;
}

void InboxProgression::Cheat_AddChestGift(const std::string& message, const ChestConfig& chest,
                                          const std::vector<ItemAmountConfig>& items,
                                          const std::vector<ChestDraft>& drafts) {
    std::vector<ChestDraftDto> offered;
    offered.reserve(drafts.size());
    // Offers keep the order of the drafts, each with its number of choices and its own items.
    for (const ChestDraft& draft : drafts) {
        offered.push_back(
            ChestDraftDto{.numChoices = draft.numChoices, .items = InboxDataParser::ToItemsDto(draft.items)});
    }
    gameEventService.Cheat_AddChestGift(message, chest.id, InboxDataParser::ToItemsDto(items), offered);
}

}  // namespace grix
