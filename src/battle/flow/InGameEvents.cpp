/*
 * Keeps one list of match, score and spell events in the order they were added and turns it into
 * text. Each event writes its fields separated by semicolons, and the list functions join the
 * events, either of one kind or of all kinds.
 */
#include "battle/flow/InGameEvents.h"

#include <fmt/format.h>

#include "battle/units/UnitState.h"

namespace grix {

std::string UnitMatchInGameEvent::ToString() const {
    return fmt::format("{};{};{};{};{};{};{};{}", unitId, ToInt(unitForm), baseStrengthInForm, addedStrengthFromForm,
                       addedStrengthFromBuffs, totalResultingStrength, totalResultingAttackSkillPower,
                       totalResultingSpellSkillPower);
}

// The text order differs from the order of the fields: damage 50, score 10, move 2, turn 3 from
// "a" to "b" by the player reads `3;2;50;10;a;b;1`.
std::string ScoreInGameEvent::ToString() const {
    return fmt::format("{};{};{};{};{};{};{}", turn, move, damage, score, damageSource, damageTarget, player ? 1 : 0);
}

std::string SpellInGameEvent::ToString() const {
    return fmt::format("{};{};{}", spellSlot, itemId, spellLevel);
}

void InGameEvents::AddUnitMatchedEvent(const UnitMatchedInfo& matchedInfo) {
    inGameEvents.push_back(
        {InGameEventType::MatchEvent,
         UnitMatchInGameEvent{matchedInfo.unitId, matchedInfo.unitForm, matchedInfo.baseStrengthInForm,
                              matchedInfo.addedStrengthFromForm, matchedInfo.addedStrengthFromBuffs,
                              matchedInfo.totalResultingStrength, matchedInfo.totalResultingAttackSkillPower,
                              matchedInfo.totalResultingSpellSkillPower}});
}

// Four integers stand side by side here, so swapped arguments still compile; damage and score come
// before move and turn.
void InGameEvents::AddScoreEvent(int damage, int score, int move, int turn, std::string damageSource,
                                 std::string damageTarget, bool player) {
    inGameEvents.push_back(
        {InGameEventType::ScoreEvent,
         ScoreInGameEvent{damage, score, move, turn, std::move(damageSource), std::move(damageTarget), player}});
}

void InGameEvents::AddSpellEvent(int spellSlot, std::string itemId, int spellLevel) {
    inGameEvents.push_back({InGameEventType::SpellEvent, SpellInGameEvent{spellSlot, std::move(itemId), spellLevel}});
}

// Adds up the score events of both sides, as `player` is not looked at; without any the sum is 0.
int InGameEvents::GetScore() const {
    int score = 0;
    for (const InGameEvent& event : inGameEvents) {
        if (const auto* data = std::get_if<ScoreInGameEvent>(&event.data)) {
            score += data->score;
        }
    }
    return score;
}

namespace {

// Every type that the event data can hold needs a `ToString`, or this does not compile.
std::string DataText(const InGameEventData& data) {
    return std::visit([](const auto& event) { return event.ToString(); }, data);
}

}  // namespace

// Score events only. The bar follows each entry, the last one too, and a battle without scores
// gives an empty text.
std::string InGameEvents::Ses() const {
    std::string text;
    for (const InGameEvent& event : inGameEvents) {
        if (std::holds_alternative<ScoreInGameEvent>(event.data)) {
            text += DataText(event.data) + "|";
        }
    }
    return text;
}

// The counterpart of `Ses` for unit matches, with no type number in front of the entries.
std::string InGameEvents::Mes() const {
    std::string text;
    for (const InGameEvent& event : inGameEvents) {
        if (std::holds_alternative<UnitMatchInGameEvent>(event.data)) {
            text += DataText(event.data) + "|";
        }
    }
    return text;
}

// All kinds share this text, so each entry starts with its type number: a spell in slot 1 with
// item "x" at level 4 adds that number and then `;1;x;4|`.
std::string InGameEvents::Ies() const {
    std::string text;
    for (const InGameEvent& event : inGameEvents) {
        text += fmt::format("{};{}|", ToInt(event.type), DataText(event.data));
    }
    return text;
}

}  // namespace grix
