#pragma once

#include <cstdint>

#include "base/Enum.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "engine/math/Color.h"

namespace grix {

class Archive;
struct Item;
struct UnitType;

/// How the unit playground fills the enemy's board.
GRIX_ENUM(PlaygroundEnemySetup, MultipleSmall, Single, Column, ThreeColumns, Indestructible, SpacedColumns, Random,
          Large);

/// What the unit playground places on the player's board and plays on a run.
GRIX_ENUM(PlaygroundSequence, Freestyle, IdleToAttack, MatchToAttack, MatchToAttackMulti, MatchToAttackWaiting,
          MatchToAllAttackWaiting, Fuse, Match, MatchWall, Grow, InjuryDie, Stun, Reinforce, RandomReinforce, Link,
          Kamikaze, Tap, SelectDeselect, Block, EnemyAttack, EnemyAttackMatched, ColorBomb, Match5, Spell);

/// The settings of the unit playground: the unit staged, its support, the enemy's layout, the scene's look and what a
/// run plays.
struct UnitPlaygroundConfig {
    static constexpr Color kDefaultBackground{0.6176471f, 0.6176471f, 0.6176471f, 1};

    /// Switches effect playback off everywhere.
    bool disableEffects = false;
    /// Hides the battle's HUD.
    bool disableUI = true;
    bool groundPlane = true;
    /// The camera's background and the ground plane's colour.
    Color bgColor = kDefaultBackground;
    /// Hides the units' status displays.
    bool disableUnitStatus = true;
    /// The debug replacement shader on the camera.
    bool renderOverdraw = false;
    PlaygroundEnemySetup enemySetup = PlaygroundEnemySetup::MultipleSmall;
    /// The enemies of `MultipleSmall`.
    std::int32_t multipleEnemyAmount = 10;
    /// Walls across the enemy's front row.
    bool enemyWallInFront = false;
    /// The unit in its 2×2 form where the sequence allows it.
    bool largeUnit = false;
    /// The staged unit stands in for the green and the red support units.
    bool sameSupport = false;
    bool pauseAfterGo = false;
    PlaygroundSequence sequence = PlaygroundSequence::Freestyle;
    std::int32_t unitRank = 12;
    std::int32_t unitSpellLevel = 10;
    std::int32_t unitAttackLevel = 10;
    /// The unit staged.
    const UnitType* unitType = nullptr;
    /// The support units, one for each element.
    const UnitType* unitGreen = nullptr;
    const UnitType* unitRed = nullptr;
    const UnitType* unitPurple = nullptr;
    const UnitType* unitYellow = nullptr;
    /// In place of the playground's small enemy.
    const UnitType* enemyUnit = nullptr;
    bool enemyAttack = true;
    /// Each enemy attacks after a delay of its own.
    bool enemyRandomAttackDelay = false;
    /// Walls of the staged unit across the player's front row.
    bool wallInFront = false;
    /// The effect pool starts empty at the first run.
    bool clearEffectPoolOnGo = true;
    /// The enemy's board holds out: 999 hit points rather than 40.
    bool enemyIndestructable = true;
    /// The enemies hold out: strength 99 rather than 1.
    bool enemyUnitIndestructable = false;
    /// The hero spell put in both spell slots.
    const Item* spellItem = nullptr;
    /// The slot that the automatic spell is cast from.
    SpellSlotType spellSlot = SpellSlotType::Sun;
    std::int32_t spellLevel = 0;
    /// Casts the hero spell in every run.
    bool autoSpell = false;
    UnitElement autoSpellElement = UnitElement::NONE;
    /// Plays the run again whenever the battle settles.
    bool loop = false;

    void Describe(Archive& archive);

    /// Whether the two stage the same: the attack and spell levels, the support units, `pauseAfterGo`,
    /// `clearEffectPoolOnGo` and `spellSlot` do not count.
    bool operator==(const UnitPlaygroundConfig& other) const;
};

}  // namespace grix
