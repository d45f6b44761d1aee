#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "progress/ProgressRecord.h"

namespace grix {

class Archive;
struct ItemConfig;

struct SpellProgressionData {
    /// The mastery level, from 0.
    int level = 0;

    void Describe(Archive& archive);
};

/// The spells that the hero has unlocked, and the attunement that unlocks more of them. A spell's charges are items
/// of the inventory. Part of UserProgressionData. Any item may be null, or no spell.
struct HeroSpellsProgressionData : ProgressRecord {
    int attunementLevel = 1;
    /// Within the level.
    int attunementXp = 0;
    std::vector<std::string> spellsUnseen;
    /// By item id.
    OrderedMap<std::string, SpellProgressionData> spells;

    Event<> onNewSpellsUnlocked;
    Event<> onHeroSpellMarkedAsSeen;
    Event<> onAttunementLevelUp;
    /// With the experience added.
    Event<int> onAttunementXp;
    /// With the new level.
    Event<const ItemConfig*, int> onSpellLevelUp;

    void Reset(bool resetUnsynced);

    /// Null for a spell that is not unlocked.
    const SpellProgressionData* GetSpell(const ItemConfig* spell) const;
    bool IsUnlocked(const ItemConfig* spellItem) const;
    bool CanUseSpell(const ItemConfig* spellItem) const;
    bool IsAtMaxLevel(const ItemConfig* spellItem) const;

    /// The hero's level caps the attunement. Returns the experience that counted.
    int AddAttunementXp(int experienceDelta, bool save);
    int GetAttunementXpNeededToReachCurrentAttunementLevel() const;
    int GetAttunementXpNeededToReachNextAttunementLevel() const;
    int GetMaxAttunementLevel(int heroLevel) const;
    int GetMaxAttunementLevelForCurrentHeroLevel() const;
    /// Nothing at the highest attunement there is.
    std::optional<int> GetHeroLevelNeededToReachNextAttunementLevel() const;
    bool IsCurrentAttunementLevelMaximumConfiguredAttunementLevelForAnyHeroLevel() const;
    void TryUnlockNewSpells();

    bool CanLevelUpHeroSpell(const ItemConfig* itemConfig) const;
    bool LevelUpHeroSpell(const ItemConfig* itemConfig);
    bool CanCraftHeroSpell(const ItemConfig* itemConfig, int craftAmount) const;
    bool CraftHeroSpell(const ItemConfig* itemConfig, int craftAmount);
    /// Takes the charges of `amount` casts, and returns the attunement experience that they gave.
    int ConsumeHeroSpell(const ItemConfig* itemConfig, int amount, bool save);

    bool IsHeroSpellUnseen(const ItemConfig* spellItem) const;
    /// Returns whether it was unseen.
    bool MarkHeroSpellAsSeen(const ItemConfig* spellItem);

    void CheatSetAttunementLevelIfPossible(int newAttunementLevel, int newXp);
    void CheatSetSpellMasteryLevelIfPossible(const ItemConfig* itemConfig, int newSpellMasteryLevel);

    void Describe(Archive& archive);

private:
    void SetAttunement(int level, int xp, bool save);
    void SetSpellLevel(const ItemConfig& spell, int level);
};

}  // namespace grix
