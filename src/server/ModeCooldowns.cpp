/*
 * Decides whether a player may start an encounter in a game mode, and pays for the start.
 * TakeAttempts spends one attempt on every cooldown that applies; if one of them has none left,
 * SpendPaidStart lets a fresh purchase of the start product count instead, once. An empty result
 * means that the start may go ahead, while a GameEventOutcome is the refusal to send. Attempts
 * live in the player's state, and spent purchases in the shared rows of the context. Reset stands
 * apart from this path and blanks the stored cooldowns of a mode given by name.
 */
#include "server/ModeCooldowns.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/store/Product.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

/// How long after buying a start product its start may come: the device buys it just before it starts.
constexpr int64_t kPaidStartWindowMs = 5 * 60 * 1000;
/// The purchase of a start product that a start has spent, by player and product, scored with the purchase's time.
constexpr const char* kSpentPaidStartKind = "mode_paid_start_spent";

/// When the player last bought the product, if that was just before now.
std::optional<int64_t> RecentPurchase(const GameEventContext& context, const Product& product) {
    const auto& products = context.player.hero->products->products;
    const auto stored = std::ranges::find(products, product.productId, &ProductPlayerStateDto::productId);
    // A product never bought has no entry, no cooldown or no time. The empty time must be caught
    // here, because std::stoll throws on an empty string.
    if (stored == products.end() || !stored->purchaseCooldown || stored->purchaseCooldown->lastActivatedOn.empty()) {
        return std::nullopt;
    }
    const int64_t boughtOn = std::stoll(stored->purchaseCooldown->lastActivatedOn);
    // The window is 300000 ms and its end counts: a purchase at 1000000 still serves at 1300000,
    // but not at 1300001. A purchase later than now is not accepted either.
    if (boughtOn > context.nowMs || context.nowMs - boughtOn > kPaidStartWindowMs) {
        return std::nullopt;
    }
    return boughtOn;
}

}  // namespace

// True at most once for a purchase, and a true result has already marked it spent, so call this
// only when the start will go ahead on it. A mode without a start product passes null and gets
// false.
bool ModeCooldowns::SpendPaidStart(GameEventContext& context, const Product* product) {
    if (product == nullptr) {
        return false;
    }
    const std::optional<int64_t> boughtOn = RecentPurchase(context, *product);
    if (!boughtOn) {
        return false;
    }
    const std::string key = context.userId + "/" + product->productId;
    // The purchase's time tells one purchase from the next. After a start spends the purchase made
    // at 1000, the row scores 1000 and blocks a second start; buying again at 5000 no longer
    // matches it, so that purchase can be spent.
    if (const std::optional<SharedRow> spent = context.shared->Find(kSpentPaidStartKind, key);
        spent && spent->score == *boughtOn) {
        return false;
    }
    context.shared->Put(SharedRow{.kind = kSpentPaidStartKind,
                                  .key = key,
                                  .group = {},
                                  .userId = context.userId,
                                  .otherUserId = {},
                                  .score = *boughtOn,
                                  .value = "{}",
                                  .changedOnMs = context.nowMs});
    return true;
}

namespace {

// Blanks only the running state and leaves the cooldown's other fields alone. A cooldown that is
// absent stays absent.
void Reset(std::optional<GeneralCooldownDto>& cooldown) {
    if (cooldown) {
        cooldown->cooldown = CooldownStateDto{};
    }
}

// `id` is a pointer to the member that holds an entry's id, which lets one loop serve entries
// whose id fields differ in name. An empty `progressId` matches every entry.
template <class Entry, class Id>
void ResetEach(std::vector<Entry>& entries, Id id, const std::string& progressId) {
    for (Entry& entry : entries) {
        if (progressId.empty() || entry.*id == progressId) {
            Reset(entry.startEncounterCooldown);
        }
    }
}

}  // namespace

std::optional<GameEventOutcome> ModeCooldowns::TakeAttempt(GameEventContext& context, GeneralCooldownDto& attempts,
                                                           const std::string& progressId, const Product* startProduct) {
    return TakeAttempts(context, {&attempts}, progressId, startProduct);
}

std::optional<GameEventOutcome> ModeCooldowns::TakeAttempts(GameEventContext& context,
                                                            const std::vector<GeneralCooldownDto*>& attempts,
                                                            const std::string& progressId,
                                                            const Product* startProduct) {
    // All cooldowns are asked before one is touched. With 2 shared attempts left but 0 of the
    // mode's own, nothing is taken and the paid start is tried. An empty list counts as having
    // attempts.
    const bool eachLeft = std::ranges::all_of(attempts, [&](const GeneralCooldownDto* cooldown) {
        return PlayerChanges::CanActivate(context, *cooldown, progressId);
    });
    if (eachLeft) {
        for (GeneralCooldownDto* cooldown : attempts) {
            if (auto refusal = PlayerChanges::Activate(context, *cooldown, progressId)) {
                return refusal;
            }
        }
        return std::nullopt;
    }
    // Reached only when attempts are lacking, so a purchase is not used up while a free attempt
    // would do. A paid start leaves the cooldowns as they are.
    if (SpendPaidStart(context, startProduct)) {
        return std::nullopt;
    }
    return GameEventRefusals::NotEnough(
        fmt::format("{} has no attempt left and no play pass was bought for this start", progressId));
}

// The result tells whether the mode's name is known, not whether something changed: a player
// without state for the mode still gets true.
bool ModeCooldowns::Reset(GameEventContext& context, std::string_view gameMode, const std::string& progressId) {
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (gameMode == "Bounties") {
        if (modes && modes->bounties) {
            // The qualifier is needed, as the member function Reset hides the free one of the same
            // name. The cooldown shared by all bounties is blanked even when a single bounty is
            // named.
            grix::Reset(modes->bounties->startEncounterCooldown);
            ResetEach(modes->bounties->bounties, &BountyStateDto::bountyId, progressId);
        }
        return true;
    }
    if (gameMode == "DwarvenDwellings") {
        if (modes && modes->treasureCaves) {
            TreasureCavesStateDto* caves = &*modes->treasureCaves;
            // The shared cooldown is blanked only when no cave is named; every cave's own is then
            // blanked as well.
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
                // `progressId` is not empty in this branch, so only crusades with that id are
                // touched.
                ResetEach(*crusades.crusades, &CrusadeStateDto::crusadeProgressId, progressId);
            }
        }
        return true;
    }
    return false;
}

}  // namespace grix
