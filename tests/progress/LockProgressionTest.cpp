/*
 * Checks when locks on content open for a player of known level, energy and time. The fixture pins
 * the device clock and builds a small player; the tests then ask LockProgression about single
 * rules, locations, collection locks and game modes.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

const DateTime kNow(2026, 8, 1, 12);

// The hero's level of 11, the energy of 50 and the time kNow are the values that the bounds in the
// tests lie around, so changing one here shifts what those rows prove.
class Locks : public testing::Test {
protected:
    Locks() {
        // The lock checks are passed no time, so the clock is fixed to make bounds exact to the
        // second.
        engine::DeviceClock::Set(kNow);
        content.energy->initialMaxAmount = 60;
        content.energy->energyDelayInMinutes = 5;
        // The spell exists in the content but is not given to the hero, which is what the spell
        // rule needs to fail.
        spell = &content.Add(content.items, "sun");
        spell->heroSpell.emplace();
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        player.hero.level = 11;
        player.energy.SetEnergy(50, 60, kNow);
    }

    bool Open(const LockConfig& lock) const { return LockProgression::IsUnlocked(player, lock); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    ItemConfig* spell = nullptr;
};

// Each row sets at most one rule, so a closed lock has one possible cause. Bounds are inclusive:
// at level 11 a minimum of 11 opens and 12 does not, and a lock that ends exactly now is still
// open. An upper level of 0 means no limit.
TEST_F(Locks, EveryRuleOfALockMustHold) {
    const struct {
        const char* rule;
        LockConfig lock;
        bool open;
    } cases[] = {
        {"no rule", {}, true},
        {"level reached", {.minHeroLevel = 11}, true},
        {"level missing", {.minHeroLevel = 12}, false},
        {"no upper level", {.maxHeroLevel = 0}, true},
        {"level above the top", {.maxHeroLevel = 10}, false},
        {"starts now", {.startTime = kNow}, true},
        {"starts later", {.startTime = kNow.AddSeconds(1)}, false},
        {"ends now", {.endTime = kNow}, true},
        {"ended", {.endTime = kNow.AddSeconds(-1)}, false},
        {"energy at the bound", {.maxEnergy = 50}, true},
        {"energy above the bound", {.maxEnergy = 49}, false},
        {"no referral parent", {.registeredReferralParent = true}, false},
        {"a product that is not there", {.products = {ProductLockConfig{.productId = "missing"}}}, false},
        {"a spell the hero lacks", {.spells = {SpellFilterConfig{.spellItem = spell}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(Open(c.lock), c.open);
    }
    // The same missing product closed the lock in the table; the last argument set to true lifts
    // that rule.
    const LockConfig productLock{.products = {ProductLockConfig{.productId = "missing"}}};
    EXPECT_TRUE(LockProgression::IsUnlocked(player, &productLock, true));
}

TEST_F(Locks, LocationsAndCollectionLocks) {
    // No location at all counts as locked, while a location without criteria is open. A minimum
    // level of 20 then closes it for a hero at 11.
    EXPECT_FALSE(LockProgression::IsLocationUnlocked(player, nullptr));
    LocationConfig location;
    EXPECT_TRUE(LockProgression::IsLocationUnlocked(player, &location));
    location.unlockCriteria = LockConfig{.minHeroLevel = 20};
    EXPECT_FALSE(LockProgression::IsLocationUnlocked(player, &location));

    // None stands for no lock: it counts as unlocked, yet there is nothing that could be unlocked.
    EXPECT_TRUE(LockProgression::IsCollectionLockUnlocked(player, FtueStep::None));
    EXPECT_FALSE(LockProgression::CanBeUnlocked(player, FtueStep::None, nullptr));
    EXPECT_FALSE(LockProgression::IsCollectionLockUnlocked(player, FtueStep::CollectionLockUnlocked_BountiesRare));
    EXPECT_TRUE(LockProgression::IsGameModeUnlocked(player, GameMode::Campaign, content));
    EXPECT_FALSE(LockProgression::IsGameModeUnlocked(player, GameMode::BossArena, content));
}

}  // namespace
}  // namespace grix
