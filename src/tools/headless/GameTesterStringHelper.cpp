/*
 * Writes units and batch figures as text for tab-separated tables. The list overloads of
 * GetUnitsCsv meet in the UnitInfo one, which looks up the type of a unit in the GameConfig and
 * has GetUnitString write its cells. Nothing is kept between calls.
 */
#include "tools/headless/GameTesterStringHelper.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "tools/headless/GameTesterResults.h"

namespace grix::GameTesterStringHelper {
namespace {

// Text already at or over the width comes back unchanged, never cut, so a long id or idol list
// pushes past the column.
std::string PadToColumn(std::string text) {
    if (text.size() < kColumnWidth) {
        text.append(kColumnWidth - text.size(), ' ');
    }
    return text;
}

std::string_view RarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return "#A3A3A3";
        case Rarity::Rare:
            return "#9D6C36";
        case Rarity::Epic:
            return "#A0FBFA";
        case Rarity::Legendary:
            return "#FFD74F";
        case Rarity::Mythical:
            return "#A616B5";
        default:
            return "white";
    }
}

}  // namespace

std::string GetUnitString(const UnitInfo& unit, bool colorByRarity, const UnitTypeConfig& unitTypeConfig) {
    // With id "ab12", rank 5, spell 4, attack 3 and idols "x" and "y", the plain text is
    // "ab12|5|4|3", a tab and "x|y": 14 characters, so 9 spaces follow.
    std::string text = fmt::format("{}|{}|{}|{}", unit.unitId, unit.rank, unit.spellLevel, unit.attackLevel);
    if (colorByRarity) {
        // The tags count towards the width. With a hex colour they take 23 characters by
        // themselves, so coloured text gets no padding.
        text = fmt::format("<color={}>{}</color>", RarityColor(unitTypeConfig.rarity), text);
    }
    text += fmt::format("\t{}", fmt::join(unit.idols, "|"));
    return PadToColumn(std::move(text)) + "\t";
}

std::string GetUnitsCsv(const std::vector<UnitInfo>& units, bool colorByRarity, const GameConfig& gameConfig) {
    std::string text;
    // The elements set the order of the columns, not the list of units.
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        bool found = false;
        for (const UnitInfo& unit : units) {
            const UnitTypeConfig* type = gameConfig.GetUnit(unit.unitId, false);
            // A unit whose id has no type is passed over. Of two units of one element, the break
            // leaves the second out.
            if (type != nullptr && type->element == element) {
                text += GetUnitString(unit, colorByRarity, *type);
                found = true;
                break;
            }
        }
        if (!found) {
            text = PadToColumn(std::move(text)) + "\t";
        }
    }
    return text;
}

std::string GetUnitsCsv(const std::vector<UnitConfig>& units, bool colorByRarity, const GameConfig& gameConfig) {
    std::vector<UnitInfo> infos;
    for (const UnitConfig& unit : units) {
        // An entry without a unit is dropped before the conversion, as if the list did not hold
        // it.
        if (unit.unit != nullptr) {
            infos.push_back(UnitInfo::CreateFromUnitConfig(unit));
        }
    }
    return GetUnitsCsv(infos, colorByRarity, gameConfig);
}

std::string GetBatchString(const GameTesterResults* results) {
    if (results == nullptr) {
        return {};
    }
    return fmt::format("{}games: {}% wins. {}% losses. {} avg HP left on win {} avg enemy HP left on loss",
                       results->results.size(), results->winPercent, results->losePercent, results->averageHpLeftOnWin,
                       results->averageEnemyHpLeftOnLoss);
}

}  // namespace grix::GameTesterStringHelper
