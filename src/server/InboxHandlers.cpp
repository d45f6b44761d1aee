// The inbox: claiming an entry hands out the reward that it holds, with the draft picks that the player made, once.

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"

namespace grix {
namespace {

/// The items of a draft that the picks name: as many distinct picks as the draft offers choices.
std::optional<GameEventOutcome> PickDraft(const ChestDraftDto& draft, const std::vector<int>& picks,
                                          std::vector<ItemAmountDto>& items) {
    const std::set<int> distinct(picks.begin(), picks.end());
    if (std::ssize(distinct) != std::ssize(picks) ||
        std::ssize(picks) != std::min<int64_t>(draft.numChoices, std::ssize(draft.items))) {
        return GameEventRefusals::BadRequest(
            fmt::format("A draft of {} items takes {} distinct picks", draft.items.size(), draft.numChoices));
    }
    for (const int pick : picks) {
        if (pick < 0 || pick >= std::ssize(draft.items)) {
            return GameEventRefusals::BadRequest(fmt::format("No item {} in the draft", pick));
        }
        items.push_back(draft.items[static_cast<size_t>(pick)]);
    }
    return std::nullopt;
}

std::optional<GameEventOutcome> ClaimOne(GameEventContext& context, const ClaimInboxItemDataDto& claim) {
    auto& entries = context.player.hero->inbox->items;
    const auto entry = std::ranges::find(entries, claim.inboxItemId, &InboxItemDto::inboxItemId);
    if (claim.inboxItemId.empty() || entry == entries.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The inbox holds no {}", claim.inboxItemId));
    }
    std::vector<ItemAmountDto> items;
    if (entry->rewardResult) {
        const RewardResultDto& reward = *entry->rewardResult;
        items = reward.chestItems;
        items.insert(items.end(), reward.otherItems.begin(), reward.otherItems.end());
        if (reward.drafts.empty() != claim.draftChoices.empty()) {
            return GameEventRefusals::BadRequest(
                fmt::format("{} is claimed with draft picks exactly when it holds a draft", claim.inboxItemId));
        }
        // The picks run on from one draft to the next.
        size_t next = 0;
        for (const ChestDraftDto& draft : reward.drafts) {
            const size_t count = static_cast<size_t>(std::min<int64_t>(draft.numChoices, std::ssize(draft.items)));
            if (next + count > claim.draftChoices.size()) {
                return GameEventRefusals::BadRequest(fmt::format("{} needs more draft picks", claim.inboxItemId));
            }
            const std::vector<int> picks(claim.draftChoices.begin() + static_cast<std::ptrdiff_t>(next),
                                         claim.draftChoices.begin() + static_cast<std::ptrdiff_t>(next + count));
            if (auto refusal = PickDraft(draft, picks, items)) {
                return refusal;
            }
            next += count;
        }
    }
    for (const ItemAmountDto& item : items) {
        if (item.amount < 0) {
            return GameEventRefusals::BadRequest(fmt::format("{} holds a negative amount", claim.inboxItemId));
        }
    }
    entries.erase(entry);
    for (const ItemAmountDto& item : items) {
        PlayerChanges::Add(context, item.itemId, item.amount);
    }
    return std::nullopt;
}

GameEventOutcome ClaimInboxItems(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimInboxItemRequestDto>(event.eventData.text);
    // A list of claims may be empty: the client sends one when every result it claimed was delayed loot,
    // already taken on the device. A single claim must name its entry.
    if (request.claims.empty()) {
        if (event.gameEventType == "CLAIM_INBOX_ITEMS") {
            return GameEventOutcome::Success();
        }
        return GameEventRefusals::BadRequest("No inbox entry is named");
    }
    for (const ClaimInboxItemDataDto& claim : request.claims) {
        if (auto refusal = ClaimOne(context, claim)) {
            return *refusal;
        }
    }
    return GameEventOutcome::Success();
}

}  // namespace

void AddInboxHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"CLAIM_INBOX_ITEM", ClaimInboxItems},
        {"CLAIM_INBOX_ITEMS", ClaimInboxItems},
    });
}

}  // namespace grix
