#pragma once

#include <string>
#include <variant>
#include <vector>

#include "battle/definitions/BattleEnums.h"

namespace grix {

struct UnitMatchedInfo;

GRIX_ENUM(InGameEventType, MatchEvent = 0, ScoreEvent = 1, SpellEvent = 2);

struct UnitMatchInGameEvent {
    std::string unitId;
    UnitForm unitForm = UnitForm::Invalid;
    int baseStrengthInForm = 0;
    int addedStrengthFromForm = 0;
    int addedStrengthFromBuffs = 0;
    int totalResultingStrength = 0;
    int totalResultingAttackSkillPower = 0;
    int totalResultingSpellSkillPower = 0;

    std::string ToString() const;
};

struct ScoreInGameEvent {
    int damage = 0;
    int score = 0;
    int move = 0;
    int turn = 0;
    std::string damageSource;
    std::string damageTarget;
    bool player = false;

    std::string ToString() const;
};

struct SpellInGameEvent {
    int spellSlot = 0;
    std::string itemId;
    int spellLevel = 0;

    std::string ToString() const;
};

using InGameEventData = std::variant<UnitMatchInGameEvent, ScoreInGameEvent, SpellInGameEvent>;

struct InGameEvent {
    InGameEventType type = InGameEventType::MatchEvent;
    InGameEventData data;
};

/// The log of matches, scores and spells of a battle, whose text forms go to the server with the result.
class InGameEvents {
public:
    void AddUnitMatchedEvent(const UnitMatchedInfo& matchedInfo);
    void AddScoreEvent(int damage, int score, int move, int turn, std::string damageSource, std::string damageTarget,
                       bool player);
    void AddSpellEvent(int spellSlot, std::string itemId, int spellLevel);

    /// The sum over all score events.
    int GetScore() const;

    /// The events of one kind, in order.
    template <class Data>
    std::vector<Data> GetEvents() const {
        std::vector<Data> events;
        for (const InGameEvent& event : inGameEvents) {
            if (const Data* data = std::get_if<Data>(&event.data)) {
                events.push_back(*data);
            }
        }
        return events;
    }

    /// The score events as text.
    std::string Ses() const;
    /// The match events as text.
    std::string Mes() const;
    /// All events as text, each with its type.
    std::string Ies() const;

private:
    std::vector<InGameEvent> inGameEvents;
};

}  // namespace grix
