/*
 * Gives the playground's settings their field list for an `Archive` and their equality. Both go
 * through the settings by name, so a new field takes part in neither until it is added here. The
 * field list covers the whole struct, while equality passes over some settings, so two configs can
 * be equal and still differ in what `Describe` lists.
 */
#include "tools/qa/devscenes/UnitPlaygroundConfig.h"

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/catalogue/Item.h"

namespace grix {
namespace {

/// Two colours closer than this, summed over the squared differences of their channels, are one.
constexpr float kSameColor = 9.9999994e-11f;

bool SameColor(const Color& a, const Color& b) {
    const float red = a.r - b.r;
    const float green = a.g - b.g;
    const float blue = a.b - b.b;
    const float alpha = a.a - b.a;
    return red * red + green * green + blue * blue + alpha * alpha < kSameColor;
}

}  // namespace

void UnitPlaygroundConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, disableEffects, disableUI, groundPlane, bgColor, disableUnitStatus, renderOverdraw, enemySetup,
                multipleEnemyAmount, enemyWallInFront, largeUnit, sameSupport, pauseAfterGo, sequence, unitRank,
                unitSpellLevel, unitAttackLevel, unitType, unitGreen, unitRed, unitPurple, unitYellow, enemyUnit,
                enemyAttack, enemyRandomAttackDelay, wallInFront, clearEffectPoolOnGo, enemyIndestructable,
                enemyUnitIndestructable, spellItem, spellSlot, spellLevel, autoSpell, autoSpellElement, loop);
}

// The unit types and the spell are compared as pointers: two definitions with the same content at
// different addresses are unequal, and two null pointers are equal.
bool UnitPlaygroundConfig::operator==(const UnitPlaygroundConfig& other) const {
    return unitType == other.unitType && unitRank == other.unitRank && wallInFront == other.wallInFront &&
           largeUnit == other.largeUnit && sequence == other.sequence && enemySetup == other.enemySetup &&
           multipleEnemyAmount == other.multipleEnemyAmount && disableUI == other.disableUI &&
           disableUnitStatus == other.disableUnitStatus && enemyUnit == other.enemyUnit &&
           enemyWallInFront == other.enemyWallInFront && SameColor(bgColor, other.bgColor) &&
           groundPlane == other.groundPlane && disableEffects == other.disableEffects &&
           enemyIndestructable == other.enemyIndestructable && renderOverdraw == other.renderOverdraw &&
           enemyAttack == other.enemyAttack && enemyRandomAttackDelay == other.enemyRandomAttackDelay &&
           sameSupport == other.sameSupport && enemyUnitIndestructable == other.enemyUnitIndestructable &&
           spellItem == other.spellItem && spellLevel == other.spellLevel && autoSpell == other.autoSpell &&
           autoSpellElement == other.autoSpellElement && loop == other.loop;
}

}  // namespace grix
