#pragma once

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace grix {

struct Chest;
struct Item;

/// The designers' timing and look of the loot opening screen: how chests upgrade and punch, how long each kind of
/// item is shown, how the item panel pops up, how the summary icons turn and how draft cards move, with a look of its
/// own for each rarity of revealed item.
struct LootOpeningMenuSetup : ZTContentAsset {
    /// How the reveal of an item of one rarity looks; nothing of it applies unless `enabled`.
    struct RarityBasedSetup {
        bool enabled = false;
        float delayBeforeSpawning = 0;
        /// The post-game backdrop takes the three colours while the item is shown.
        bool customBackground = false;
        Color topBackgroundColor = Color::White();
        Color middleBackgroundColor = Color::White();
        Color bottomBackgroundColor = Color::White();
        /// Fired on the chest's animator; empty for none.
        std::string chestTrigger;
        /// The item panel's appearance in place of the setup's defaults.
        bool overridePopupCurve = false;
        engine::Curve popUpCurve;
        float popUpDuration = 0;
        bool chestScalePunch = false;
        float shardShowDuration = 0;
        /// Taps do not fast-forward while such an item is revealed, unless it is a maxed-out unit's shards.
        bool blockTapToFastForward = false;

        void Describe(Archive& archive);
    };

    /// The fields of a reward item that a developer's test reveal fills in.
    struct TestRewardItem {
        const Item* item = nullptr;
        int amount = 0;
        int inventoryAmountBeforeCountUp = 0;
        int needed = 0;
        bool boosted = false;
        bool creatureUnlocked = false;
        bool maxedOut = false;
        int newEquipmentLevel = 0;
        int variantIndex = 0;
    };

    RarityBasedSetup commonSetup;
    RarityBasedSetup rareSetup;
    RarityBasedSetup epicSetup;
    RarityBasedSetup legendarySetup;
    RarityBasedSetup mythicalSetup;

    float customBackgroundFadeInDuration = 0.5f;
    float chestUpgradeDelay = 0;
    float chestUpgradedDissapearDelay = 1;
    float chestUpgradeAppearDelay = 1;
    float itemShowDuration = 1.6f;
    float gearLevelUpExtraDuration = 2;
    float shardToSummonShowDuration = 0.6f;
    Vector3 chestScalePunchMagnitude{1, 1, 1};
    float chestScalePunchDuration = 0;
    engine::Curve chestPunchCurve;
    engine::Curve defaultPopUpCurve;
    float defaultPopUpDuration = 0;
    /// Degrees about the vertical axis.
    float summaryIconRotation = 0;
    float itemPickedDuration = 0;
    engine::Curve itemPickedPositionCurve;
    float itemNotPickedDuration = 0;
    engine::Curve itemNotPickedPositionCurve;
    float maxedOutMinCountupTime = 0.25f;
    /// Itself capped at 1 s by the screen.
    float maxedOutMaxCountupTime = 0.25f;
    float timeUntilGearLevelIsShown = 1;
    float timeUntilNewGearLevelIsShown = 0.75f;

    // Declared by the designers' asset and kept with it; the screens do not read them.
    float chestInOutDuration = 0.5f;
    float shardShowDuration = 2;
    float itemShowOverlap = 0.35f;
    float timeBeforeUnit = 1;
    float timeToKeepUnit = 1.25f;
    float maxedOutCountupTimePerGem = 0.01f;
    float maxedOutNonCountupDuration = 0.01f;

    // Developer switches, shared by every asset and off at start; nothing in the game sets them.
    static inline bool testEnabled = false;
    static inline bool loopTestItem = false;
    static TestRewardItem testItem;
    static inline bool testDraftChest = false;
    static inline bool testChestSequence = false;
    static inline const Chest* testChest = nullptr;
    static inline const Chest* testUpgradeChest = nullptr;
    static inline bool allItemsInChestBoosted = false;

    void Describe(Archive& archive) override;

    /// Poor, common and uncommon share the common setup.
    const RarityBasedSetup& GetSetup(Rarity rarity) const;
};

}  // namespace grix
