#include "server/BattleRoad.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleReports.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

/// What the road reads of a battle's event to find its mode: the keys that every step's request shares.
struct BattleAddress {
    /// Absent only in the start of a battle that has no place, such as a hero-challenge bout.
    std::optional<std::string> locationId;
    std::string liveEventId;
    std::string encounterSetId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, locationId, liveEventId, encounterSetId); }
};

/// The buffs that a battle's start (or its unplayed win) names, as the device counts them for the place, and the
/// battle that a start begins.
struct NamedBuffs {
    std::vector<std::string> buffIds;
    std::string gameRoundId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, buffIds, gameRoundId); }
};

/// The start answer's buffs, which the battle applies: those that the device names and the player holds now for the
/// place, whatever the mode's rules answered. The battle that the start began keeps them, with what else the device
/// applies to it, for the report of its end.
template <class Answer>
std::string WithHeldBuffs(GameEventContext& context, const LocationConfig& location, const GameEvent& event,
                          const std::string& liveEventId, const std::string& answerJson) {
    const auto named = FromJson<NamedBuffs>(event.eventData.text, {.source = event.gameEventType});
    auto answer = FromJson<Answer>(answerJson, {.source = event.gameEventType});
    answer.buffIds = PlayerChanges::ConfirmedBuffIds(context, location, named.buffIds);
    // The device spends a use of each counted buff that the battle applies; a device restored from this back end
    // must not find the uses again.
    PlayerChanges::UseBuffsAtStart(context, answer.buffIds);
    if (std::optional<GameRoundRecord> round = context.rounds != nullptr && !named.gameRoundId.empty()
                                                   ? context.rounds->Find(named.gameRoundId)
                                                   : std::nullopt) {
        BattleReports::KeepApplied(context, *round, answer.buffIds, liveEventId);
        context.rounds->Start(std::move(*round));
    }
    return ToJson(answer);
}

/// What the road reads of a played battle's end: its report, which both the completion and the defeat carry.
struct BattleReport {
    std::string gameRoundId;
    std::optional<LevelPlayDataDto> levelPlayData;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, gameRoundId, levelPlayData); }
};

const GameEventHandler& RuleOf(const BattleRules& rules, BattleRoad::Step step) {
    switch (step) {
        case BattleRoad::Step::Start:
            return rules.start;
        case BattleRoad::Step::Complete:
            return rules.complete;
        case BattleRoad::Step::Fail:
            return rules.fail;
        case BattleRoad::Step::AutoWin:
            return rules.autoWin;
    }
    throw std::logic_error("A battle step without a rule");
}

}  // namespace

const char* BattleRoad::EventOf(Step step) {
    switch (step) {
        case Step::Start:
            return "START_LOCATION_3";
        case Step::Complete:
            return "COMPLETE_LOCATION_3";
        case Step::Fail:
            return "FAIL_LOCATION";
        case Step::AutoWin:
            return "AUTO_WIN_ENCOUNTER";
    }
    throw std::logic_error("A battle step without an event");
}

void BattleRoad::Add(std::initializer_list<LocationType> types, const BattleRules& given) {
    for (const LocationType type : types) {
        if (!rules.emplace(type, given).second) {
            throw std::logic_error(fmt::format("Two modes give rules for {} battles", EnumName(type)));
        }
    }
}

GameEventOutcome BattleRoad::Handle(Step step, GameEventContext& context, const GameEvent& event) const {
    auto address = FromJson<BattleAddress>(event.eventData.text, {.source = event.gameEventType});
    // A battle of a live event that has no place of its own, such as a tournament's duel, is fought at the event's.
    if ((!address.locationId || address.locationId->empty()) && !address.liveEventId.empty()) {
        if (const LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, address.liveEventId);
            liveEvent != nullptr && liveEvent->config && !liveEvent->config->locationId.empty()) {
            address.locationId = liveEvent->config->locationId;
        }
    }
    if (!address.locationId || address.locationId->empty()) {
        if (!address.liveEventId.empty() || !address.encounterSetId.empty()) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotServed,
                fmt::format("The local back end serves no battle without a place, as the {} of {}", event.gameEventType,
                            address.liveEventId.empty() ? address.encounterSetId : address.liveEventId));
        }
        return GameEventRefusals::BadRequest("A battle needs its location");
    }
    const LocationConfig* location = context.content->GetLocation(*address.locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", *address.locationId));
    }
    const auto found = rules.find(location->type);
    if (found == rules.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("The local back end does not serve {} battles yet, as at {}",
                                                    EnumName(location->type), location->id));
    }
    const GameEventHandler& rule = RuleOf(found->second, step);
    if (!rule) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        fmt::format("{} battles are not served {} events, as at {}",
                                                    EnumName(location->type), event.gameEventType, location->id));
    }
    const bool ending = step == Step::Complete || step == Step::Fail;
    BattleReport report;
    std::optional<GameRoundRecord> round;
    BattleGate::Casts casts;
    if (ending) {
        report = FromJson<BattleReport>(event.eventData.text, {.source = event.gameEventType});
        round = context.rounds != nullptr ? context.rounds->Find(report.gameRoundId) : std::nullopt;
        // The spells that a report casts count for quests and give attunement in every mode, so they pass the gate
        // here once for all: only a cast that the player could make counts.
        casts = BattleGate::CastsOf(context, *location, round ? &*round : nullptr, report.levelPlayData);
        if (casts.unfit && found->second.pays == BattleGate::Pays::Shared) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *casts.unfit);
        }
    }
    GameEventOutcome outcome = rule(context, event);
    // The device applies the buffs of the start's answer alone: the road answers those that the player holds, checked
    // here once for every mode, so that no mode's rules grant or echo them.
    if (!outcome.failure && step == Step::Start) {
        outcome.responseData = WithHeldBuffs<StartEncounterResponseDto>(context, *location, event, address.liveEventId,
                                                                        outcome.responseData);
    } else if (!outcome.failure && step == Step::AutoWin) {
        outcome.responseData = WithHeldBuffs<AutoWinEncounterResponseDto>(context, *location, event,
                                                                          address.liveEventId, outcome.responseData);
    }
    // The device uses up the spells cast at the end of every battle it played, won or lost, whatever the mode; a mode's
    // rules never keep them, so the road spends them once for all, and only for an end that the mode accepted.
    if (!outcome.failure && ending) {
        PlayerChanges::ConsumeSpells(context, casts.fitting);
        ServerQuests::OnSpellsCast(context, *location, round ? round->encounterIndex : 0, casts.fitting);
    }
    return outcome;
}

}  // namespace grix
