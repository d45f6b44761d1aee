/*
 * Turns the server's unit, line-up and spell records into the structs that the client works with.
 * The functions for a single record do the conversion, and those for lists call them or fill the
 * struct directly. Functions named Get return a new value, while those named Apply write into a
 * container that the caller owns and keep what it already holds.
 */
#include "progress/units/UnitTranslation.h"

#include "messages/common/UnitsDto.h"
#include "messages/requests/StartEncounterInfoDto.h"

namespace grix::ResponseDtoTranslator {

void ApplyUnitLineup(const UnitLineupDto& source, OrderedMap<UnitElement, std::string>& lineup) {
    // Pointers to the ids avoid copying them; they stay valid because the source outlives the
    // loop.
    const std::pair<UnitElement, const std::string*> entries[] = {{UnitElement::RED, &source.RED},
                                                                  {UnitElement::GREEN, &source.GREEN},
                                                                  {UnitElement::BLUE, &source.BLUE},
                                                                  {UnitElement::YELLOW, &source.YELLOW},
                                                                  {UnitElement::PURPLE, &source.PURPLE}};
    for (const auto& [element, unitId] : entries) {
        // An empty id means no change, so an element cannot be cleared through this function.
        if (!unitId->empty()) {
            lineup[element] = *unitId;
        }
    }
}

std::optional<std::vector<std::string>> GetIdols(const IdolSlotsPlayerStateDto* statues) {
    if (statues == nullptr || (statues->Left.empty() && statues->Right.empty())) {
        return std::nullopt;
    }
    // A missing side stays as an empty string, so index 0 is left and index 1 is right. With only
    // "x" on the right the result is {"", "x"}.
    return std::vector<std::string>{statues->Left, statues->Right};
}

std::optional<std::vector<int>> GetFilledRuneSlots(const UnitPlayerStateDto& unit) {
    if (unit.filledRuneSlots.empty()) {
        return std::nullopt;
    }
    return unit.filledRuneSlots;
}

UnitInfo GetUnitInfo(const UnitPlayerStateDto& unit) {
    UnitInfo info;
    info.unitId = unit.unitId;
    info.rank = unit.rank;
    info.attackLevel = unit.attackLevel;
    info.spellLevel = unit.spellLevel;
    // Missing idols and rune slots both end up as empty lists, so a reader of UnitInfo must check
    // the size before indexing.
    info.idols = GetIdols(unit.statues ? &*unit.statues : nullptr).value_or(std::vector<std::string>());
    info.filledRuneSlots = GetFilledRuneSlots(unit).value_or(std::vector<int>());
    return info;
}

std::vector<UnitInfo> GetUnitInfos(const std::vector<UnitPlayerStateDto>& units) {
    std::vector<UnitInfo> infos;
    infos.reserve(units.size());
    for (const UnitPlayerStateDto& unit : units) {
        infos.push_back(GetUnitInfo(unit));
    }
    return infos;
}

std::vector<UnitInfo> GetUnitInfos(const StartEncounterInfoDto& startEncounterInfo) {
    std::vector<UnitInfo> infos;
    // The order here is the order of the result. Since missing colours are skipped, an index in
    // the result does not identify a colour.
    for (const std::optional<UnitDataDto>* unit : {&startEncounterInfo.unitRed, &startEncounterInfo.unitYellow,
                                                   &startEncounterInfo.unitGreen, &startEncounterInfo.unitPurple}) {
        if (!unit->has_value()) {
            continue;
        }
        const UnitDataDto& data = **unit;
        infos.push_back({.unitId = data.unitId,
                         .rank = data.unitRank,
                         .filledRuneSlots = data.slotsFilled,
                         .idols = data.idols,
                         .attackLevel = data.attackLevel,
                         .spellLevel = data.spellLevel});
    }
    return infos;
}

// Appends without looking for duplicates, so applying the same record twice lists its units twice.
void ApplyUnitInfo(const UnitsDto* units, std::vector<UnitInfo>& unitInfos) {
    if (units == nullptr) {
        return;
    }
    for (const UnitPlayerStateDto& unit : units->units) {
        unitInfos.push_back(GetUnitInfo(unit));
    }
}

SpellInfo GetSpellInfo(const SpellPlayerStateDto& spell) {
    return SpellInfo{.spellId = spell.spellId, .level = spell.level};
}

std::vector<SpellInfo> GetSpellInfos(const std::vector<SpellPlayerStateDto>& spells) {
    std::vector<SpellInfo> infos;
    infos.reserve(spells.size());
    for (const SpellPlayerStateDto& spell : spells) {
        infos.push_back(GetSpellInfo(spell));
    }
    return infos;
}

// Appends like ApplyUnitInfo; a null record leaves the list as it was.
void ApplySpellInfo(const SpellsDto* spells, std::vector<SpellInfo>& spellInfos) {
    if (spells == nullptr) {
        return;
    }
    for (const SpellPlayerStateDto& spell : spells->spells) {
        spellInfos.push_back(GetSpellInfo(spell));
    }
}

BotType GetBotType(std::string_view botType) {
    // Text that names no bot type is not an error here and is not logged.
    return ParseEnum<BotType>(botType).value_or(BotType::Dumb);
}

}  // namespace grix::ResponseDtoTranslator
