/*
 * Describes the battle views' shared setup to an archive and picks its colours and effects by
 * element or rarity. The getters only read the described fields and hold no state of their own.
 * Each has a fallback for values without an entry, so callers need not check the element first,
 * but the rarity lookup can return null.
 */
#include "presentation/battle/GameViewSetup.h"

#include "base/Archive.h"
#include "content/tutorials/MetaTutorial.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/materials/Material.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/effects/EffectHandle.h"

namespace grix {

// A colour added to the struct has to be listed here as well, or it keeps its white default.
void UnitStatusColorSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, frame, background, inactiveFrame, inactiveBackground, delayFrame, delayMarker, text,
                inactiveText, attackBonusText);
}

void BehaviorTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, tutorial);
}

// Returns a reference into this object, valid only while the setup lives. Only the element counts,
// not the side: a red unit of the enemy would get the red colours, so a caller that wants the
// enemy's plate has to choose enemyUnitColor itself. The wall colours are never returned from
// here.
const UnitStatusColorSetup& GameViewSetup::GetUnitStatusColorSetup(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return redUnitColor;
        case UnitElement::GREEN:
            return greenUnitColor;
        case UnitElement::YELLOW:
            return yellowUnitColor;
        case UnitElement::PURPLE:
            return purpleUnitColor;
        default:
            return enemyUnitColor;
    }
}

// The fallback equals the default of the four fields, so an element without a colour and a colour
// left unset look the same.
Color GameViewSetup::GetUnitShadowColor(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return unitShadowColorRed;
        case UnitElement::GREEN:
            return unitShadowColorGreen;
        case UnitElement::YELLOW:
            return unitShadowColorYellow;
        case UnitElement::PURPLE:
            return unitShadowColorPurple;
        default:
            return Color::Black();
    }
}

// Separate from the shadow colours, so an element's effects can be tinted without changing its
// shadow. A new element needs a case in both switches.
Color GameViewSetup::GetUnitEffectColor(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return unitEffectColorRed;
        case UnitElement::GREEN:
            return unitEffectColorGreen;
        case UnitElement::YELLOW:
            return unitEffectColorYellow;
        case UnitElement::PURPLE:
            return unitEffectColorPurple;
        default:
            return Color::Black();
    }
}

// Points at a member, so the result is valid only while the setup lives. For mythical units it is
// non-null even if the package was left unfilled.
const Effects::EffectPackageEntry* GameViewSetup::GetRarityEffects(Rarity rarity) const {
    return rarity == Rarity::Mythical ? &unitEffectPackageSpecial : nullptr;
}

// Lists every data member of the class in groups. A new member has to join one of them, or it
// stays at its default.
void GameViewSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tileBackground, tileVoid, tileBlockerVoid, tileSpawn, playerHero, rizarediHero);
    GRIX_FIELDS(archive, gridLine, gridLineFade, gridLineEnemy, gridLineFadeEnemy, gridHighlightPlayer,
                gridHighlightEnemy, gridMoveTarget, gridAttackTarget, gridResurrectTarget, tileAffectedEffect,
                tileHighlight, tileSuccessEffect);
    // The fade speeds are in alpha per second: at the defaults of 10 and 2, a full fade in takes
    // 0.1 seconds and a full fade out 0.5.
    GRIX_FIELDS(archive, selectionMarkerRed, selectionMarkerGreen, selectionMarkerBlue, selectionMarkerYellow,
                selectionMarkerPurple, selectionMarkerRainbow, selectionMarkerInvalidMoveColor,
                selectionMarkerFadeInSpeed, selectionMarkerFadeOutSpeed);
    GRIX_FIELDS(archive, unitHud, damageReceivedLeft, damageReceivedRight, damageReceivedCritical, damageReceivedLucky,
                luckyGenericEffect, strengthIncreased, strengthIncreasedLucky, strengthIncreasedQuick,
                strengthIncreasedQuickLucky, strengthDecreased, stunned, immuneEffect);
    GRIX_FIELDS(archive, effectRepository, debugEffect, unitPotalMaterials, cutsceneOverrideController,
                treasureCavesWeakspotTexts, fortificationEtherealColor);
    // These four are plain strings, not asset references.
    GRIX_FIELDS(archive, unitFrozenShader, unitFrozenLUT, unitFrozenMatCap, excludeFrozenTags);
    GRIX_FIELDS(archive, tileEditorSelection, editorSelectionColor, editorHoverColor, editorSelectionHoverColor);
    // The group mixes types: dynamicMoveTutorial is a node template and introUnitTutorial a
    // MetaTutorial, while the other single entries are lazily held Tutorial assets.
    GRIX_FIELDS(archive, tutorialUnitEffectPackage, dynamicMoveTutorial, dynamicPlayerTakeDamageTutorial,
                dynamicEnemyLowHpTutorial, dynamicMoveCounterTutorial, dynamicHeroSpellTutorial1,
                dynamicHeroSpellTutorial2, dynamicHeroSpellChargesDepletedTutorial, dynamicRainbowEventTutorial1,
                dynamicRainbowEventTutorial2, dynamicTreasureEventTutorial, dynamicBossArenaEventTutorial,
                dynamicCrusadeFirstBattleTutorial, dynamicCrusadeTombstonesTutorial, dynamicCrusadePlayerReviveTutorial,
                dynamicCrusadeSacrificeTutorial, dynamicCrusadeCreatureBoxTutorial, dynamicCrusadeRaraTutorial,
                behaviorTutorials, guildChallengeArcherTutorial, guildChallengeArcherWarningTutorial,
                guildChallengeDefensiveTutorial, guildChallengeOffensiveTutorial, introUnitTutorial);
    // The first six are whole colour sets with nine colours each; the rest are single values.
    GRIX_FIELDS(archive, wallUnitColor, enemyUnitColor, greenUnitColor, redUnitColor, yellowUnitColor, purpleUnitColor,
                unitStatusMultiplierFrameColor, unitStatusMultiplierBackgroundColor, unitStatusMultiplierTextColor,
                unitStatusStunnedFortificationAlpha);
    // Read through GetUnitShadowColor and GetUnitEffectColor, which pair each field with its
    // element.
    GRIX_FIELDS(archive, unitShadowColorGreen, unitShadowColorRed, unitShadowColorYellow, unitShadowColorPurple,
                unitEffectColorGreen, unitEffectColorRed, unitEffectColorYellow, unitEffectColorPurple);
    GRIX_FIELDS(archive, unitEffectPackageSpecial, world4BossCustomHud, textBlueprintBuffEffect);
}

}  // namespace grix
