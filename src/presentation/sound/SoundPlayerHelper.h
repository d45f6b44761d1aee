/*
 * Interface for playing reward sounds: the On methods choose by item and call the Play methods,
 * which can also be called directly when the caller already knows the sound it wants.
 */
#pragma once

#include <string_view>

#include "content/Rarity.h"

namespace grix {

class GameConfig;
class SoundEvent;
class SoundManager;
class SoundSetup;
struct ItemConfig;

/// Chooses the sounds of items landing on the loot screens.
class SoundPlayerHelper {
public:
    SoundPlayerHelper(SoundManager& soundManager, const SoundSetup& soundSetup, const GameConfig* gameConfig);

    /// The swoosh, then the item kind's start sound.
    void OnItemRewardStart(const ItemConfig* itemConfig);
    // Takes no item, so no sound specific to a kind can follow the swoosh.
    void OnDraftItemRewardStart() { PlayItemRewardSwoosh(); }
    void OnItemRewardMiddle(const ItemConfig* itemConfig);

    void PlayItemRewardSwoosh();
    void PlayIdolCoreItemSfx();
    void PlayIdolMineralItemSfx();
    void PlayIdolRoleItemSfx();
    void PlayIdolSlotMaterialItemSfx();
    void PlayHeroSpellItemStartSfx();
    void PlayCurrencyItemSfx(std::string_view itemId);
    void PlayEquipmentItemSfx();
    void PlayGemItemSfx(Rarity rarity);
    void PlayIdolItemSfx(Rarity rarity);
    void PlayMoldItemSfx(Rarity rarity);
    void PlayDustItemSfx();
    void PlayAbilityLevelUpComponentItemSfx();
    void PlayEnergyItemSfx();
    void PlayPlayPassItemSfx();
    void PlaySpellReagentItemSfx();
    void PlaySpellMasteryItemSfx();
    void PlaySpellDustItemSfx();

private:
    void PlaySoundEvent(const SoundEvent* soundEvent);

    // Read at each play, so slots changed in the same setup object count from the next sound on.
    const SoundSetup& soundSetup;
    // May be null; only the gold and diamond tests need it.
    const GameConfig* gameConfig;
    SoundManager& soundManager;
};

}  // namespace grix
