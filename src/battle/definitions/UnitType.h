#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/UnitBehaviorDefinition.h"
#include "content/Rarity.h"
#include "content/units/UnitStats.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace grix {

struct SkillDefinition;
struct UnitStatsTable;

GRIX_ENUM(UnitThreatType, Threat, Helpful, Loot, Obstacle, None);

/// The stats of a unit at level 0, by form.
struct BaseStats {
    /// Unmatched.
    UnitStats vanilla;
    /// As a column.
    UnitStats attack;
    UnitStats large;
    /// As a T or an L.
    UnitStats shape;
    UnitStats wall;

    void Describe(Archive& archive);
};

/// What the rules of a battle need to know of a kind of unit.
struct UnitTypeData {
    /// The same as in the content.
    std::string id;
    UnitForm startingForm = UnitForm::Base;
    /// In cells; (0, 0) for the size of its form.
    Vector2i size;
    bool scaleWithSize = true;
    BaseStats baseStats;

    // Growth by level; without a table the stats stay as they are
    const UnitStatsTable* vanillaStatsTable = nullptr;
    const UnitStatsTable* attackBonusTable = nullptr;
    const UnitStatsTable* TLBonusTable = nullptr;
    const UnitStatsTable* large2x2BonusTable = nullptr;
    const UnitStatsTable* wallStatsTable = nullptr;

    /// Added to the sort order: lower values settle further in front.
    int sortValue = 0;
    bool alwaysWall = false;
    /// Stays alive at strength 0.
    bool immortal = false;
    bool stunnable = true;
    bool doesNotTakeDamage = false;
    bool ethereal = false;
    /// Drops in when it spawns, settles towards the front, and can be moved.
    bool fall = false;
    bool spawnFromBehind = false;
    bool selectable = true;
    bool matchable = false;
    bool alreadyOnLevelInFirstWave = false;
    /// Other units fall past it.
    bool fallThrough = false;
    bool noPopulationCost = false;

    /// The course of a move, from 0 to 1.
    Fix64AnimationCurve moveTween2 = Fix64AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Seconds.
    Fix64 moveDuration2{0.3f};
    /// Seconds from its death until its cells are free.
    Fix64 deathDelay2{0.8f};

    void Describe(Archive& archive);
};

struct RarityBlueprint {
    Rarity rarity = Rarity::Common;
    AssetBundleBlueprintReference blueprint;

    void Describe(Archive& archive);
};

/// Another animation for the hits of a unit.
struct AnimationClipOverride {
    AssetBundleReference animationClipBundleReference;
    int minUnitRank = 0;
    /// For hits on the back line.
    bool baseline = false;

    void Describe(Archive& archive);
};

/// The designed side of a kind of unit: its rules, skills, behaviours and looks. Its numbers are in the content's
/// `UnitTypeConfig` of the same id.
struct UnitType : ZTContentAsset {
    UnitTypeData data;
    /// Term keys.
    std::string displayName;
    std::string displayNamePlural;
    UnitTags unitTags = UnitTags::HasHead;
    UnitThreatType threatType = UnitThreatType::Threat;
    bool player = false;
    bool downloadable = true;
    bool fullDlc = false;
    /// The units that this one can bring into a battle.
    std::vector<const UnitType*> dependsOnUnits;

    std::vector<UnitBehaviorWrapper> behaviors;
    /// The first names the unit's attack ability.
    std::vector<const SkillDefinition*> attacks;
    /// The first names its spell ability.
    std::vector<const SkillDefinition*> spells;
    /// Its last charge in the victory sequence.
    const SkillDefinition* kamikaze = nullptr;
    bool canBeTargeted = true;
    /// Never hinted at before it comes.
    bool hiddenInWaves = false;
    bool alwaysUseAiScores = false;

    // Presentation
    bool useMatchSkillAnimation = false;
    bool neverShowImmune = false;
    AssetBundleBlueprintReference unitIcon;
    /// The view, for the rarities that have none of their own.
    AssetBundleBlueprintReference unitBlueprint2;
    std::vector<RarityBlueprint> unitRarityBlueprints;
    AssetBundleBlueprintReference playerSideOnlyBlueprint2;
    AssetBundleBlueprintReference wallBlueprint2;
    AssetBundleBlueprintReference portalUnitBlueprint2;
    AssetBundleReference ingameController2;
    AssetBundleReference extendedUiController2;
    AssetBundleReference runtimeAnimationSounds;
    AssetBundleReference extendedEffectPackage;
    AssetBundleReference ingameEffectPackage;
    AssetBundleReference overrideMaterialReference;
    std::vector<AnimationClipOverride> hitAnimationOverrides;
    std::vector<AnimationClipOverride> finalHitAnimationOverrides;
    bool dontUseEtherealMaterial = false;
    float overrideScale = 0;
    Color artColor;
    float startRotation = 0;
    float rotationRange = 25;
    float startZPosOffset = 0;
    float summonCrystalRotation = 0;
    /// Left at 0 it loads as 1.
    float menuScale = 0;
    /// Left at 0 it loads as `menuScale`.
    float menuInCrystalScale = 0;
    bool enableSpellpowerStatusUi = false;
    AssetBundleReference spellPowerStatusUiBg;
    Color spellPowerStatusUiBgColor = Color::White();
    AssetBundleReference spellPowerStatusUiFrame;
    Color spellPowerStatusUiFrameColor = Color::White();
    Vector3 spellPowerStatusUiLocalPosition;
    int prepooledViews = 10;

    /// The designers' notes.
    std::string comments;

    std::string GetDisplayName() const;
    std::string GetDisplayNameUpper() const;
    std::string GetDisplayNamePlural() const;
    std::string GetDisplayNamePluralUpper() const;
    const AssetBundleBlueprintReference& GetUnitBlueprint(Rarity rarity) const;

    void Describe(Archive& archive) override;
};

/// The battle data of unit types by id. Adding an id twice throws.
class UnitTypeDatas {
public:
    using Table = OrderedMap<std::string, const UnitTypeData*>;

    void AddUnitTypeData(const UnitTypeData& data);
    void AddPlayerUnitTypeData(const UnitTypeData& data);
    const UnitTypeData* GetUnitType(std::string_view id) const { return unitTypes.GetOr(id); }
    const Table& GetAllPlayerUnits() const { return playerUnitTypes; }

private:
    Table unitTypes;
    Table playerUnitTypes;
};

}  // namespace grix
