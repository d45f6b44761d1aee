/*
 * Answers from a player's progression whether a lock on some content is open. The IsUnlocked
 * overloads for a LockConfig funnel into the one that takes a pointer and a server time, which
 * tests the conditions in turn and stops at the first unmet one. The location query feeds its lock
 * into the same check, and the game mode query builds on it for the modes entered through a
 * location. Product conditions go on through HasUnlockedProductLock to GetMatchingProducts, which
 * gathers candidates from the store. The only state kept between calls is the reused list of those
 * candidates.
 */
#include "progress/LockProgression.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Unlocks.h"
#include "content/guilds/GuildConfig.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix::LockProgression {

namespace {

// Each filter must be met, so an empty list passes. A spell still locked is treated as missing and
// fails its filter whatever level the filter asks for.
bool AreSpellsMatching(const UserProgressionData& root, const std::vector<SpellFilterConfig>& spells) {
    return std::ranges::all_of(spells, [&root](const SpellFilterConfig& filter) {
        const SpellProgressionData* spell =
            root.heroSpells.IsUnlocked(filter.spellItem) ? root.heroSpells.GetSpell(filter.spellItem) : nullptr;
        return spell != nullptr && filter.MatchLevel(spell->level);
    });
}

// Every product lock must hold, while within one lock a single fitting product is enough.
bool AreProductLocksUnlocked(const UserProgressionData& root, const std::vector<ProductLockConfig>& products,
                             const LiveEventProgressionData* liveEventScope) {
    return std::ranges::all_of(products, [&](const ProductLockConfig& productLock) {
        return HasUnlockedProductLock(root, productLock, liveEventScope);
    });
}

}  // namespace

// The conditions are joined by "and": one that is unset or empty is skipped, so a lock with
// nothing set is open. A new condition belongs here, since the other LockConfig overloads only
// fill in arguments.
bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig,
                const LiveEventProgressionData* liveEventScope, DateTime serverTime, bool ignoreProductLock) {
    if (lockConfig == nullptr) {
        return true;
    }
    const LockConfig& lock = *lockConfig;
    const int heroLevel = root.hero.level;
    // Both bounds are inclusive, and a maximum below 1 means no upper limit. With minimum 5 and
    // maximum 10, levels 5 and 10 pass and 11 fails; with maximum 0, level 40 passes too.
    if (heroLevel < lock.minHeroLevel || (lock.maxHeroLevel >= 1 && heroLevel > lock.maxHeroLevel)) {
        return false;
    }
    if (lock.minBountyProgress && !root.bounties.IsBountyLockUnlocked(&*lock.minBountyProgress)) {
        return false;
    }
    if (lock.minTreasureCavesProgress &&
        !root.treasureCaves.IsTreasureCavesLockUnlocked(&*lock.minTreasureCavesProgress)) {
        return false;
    }
    if (!HasCompletedLocations(root, lock.completedLocations)) {
        return false;
    }
    // A quest counts once its claimed flag is set; progress on it alone does not open the lock.
    if (!std::ranges::all_of(lock.completedQuests, [&root](const std::shared_ptr<const QuestConfig>& quest) {
            return HasClaimedQuest(root, quest.get());
        })) {
        return false;
    }
    if (lock.collectionRequirements && !root.units.HasReachedCollectionRequirement(&*lock.collectionRequirements)) {
        return false;
    }
    if (!lock.completedEncounters.empty() && !root.liveEvents.HasCompletedEncounters(&lock.completedEncounters)) {
        return false;
    }
    if (lock.ftueFlagsFilter && !lock.ftueFlagsFilter->Match(root.ftue.GetCompletedSteps())) {
        return false;
    }
    // The flag skips the product condition alone; the conditions before and after it still apply.
    if (!ignoreProductLock && !AreProductLocksUnlocked(root, lock.products, liveEventScope)) {
        return false;
    }
    // The window includes both its ends: a lock is open at exactly its start time and at exactly
    // its end time. Either end may be missing, which leaves that side unbounded.
    if ((lock.startTime && *lock.startTime > serverTime) || (lock.endTime && *lock.endTime < serverTime)) {
        return false;
    }
    if (lock.registeredReferralParent && !root.referral.HasParent()) {
        return false;
    }
    // Energy is computed for the client's time now, not for the server time passed in, so a caller
    // asking about another moment still gets the present energy here. A limit below 1 is no limit;
    // with a limit of 10, 10 energy passes and 11 does not.
    if (lock.maxEnergy >= 1 && root.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()) > lock.maxEnergy) {
        return false;
    }
    return AreSpellsMatching(root, lock.spells);
}

bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig,
                const LiveEventProgressionData* liveEventScope, bool ignoreProductLock) {
    return IsUnlocked(root, lockConfig, liveEventScope, TimeManager::ServerTimeUtc(), ignoreProductLock);
}

bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig, bool ignoreProductLock) {
    return IsUnlocked(root, lockConfig, nullptr, ignoreProductLock);
}

// An empty optional becomes a null pointer, which the pointer overload counts as open. The pointer
// refers into the caller's optional and is used only during the call.
bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig,
                const LiveEventProgressionData* liveEventScope, DateTime serverTime, bool ignoreProductLock) {
    return IsUnlocked(root, lockConfig ? &*lockConfig : nullptr, liveEventScope, serverTime, ignoreProductLock);
}

bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig,
                const LiveEventProgressionData* liveEventScope, bool ignoreProductLock) {
    return IsUnlocked(root, lockConfig ? &*lockConfig : nullptr, liveEventScope, ignoreProductLock);
}

bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig, bool ignoreProductLock) {
    return IsUnlocked(root, lockConfig ? &*lockConfig : nullptr, ignoreProductLock);
}

bool IsUnlocked(const UserProgressionData& root, const LockConfig& lockConfig, bool ignoreProductLock) {
    return IsUnlocked(root, &lockConfig, ignoreProductLock);
}

// Quests are looked up by id here, and one that is not found or has no progress keeps the lock
// shut. No config, or a config without ids, is open.
bool IsUnlocked(const UserProgressionData& root, const std::optional<LockInstanceConfig>& lockInstanceConfig) {
    if (!lockInstanceConfig) {
        return true;
    }
    return std::ranges::all_of(lockInstanceConfig->completedQuestIds, [&root](const std::string& questId) {
        const QuestInstancePtr quest = root.quests.GetQuestInstance(questId);
        return quest != nullptr && quest->progress != nullptr && quest->progress->claimed;
    });
}

// A missing location is closed, but a location without unlock criteria is open. Product locks
// count here and are looked up without an event.
bool IsLocationUnlocked(const UserProgressionData& root, const LocationConfig* location) {
    return location != nullptr && IsUnlocked(root, location->unlockCriteria, nullptr, false);
}

bool IsGameModeUnlocked(const UserProgressionData& root, GameMode gameMode, const GameConfig& gameConfig,
                        const LockConfig*& lockConfig) {
    // Cleared first, so that a mode without a lock does not leave the caller's earlier pointer in
    // place.
    lockConfig = nullptr;
    // Hands out the location's lock whether or not it is open, so a non-null lock does not mean
    // the mode is closed. The pointer refers into the location's own data.
    const auto byLocation = [&](const LocationConfig* location) {
        if (location != nullptr && location->unlockCriteria) {
            lockConfig = &*location->unlockCriteria;
        }
        return IsLocationUnlocked(root, location);
    };
    const standard::StandardLocations& locations = gameConfig.standardLocations;
    switch (gameMode) {
        case GameMode::Campaign:
            return true;
        case GameMode::DwarvenDwellings:
            return byLocation(locations.treasureCaves);
        case GameMode::Bounties:
            return byLocation(locations.bounty);
        case GameMode::Pvp:
            return byLocation(locations.pvp);
        case GameMode::GuildBoss:
            return byLocation(locations.guildBoss);
        case GameMode::HeroChallenge:
            return byLocation(locations.heroChallenge);
        case GameMode::Crusade:
            // The lock to show and the answer come from two separate calls on the crusades'
            // progression; the shown lock is not evaluated here.
            lockConfig = root.crusades.GetVisualCrusadesLockCriteria();
            return root.crusades.IsCrusadesUnlocked();
        case GameMode::TeamChallenge: {
            const GuildConfig* guild = gameConfig.guild.get();
            // Without a guild challenge the mode is closed and the lock stays null, while a
            // challenge without an availability lock is open with a null lock too. Callers must go
            // by the return value.
            if (guild == nullptr || !guild->guildChallenge) {
                return false;
            }
            const std::optional<LockConfig>& lock = guild->guildChallenge->availabilityLock;
            lockConfig = lock ? &*lock : nullptr;
            return IsUnlocked(root, lock, nullptr, false);
        }
        default:
            // The treasure hunt has no lock of its own: only its live events open it.
            return false;
    }
}

bool IsGameModeUnlocked(const UserProgressionData& root, GameMode gameMode, const GameConfig& gameConfig) {
    const LockConfig* lockConfig = nullptr;
    return IsGameModeUnlocked(root, gameMode, gameConfig, lockConfig);
}

// Adding the campaign to this list would make the answer always true, since that mode is open
// unconditionally.
bool IsAnyGameModeUnlocked(const UserProgressionData& root, const GameConfig& gameConfig) {
    for (const GameMode gameMode : {GameMode::DwarvenDwellings, GameMode::Pvp, GameMode::Crusade, GameMode::Bounties,
                                    GameMode::GuildBoss, GameMode::HeroChallenge}) {
        if (IsGameModeUnlocked(root, gameMode, gameConfig)) {
            return true;
        }
    }
    return false;
}

bool HasClaimedQuest(const UserProgressionData& root, const QuestConfig* quest) {
    // The temporary that owns the instance lives until the end of this full expression, so the raw
    // pointer stays valid throughout the inner call.
    return HasClaimedQuest(root, root.quests.GetQuestInstance(quest, {}).get());
}

bool HasClaimedQuest(const UserProgressionData& /*root*/, const QuestInstanceConfig* questInstance) {
    return questInstance != nullptr && questInstance->progress != nullptr && questInstance->progress->claimed;
}

bool HasCompletedLocations(const UserProgressionData& root, const std::vector<const LocationConfig*>& locations) {
    return std::ranges::all_of(locations, [&root](const LocationConfig* location) {
        return root.locations.HasCompletedEncounterOnce(location, 0);
    });
}

// Both parts must hold, and each is optional: a null location or a hero level of 0 or less asks
// for nothing. The location is resolved again by its id through the game config before its
// completion is checked.
bool HasUnlockedSimpleLock(const UserProgressionData& root, const GameConfig& gameConfig,
                           const SimpleLock& simpleLock) {
    if (simpleLock.unlockAfterLocation != nullptr &&
        !root.locations.HasCompletedEncounterOnce(gameConfig.GetLocation(simpleLock.unlockAfterLocation->id), 0)) {
        return false;
    }
    return simpleLock.heroLevel <= 0 || root.hero.level >= simpleLock.heroLevel;
}

bool IsCollectionLockUnlocked(const UserProgressionData& root, FtueStep collectionLockId) {
    return collectionLockId == FtueStep::None || root.ftue.IsStepCompleted(collectionLockId);
}

// A lock id of None already counts as open, so it can never be unlocked here, whatever the
// collection holds.
bool CanBeUnlocked(const UserProgressionData& root, FtueStep lockId,
                   const LineupFiltersConfig* collectionRequirements) {
    return !IsCollectionLockUnlocked(root, lockId) &&
           root.units.HasReachedCollectionRequirement(collectionRequirements);
}

bool HasUnlockedProductLock(const UserProgressionData& root, const ProductLockConfig& productLock,
                            const LiveEventProgressionData* liveEventScope) {
    // Kept between calls to reuse its storage. It must be cleared before each use because
    // GetMatchingProducts appends, and calls must not overlap, since they all share this one list.
    static std::vector<std::shared_ptr<const Product>> matchingProducts;
    matchingProducts.clear();
    GetMatchingProducts(matchingProducts, root, productLock, liveEventScope);
    // With no matching product the lock stays shut, even when the minimum is 0. With minimum 1 and
    // maximum 3, a product activated 3 times opens it and one activated 4 times does not; a
    // maximum below 1 sets no limit.
    return std::ranges::any_of(matchingProducts, [&](const std::shared_ptr<const Product>& product) {
        const int activations = root.store.GetNumActivations(product);
        return activations >= productLock.minActivations &&
               (productLock.maxActivations < 1 || activations <= productLock.maxActivations);
    });
}

void GetMatchingProducts(std::vector<std::shared_ptr<const Product>>& result, const UserProgressionData& root,
                         const ProductLockConfig& productLock, const LiveEventProgressionData* liveEventScope) {
    // The cast gives the lookups below a mutable store, while the lock checks take the root as
    // const.
    StoreProgressionData& store = const_cast<UserProgressionData&>(root).store;
    // The id and the filters add to each other rather than narrow each other. An id that finds no
    // product appends nothing, and with neither set the result is left as it was.
    if (!productLock.productId.empty()) {
        if (std::shared_ptr<const Product> product = store.GetProduct(productLock.productId, liveEventScope)) {
            result.push_back(std::move(product));
        }
    }
    if (productLock.productFilters) {
        store.GetMatchingProducts(*productLock.productFilters, liveEventScope, result);
    }
}

}  // namespace grix::LockProgression
