#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "presentation/effects/Effects.h"

namespace grix {

class EffectRepository;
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

/// The effect package that units of a rarity play their effects from.
struct RarityEffects {
    Rarity rarity = Rarity::Poor;
    Effects::EffectPackageEntry effects;

    void Describe(Archive& archive);
};

/// The battle views' templates, colours and effect templates.
class GameViewSetup : public engine::DataAsset {
public:
    /// The number plate that every unit model carries.
    OptionalRef<Node> unitHud;

    UnitStatusColorSetup redUnitStatusColorSetup;
    UnitStatusColorSetup greenUnitStatusColorSetup;
    UnitStatusColorSetup yellowUnitStatusColorSetup;
    UnitStatusColorSetup purpleUnitStatusColorSetup;
    UnitStatusColorSetup enemyUnitStatusColorSetup;
    /// Walls, plates that show nothing, and the player's blue units.
    UnitStatusColorSetup wallUnitColor;
    float unitStatusStunnedFortificationAlpha = 0.5f;
    Color fortificationEtherealColor{1, 1, 1, 0.5f};

    /// By element: the shadow under a player unit and the tint of its effects.
    Color redUnitShadowColor = Color::Red();
    Color greenUnitShadowColor = Color::Green();
    Color yellowUnitShadowColor = Color::Yellow();
    Color purpleUnitShadowColor{0.6f, 0.2f, 1, 1};
    Color redUnitEffectColor = Color::Red();
    Color greenUnitEffectColor = Color::Green();
    Color yellowUnitEffectColor = Color::Yellow();
    Color purpleUnitEffectColor{0.6f, 0.2f, 1, 1};
    std::vector<RarityEffects> rarityEffects;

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
    Color selectionMarkerInvalidMoveColor = Color::White();
    /// Alpha per second.
    float selectionMarkerFadeInSpeed = 4;
    float selectionMarkerFadeOutSpeed = 4;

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

    /// The red, green, yellow or purple setup, and the enemy's for any other element.
    const UnitStatusColorSetup& GetUnitStatusColorSetup(UnitElement element) const;
    /// Clear for an element without one.
    Color GetUnitShadowColor(UnitElement element) const;
    Color GetUnitEffectColor(UnitElement element) const;
    /// Null for a rarity without its own package.
    const Effects::EffectPackageEntry* GetRarityEffects(Rarity rarity) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
