#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "engine/assets/Asset.h"
#include "engine/assets/LazyAsset.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "presentation/effects/Effects.h"

namespace grix {

class EffectRepository;
struct MetaTutorial;
struct Tutorial;
class TreasureCavesWeakspotTexts;
class UnitStatus;
namespace engine {
class AnimatorController;
class Material;
}  // namespace engine

/// The colours of a unit's number plate for one element.
struct UnitStatusColorSetup {
    Color frame = Color::White();
    Color background = Color::White();
    Color inactiveFrame = Color::White();
    Color inactiveBackground = Color::White();
    Color delayFrame = Color::White();
    Color delayMarker = Color::White();
    Color text = Color::White();
    Color inactiveText = Color::White();
    Color attackBonusText = Color::White();

    void Describe(Archive& archive);
};

/// A tutorial that a unit's behaviour asks for by name.
struct BehaviorTutorial {
    std::string name;
    LazyAsset<Tutorial> tutorial;

    void Describe(Archive& archive);
};

/// The battle views' templates, colours and effect templates.
class GameViewSetup : public engine::DataAsset {
public:
    /// The number plate that every unit model carries.
    OptionalRef<Node> unitHud;

    /// Walls, plates that show nothing, and the player's blue units.
    UnitStatusColorSetup wallUnitColor;
    /// Units of the enemy, and of any element without its own colours.
    UnitStatusColorSetup enemyUnitColor;
    UnitStatusColorSetup greenUnitColor;
    UnitStatusColorSetup redUnitColor;
    UnitStatusColorSetup yellowUnitColor;
    UnitStatusColorSetup purpleUnitColor;
    /// The plate of a unit's strength multiplier.
    Color unitStatusMultiplierFrameColor = Color::White();
    Color unitStatusMultiplierBackgroundColor = Color::White();
    Color unitStatusMultiplierTextColor = Color::White();
    float unitStatusStunnedFortificationAlpha = 0.5f;
    Color fortificationEtherealColor{1, 1, 1, 0.5f};

    /// By element: the shadow under a player unit and the tint of its effects.
    Color unitShadowColorGreen = Color::Black();
    Color unitShadowColorRed = Color::Black();
    Color unitShadowColorYellow = Color::Black();
    Color unitShadowColorPurple = Color::Black();
    Color unitEffectColorGreen = Color::Black();
    Color unitEffectColorRed = Color::Black();
    Color unitEffectColorYellow = Color::Black();
    Color unitEffectColorPurple = Color::Black();
    /// The effects that mythical units play besides their own.
    Effects::EffectPackageEntry unitEffectPackageSpecial;

    // Floating numbers
    OptionalRef<Node> damageReceivedLeft;
    OptionalRef<Node> damageReceivedRight;
    OptionalRef<Node> damageReceivedCritical;
    OptionalRef<Node> damageReceivedLucky;
    OptionalRef<Node> strengthIncreased;
    OptionalRef<Node> strengthIncreasedLucky;
    OptionalRef<Node> strengthIncreasedQuick;
    OptionalRef<Node> strengthIncreasedQuickLucky;
    OptionalRef<Node> strengthDecreased;
    OptionalRef<Node> stunned;

    // Unit looks and effects
    /// The battle's shared effect templates, the trail of a dragged unit among them.
    const EffectRepository* effectRepository = nullptr;
    OptionalRef<Node> debugEffect;
    OptionalRef<Node> immuneEffect;
    OptionalRef<Node> luckyGenericEffect;
    const EffectPackage* tutorialUnitEffectPackage = nullptr;
    std::string unitFrozenShader;
    std::string unitFrozenLUT;
    std::string unitFrozenMatCap;
    std::string excludeFrozenTags;

    // Custom unit views
    OptionalRef<Node> world4BossCustomHud;
    OptionalRef<TreasureCavesWeakspotTexts> treasureCavesWeakspotTexts;
    /// The controller of the figures that a boss intro spawns.
    const engine::AnimatorController* cutsceneOverrideController = nullptr;

    // Boards: grid lines and turn frames
    OptionalRef<Node> gridLine;
    OptionalRef<Node> gridLineFade;
    OptionalRef<Node> gridLineEnemy;
    OptionalRef<Node> gridLineFadeEnemy;
    OptionalRef<Node> gridHighlightPlayer;
    OptionalRef<Node> gridHighlightEnemy;

    // Cells: ground tiles, the editor's marker and the column markers of a dragged unit
    OptionalRef<Node> tileBackground;
    OptionalRef<Node> tileVoid;
    OptionalRef<Node> tileBlockerVoid;
    OptionalRef<Node> tileSpawn;
    OptionalRef<Node> tileEditorSelection;
    OptionalRef<Node> tileAffectedEffect;
    Color editorSelectionColor = Color::White();
    Color editorHoverColor = Color::White();
    Color editorSelectionHoverColor = Color::White();
    OptionalRef<Node> selectionMarkerRed;
    OptionalRef<Node> selectionMarkerGreen;
    OptionalRef<Node> selectionMarkerBlue;
    OptionalRef<Node> selectionMarkerYellow;
    OptionalRef<Node> selectionMarkerPurple;
    OptionalRef<Node> selectionMarkerRainbow;
    Color selectionMarkerInvalidMoveColor{0.5f, 0.5f, 0.5f, 1};
    /// Alpha per second.
    float selectionMarkerFadeInSpeed = 10;
    float selectionMarkerFadeOutSpeed = 2;

    // Cell markers: targets, highlights and success marks
    OptionalRef<Node> gridMoveTarget;
    OptionalRef<Node> gridAttackTarget;
    OptionalRef<Node> gridResurrectTarget;
    OptionalRef<Node> tileHighlight;
    OptionalRef<Node> tileSuccessEffect;

    // Back lines: heroes and the ghosts of coming enemies, one material for each turn count (the name is spelled so)
    OptionalRef<Node> playerHero;
    OptionalRef<Node> rizarediHero;
    std::vector<std::shared_ptr<engine::Material>> unitPotalMaterials;

    /// The text inside buff effects that shows the buff's value.
    OptionalRef<Node> textBlueprintBuffEffect;

    // The tutorials that the battle starts by itself when their moment comes
    OptionalRef<Node> dynamicMoveTutorial;
    LazyAsset<Tutorial> dynamicPlayerTakeDamageTutorial;
    LazyAsset<Tutorial> dynamicEnemyLowHpTutorial;
    LazyAsset<Tutorial> dynamicMoveCounterTutorial;
    LazyAsset<Tutorial> dynamicHeroSpellTutorial1;
    LazyAsset<Tutorial> dynamicHeroSpellTutorial2;
    LazyAsset<Tutorial> dynamicHeroSpellChargesDepletedTutorial;
    LazyAsset<Tutorial> dynamicRainbowEventTutorial1;
    LazyAsset<Tutorial> dynamicRainbowEventTutorial2;
    LazyAsset<Tutorial> dynamicTreasureEventTutorial;
    LazyAsset<Tutorial> dynamicBossArenaEventTutorial;
    LazyAsset<Tutorial> dynamicCrusadeFirstBattleTutorial;
    LazyAsset<Tutorial> dynamicCrusadeTombstonesTutorial;
    LazyAsset<Tutorial> dynamicCrusadePlayerReviveTutorial;
    LazyAsset<Tutorial> dynamicCrusadeSacrificeTutorial;
    LazyAsset<Tutorial> dynamicCrusadeCreatureBoxTutorial;
    LazyAsset<Tutorial> dynamicCrusadeRaraTutorial;
    /// Presents a level's `introUnit` before the level starts; its texts may name the unit as {unit}.
    LazyAsset<MetaTutorial> introUnitTutorial;
    std::vector<BehaviorTutorial> behaviorTutorials;
    LazyAsset<Tutorial> guildChallengeArcherTutorial;
    LazyAsset<Tutorial> guildChallengeArcherWarningTutorial;
    LazyAsset<Tutorial> guildChallengeDefensiveTutorial;
    LazyAsset<Tutorial> guildChallengeOffensiveTutorial;

    /// The red, green, yellow or purple setup, and the enemy's for any other element.
    const UnitStatusColorSetup& GetUnitStatusColorSetup(UnitElement element) const;
    /// Opaque black for an element without one.
    Color GetUnitShadowColor(UnitElement element) const;
    Color GetUnitEffectColor(UnitElement element) const;
    /// The special package for mythical units; null for every other rarity.
    const Effects::EffectPackageEntry* GetRarityEffects(Rarity rarity) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
