#pragma once

#include <vector>

namespace grix {

class GameConfig;
class UserProgressionData;
struct ItemConfig;
struct ItemProgressionData;
struct UnitTypeConfig;
enum class IdolSlot;

/// The idol rules that every idol screen and the red dots share: which idols the owned molds make, whether an idol
/// fits a unit whatever its rank, and whether it beats the idol that the unit wears. None of the lists is cleared
/// first; callers pass an empty one.
namespace IdolUtils {

using Items = std::vector<const ItemConfig*>;

/// The rank condition counts as met.
bool IsCreatureSupportedByRestrictionsIgnoreRank(const ItemConfig* idol, const UnitTypeConfig& unit);
/// Those of the slot that fit the unit, rank aside, in their order.
void GetIdolsForCreatureInSlot(Items& output, const Items& idolsToFilter, const UnitTypeConfig& unit, IdolSlot slot);
/// The idol of every owned mold, in the inventory's order.
void GetIdolsForOwnedMolds(Items& output, const ItemProgressionData& itemProgressionData, const GameConfig& gameConfig);
/// The same, without the idols that the player owns.
void GetIdolsNotOwnedWithOwnedMold(Items& output, const ItemProgressionData& itemProgressionData,
                                   const GameConfig& gameConfig);
/// The same, that the player can craft now, gold aside.
void GetCraftableIdolsNotOwned(Items& output, const ItemProgressionData& itemProgressionData,
                               const GameConfig& gameConfig);
/// Whether the owned unit's rank allows the idol and its slot is empty or holds an idol of a lower rank. The
/// restrictions are the caller's to test.
bool IsBetterIdolThanEquippedIdol(const ItemConfig* item, const UnitTypeConfig& unitTypeConfig,
                                  const UserProgressionData& userProgressionData, const GameConfig& gameConfig);
/// Whether the idol beats the worn one of some unit that it fits.
bool IsBetterIdolForAnyUnit(const ItemConfig* item, const UserProgressionData& userProgressionData,
                            const GameConfig& gameConfig);

}  // namespace IdolUtils
}  // namespace grix
