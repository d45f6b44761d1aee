#pragma once

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
struct HeroSpellsProgressionData;
struct ItemConfig;

/// The hero's spells: levelling their mastery up, crafting their charges, the gate of the feature and the cheats.
/// Each change is made in the spells record first and then sent to the server, which is not waited for. Owned by
/// UserProgression for the run.
class HeroSpellsProgression {
public:
    HeroSpellsProgression(UserProgression& userProgression, GameEventService& gameEventService,
                          const GameConfig& gameConfig);

    bool LevelUpHeroSpell(const ItemConfig* itemConfig);
    bool CraftHeroSpell(const ItemConfig* itemConfig, int craftAmount);
    /// Right after the first win of the unlock location the feature still reads as locked, with the flag set, so
    /// that the caller can present the unlock first.
    bool IsHeroSpellsFeatureUnlocked(bool& wasUnlockedJustNow) const;

    void CheatSetAttunementLevelIfPossible(int newAttunementLevel, int newXp);
    void CheatSetSpellMasteryLevelIfPossible(const ItemConfig* spell, int newSpellMasteryLevel);
    void Cheat_AddMaxSpellsCharge();
    bool Cheat_AddMaxChargesIfPossible(const ItemConfig* spell);
    bool Cheat_AddChargeIfPossible(const ItemConfig* spell);
    bool Cheat_RemoveChargeIfPossible(const ItemConfig* spell);

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    HeroSpellsProgressionData& heroSpellsProgressionData;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;
};

}  // namespace grix
