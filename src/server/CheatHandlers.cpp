// The developer cheats that the test suites send. Each needs the cheat flag of a developer build.

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/PlayerStates.h"
#include "server/ServerClock.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

/// The most that one cheat may add of anything, so that no sum can overflow.
constexpr int kLargestGift = 1'000'000'000;

const UnitConfigDto* UnitConfig(const GameEventContext& context, const std::string& unitId) {
    const auto* unit = context.config->units ? context.config->units->units.Find(unitId) : nullptr;
    return unit != nullptr && unit->has_value() ? &**unit : nullptr;
}

bool IsItem(const GameEventContext& context, const std::string& itemId) {
    const auto* items =
        context.config->items && context.config->items->items ? &*context.config->items->items : nullptr;
    const auto* item = items != nullptr ? items->Find(itemId) : nullptr;
    return item != nullptr && item->has_value();
}

std::optional<GameEventOutcome> Give(GameEventContext& context, const std::vector<ItemAmountDto>& gifts) {
    for (const ItemAmountDto& gift : gifts) {
        if (!IsItem(context, gift.itemId)) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("No item is called {}", gift.itemId));
        }
        if (gift.amount <= 0 || gift.amount > kLargestGift) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("{} of {} cannot be given", gift.amount, gift.itemId));
        }
    }
    // As the client's cheat: stored and counted for the quests, as the client's quest updater counts any added item,
    // but not transmuted.
    for (const ItemAmountDto& gift : gifts) {
        PlayerChanges::Put(context, gift.itemId, gift.amount);
        if (context.content != nullptr) {
            ServerQuests::OnItemObtained(context, gift.itemId, gift.amount);
        }
    }
    return std::nullopt;
}

GameEventOutcome GiveItem(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GiveItemRequestDto>(event.eventData.text);
    const auto refusal = Give(context, {ItemAmountDto{.itemId = request.itemId, .amount = request.amount}});
    return refusal.value_or(GameEventOutcome::Success());
}

GameEventOutcome GiveItems(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GiveItemsRequestDto>(event.eventData.text);
    return Give(context, request.items).value_or(GameEventOutcome::Success());
}

GameEventOutcome AddEnergy(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateEnergyRequestDto>(event.eventData.text);
    if (request.delta < -kLargestGift || request.delta > kLargestGift) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                        fmt::format("{} energy cannot be added", request.delta));
    }
    int& energy = context.player.hero->energy->currentAmount;
    energy = static_cast<int>(std::clamp<int64_t>(int64_t{energy} + request.delta, 0, INT_MAX));
    return GameEventOutcome::Success();
}

GameEventOutcome SetHeroLevel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetHeroLevelEventRequestDto>(event.eventData.text);
    if (request.level < 1 || request.experienceOnLevel < 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kBadRequest,
            fmt::format("Level {} with {} experience is not a hero level", request.level, request.experienceOnLevel));
    }
    context.player.hero->level = request.level;
    context.player.hero->experienceOnLevel = request.experienceOnLevel;
    return GameEventOutcome::Success();
}

/// Units that are not owned yet join at their start rank, as on the client.
GameEventOutcome UnlockUnits(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnlockUnitsRequestDto>(event.eventData.text);
    for (const std::string& unitId : request.unitIds) {
        const UnitConfigDto* unit = UnitConfig(context, unitId);
        if (unit == nullptr || !unit->player) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("No player unit is called {}", unitId));
        }
    }
    std::vector<UnitPlayerStateDto>& units = context.player.hero->units->units;
    for (const std::string& unitId : request.unitIds) {
        if (std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId) == units.end()) {
            units.push_back(UnitPlayerStateDto{.unitId = unitId, .rank = UnitConfig(context, unitId)->startRank});
        }
    }
    return GameEventOutcome::Success();
}

/// Within what the hero level allows, as on the client; the spells that it opens are unlocked.
GameEventOutcome SetAttunementLevel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetAttunementLevelRequestDto>(event.eventData.text);
    if (request.level < 0 || request.xp < 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kBadRequest,
            fmt::format("Attunement level {} with {} experience is not an attunement", request.level, request.xp));
    }
    const std::vector<int>& caps = context.content->playerAttunementLevelCapList;
    const int cap =
        caps.empty()
            ? 0
            : caps[static_cast<size_t>(std::clamp(context.player.hero->level, 0, static_cast<int>(caps.size()) - 1))];
    HeroSpellsStateDto& spells = *context.player.hero->spells;
    spells.attunementLevel = std::min(request.level, cap);
    spells.attunementXp = request.xp;
    PlayerChanges::AddAttunementXp(context, 0);
    return GameEventOutcome::Success();
}

UnitPlayerStateDto* OwnedUnit(GameEventContext& context, const std::string& unitId) {
    auto& units = context.player.hero->units->units;
    const auto found = std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId);
    return found != units.end() ? &*found : nullptr;
}

/// As on the client: a rank past the top is the top rank with all its rune slots filled. Units not owned are passed
/// over.
std::optional<GameEventOutcome> SetRanks(GameEventContext& context, const std::vector<std::string>& unitIds, int rank) {
    if (rank < 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, fmt::format("Rank {} is no rank", rank));
    }
    for (const std::string& unitId : unitIds) {
        if (UnitConfig(context, unitId) == nullptr) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("No unit is called {}", unitId));
        }
    }
    for (const std::string& unitId : unitIds) {
        UnitPlayerStateDto* owned = OwnedUnit(context, unitId);
        const UnitTypeConfig* unit = context.content->GetUnit(unitId, false);
        if (owned == nullptr || unit == nullptr) {
            continue;
        }
        const int maxRank = unit->GetMaxRank();
        owned->rank = std::min(rank, maxRank);
        owned->filledRuneSlots.clear();
        if (rank > maxRank && unit->upgradeTable) {
            for (int slot = 0; slot < unit->upgradeTable->GetNumSlots(maxRank); ++slot) {
                owned->filledRuneSlots.push_back(slot);
            }
        }
    }
    return std::nullopt;
}

GameEventOutcome SetUnitsRank(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetUnitsRankRequestDto>(event.eventData.text);
    return SetRanks(context, request.unitIds, request.rank).value_or(GameEventOutcome::Success());
}

GameEventOutcome SetUnitRank(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetUnitRankRequestDto>(event.eventData.text);
    return SetRanks(context, {request.unitId}, request.rank).value_or(GameEventOutcome::Success());
}

std::optional<GameEventOutcome> SetAbilities(GameEventContext& context, const std::vector<std::string>& unitIds,
                                             std::optional<int> attackLevel, std::optional<int> spellLevel) {
    if (attackLevel.value_or(0) < 0 || spellLevel.value_or(0) < 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "An ability level cannot be below zero");
    }
    for (const std::string& unitId : unitIds) {
        UnitPlayerStateDto* owned = OwnedUnit(context, unitId);
        const UnitTypeConfig* unit = context.content != nullptr ? context.content->GetUnit(unitId, false) : nullptr;
        if (owned == nullptr || unit == nullptr) {
            continue;
        }
        // As on the client: a level past the top of the ability's stats is its top level.
        const auto capped = [](int level, const auto& levels) {
            return std::min(level, std::max(0, static_cast<int>(levels.size()) - 1));
        };
        if (attackLevel) {
            owned->attackLevel = capped(*attackLevel, unit->attackStatsLevels);
        }
        if (spellLevel) {
            owned->spellLevel = capped(*spellLevel, unit->spellStatsLevels);
        }
    }
    return std::nullopt;
}

GameEventOutcome SetUnitsAbilityLevels(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetUnitsAbilityLevelRequestDto>(event.eventData.text);
    return SetAbilities(context, request.unitIds, request.attackLevel, request.spellLevel)
        .value_or(GameEventOutcome::Success());
}

GameEventOutcome SetUnitAbilityLevels(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetUnitAbilityLevelRequestDto>(event.eventData.text);
    return SetAbilities(context, {request.unitId}, request.attackLevel, request.spellLevel)
        .value_or(GameEventOutcome::Success());
}

GameEventOutcome RemoveUnit(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveUnitRequestDto>(event.eventData.text);
    std::erase_if(context.player.hero->units->units,
                  [&](const UnitPlayerStateDto& unit) { return unit.unitId == request.unitId; });
    return GameEventOutcome::Success();
}

/// An inbox entry that holds the items, for the player to claim.
GameEventOutcome AddGift(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<AddGiftRequestDto>(event.eventData.text);
    for (const ItemAmountDto& gift : request.items) {
        if (!IsItem(context, gift.itemId) || gift.amount <= 0 || gift.amount > kLargestGift) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("{} of {} cannot be given", gift.amount, gift.itemId));
        }
    }
    const bool inChest = !request.chestId.empty();
    if (inChest && (context.content == nullptr || context.content->GetChest(request.chestId, false) == nullptr)) {
        return GameEventRefusals::BadRequest(fmt::format("No chest {}", request.chestId));
    }
    if (!request.drafts.empty() && !inChest) {
        return GameEventRefusals::BadRequest("Drafts are offered by a chest");
    }
    for (const ChestDraftDto& draft : request.drafts) {
        if (draft.items.empty() || draft.numChoices < 1 || draft.numChoices > std::ssize(draft.items)) {
            return GameEventRefusals::BadRequest(
                fmt::format("A draft of {} items cannot take {} picks", draft.items.size(), draft.numChoices));
        }
        for (const ItemAmountDto& offered : draft.items) {
            if (!IsItem(context, offered.itemId) || offered.amount <= 0 || offered.amount > kLargestGift) {
                return GameEventRefusals::BadRequest(
                    fmt::format("{} of {} cannot be offered", offered.amount, offered.itemId));
            }
        }
    }
    InboxItemDto entry;
    entry.type = "Gift";
    entry.inboxItemId = fmt::format("gift_{}", event.eventId);
    entry.message = request.message;
    entry.rewardResult.emplace();
    if (!request.productId.empty()) {
        const std::shared_ptr<const Product> product =
            context.content != nullptr ? context.content->GetProduct(request.productId, false) : nullptr;
        const std::shared_ptr<const Reward> reward =
            product != nullptr ? product->GetReward(context.player.hero->level) : nullptr;
        if (reward == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No product {} with a reward", request.productId));
        }
        *entry.rewardResult = PlayerChanges::RollForInbox(context, *reward, PlayerChanges::SeedOf(event.eventId));
    }
    RewardResultDto& result = *entry.rewardResult;
    if (inChest) {
        result.chests.push_back(request.chestId);
        result.chestItems.insert(result.chestItems.end(), request.items.begin(), request.items.end());
        result.drafts.insert(result.drafts.end(), request.drafts.begin(), request.drafts.end());
    } else {
        result.otherItems.insert(result.otherItems.end(), request.items.begin(), request.items.end());
    }
    entry.rewardResult->eventId = event.eventId;
    entry.rewardResult->inboxItemId = entry.inboxItemId;
    entry.rewardResult->createdOn = std::to_string(context.nowMs);
    context.player.hero->inbox->items.push_back(std::move(entry));
    return GameEventOutcome::Success();
}

GameEventOutcome GainExperience(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GainExperienceRequestDto>(event.eventData.text);
    if (request.experience < 0 || request.experience > kLargestGift) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                        fmt::format("{} experience cannot be gained", request.experience));
    }
    PlayerChanges::AddExperience(context, request.experience);
    return GameEventOutcome::Success();
}

/// The player starts again from nothing, as a new player who has not claimed the start state; the user, its
/// sessions and its answered events stay. Battles started before end with it: the new player has not begun them.
GameEventOutcome ResetAll(GameEventContext& context, const GameEvent& /*event*/) {
    context.rounds->EndAll();
    // Out of guilds, chats, boards and referral links too: a reset player is a stranger to the others.
    context.shared->RemovePlayer(context.userId);
    HeroPlayerStateDto& hero = *context.player.hero;
    const std::string name = hero.name;
    const std::string avatar = hero.avatar;
    context.player = PlayerStates::NewPlayer();
    context.player.hero->name = name;
    context.player.hero->avatar = avatar;
    return GameEventOutcome::Success();
}

/// A developer's time travel, which moves the back end's one clock: the rules of every player and every shared record
/// (guild seasons, leaderboards, bots) count in its offset from the next event on, and every full state tells it, so
/// every client counts it in as the one that asked does, while the times that the back end reports stay its own.
GameEventOutcome SetDebugData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetDebugDataRequestDto>(event.eventData.text);
    if (request.offsetBySeconds < 0) {
        return GameEventRefusals::BadRequest("The clock is only ever set ahead of the device's time");
    }
    // A device counts its travel from the clock that it was last told of. One that has not heard of another device's
    // travel since would set the one clock back for every player: it is brought to the back end's clock instead, and
    // its answer tells it so.
    ServerDatabase& database = context.shared->Database();
    const int64_t current = ServerClock::OffsetSeconds(database);
    const int64_t told = context.player.hero->debugData ? context.player.hero->debugData->offsetBySeconds : 0;
    const int64_t offset = request.offsetBySeconds < current && told < current ? current : request.offsetBySeconds;
    ServerClock::SetOffsetSeconds(database, offset);
    context.player.hero->debugData = DebugDataDto{.offsetBySeconds = offset,
                                                  .noLiveEvents = request.noLiveEvents,
                                                  .noOffers = request.noOffers,
                                                  .autoMigrateOffers = request.autoMigrateOffers};
    return GameEventOutcome::Success();
}

/// Everything a developer's "Cheat all" sets on the client, kept here too so that the next sync does not take it back:
/// each location's first encounter won, the tutorial steps done and the campaign quests claimed, without their rewards.
GameEventOutcome SetProgress(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetProgressRequestDto>(event.eventData.text);
    for (const std::string& locationId : request.locationIds) {
        if (context.content->GetLocation(locationId, false) == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No location is called {}", locationId));
        }
    }
    for (const std::string& questId : request.questIds) {
        if (context.content->quests.GetOr(questId) == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No quest is called {}", questId));
        }
    }

    std::vector<LocationPlayerStateDto>& locations = context.player.hero->progress->locations;
    for (const std::string& locationId : request.locationIds) {
        auto found = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
        if (found == locations.end()) {
            locations.push_back(LocationPlayerStateDto{.locationId = locationId});
            found = std::prev(locations.end());
        }
        found->startedOnce = true;
        if (found->encounters.empty()) {
            found->encounters.resize(1);
        }
        found->encounters.front().completed = true;
        found->encounters.front().completedOnce = true;
    }

    std::vector<std::string>& steps = context.player.hero->ftue->completedSteps;
    for (const std::string& step : request.ftueSteps) {
        if (std::ranges::find(steps, step) == steps.end()) {
            steps.push_back(step);
        }
    }

    std::vector<QuestPlayerStateDto>& quests = context.player.hero->quests->quests;
    const std::string now = std::to_string(context.nowMs);
    for (const std::string& questId : request.questIds) {
        auto found = std::ranges::find(quests, questId, &QuestPlayerStateDto::questId);
        if (found == quests.end()) {
            quests.push_back(QuestPlayerStateDto{.questId = questId, .questConfigId = questId, .createdOn = now});
            found = std::prev(quests.end());
        }
        found->questStatus = "CLAIMED";
        found->startedOn = found->startedOn.empty() ? now : found->startedOn;
        found->claimedOn = now;
        found->claimedOnce = true;
        found->timesClaimed = std::max(found->timesClaimed, 1);
        // A quest of a schedule is claimed for its slot of the moment, as a claim of a started run is: without the
        // slot's end it would stay claimed for ever, and the client's start of it on the next day would be answered
        // with the old claim again and again.
        const std::shared_ptr<const QuestConfig> config = context.content->quests.GetOr(questId);
        if (found->endsOn.empty() && config->scheduler) {
            const DateTime slotEnd = SchedulerConfig::GetSchedulerSlot(config->scheduler.get(),
                                                                       DateTime::FromUnixMilliseconds(context.nowMs))
                                         .end;
            found->endsOn = std::to_string(slotEnd.ToUnixMilliseconds());
        }
    }
    return GameEventOutcome::Success();
}

/// The tier and the points on it; points that fill the tier carry the player on to the next ones.
GameEventOutcome SetLoyaltyPoints(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetLoyaltyPointsRequestDto>(event.eventData.text);
    if (request.loyaltyPointsTier < 0 || request.loyaltyPointsOnTier < 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                        fmt::format("Tier {} with {} points is not a loyalty standing",
                                                    request.loyaltyPointsTier, request.loyaltyPointsOnTier));
    }
    LoyaltyDto& loyalty = *context.player.hero->loyalty;
    loyalty.tier = request.loyaltyPointsTier;
    loyalty.pointsOnTier = 0;
    PlayerChanges::AddLoyaltyPoints(context, request.loyaltyPointsOnTier);
    SetLoyaltyPointsResponseDto answer;
    answer.loyalty = loyalty;
    return GameEventOutcome::Success(ToJson(answer));
}

/// This back end keeps no presence of the player's for others to see apart from the player's record, which every
/// answer reads as it is: there is nothing to bring up to date.
GameEventOutcome ForceUpdateSocialPresence(GameEventContext& /*context*/, const GameEvent& /*event*/) {
    return GameEventOutcome::Success();
}

}  // namespace

void AddCheatHandlers(GameEventHandlers& handlers) {
    handlers.AddCheats({
        {"CHEAT__GIVE_ITEM", GiveItem},
        {"CHEAT__GIVE_ITEMS", GiveItems},
        {"CHEAT__ENERGY", AddEnergy},
        {"CHEAT__SET_HERO_LEVEL", SetHeroLevel},
        {"CHEAT__UNLOCK_UNITS", UnlockUnits},
        {"CHEAT__SET_ATTUNEMENT_LEVEL", SetAttunementLevel},
        {"CHEAT__ADD_GIFT", AddGift},
        {"CHEAT__GAIN_EXPERIENCE", GainExperience},
        {"CHEAT__RESET_ALL", ResetAll},
        {"CHEAT__SET_UNITS_RANK", SetUnitsRank},
        {"CHEAT__SET_UNIT_RANK", SetUnitRank},
        {"CHEAT__SET_UNITS_ABILITY_LEVELS", SetUnitsAbilityLevels},
        {"CHEAT__SET_UNIT_ABILITY_LEVELS", SetUnitAbilityLevels},
        {"CHEAT__REMOVE_UNIT", RemoveUnit},
        {"CHEAT__SET_LOYALTY_POINTS_DATA", SetLoyaltyPoints},
        {"CHEAT__SET_DEBUG_DATA", SetDebugData},
        {"CHEAT__SET_PROGRESS", SetProgress},
        {"CHEAT__FORCE_UPDATE_SOCIAL_PRESENCE", ForceUpdateSocialPresence},
    });
}

}  // namespace grix
