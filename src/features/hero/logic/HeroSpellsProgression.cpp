/*
 * Carries out changes to the hero's spells by asking the progression data first; when that refuses
 * a level-up or a craft, the method returns false before any event goes out. The unlock check only
 * reads location progress. The charge cheats work on the item inventory instead, through
 * itemProgression, and the two that add charges stop at the spell's maxOwnedActivations. A red dot
 * update is requested after a craft and after the cheats' changes, but not after a level-up.
 */
#include "features/hero/logic/HeroSpellsProgression.h"

#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "core/events/GlobalEvents.h"
#include "features/items/logic/ItemProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

// heroSpellsProgressionData is bound through the member userProgressionData, so that member must
// stay declared before it in the class.
HeroSpellsProgression::HeroSpellsProgression(UserProgression& userProgression, GameEventService& gameEventService,
                                             const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      heroSpellsProgressionData(userProgressionData.heroSpells),
      gameEventService(gameEventService),
      gameConfig(gameConfig) {}

bool HeroSpellsProgression::LevelUpHeroSpell(const ItemConfig* itemConfig) {
    if (!heroSpellsProgressionData.LevelUpHeroSpell(itemConfig)) {
        return false;
    }
    gameEventService.LevelUpHeroSpell(itemConfig->id);
    return true;
}

bool HeroSpellsProgression::CraftHeroSpell(const ItemConfig* itemConfig, int craftAmount) {
    if (!heroSpellsProgressionData.CraftHeroSpell(itemConfig, craftAmount)) {
        return false;
    }
    gameEventService.CraftHeroSpell(itemConfig->id, craftAmount);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroSpellsProgression::IsHeroSpellsFeatureUnlocked(bool& wasUnlockedJustNow) const {
    const LocationConfig* unlockLocation = gameConfig.standardLocations.heroSpellsUnlockLocation;
    const LocationsProgressionData& locations = userProgressionData.locations;
    if (!locations.IsLocationCompleted(unlockLocation)) {
        // The out parameter is written on both paths, so a caller need not set it beforehand.
        wasUnlockedJustNow = false;
        return false;
    }
    const std::shared_ptr<LocationProgressionData> progress = locations.GetLocationProgress(unlockLocation);
    // A completed location without a progress entry counts as an old completion: the flag is false
    // and the feature reads as unlocked.
    wasUnlockedJustNow = progress != nullptr && progress->firstTimeCompletedJustNow;
    return !wasUnlockedJustNow;
}

void HeroSpellsProgression::CheatSetAttunementLevelIfPossible(int newAttunementLevel, int newXp) {
    heroSpellsProgressionData.CheatSetAttunementLevelIfPossible(newAttunementLevel, newXp);
    // Sends the values read back from the data, not the arguments, so the event matches what is
    // now stored even if the request was not taken as given.
    gameEventService.Cheat_SetAttunementLevel(heroSpellsProgressionData.attunementLevel,
                                              heroSpellsProgressionData.attunementXp);
    GlobalEvents::RequestRedDotUpdate();
}

void HeroSpellsProgression::CheatSetSpellMasteryLevelIfPossible(const ItemConfig* spell, int newSpellMasteryLevel) {
    const SpellProgressionData* before = heroSpellsProgressionData.GetSpell(spell);
    // The level is copied out before the change, because the pointer may lead to the very entry
    // that changes. An empty optional means no entry, which differs from level 0.
    const std::optional<int> levelBefore = before != nullptr ? std::optional(before->level) : std::nullopt;

    heroSpellsProgressionData.CheatSetSpellMasteryLevelIfPossible(spell, newSpellMasteryLevel);

    const SpellProgressionData* after = heroSpellsProgressionData.GetSpell(spell);
    // Going from 2 to 4 sends 4; staying at 2 sends nothing, nor does a spell that had no entry
    // before.
    if (levelBefore && after != nullptr && *levelBefore != after->level) {
        gameEventService.Cheat_SetSpellMasteryLevel(spell->id, after->level);
        GlobalEvents::RequestRedDotUpdate();
    }
}

void HeroSpellsProgression::Cheat_AddMaxSpellsCharge() {
    for (const ItemConfig* spell : gameConfig.GetAllSpells()) {
        Cheat_AddMaxChargesIfPossible(spell);
    }
}

bool HeroSpellsProgression::Cheat_AddMaxChargesIfPossible(const ItemConfig* spell) {
    if (spell == nullptr || !spell->heroSpell) {
        return false;
    }
    const int owned = userProgressionData.items.GetAmountOf(spell);
    // With a maximum of 10 and 7 owned, 3 are added; at 10 or above, the result is zero or
    // negative and nothing happens.
    const int missing = spell->heroSpell->maxOwnedActivations - owned;
    if (missing <= 0) {
        return false;
    }
    userProgression.itemProgression->Cheat_AddItem(spell, missing, true);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroSpellsProgression::Cheat_AddChargeIfPossible(const ItemConfig* spell) {
    if (spell == nullptr || !spell->heroSpell) {
        return false;
    }
    if (userProgressionData.items.GetAmountOf(spell) >= spell->heroSpell->maxOwnedActivations) {
        return false;
    }
    userProgression.itemProgression->Cheat_AddItem(spell, 1, true);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool HeroSpellsProgression::Cheat_RemoveChargeIfPossible(const ItemConfig* spell) {
    if (!userProgression.itemProgression->Cheat_TryDiscardItem(spell, 1)) {
        return false;
    }
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

}  // namespace grix
