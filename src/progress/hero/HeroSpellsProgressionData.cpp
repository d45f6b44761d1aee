/*
 * Turns attunement experience into attunement levels, and those levels into unlocked spells.
 * Levelling up a spell and casting one both feed AddAttunementXp, which holds the level to a cap
 * set by the hero's level and then unlocks the spells that have come within reach. Levelling up
 * and crafting repeat their own check before they spend, so a refused call changes nothing.
 * Recipes and charges go through the inventory in the root record, while caps, tables and
 * requirements are read from the content. Listeners learn of changes through the events, some of
 * which are raised before the whole change is finished.
 */
#include "progress/hero/HeroSpellsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

namespace {

const HeroSpellConfig* SpellOf(const ItemConfig* item) {
    return item != nullptr && item->heroSpell ? &*item->heroSpell : nullptr;
}

}  // namespace

void SpellProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level);
}

void HeroSpellsProgressionData::Describe(Archive& archive) {
    // The 1 matches the value that the field starts with and that Reset restores.
    archive.FieldStartingAt("attunementLevel", attunementLevel, 1);
    GRIX_FIELDS(archive, attunementXp, spellsUnseen, spells);
}

// Raises no event and does not save. The unseen list survives unless `resetUnsynced` is set, even
// though the spells that it names are cleared.
void HeroSpellsProgressionData::Reset(bool resetUnsynced) {
    attunementLevel = 1;
    attunementXp = 0;
    spells.clear();
    if (resetUnsynced) {
        spellsUnseen.clear();
    }
}

const SpellProgressionData* HeroSpellsProgressionData::GetSpell(const ItemConfig* spell) const {
    return spell != nullptr ? spells.Find(spell->id) : nullptr;
}

// Needs both halves: an entry under the item's id, and an item that the content still describes as
// a spell. GetSpell alone checks only the entry.
bool HeroSpellsProgressionData::IsUnlocked(const ItemConfig* spellItem) const {
    return SpellOf(spellItem) != nullptr && GetSpell(spellItem) != nullptr;
}

bool HeroSpellsProgressionData::CanUseSpell(const ItemConfig* spellItem) const {
    // IsUnlocked has to come first, since it proves that the item and its `heroSpell` exist before
    // the right side reads them.
    return IsUnlocked(spellItem) && Root().items.HasItemAmount(spellItem, spellItem->heroSpell->consumptionAmount);
}

bool HeroSpellsProgressionData::IsAtMaxLevel(const ItemConfig* spellItem) const {
    return IsUnlocked(spellItem) && GetSpell(spellItem)->level >= spellItem->heroSpell->GetMaxSpellLevel();
}

// Raises onAttunementXp first, with the full amount, before the cap is applied and while the
// fields still hold their old values. A listener that needs the amount that counted must use the
// return value instead.
int HeroSpellsProgressionData::AddAttunementXp(int experienceDelta, bool save) {
    GrixLogger::LogDevDebug("Add Attunement XP: {}", experienceDelta);
    onAttunementXp(experienceDelta);
    const LevelXpTable::LevelAndXp after =
        Content().playerAttunementXpTable->GetLevelAndXpAfter(attunementLevel, attunementXp, experienceDelta);
    const int cap = GetMaxAttunementLevelForCurrentHeroLevel();
    const int levelBefore = attunementLevel;
    int ignored = 0;
    // Landing exactly on the cap takes the other branch, so no progress is stored at the cap. With
    // a cap of 5, a gain of 120 that lands on level 5 with 30 left over stores level 5 and 0
    // experience, and returns 90.
    if (after.level < cap) {
        attunementLevel = std::max(after.level, attunementLevel);
        attunementXp = after.xp;
    } else {
        attunementLevel = cap;
        attunementXp = 0;
        ignored = after.xp;
    }
    if (attunementLevel > levelBefore) {
        onAttunementLevelUp();
    }
    // Runs even without a level gained, so a spell whose requirement was already met is picked up
    // by the next gain. It comes after onAttunementLevelUp, whose listeners therefore do not see
    // the new spells yet.
    TryUnlockNewSpells();
    if (save) {
        Root().SaveAfterFrame();
    }
    return experienceDelta - ignored;
}

// Refuses only a negative level. The cap of the hero's level is not applied here, and `newXp` is
// stored as given.
void HeroSpellsProgressionData::CheatSetAttunementLevelIfPossible(int newAttunementLevel, int newXp) {
    if (newAttunementLevel < 0) {
        return;
    }
    SetAttunement(newAttunementLevel, newXp, true);
}

// Lowering the level raises no level event and takes no spell away, because TryUnlockNewSpells
// only adds.
void HeroSpellsProgressionData::SetAttunement(int level, int xp, bool save) {
    const int levelBefore = attunementLevel;
    attunementLevel = level;
    attunementXp = xp;
    if (attunementLevel > levelBefore) {
        onAttunementLevelUp();
    }
    TryUnlockNewSpells();
    if (save) {
        Root().SaveAfterFrame();
    }
}

int HeroSpellsProgressionData::GetAttunementXpNeededToReachCurrentAttunementLevel() const {
    return Content().playerAttunementXpTable->GetXp(attunementLevel);
}

int HeroSpellsProgressionData::GetAttunementXpNeededToReachNextAttunementLevel() const {
    return Content().playerAttunementXpTable->GetXp(attunementLevel + 1);
}

// The list is indexed by hero level, and a level outside it uses the nearest end: with 4 entries,
// hero level 9 reads entry 3. The empty list must return early, as there would be no valid range
// to clamp to.
int HeroSpellsProgressionData::GetMaxAttunementLevel(int heroLevel) const {
    const std::vector<int>& caps = Content().playerAttunementLevelCapList;
    if (caps.empty()) {
        return 0;
    }
    return caps[static_cast<size_t>(std::clamp(heroLevel, 0, static_cast<int>(caps.size()) - 1))];
}

int HeroSpellsProgressionData::GetMaxAttunementLevelForCurrentHeroLevel() const {
    return GetMaxAttunementLevel(Root().hero.level);
}

// Finds the first hero level whose cap lies above the present attunement. With caps 1, 1, 2, 3 and
// attunement 1 the answer is 2. The hero's actual level is not looked at, so the answer may be one
// already reached. The last cap is taken as the highest.
std::optional<int> HeroSpellsProgressionData::GetHeroLevelNeededToReachNextAttunementLevel() const {
    const std::vector<int>& caps = Content().playerAttunementLevelCapList;
    if (caps.empty() || attunementLevel >= caps.back()) {
        return std::nullopt;
    }
    const auto above = std::ranges::find_if(caps, [this](int cap) { return cap > attunementLevel; });
    return static_cast<int>(above - caps.begin());
}

bool HeroSpellsProgressionData::IsCurrentAttunementLevelMaximumConfiguredAttunementLevelForAnyHeroLevel() const {
    return !GetHeroLevelNeededToReachNextAttunementLevel().has_value();
}

// Can be called repeatedly, since spells already held are skipped. Level 0 of a spell carries the
// requirement for unlocking it. The event is raised once after the loop, so its listeners see all
// the new spells together.
void HeroSpellsProgressionData::TryUnlockNewSpells() {
    bool unlocked = false;
    for (const ItemConfig* item : Content().GetAllSpells()) {
        const HeroSpellConfig* spell = SpellOf(item);
        if (spell == nullptr || spells.contains(item->id)) {
            continue;
        }
        const SpellLevelConfig* first = spell->GetSpellLevelConfig(0);
        if (first == nullptr || first->minAttunementLevel > attunementLevel) {
            continue;
        }
        GrixLogger::LogDevDebug("Unlock new Spell: {}", item->id);
        spells.insert_or_assign(item->id, SpellProgressionData{});
        spellsUnseen.push_back(item->id);
        unlocked = true;
    }
    if (unlocked) {
        onNewSpellsUnlocked();
    }
}

bool HeroSpellsProgressionData::CanLevelUpHeroSpell(const ItemConfig* itemConfig) const {
    const HeroSpellConfig* spell = SpellOf(itemConfig);
    const SpellProgressionData* owned = GetSpell(itemConfig);
    if (spell == nullptr || owned == nullptr || owned->level >= spell->GetMaxSpellLevel()) {
        return false;
    }
    // Requirement and recipe both come from the level to be reached, not from the present one.
    const SpellLevelConfig* next = spell->GetSpellLevelConfig(owned->level + 1);
    return next != nullptr && next->minAttunementLevel <= attunementLevel &&
           Root().items.CanCraft(next->upgradeRecipe, 1, false);
}

bool HeroSpellsProgressionData::LevelUpHeroSpell(const ItemConfig* itemConfig) {
    if (!CanLevelUpHeroSpell(itemConfig)) {
        return false;
    }
    // Copied as a number before anything is spent, so nothing here points into `spells` while
    // AddAttunementXp may insert into it. The attunement events are raised while the spell still
    // has its old level; onSpellLevelUp follows once the new one is set.
    const int level = GetSpell(itemConfig)->level + 1;
    const SpellLevelConfig& next = *itemConfig->heroSpell->GetSpellLevelConfig(level);
    Root().items.CraftLocally(next.upgradeRecipe, 1, false);
    AddAttunementXp(next.upgradeAttunementXpGain, false);
    SetSpellLevel(*itemConfig, level);
    onSpellLevelUp(itemConfig, level);
    // One save covers the recipe, the experience and the level, which is why AddAttunementXp is
    // told not to save.
    Root().SaveNow(true);
    return true;
}

bool HeroSpellsProgressionData::CanCraftHeroSpell(const ItemConfig* itemConfig, int craftAmount) const {
    const HeroSpellConfig* spell = SpellOf(itemConfig);
    const SpellProgressionData* owned = GetSpell(itemConfig);
    if (spell == nullptr || owned == nullptr) {
        return false;
    }
    // The limit is on what would be owned afterwards: with a limit of 10 and 8 owned, crafting 2
    // passes and crafting 3 is refused.
    if (Root().items.GetAmountOf(itemConfig) + craftAmount > spell->maxOwnedActivations) {
        return false;
    }
    const SpellLevelConfig* current = spell->GetSpellLevelConfig(owned->level);
    return current != nullptr && Root().items.CanCraft(current->activationRecipe, craftAmount, false);
}

bool HeroSpellsProgressionData::CraftHeroSpell(const ItemConfig* itemConfig, int craftAmount) {
    if (!CanCraftHeroSpell(itemConfig, craftAmount)) {
        return false;
    }
    const SpellLevelConfig& current = *itemConfig->heroSpell->GetSpellLevelConfig(GetSpell(itemConfig)->level);
    Root().items.CraftLocally(current.activationRecipe, craftAmount, true);
    return true;
}

// Two casts of a spell that uses 3 charges take 6. The result is what AddAttunementXp counted, so
// at the attunement cap it is 0 although the charges are gone.
int HeroSpellsProgressionData::ConsumeHeroSpell(const ItemConfig* itemConfig, int amount, bool save) {
    const HeroSpellConfig* spell = SpellOf(itemConfig);
    if (spell == nullptr || !Root().items.TryConsumeItem(itemConfig, amount * spell->consumptionAmount)) {
        return 0;
    }
    const SpellProgressionData* owned = GetSpell(itemConfig);
    const SpellLevelConfig* current = owned != nullptr ? spell->GetSpellLevelConfig(owned->level) : nullptr;
    if (current == nullptr) {
        return 0;
    }
    return AddAttunementXp(amount * current->usageAttunementXpGain, save);
}

bool HeroSpellsProgressionData::IsHeroSpellUnseen(const ItemConfig* spellItem) const {
    return spellItem != nullptr && std::ranges::find(spellsUnseen, spellItem->id) != spellsUnseen.end();
}

bool HeroSpellsProgressionData::MarkHeroSpellAsSeen(const ItemConfig* spellItem) {
    if (!IsHeroSpellUnseen(spellItem)) {
        return false;
    }
    // Removes each entry with this id, so one call is enough even if the list holds it twice.
    std::erase(spellsUnseen, spellItem->id);
    Root().SaveNow(true);
    onHeroSpellMarkedAsSeen();
    return true;
}

// Works only on an unlocked spell and within its levels. The level may also go down, and
// onSpellLevelUp is raised for whichever level is accepted.
void HeroSpellsProgressionData::CheatSetSpellMasteryLevelIfPossible(const ItemConfig* itemConfig,
                                                                    int newSpellMasteryLevel) {
    const HeroSpellConfig* spell = SpellOf(itemConfig);
    if (spell == nullptr || GetSpell(itemConfig) == nullptr || newSpellMasteryLevel < 0 ||
        newSpellMasteryLevel > spell->GetMaxSpellLevel()) {
        return;
    }
    SetSpellLevel(*itemConfig, newSpellMasteryLevel);
    onSpellLevelUp(itemConfig, newSpellMasteryLevel);
    Root().SaveNow(true);
}

// Both callers make sure that the spell has an entry first, so this changes a level and does not
// unlock anything.
void HeroSpellsProgressionData::SetSpellLevel(const ItemConfig& spell, int level) {
    spells[spell.id].level = level;
}

}  // namespace grix
