// The developers' cheats of the debug menus: experiments, segmentation and config state, made-up data, scheduled
// offers, and single changes to the player's buffs, line-ups, runes and spells. Quest cheats are with the quests.

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/GameConfigDto.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "sdk/ExperimentsDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/ServerChannels.h"
#include "server/ServerOffers.h"

namespace grix {
namespace {

/// The groups that this back end offers in each experiment: it runs none of its own, so every experiment that a
/// player was put in is shown with a control group and one variant, without config variations.
constexpr int kGroupsPerExperiment = 2;

/// The most made-up data that one answer carries.
constexpr int kLargestFakeData = 16 * 1024 * 1024;

struct FakeDataResponseDto {
    std::string data;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, data); }
};

/// The experiments that the player is in, each with at least the groups that hold the player's.
GameEventOutcome ListAllExperiments(GameEventContext& context, const GameEvent& /*event*/) {
    GetAllExperimentsResponseDto answer;
    for (const ExperimentDto& joined : context.player.hero->experiments->experiments) {
        ExperimentConfigurationDto& experiment = answer.experiments.emplace_back();
        experiment.experimentId = joined.experimentId;
        experiment.version = 1;
        const int groups = std::max(kGroupsPerExperiment, joined.groupIndex + 1);
        for (int group = 0; group < groups; ++group) {
            experiment.experimentGroups.push_back(
                {.weight = group == 0 ? 100 : 0,
                 .newPlayerWeight = group == 0 ? 100 : 0,
                 .description = group == 0 ? std::string("Control") : fmt::format("Variant {}", group)});
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

int HeldOf(const HeroPlayerStateDto& hero, const std::string& itemId) {
    const auto& items = hero.inventory->items;
    const auto held = std::ranges::find(items, itemId, &ItemAmountDto::itemId);
    return held != items.end() ? held->amount : 0;
}

/// What this back end can tell of the player: its level bracket and that it never paid, since nothing is sold for
/// money here; it keeps no record of spending, so no spend events are given.
GameEventOutcome GetSegmentationData(GameEventContext& context, const GameEvent& /*event*/) {
    const HeroPlayerStateDto& hero = *context.player.hero;
    constexpr int kBracket = 10;
    const int bracketStart = std::max(hero.level - 1, 0) / kBracket * kBracket + 1;
    GetSegmentationDataResponseDto answer;
    answer.segmentIds = {"non_payer", fmt::format("level_{}_{}", bracketStart, bracketStart + kBracket - 1)};
    answer.parameters.insert_or_assign("heroLevel", RawJson{std::to_string(hero.level)});
    answer.parameters.insert_or_assign("units", RawJson{std::to_string(hero.units->units.size())});
    answer.parameters.insert_or_assign("gold", RawJson{std::to_string(HeldOf(hero, "currency_gold"))});
    answer.parameters.insert_or_assign("gems", RawJson{std::to_string(HeldOf(hero, "currency_diamonds"))});
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome GetGameConfigState(GameEventContext& context, const GameEvent& /*event*/) {
    GetGameConfigStateResponseDto answer;
    if (context.gameConfigState != nullptr) {
        answer.gameConfigState = *context.gameConfigState;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// An answer of the size asked for, for testing the network; the batch's answer waits as asked (see the batch).
GameEventOutcome CreateFakeData(GameEventContext& /*context*/, const GameEvent& event) {
    const auto request = FromJson<CheatCreateFakeDataRequestDto>(event.eventData.text);
    if (request.outputSize < 0 || request.outputSize > kLargestFakeData || request.delayMs < 0) {
        return GameEventRefusals::BadRequest(fmt::format("{} bytes after {} ms cannot be made up (at most {} bytes)",
                                                         request.outputSize, request.delayMs, kLargestFakeData));
    }
    return GameEventOutcome::Success(
        ToJson(FakeDataResponseDto{.data = std::string(static_cast<size_t>(request.outputSize), 'o')}));
}

/// A product of the content on sale to the player alone for the time given, told on the player's channel as any new
/// offer is. A later schedule of the same product replaces the earlier one.
GameEventOutcome CreateScheduledOffer(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    const auto request = FromJson<CreateScheduledOfferRequestDto>(event.eventData.text);
    const ProductConfigDto* product =
        context.config->store ? context.config->store->products.Find(request.productId) : nullptr;
    if (product == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No product is called {}", request.productId));
    }
    int64_t startMs = 0;
    int64_t endMs = 0;
    try {
        startMs = std::stoll(request.startTime);
        endMs = std::stoll(request.endTime);
    } catch (const std::exception&) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} to {} is no time of sale", request.startTime, request.endTime));
    }
    if (endMs <= startMs) {
        return GameEventRefusals::BadRequest(
            fmt::format("An offer cannot end at {} before it starts at {}", request.endTime, request.startTime));
    }

    ProductConfigDto offer = *product;
    offer.activeTimeSlot = TimeSlotConfigDto{.start = std::to_string(startMs), .end = std::to_string(endMs)};
    offer.availableDuration.reset();
    if (request.showPopup) {
        offer.triggerType = "Instant";
    }
    std::vector<DynamicProductDto>& offers = context.player.hero->products->dynamicProducts;
    std::erase_if(offers, [&](const DynamicProductDto& held) {
        return held.productId == request.productId && !ServerOffers::IsOwnOffer(held.productId);
    });
    offers.push_back(DynamicProductDto{.productId = request.productId,
                                       .trackingOfferId = request.productId,
                                       .uniqueOfferId = fmt::format("{}_{}", request.productId, event.eventId),
                                       .product = std::move(offer)});
    context.channels.Push(ServerChannels::UserChannel(context.userId), "NewOfferAvailable",
                          ToJson(NewOfferAvailableChannelEventDto{.productIds = {request.productId}}), context.nowMs);
    return GameEventOutcome::Success();
}

GameEventOutcome RemoveBuff(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveBuffRequestDto>(event.eventData.text);
    std::vector<BuffStateDto>& buffs = context.player.hero->buffs->buffs;
    if (std::erase_if(buffs, [&](const BuffStateDto& buff) { return buff.buffId == request.buffId; }) == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no buff {}", request.buffId));
    }
    return GameEventOutcome::Success();
}

/// This back end migrates no heroes, so there is never a migration to remove.
GameEventOutcome RemoveHeroMigration(GameEventContext& /*context*/, const GameEvent& event) {
    const auto request = FromJson<RemoveHeroMigrationRequestDto>(event.eventData.text);
    if (request.migrationId.empty()) {
        return GameEventRefusals::BadRequest("No migration is named");
    }
    return GameEventOutcome::Success();
}

std::string* LineupSlot(UnitLineupDto& lineup, const std::string& element) {
    const std::pair<const char*, std::string*> slots[] = {{"RED", &lineup.RED},
                                                          {"BLUE", &lineup.BLUE},
                                                          {"GREEN", &lineup.GREEN},
                                                          {"YELLOW", &lineup.YELLOW},
                                                          {"PURPLE", &lineup.PURPLE}};
    for (const auto& [name, slot] : slots) {
        if (element == name) {
            return slot;
        }
    }
    return nullptr;
}

GameEventOutcome RemoveUnitFromLineup(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveUnitFromLineupRequestDto>(event.eventData.text);
    auto& lineups = context.player.hero->progress->gameModes->gameModeLineups;
    LineupDto* lineup = lineups ? lineups->Find(request.gameMode) : nullptr;
    if (lineup == nullptr || !lineup->unitLineup) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no line-up {}", request.gameMode));
    }
    std::string* slot = LineupSlot(*lineup->unitLineup, request.unitElement);
    if (slot == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("{} is no element of a line-up", request.unitElement));
    }
    slot->clear();
    return GameEventOutcome::Success();
}

UnitPlayerStateDto* Owned(GameEventContext& context, const std::string& unitId) {
    auto& units = context.player.hero->units->units;
    const auto found = std::ranges::find(units, unitId, &UnitPlayerStateDto::unitId);
    return found != units.end() ? &*found : nullptr;
}

GameEventOutcome ClearRuneSlot(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClearRuneSlotRequestDto>(event.eventData.text);
    UnitPlayerStateDto* unit = Owned(context, request.unitId);
    if (unit == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player owns no {}", request.unitId));
    }
    std::erase(unit->filledRuneSlots, request.runeSlotPosition);
    return GameEventOutcome::Success();
}

/// Within the spell's levels of the content; a spell that the player has not unlocked is unlocked at that level.
GameEventOutcome SetHeroSpellLevel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetSpellMasteryLevelRequestDto>(event.eventData.text);
    const auto* items =
        context.config->items && context.config->items->items ? &*context.config->items->items : nullptr;
    const auto* spell = items != nullptr ? items->Find(request.spellId) : nullptr;
    if (spell == nullptr || !spell->has_value()) {
        return GameEventRefusals::BadRequest(fmt::format("No spell is called {}", request.spellId));
    }
    if (request.level < 0) {
        return GameEventRefusals::BadRequest(fmt::format("Level {} is no spell level", request.level));
    }
    context.player.hero->spells->spells.insert_or_assign(request.spellId, HeroSpellStateDto{.level = request.level});
    return GameEventOutcome::Success();
}

/// A back end started with cheats fails the whole batch that holds this event before it applies any of it (see the
/// batch), as a server that throws would; so the handler is reached only to be refused.
GameEventOutcome ThrowException(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    return GameEventRefusals::BadRequest("The exception of this cheat fails its batch");
}

}  // namespace

void AddDeveloperHandlers(GameEventHandlers& handlers) {
    handlers.AddCheats({
        {"CHEAT__LIST_ALL_EXPERIMENTS", ListAllExperiments},
        {"CHEAT__GET_SEGMENTATION_DATA", GetSegmentationData},
        {"CHEAT__GET_GAME_CONFIG_STATE", GetGameConfigState},
        {"CHEAT__CREATE_FAKE_DATA", CreateFakeData},
        {"CHEAT__REMOVE_BUFF", RemoveBuff},
        {"CHEAT__REMOVE_HERO_MIGRATION", RemoveHeroMigration},
        {"CHEAT__REMOVE_UNIT_FROM_LINEUP_2", RemoveUnitFromLineup},
        {"CHEAT__CLEAR_RUNE_SLOT", ClearRuneSlot},
        {"CHEAT__SET_HERO_SPELL_LEVEL", SetHeroSpellLevel},
    });
    // The client sends these two without its cheat flag.
    handlers.Add("CHEAT__CREATE_SCHEDULED_OFFER", CreateScheduledOffer);
    handlers.Add("CHEAT__THROW_EXCEPTION", ThrowException);
}

}  // namespace grix
