#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Tracked.h"
#include "content/items/ItemAmountConfig.h"
#include "messages/requests/ClaimInboxItemDataDto.h"

namespace grix {

struct ChestConfig;
struct ChestDraft;
class Error;
class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
struct RewardResult;

/// Hands out what waits in the inbox once a screen has shown it: the rewards go into the inventory, the server hears
/// of it through "CLAIM_INBOX_ITEMS", and the units that a reward grants are summoned. An item that only the device
/// knows of is never sent.
class InboxProgression : public Tracked {
public:
    InboxProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                     const GameConfig& gameConfig, GameEventService& gameEventService);

    /// False only for no result. A result that is not in the inbox, or a message not yet shown often enough, is not
    /// claimed, but the units that it names are summoned all the same.
    bool ClaimRewardResult(const std::shared_ptr<RewardResult>& rewardResult);
    /// Claims each result that the inbox holds and tells the server of them in one event; summons nothing.
    void ClaimRewardResults(const std::vector<std::shared_ptr<RewardResult>>& rewardResults);
    void Claim(const std::shared_ptr<RewardResult>& rewardResult);
    /// Whether the result granted any units.
    bool SummonUnits(const std::shared_ptr<RewardResult>& rewardResult);
    /// Claims the oldest item of the inbox.
    bool ClaimNextReward();

    /// Asks the server for a gift of gold and gems.
    void Cheat_AddGift();
    void Cheat_AddGift(const std::string& message, const std::vector<ItemAmountConfig>& items);
    /// A gift of the first product whose chest may upgrade into a draft chest; false when the content has none.
    bool Cheat_AddUpgradingDraftChestGift();
    /// Asks the server for a gift of the chest, holding the items and offering the drafts.
    void Cheat_AddChestGift(const std::string& message, const ChestConfig& chest,
                            const std::vector<ItemAmountConfig>& items, const std::vector<ChestDraft>& drafts);

    /// The server refused a claim of an item that it had sent, whose rewards the device had already handed out: they
    /// stand on the device until its record is fetched again.
    Event<const Error&> onClaimRefused;

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    GameEventService& gameEventService;

private:
    void SendClaims(const std::vector<ClaimInboxItemDataDto>& claims);
};

}  // namespace grix
