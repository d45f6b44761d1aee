/*
 * Plays the end of a won battle as a state machine that moves on when its timer runs out, next to
 * a queue of units on their way to hit. KamikazeStep fills the queue one unit at a time and
 * AdvanceQueue empties it through Attack. The Outro state has no way out of its own: the owner has
 * to call EndOutro.
 */
#include "battle/modes/VictorySequence.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillProperties.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// The outro is paced by the logic tick, so that it plays the same on every machine.
constexpr float kTickSeconds = 1.0f / 60.0f;

}  // namespace

VictorySequence::VictorySequence(Board& board, bool fastWin, bool showOutro)
    : board(board), fastWin(fastWin), showOutro(showOutro) {}

void VictorySequence::FixedUpdate() {
    timer -= kTickSeconds;
    // The queue runs before the timer check, so units that have already left still hit while the
    // states wait. A flight of 0.5 seconds at intervals of 0.05 puts about ten units under way at
    // once.
    AdvanceQueue(kTickSeconds);
    if (timer > 0) {
        return;
    }
    // The timer starts at 0, so a fast win is done on the first tick, before any unit is queued.
    if (fastWin) {
        state = State::Done;
        return;
    }

    switch (state) {
        case State::Init:
            state = State::Attacks;
            break;
        case State::Attacks:
            state = State::KamikazeAttacks;
            break;
        case State::KamikazeAttacks:
            if (!KamikazeStep()) {
                state = State::Zoom;
                timer = board.tweakValues.zoomOnHeroDelay;
                shouldDestroyBaselineWhenAttacksAreFinished = true;
            }
            break;
        case State::Zoom:
            // This wait comes on top of the one set on entering Zoom: a delay of 1 and a duration
            // of 2 give 1 second, then 3 more.
            timer = board.tweakValues.zoomOnHeroDelay + board.tweakValues.zoomedOnHeroDuration;
            state = State::Wait;
            break;
        case State::Wait:
            state = showOutro ? State::InitOutro : State::Done;
            break;
        case State::InitOutro:
            state = State::Outro;
            break;
        case State::Outro:
        case State::Done:
            break;
    }
}

void VictorySequence::AdvanceQueue(float frameTime) {
    for (size_t i = 0; i < queued.size();) {
        queued[i].time -= frameTime;
        if (queued[i].time > 0) {
            i++;
            continue;
        }
        // The pointer is read before the entry is erased. The index stays put, because the next
        // entry moves into its place.
        Unit* unit = queued[i].unit;
        queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(i));
        Attack(*unit);
    }
}

bool VictorySequence::KamikazeStep() {
    timer = kKamikazeInterval;
    const int height = board.size().y;
    // The rows are collected once, so units that join the board later don't take part.
    if (rowItems.empty()) {
        row = 0;
        rowItems.resize(static_cast<size_t>(std::max(height, 0)));
        for (Unit* unit : board.unitGrid.GetAllUnits()) {
            const int unitRow = unit->GetPosition().y;
            if (unitRow >= 0 && unitRow < height) {
                rowItems[static_cast<size_t>(unitRow)].push_back(unit);
            }
        }
    }

    while (row < height && rowItems[static_cast<size_t>(row)].empty()) {
        row++;
    }
    if (row >= height) {
        return false;
    }

    std::vector<Unit*>& units = rowItems[static_cast<size_t>(row)];
    // The draw uses the battle's random source and happens for inactive units too; such a unit
    // uses up its interval but is not queued.
    const int index = board.GetGameRandom().Next(0, static_cast<int>(units.size()));
    Unit* unit = units[static_cast<size_t>(index)];
    units.erase(units.begin() + index);
    if (unit->active) {
        queued.push_back({unit, kKamikazeFlightTime});
    }
    return true;
}

void VictorySequence::Attack(Unit& unit) {
    unit.Kamikaze();
    const UnitSkills::SkillList& skills = unit.GetSkills(AttackTrigger::Kamikaze);
    if (skills.empty() || !unit.unitState) {
        return;
    }
    board.skillHelper.CreateSkill(skills.front(), SkillProperties(unit, std::max(1, unit.GetStrength()), 1, 0));
}

}  // namespace grix
