/*
 * Finds and stores which unit fills each element and which spell fills each slot of a line-up. A
 * line-up is named by an id that comes from the encounter, the live event or the game mode, unless
 * the live event keeps the line-up itself, in which case calls go to liveEventsProgression.
 * Lookups that find an empty place may fall back on a default and write it into the line-up, so
 * several getters change and send data. Public updates check ownership or usability first and then
 * go through the Request methods, which change userProgressionData before telling
 * gameEventService.
 */
#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

/// The modes whose empty places take the default line-up's unit.
bool FallsBackOnDefaultLineup(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Campaign:
        case GameMode::Bounties:
        case GameMode::Crusade:
        case GameMode::GuildBoss:
        case GameMode::TreasureHunt:
            return false;
        // A mode not listed above falls back, so a new mode whose places must be able to stay
        // empty has to be added to the list.
        default:
            return true;
    }
}

// No location counts as the campaign, so such an encounter gets no default unit and its line-up is
// saved and sent.
GameMode LocationGameMode(const LocationConfig* location) {
    return location != nullptr ? location->GetGameMode() : GameMode::Campaign;
}

/// A bounty's or a treasure cave's own line-up, else empty.
std::string GetProgressLineupId(const Encounter& encounter) {
    std::string id = encounter.GetBountyProgressId();
    if (id.empty()) {
        id = encounter.GetTreasureCaveProgressId();
    }
    return id;
}

/// Restricted treasure hunts and guild bosses keep their line-up on this device only.
bool IsSavedAndSent(const Encounter& encounter) {
    const GameMode mode = LocationGameMode(encounter.location);
    return !((mode == GameMode::TreasureHunt || mode == GameMode::GuildBoss) &&
             encounter.simpleLineupRestriction.HasRestrictionsForSaving());
}

}  // namespace

// The plain read: it looks up the stored unit under exactly this id, with no fallback and no
// write. The other overloads build on it.
const UnitTypeConfig* UnitProgression::GetUnitInLineup(UnitElement element, const std::string& lineupId) const {
    return LookUpUnit(userProgressionData.units.lineups.GetUnitInLineup(element, lineupId));
}

// Not const, because an empty place may be filled from the default line-up and stored on the way.
const UnitTypeConfig* UnitProgression::GetUnitInLineup(UnitElement element, GameMode gameMode,
                                                       const std::string& lineupId) {
    if (const UnitTypeConfig* unit = GetUnitInLineup(element, lineupId)) {
        return unit;
    }
    if (!FallsBackOnDefaultLineup(gameMode)) {
        return nullptr;
    }
    // The default unit is stored under the mode's own id, which need not be the lineupId passed
    // in.
    return GetFallBackUnitInLineup(element, GameModeLineups::GetLineupId(gameMode));
}

// Tries the sources in order: the event's line-up id, the team kept in the event, the encounter's
// own id, then the id derived from the encounter. The first source that applies decides, even if
// its place is empty.
const UnitTypeConfig* UnitProgression::GetUnitInLineup(UnitElement element, const LocationConfig* location,
                                                       const LiveEventProgressionData* liveEvent,
                                                       const Encounter& encounter, bool restrictionsOrStatModifiers) {
    const GameMode gameMode = LocationGameMode(location);
    if (liveEvent != nullptr) {
        if (const std::optional<std::string> liveId = GameModeLineups::GetLineupId(*liveEvent, encounter)) {
            return GetUnitInLineup(element, gameMode, *liveId);
        }
        // A bounty uses the event's own team only with restrictions or stat modifiers; without
        // them it drops out of this block and goes on to the encounter's line-ups. Every other
        // event type returns from here, possibly with null.
        if (liveEvent->type != LiveEventType::Bounty || restrictionsOrStatModifiers) {
            const UnitTypeConfig* unit = liveEvent->GetUnitInLineup(gameConfig, element);
            // A guild challenge is a new event each run, whose line-up starts empty: its first duel takes the
            // team of the challenge's mode, which falls back on the campaign's as every duel mode's does.
            if (unit == nullptr && liveEvent->type == LiveEventType::GuildChallenge) {
                unit = GetUnitInLineup(element, gameMode, GameModeLineups::GetLineupId(gameMode));
            }
            return unit;
        }
    }
    const std::string progressId = GetProgressLineupId(encounter);
    if (!progressId.empty()) {
        // Uses the overload without a game mode, so an empty place in a bounty's or cave's own
        // line-up stays null and is not filled from the default.
        return GetUnitInLineup(element, progressId);
    }
    return GetUnitInLineup(element, gameMode, GameModeLineups::GetLineupId(encounter));
}

// Asking can also fill the place, since the lookup stores a default unit when the mode falls back.
bool UnitProgression::HasUnitInLineup(UnitElement element, GameMode gameMode, const std::string& lineupId) {
    return GetUnitInLineup(element, gameMode, lineupId) != nullptr;
}

bool UnitProgression::HasAllUnitsInLineup(GameMode gameMode, const std::string& lineupId) {
    // Stops at the first element without a unit, so later elements are neither looked up nor
    // filled from the default.
    return std::ranges::all_of(LineupRestriction::allLineupElements,
                               [&](UnitElement element) { return HasUnitInLineup(element, gameMode, lineupId); });
}

const UnitTypeConfig* UnitProgression::GetFallBackUnitInLineup(UnitElement element, const std::string& lineupId) {
    // Must stay the overload without a game mode: the one with a mode calls back into this method
    // when a place is empty.
    const UnitTypeConfig* unit = GetUnitInLineup(element, GameModeLineups::GetDefaultLineupId());
    if (unit != nullptr) {
        // Copies the default unit into the line-up, saved and sent, so the next lookup under
        // lineupId finds it directly. The result is ignored: the unit is returned even if the
        // update is refused.
        UpdateLineup(element, lineupId, unit->id, true, true);
    }
    return unit;
}

// Picks a unit per element from the mode's line-up, then the first unlocked one, then any player
// unit in the game config, which the player need not own. The last two are returned but not
// stored.
std::vector<const UnitTypeConfig*> UnitProgression::GetUnitLineup(const std::vector<UnitElement>& requiredElements,
                                                                  GameMode gameMode) {
    const std::string lineupId = GameModeLineups::GetLineupId(gameMode);
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : requiredElements) {
        const UnitTypeConfig* unit = GetUnitInLineup(element, gameMode, lineupId);
        if (unit == nullptr) {
            unit = userProgressionData.units.GetFirstUnlockedUnitOfColor(element);
        }
        if (unit == nullptr) {
            unit = gameConfig.GetAnyPlayerUnitOfElement(element);
        }
        // An element without any unit is left out, so the result can be shorter than
        // requiredElements and its positions need not match.
        if (unit != nullptr) {
            lineup.push_back(unit);
        }
    }
    return lineup;
}

// Fills only empty places; a unit already chosen stays. The lookup may itself fill a place from
// the default line-up, and only then is the first unlocked unit tried.
void UnitProgression::AddUnitsToLineupIfNotAlreadyAdded(GameMode gameMode) {
    const std::string lineupId = GameModeLineups::GetLineupId(gameMode);
    for (const UnitElement element : {UnitElement::RED, UnitElement::PURPLE, UnitElement::GREEN, UnitElement::YELLOW}) {
        if (GetUnitInLineup(element, gameMode, lineupId) != nullptr) {
            continue;
        }
        if (const UnitTypeConfig* unit = userProgressionData.units.GetFirstUnlockedUnitOfColor(element)) {
            UpdateLineup(element, lineupId, unit->id, true, true);
        }
    }
}

// Returns false and changes nothing if the unit is not collected. True means the request was made,
// not that the service confirmed it.
bool UnitProgression::UpdateLineup(UnitElement element, const std::string& lineupId, const std::string& unitId,
                                   bool save, bool sync) {
    if (!userProgressionData.units.HasCollectedUnit(unitId)) {
        return false;
    }
    RequestUpdateLineup(element, lineupId, unitId, save, sync);
    return true;
}

bool UnitProgression::UpdateLineup(UnitElement element, LiveEventProgressionData* liveEvent, const Encounter& encounter,
                                   const std::string& unitId) {
    if (!userProgressionData.units.HasCollectedUnit(unitId)) {
        return false;
    }
    bool isHandledInLiveEvent = false;
    const std::string lineupId = GetLineupId(liveEvent, encounter, isHandledInLiveEvent);
    // The flag must be tested before lineupId is used, as the id is empty when the event keeps its
    // own line-up.
    if (isHandledInLiveEvent) {
        userProgression.liveEventsProgression->UpdateLineup(element, liveEvent, unitId, true);
        return true;
    }
    const bool savedAndSent = IsSavedAndSent(encounter);
    // One answer serves as both save and sync. The line-up in memory changes either way, so a
    // restricted one still holds the new unit.
    RequestUpdateLineup(element, lineupId, unitId, savedAndSent, savedAndSent);
    return true;
}

void UnitProgression::SetLineup(const std::vector<const UnitTypeConfig*>& units, LiveEventProgressionData* liveEvent,
                                const Encounter& encounter) {
    const bool allOwned = std::ranges::all_of(
        units, [this](const UnitTypeConfig* unit) { return userProgressionData.units.HasCollectedUnit(unit); });
    // All or nothing: one unit that is not collected leaves the whole line-up as it was. An empty
    // list passes the test and is stored as given.
    if (!allOwned) {
        return;
    }
    bool isHandledInLiveEvent = false;
    const std::string lineupId = GetLineupId(liveEvent, encounter, isHandledInLiveEvent);
    if (isHandledInLiveEvent) {
        userProgression.liveEventsProgression->SetLineup(units, liveEvent, true);
        return;
    }
    const bool savedAndSent = IsSavedAndSent(encounter);
    RequestSetLineup(units, lineupId, savedAndSent, savedAndSent);
}

void UnitProgression::RequestUpdateLineup(UnitElement element, const std::string& lineupId, const std::string& unitId,
                                          bool save, bool sync) {
    userProgressionData.units.lineups.UpdateLineup(element, lineupId, unitId);
    // Called either way, with the flag deciding inside; the spell counterpart skips its save call
    // instead.
    userProgressionData.SaveNow(save);
    if (sync) {
        gameEventService.UpdateLineup(EnumName(element), unitId, lineupId);
    }
}

void UnitProgression::RequestSetLineup(const std::vector<const UnitTypeConfig*>& units, const std::string& lineupId,
                                       bool save, bool sync) {
    userProgressionData.units.lineups.SetLineup(units, lineupId);
    userProgressionData.SaveNow(save);
    if (sync) {
        std::vector<std::string> unitIds;
        for (const UnitTypeConfig* unit : units) {
            // The stored line-up gets the full list, null entries included, while the ids sent
            // skip them.
            if (unit != nullptr) {
                unitIds.push_back(unit->id);
            }
        }
        gameEventService.SetLineup(unitIds, lineupId);
    }
}

// Picks the id under which an encounter's units are written. When the event itself holds the
// line-up, it returns an empty string and sets isHandledInLiveEvent, so callers must look at the
// flag first.
std::string UnitProgression::GetLineupId(const LiveEventProgressionData* liveEvent, const Encounter& encounter,
                                         bool& isHandledInLiveEvent) const {
    isHandledInLiveEvent = false;
    // For a bounty event the encounter's own id is passed over. For other events it wins over the
    // event's id.
    if (liveEvent == nullptr || liveEvent->type != LiveEventType::Bounty) {
        const std::string progressId = GetProgressLineupId(encounter);
        if (!progressId.empty()) {
            return progressId;
        }
        if (liveEvent == nullptr) {
            return GameModeLineups::GetLineupId(encounter);
        }
    }
    // liveEvent cannot be null here: the block above has returned in that case.
    if (const std::optional<std::string> liveId = GameModeLineups::GetLineupId(*liveEvent, encounter)) {
        return *liveId;
    }
    isHandledInLiveEvent = true;
    return "";
}

// Spells

bool UnitProgression::CanUseSpell(const ItemConfig* spell) const {
    return spell != nullptr && spell->heroSpell.has_value() && userProgressionData.heroSpells.CanUseSpell(spell);
}

const ItemConfig* UnitProgression::GetSpellInLineup(SpellSlotType slot, const std::string& lineupId) {
    // A mode's line-up is named after the mode; other line-ups keep to the treasure caves' spells.
    const std::string_view modeName = std::string_view(lineupId).substr(0, lineupId.find('_'));
    return GetSpellInLineupForMode(slot, lineupId, ParseEnum<GameMode>(modeName).value_or(GameMode::DwarvenDwellings));
}

// Returns the stored spell only if it can be used and lists this mode. Otherwise the standard
// spell is taken and written to the line-up, so a lookup can replace the stored choice.
const ItemConfig* UnitProgression::GetSpellInLineupForMode(SpellSlotType slot, const std::string& lineupId,
                                                           GameMode gameMode) {
    const std::string spellId = userProgressionData.units.lineups.GetSpellInLineup(slot, lineupId);
    const ItemConfig* spell = spellId.empty() ? nullptr : gameConfig.GetItem(spellId);
    if (CanUseSpell(spell)) {
        const std::vector<GameMode>& modes = spell->heroSpell->availableGameModes;
        if (std::ranges::find(modes, gameMode) != modes.end()) {
            return spell;
        }
    }
    return GetFallBackSpellInLineup(slot, lineupId);
}

const ItemConfig* UnitProgression::GetSpellInLineup(SpellSlotType slot, GameMode gameMode,
                                                    const std::string& lineupId) {
    if (const ItemConfig* spell = GetSpellInLineupForMode(slot, lineupId, gameMode)) {
        return spell;
    }
    return GetFallBackSpellInLineup(slot, GameModeLineups::GetLineupId(gameMode));
}

// Looks for a line-up id from the encounter first and the live event second. A non-bounty event
// without an id is asked for its own spell, and a bounty without one goes on to the encounter's
// general id.
const ItemConfig* UnitProgression::GetSpellInLineup(SpellSlotType slot, const LiveEventProgressionData* liveEvent,
                                                    const Encounter& encounter) {
    std::string lineupId = GetProgressLineupId(encounter);
    if (lineupId.empty() && liveEvent != nullptr) {
        if (const std::optional<std::string> liveId = GameModeLineups::GetLineupId(*liveEvent, encounter)) {
            lineupId = *liveId;
        } else if (liveEvent->type != LiveEventType::Bounty) {
            const ItemConfig* spell = liveEvent->GetSpellInLineup(gameConfig, slot, userProgressionData);
            if (CanUseSpell(spell)) {
                return spell;
            }
            // Passing nullopt returns the standard spell without storing it, since this line-up is
            // kept in the event and has no id to write under.
            return GetFallBackSpellInLineup(slot, std::nullopt);
        }
    }
    if (lineupId.empty()) {
        lineupId = GameModeLineups::GetLineupId(encounter);
    }
    return GetSpellInLineupForMode(slot, lineupId, LocationGameMode(encounter.location));
}

const ItemConfig* UnitProgression::GetFallBackSpellInLineup(SpellSlotType slot,
                                                            const std::optional<std::string>& lineupId) {
    // A standard spell is owned from its first charge on, and stays once it is unlocked: with its charges spent it is
    // still cast, and then uses none.
    const ItemConfig* spell = gameConfig.standardItems.GetSpell(slot);
    const bool owned = spell != nullptr &&
                       (userProgressionData.items.HasItem(spell) || userProgressionData.heroSpells.IsUnlocked(spell));
    if (!owned) {
        return nullptr;
    }
    // Storing is optional and its result is ignored, so the spell is returned even when
    // UpdateLineupSpell refuses it.
    if (lineupId.has_value() && !lineupId->empty()) {
        UpdateLineupSpell(slot, *lineupId, spell, true);
    }
    return spell;
}

std::array<const ItemConfig*, 2> UnitProgression::GetSpellLineup(GameMode gameMode) {
    const std::string lineupId = GameModeLineups::GetLineupId(gameMode);
    // Callers rely on the order: index 0 is the Moon spell and index 1 the Sun spell. Either can
    // be null when the standard spell is not owned.
    return {GetSpellInLineup(SpellSlotType::Moon, gameMode, lineupId),
            GetSpellInLineup(SpellSlotType::Sun, gameMode, lineupId)};
}

// Refuses an unusable spell before choosing a target. A non-bounty event without a line-up id
// stores the spell itself; in all other cases it goes under an id.
bool UnitProgression::UpdateLineupSpell(SpellSlotType slot, LiveEventProgressionData* liveEvent,
                                        const Encounter& encounter, const ItemConfig* spell, bool save) {
    if (!CanUseSpell(spell)) {
        return false;
    }
    std::string lineupId = GetProgressLineupId(encounter);
    if (lineupId.empty() && liveEvent != nullptr && liveEvent->type != LiveEventType::Bounty) {
        if (const std::optional<std::string> liveId = GameModeLineups::GetLineupId(*liveEvent, encounter)) {
            lineupId = *liveId;
        } else {
            userProgression.liveEventsProgression->UpdateLineupSpell(slot, liveEvent, spell->id, save);
            return true;
        }
    }
    if (lineupId.empty()) {
        lineupId = GameModeLineups::GetLineupId(encounter);
    }
    RequestUpdateLineupSpells(slot, lineupId, spell->id, save);
    return true;
}

bool UnitProgression::UpdateLineupSpell(SpellSlotType slot, const std::string& lineupId, const ItemConfig* spell,
                                        bool save) {
    if (!CanUseSpell(spell)) {
        return false;
    }
    RequestUpdateLineupSpells(slot, lineupId, spell->id, save);
    return true;
}

// The service is told even when save is false, unlike the unit requests with their separate sync
// flag. Saving uses SaveSoon here, not SaveNow.
void UnitProgression::RequestUpdateLineupSpells(SpellSlotType slot, const std::string& lineupId,
                                                const std::string& spellItemId, bool save) {
    userProgressionData.units.lineups.UpdateLineupSpell(slot, lineupId, spellItemId);
    if (save) {
        userProgressionData.SaveSoon();
    }
    gameEventService.UpdateLineupSpells(EnumName(slot), spellItemId, lineupId);
}

void UnitProgression::Cheat_RemoveUnitFromLineup(UnitElement element, const std::string& lineupId) {
    LineupsProgressionData& lineups = userProgressionData.units.lineups;
    // An unknown id ends here, so nothing is saved or sent for a line-up that does not exist.
    if (!lineups.lineups.contains(lineupId)) {
        return;
    }
    lineups.RemoveElementFromLineup(element, lineupId);
    userProgressionData.SaveNow();
    gameEventService.Cheat_RemoveUnitFromLineup(EnumName(element), lineupId);
}

}  // namespace grix
