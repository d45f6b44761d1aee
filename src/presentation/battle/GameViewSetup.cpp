#include "presentation/battle/GameViewSetup.h"

#include "base/Archive.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/materials/Material.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/effects/EffectHandle.h"

namespace grix {

void UnitStatusColorSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, frame, background, inactiveFrame, inactiveBackground, delayFrame, delayMarker, text,
                inactiveText, attackBonusText);
}

void RarityEffects::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, effects);
}

const UnitStatusColorSetup& GameViewSetup::GetUnitStatusColorSetup(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return redUnitStatusColorSetup;
        case UnitElement::GREEN:
            return greenUnitStatusColorSetup;
        case UnitElement::YELLOW:
            return yellowUnitStatusColorSetup;
        case UnitElement::PURPLE:
            return purpleUnitStatusColorSetup;
        default:
            return enemyUnitStatusColorSetup;
    }
}

Color GameViewSetup::GetUnitShadowColor(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return redUnitShadowColor;
        case UnitElement::GREEN:
            return greenUnitShadowColor;
        case UnitElement::YELLOW:
            return yellowUnitShadowColor;
        case UnitElement::PURPLE:
            return purpleUnitShadowColor;
        default:
            return Color::Clear();
    }
}

Color GameViewSetup::GetUnitEffectColor(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return redUnitEffectColor;
        case UnitElement::GREEN:
            return greenUnitEffectColor;
        case UnitElement::YELLOW:
            return yellowUnitEffectColor;
        case UnitElement::PURPLE:
            return purpleUnitEffectColor;
        default:
            return Color::Clear();
    }
}

const Effects::EffectPackageEntry* GameViewSetup::GetRarityEffects(Rarity rarity) const {
    for (const RarityEffects& entry : rarityEffects) {
        if (entry.rarity == rarity) {
            return &entry.effects;
        }
    }
    return nullptr;
}

void GameViewSetup::Describe(Archive& archive) {
    GRIX_FIELDS(
        archive, unitHud, redUnitStatusColorSetup, greenUnitStatusColorSetup, yellowUnitStatusColorSetup,
        purpleUnitStatusColorSetup, enemyUnitStatusColorSetup, wallUnitColor, unitStatusStunnedFortificationAlpha,
        fortificationEtherealColor, redUnitShadowColor, greenUnitShadowColor, yellowUnitShadowColor,
        purpleUnitShadowColor, redUnitEffectColor, greenUnitEffectColor, yellowUnitEffectColor, purpleUnitEffectColor,
        rarityEffects, damageReceivedLeft, damageReceivedRight, damageReceivedCritical, damageReceivedLucky,
        strengthIncreased, strengthIncreasedLucky, strengthIncreasedQuick, strengthIncreasedQuickLucky,
        strengthDecreased, stunned, effectRepository, debugEffect, immuneEffect, luckyGenericEffect,
        tutorialUnitEffectPackage, unitFrozenShader, unitFrozenLUT, unitFrozenMatCap, excludeFrozenTags,
        world4BossCustomHud, treasureCavesWeakspotTexts, cutsceneOverrideController, gridLine, gridLineFade,
        gridLineEnemy, gridLineFadeEnemy, gridHighlightPlayer, gridHighlightEnemy, tileBackground, tileVoid,
        tileBlockerVoid, tileSpawn, tileEditorSelection, tileAffectedEffect, editorSelectionColor, editorHoverColor,
        editorSelectionHoverColor, selectionMarkerRed, selectionMarkerGreen, selectionMarkerBlue, selectionMarkerYellow,
        selectionMarkerPurple, selectionMarkerRainbow, selectionMarkerInvalidMoveColor, selectionMarkerFadeInSpeed,
        selectionMarkerFadeOutSpeed, gridMoveTarget, gridAttackTarget, gridResurrectTarget, tileHighlight,
        tileSuccessEffect, playerHero, rizarediHero, unitPotalMaterials, textBlueprintBuffEffect);
}

}  // namespace grix
