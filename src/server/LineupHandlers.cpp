// Line-ups: which owned unit stands in each element's place, and the spells of each slot.

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

// Applies three kinds of request to the line-ups in the player's hero record: one place set or
// emptied, several units placed together, or a slot's spell changed. AddLineupHandlers ties each
// event name to a handler, which parses the event's JSON, makes its checks and only then reaches
// the stored line-up through LineupOf, creating it if needed. That order means a refused request
// leaves neither a half-changed line-up nor a new empty one. A unit must be in both the player's
// record and the config, whose color decides its place.
constexpr std::array<std::string_view, 5> kElements = {"RED", "BLUE", "GREEN", "YELLOW", "PURPLE"};
constexpr std::array<std::string_view, 2> kSpellSlots = {"Moon", "Sun"};

// Points into the line-up passed in, so a write through the result changes that line-up. The match
// is exact, and any name outside the five gives null. Keep the branches in step with kElements,
// since two callers dereference the result on the strength of that list.
std::string* Place(UnitLineupDto& lineup, std::string_view element) {
    if (element == "RED") {
        return &lineup.RED;
    }
    if (element == "BLUE") {
        return &lineup.BLUE;
    }
    if (element == "GREEN") {
        return &lineup.GREEN;
    }
    if (element == "YELLOW") {
        return &lineup.YELLOW;
    }
    if (element == "PURPLE") {
        return &lineup.PURPLE;
    }
    return nullptr;
}

// Fills in each missing level on the way down, so the unit places can be used at once. The hero's
// progress itself must already be present. The reference is to the stored entry, not a copy.
LineupDto& LineupOf(HeroPlayerStateDto& hero, const std::string& lineupId) {
    ProgressPlayerStateDto& progress = *hero.progress;
    if (!progress.gameModes) {
        progress.gameModes.emplace();
    }
    auto& lineups = progress.gameModes->gameModeLineups;
    if (!lineups) {
        lineups.emplace();
    }
    // An id already stored keeps its units and spells; only a new id gets an empty line-up.
    LineupDto& lineup = lineups->try_emplace(lineupId).first->second;
    if (!lineup.unitLineup) {
        lineup.unitLineup.emplace();
    }
    return lineup;
}

bool Owns(const HeroPlayerStateDto& hero, const std::string& unitId) {
    return std::ranges::any_of(hero.units->units,
                               [&](const UnitPlayerStateDto& unit) { return unit.unitId == unitId; });
}

/// The element of an owned unit that the config knows, or a refusal.
std::optional<GameEventOutcome> CheckUnit(const GameEventContext& context, const std::string& unitId,
                                          std::string& element) {
    if (!Owns(*context.player.hero, unitId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, fmt::format("{} is not owned", unitId));
    }
    const std::optional<UnitConfigDto>* unit =
        context.config->units ? context.config->units->units.Find(unitId) : nullptr;
    // A unit can be missing in two ways: no entry under its id, or an entry that holds no value.
    if (unit == nullptr || !unit->has_value()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, fmt::format("No unit is called {}", unitId));
    }
    // Set only on success, and not checked against the five places here; each caller does that in
    // its own way.
    element = (*unit)->color;
    return std::nullopt;
}

GameEventOutcome UpdateLineup(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    const auto request = FromJson<UpdateLineupRequestDto>(event.eventData.text);
    // Passing this check guarantees that Place finds a field for the write at the end.
    if (request.gameMode.empty() || std::ranges::find(kElements, request.unitElement) == kElements.end()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kBadRequest,
            fmt::format("No line-up place {} of {}", request.unitElement, request.gameMode));
    }
    // An empty unit id skips the ownership check and empties the place: RED with "" leaves RED
    // without a unit.
    if (!request.unitId.empty()) {
        std::string element;
        if (auto refusal = CheckUnit(context, request.unitId, element)) {
            return *refusal;
        }
        if (element != request.unitElement) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotAllowed,
                fmt::format("{} is {}, not {}", request.unitId, element, request.unitElement));
        }
    }
    *Place(*LineupOf(*context.player.hero, request.gameMode).unitLineup, request.unitElement) = request.unitId;
    return GameEventOutcome::Success();
}

GameEventOutcome SetLineup(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    const auto request = FromJson<SetLineupRequestDto>(event.eventData.text);
    if (request.lineupId.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "No line-up is named");
    }
    // Units gather here first, so a refusal at the third unit leaves the stored line-up as it was,
    // even though two had passed.
    UnitLineupDto placed;
    for (const std::string& unitId : request.unitIds) {
        std::string element;
        if (auto refusal = CheckUnit(context, unitId, element)) {
            return *refusal;
        }
        std::string* place = Place(placed, element);
        if (place == nullptr) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                            fmt::format("{} has no line-up place: {}", unitId, element));
        }
        // As on the client, a later unit of the same element takes the place.
        *place = unitId;
    }
    // As on the client, the units named take their places and the other places keep theirs.
    UnitLineupDto& lineup = *LineupOf(*context.player.hero, request.lineupId).unitLineup;
    for (const std::string_view element : kElements) {
        // Empty here means that no unit was named for the element. With RED a and BLUE b stored, a
        // request naming only the red unit c gives RED c and BLUE b, so this request cannot empty
        // a place.
        if (const std::string& unitId = *Place(placed, element); !unitId.empty()) {
            *Place(lineup, element) = unitId;
        }
    }
    return GameEventOutcome::Success();
}

GameEventOutcome UpdateLineupSpells(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UpdateLineupSpellsRequestDto>(event.eventData.text);
    if (request.lineupId.empty() || std::ranges::find(kSpellSlots, request.spellSlotType) == kSpellSlots.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest,
                                        fmt::format("No spell slot {} of {}", request.spellSlotType, request.lineupId));
    }
    // An empty spell id needs no ownership and is stored as it is, so the slot's entry stays with
    // an empty value.
    if (!request.spellItemId.empty()) {
        const std::vector<ItemAmountDto>& items = context.player.hero->inventory->items;
        // An inventory entry whose amount has fallen to 0 does not count as owned.
        const bool owned = std::ranges::any_of(
            items, [&](const ItemAmountDto& item) { return item.itemId == request.spellItemId && item.amount > 0; });
        if (!owned) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} is not owned", request.spellItemId));
        }
    }
    LineupOf(*context.player.hero, request.lineupId)
        .spellsPerSlot.insert_or_assign(request.spellSlotType, request.spellItemId);
    return GameEventOutcome::Success();
}

}  // namespace

void AddLineupHandlers(GameEventHandlers& handlers) {
    // The two similar names differ in scope: this one writes a single place, the next a list of
    // units.
    handlers.Add("UPDATE_LINEUP_2", UpdateLineup);
    handlers.Add("UPDATE_LINEUPS", SetLineup);
    handlers.Add("UPDATE_LINEUP_SPELLS", UpdateLineupSpells);
}

}  // namespace grix
