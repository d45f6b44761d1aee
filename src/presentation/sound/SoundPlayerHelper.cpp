/*
 * Turns an item reward into sounds in two steps: OnItemRewardStart plays a swoosh and, for some
 * kinds of item, a second sound, while OnItemRewardMiddle plays the sound of the item itself. Both
 * switch on the item type and pass on the id or rarity where the type alone does not settle the
 * sound. The Play methods pick a slot of the shared SoundSetup, and PlaySoundEvent hands it to the
 * SoundManager. Nothing is remembered between calls, so keeping the two steps in order is up to
 * the caller.
 */
#include "presentation/sound/SoundPlayerHelper.h"

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundSetup.h"

namespace grix {

// The setup, the config and the manager are kept by reference or pointer, not copied, so they must
// outlive the helper. gameConfig may be null. The initialisers follow the order of the members in
// the class, which is the order they are initialised in, not that of the parameters.
SoundPlayerHelper::SoundPlayerHelper(SoundManager& soundManager, const SoundSetup& soundSetup,
                                     const GameConfig* gameConfig)
    : soundSetup(soundSetup), gameConfig(gameConfig), soundManager(soundManager) {}

// The single way out to the manager, so the second argument is false for every sound played here.
// An unset slot is passed on as null.
void SoundPlayerHelper::PlaySoundEvent(const SoundEvent* soundEvent) {
    soundManager.PlaySoundEvent(soundEvent, false);
}

void SoundPlayerHelper::OnItemRewardStart(const ItemConfig* itemConfig) {
    // Comes before the null check, so a reward without a config still gets its swoosh.
    PlayItemRewardSwoosh();
    if (itemConfig == nullptr) {
        return;
    }
    switch (itemConfig->itemType) {
        case ItemType::IdolCoreMaterial:
            PlayIdolCoreItemSfx();
            break;
        case ItemType::IdolMineralMaterial:
            PlayIdolMineralItemSfx();
            break;
        case ItemType::IdolRoleMaterial:
            PlayIdolRoleItemSfx();
            break;
        case ItemType::IdolSlotMaterial:
            PlayIdolSlotMaterialItemSfx();
            break;
        // The three spell kinds share one start sound and are told apart later, in
        // OnItemRewardMiddle.
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            PlayHeroSpellItemStartSfx();
            break;
        // Kinds such as Currency and Equipment get just the swoosh at this step; their own sound
        // follows in OnItemRewardMiddle.
        default:
            break;
    }
}

// A null item is silent here. The four idol material kinds have no case because OnItemRewardStart
// has already played their sound.
void SoundPlayerHelper::OnItemRewardMiddle(const ItemConfig* itemConfig) {
    if (itemConfig == nullptr) {
        return;
    }
    switch (itemConfig->itemType) {
        case ItemType::Currency:
            // The type covers gold, diamonds, tickets and other currencies alike, so the id has to
            // decide.
            PlayCurrencyItemSfx(itemConfig->id);
            break;
        case ItemType::Equipment:
            PlayEquipmentItemSfx();
            break;
        case ItemType::CreatureStone:
            PlayGemItemSfx(itemConfig->rarity);
            break;
        case ItemType::Idol:
            PlayIdolItemSfx(itemConfig->rarity);
            break;
        case ItemType::IdolMold:
            PlayMoldItemSfx(itemConfig->rarity);
            break;
        case ItemType::AbilityDust:
            PlayDustItemSfx();
            break;
        case ItemType::AbilityLevelUpComponent:
        case ItemType::AbilityLevelUpComponentRunin:
            PlayAbilityLevelUpComponentItemSfx();
            break;
        case ItemType::Energy:
            PlayEnergyItemSfx();
            break;
        case ItemType::PlayPass:
            PlayPlayPassItemSfx();
            break;
        case ItemType::SpellDust:
            PlaySpellDustItemSfx();
            break;
        case ItemType::SpellMastery:
            PlaySpellMasteryItemSfx();
            break;
        case ItemType::SpellReagent:
            PlaySpellReagentItemSfx();
            break;
        default:
            break;
    }
}

void SoundPlayerHelper::PlayItemRewardSwoosh() {
    PlaySoundEvent(soundSetup.itemRewardSwoosh);
}

void SoundPlayerHelper::PlayIdolCoreItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardIdolCore);
}

void SoundPlayerHelper::PlayIdolMineralItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardIdolMineral);
}

void SoundPlayerHelper::PlayIdolRoleItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardIdolRole);
}

void SoundPlayerHelper::PlayIdolSlotMaterialItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardIdolSlotMaterial);
}

void SoundPlayerHelper::PlayHeroSpellItemStartSfx() {
    PlaySoundEvent(soundSetup.itemRewardSpellItemStartSfx);
}

// Tries the exact ids of the configured gold and diamond items, then pieces of text inside the id,
// then the generic currency sound. The first match wins: "chest_token_ticket", if it is neither
// configured id, gets the ticket sound because "ticket" is tested before "chest_token". The tests
// are case-sensitive. With a null gameConfig both exact tests are skipped, so the gold id is
// judged by its text alone. The view is used only during the call.
void SoundPlayerHelper::PlayCurrencyItemSfx(std::string_view itemId) {
    const ItemConfig* gold = gameConfig != nullptr ? gameConfig->standardItems.goldItem : nullptr;
    const ItemConfig* diamonds = gameConfig != nullptr ? gameConfig->standardItems.hcItem : nullptr;
    if (gold != nullptr && itemId == gold->id) {
        PlaySoundEvent(soundSetup.itemRewardGold);
    } else if (diamonds != nullptr && itemId == diamonds->id) {
        PlaySoundEvent(soundSetup.itemRewardDiamonds);
    } else if (itemId.find("ticket") != std::string_view::npos) {
        PlaySoundEvent(soundSetup.itemRewardTicket);
    } else if (itemId.find("chest_token") != std::string_view::npos) {
        PlaySoundEvent(soundSetup.itemRewardChestToken);
    } else if (itemId == "currency_battle_pass") {
        PlaySoundEvent(soundSetup.itemRewardBattlePass);
    } else {
        PlaySoundEvent(soundSetup.itemRewardCurrency);
    }
}

void SoundPlayerHelper::PlayEquipmentItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardHeroGear);
}

// One slot for each of the five listed rarities; a rarity outside them plays nothing.
void SoundPlayerHelper::PlayGemItemSfx(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            PlaySoundEvent(soundSetup.itemRewardGemCommon);
            break;
        case Rarity::Rare:
            PlaySoundEvent(soundSetup.itemRewardGemRare);
            break;
        case Rarity::Epic:
            PlaySoundEvent(soundSetup.itemRewardGemEpic);
            break;
        case Rarity::Legendary:
            PlaySoundEvent(soundSetup.itemRewardGemLegendary);
            break;
        case Rarity::Mythical:
            PlaySoundEvent(soundSetup.itemRewardGemMythical);
            break;
        default:
            break;
    }
}

// Unlike gems and molds, idols have a default slot, so a rarity outside the five listed ones is
// still heard.
void SoundPlayerHelper::PlayIdolItemSfx(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            PlaySoundEvent(soundSetup.itemRewardIdolCommon);
            break;
        case Rarity::Rare:
            PlaySoundEvent(soundSetup.itemRewardIdolRare);
            break;
        case Rarity::Epic:
            PlaySoundEvent(soundSetup.itemRewardIdolEpic);
            break;
        case Rarity::Legendary:
            PlaySoundEvent(soundSetup.itemRewardIdolLegendary);
            break;
        case Rarity::Mythical:
            PlaySoundEvent(soundSetup.itemRewardIdolMythical);
            break;
        default:
            PlaySoundEvent(soundSetup.itemRewardIdolDefault);
            break;
    }
}

// Follows the gem rule: a rarity without a case stays silent.
void SoundPlayerHelper::PlayMoldItemSfx(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            PlaySoundEvent(soundSetup.itemRewardMoldCommon);
            break;
        case Rarity::Rare:
            PlaySoundEvent(soundSetup.itemRewardMoldRare);
            break;
        case Rarity::Epic:
            PlaySoundEvent(soundSetup.itemRewardMoldEpic);
            break;
        case Rarity::Legendary:
            PlaySoundEvent(soundSetup.itemRewardMoldLegendary);
            break;
        case Rarity::Mythical:
            PlaySoundEvent(soundSetup.itemRewardMoldMythical);
            break;
        default:
            break;
    }
}

void SoundPlayerHelper::PlayDustItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardAbilityDustDefault);
}

void SoundPlayerHelper::PlayAbilityLevelUpComponentItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardAbilityLevelUpRuneDefault);
}

void SoundPlayerHelper::PlayEnergyItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardEnergy);
}

// Shares its slot with ticket currencies, so changing that sound changes both.
void SoundPlayerHelper::PlayPlayPassItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardTicket);
}

void SoundPlayerHelper::PlaySpellReagentItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardSpellReagent);
}

void SoundPlayerHelper::PlaySpellMasteryItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardSpellMastery);
}

void SoundPlayerHelper::PlaySpellDustItemSfx() {
    PlaySoundEvent(soundSetup.itemRewardSpellDust);
}

}  // namespace grix
