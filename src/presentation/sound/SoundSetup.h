/*
 * Declares the two data assets that tie game moments and hero gear items to sound events.
 * SoundSetup has one public member for each fixed moment, so code reads the slot it needs
 * directly, as SoundPlayerHelper does. HeroGearSoundSetup is for an open set of ids instead: its
 * public list is what the archive handles, and a private map built from that list on reading
 * answers lookups. Both fill themselves through Describe, and before that the sound pointers are
 * null, the snapshot names empty and the map without entries.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
// Declared only, since a pointer is all that is stored here; including this header does not pull
// in the mixer's definition. Code that uses the mixer's members must include it itself.
class AudioMixer;
}
class SoundEvent;

/// The one sound configuration of the game: the mixer, the culling numbers, the default fade-out, and the sound
/// events and mixer snapshots of every fixed game moment. A snapshot is named by its name in the mixer; an empty
/// name is no snapshot.
class SoundSetup final : public engine::DataAsset {
public:
    /// Milliseconds.
    std::int32_t defaultFadeOutTime = 100;
    /// The audio-source priority that marks a sound as cullable.
    std::int32_t cullPriority = 255;
    /// Live instances above which cullable sounds are refused.
    std::int32_t cullThreshold = 12;
    /// The three gem-apply sounds by rarity instead of the old one.
    bool newGemApplySFX = false;
    /// Exposes "SoundVolume", "MusicVolume" and "MasterPitch", and holds the group "Ingame_SFX".
    const engine::AudioMixer* mixer = nullptr;

    // From here to ambienceUnitProfileMenu each slot is a plain pointer to a constant sound event.
    // The asset has no destructor of its own that frees them, and the same event may sit in
    // several slots. A slot starts as null and stays so until it is filled, so a reader has to
    // expect null.
    const SoundEvent* mapMusic = nullptr;
    const SoundEvent* festivalMusic = nullptr;
    const SoundEvent* festivalPostGameMusic = nullptr;
    const SoundEvent* festivalPostGameMusicNoDelay = nullptr;
    const SoundEvent* guildChallengePostGameMusicLost = nullptr;
    const SoundEvent* guildChallengePostGameMusicWon = nullptr;
    const SoundEvent* guildChallengeWonJingle = nullptr;
    const SoundEvent* guildChallengeWipeout = nullptr;
    const SoundEvent* guildChallengeWipeoutCountUp = nullptr;
    const SoundEvent* introMusic = nullptr;
    const SoundEvent* worldIntroMusic = nullptr;
    const SoundEvent* bossDragonFtueMusic = nullptr;
    const SoundEvent* introStinger1 = nullptr;
    const SoundEvent* introStinger2 = nullptr;
    const SoundEvent* introPostSequenceMusic = nullptr;
    const SoundEvent* slowMotionJingle = nullptr;
    const SoundEvent* slowMotionJingleMedium = nullptr;
    const SoundEvent* slowMotionJingleShort = nullptr;
    const SoundEvent* winJingle = nullptr;
    const SoundEvent* postWinJingle = nullptr;
    const SoundEvent* postWinJingleBossOutro = nullptr;
    const SoundEvent* postWinJingleNoDelay = nullptr;
    const SoundEvent* starScreenWinJingle = nullptr;
    const SoundEvent* endgameJingle = nullptr;
    const SoundEvent* loseJingle = nullptr;
    const SoundEvent* levelStartJingle = nullptr;
    const SoundEvent* bossLevelStartJingle = nullptr;
    const SoundEvent* creatureBoxUnitPickJingle = nullptr;
    const SoundEvent* levelStartGong = nullptr;
    const SoundEvent* multibuySequenceMusic = nullptr;
    const SoundEvent* heroLevelUpJingle = nullptr;
    const SoundEvent* zereviVoruJingle = nullptr;
    const SoundEvent* joinGuildSFX = nullptr;
    const SoundEvent* reinforcementSFX = nullptr;
    const SoundEvent* tutorialPopupSFX = nullptr;
    const SoundEvent* showMenuSoundEvent = nullptr;
    const SoundEvent* notificationSoundEvent = nullptr;
    const SoundEvent* generalButtonSoundEvent = nullptr;
    const SoundEvent* claimDailyRewardSoundEvent = nullptr;
    const SoundEvent* claimQuestSoundEvent = nullptr;
    const SoundEvent* smallButtonSoundEvent = nullptr;
    const SoundEvent* largeButtonSwitchSoundEvent = nullptr;
    const SoundEvent* turnCounterSFX1 = nullptr;
    const SoundEvent* claimReward = nullptr;
    const SoundEvent* unitRankUp = nullptr;
    const SoundEvent* unitRankUpMythical = nullptr;
    const SoundEvent* unitRankUpSFXOnly = nullptr;
    const SoundEvent* maxRankSignAnimation = nullptr;
    const SoundEvent* unitSwapSFX = nullptr;
    const SoundEvent* unitSwapMythicalSFX = nullptr;
    const SoundEvent* introPopup1 = nullptr;
    const SoundEvent* eventPopup = nullptr;
    const SoundEvent* spawnTileSpawn = nullptr;
    const SoundEvent* pvpTierUp = nullptr;
    const SoundEvent* bossArenaConfettiBomb = nullptr;
    const SoundEvent* crusadeTierUp = nullptr;
    const SoundEvent* crusadeRarityUp = nullptr;
    const SoundEvent* crusadeRarityUpScreenMove = nullptr;
    const SoundEvent* crusadeCreatureIconRevivedSFX = nullptr;
    const SoundEvent* crusadeCreatureBoxZoomInSFX = nullptr;
    const SoundEvent* crusadeEnterReplaceCreatureScreen = nullptr;
    const SoundEvent* pvpDuelReward = nullptr;
    const SoundEvent* lootChestSpawn = nullptr;
    const SoundEvent* heroAbilityUnlockedJingle = nullptr;
    const SoundEvent* heroSpellActive = nullptr;
    const SoundEvent* loyaltyLevelUp = nullptr;
    const SoundEvent* abilityLevelUp = nullptr;
    const SoundEvent* heroAbilityLevelUp = nullptr;
    const SoundEvent* abilityLevelUpText = nullptr;
    const SoundEvent* treasureEventMusic = nullptr;
    const SoundEvent* buySFX = nullptr;
    const SoundEvent* purchaseCompleteSFX = nullptr;
    const SoundEvent* specialOfferJingle = nullptr;
    const SoundEvent* tournamentEndJingle = nullptr;
    const SoundEvent* tournamentEndJingleShort = nullptr;
    const SoundEvent* harvestCompleteJingle = nullptr;
    const SoundEvent* heroItemEquip = nullptr;
    const SoundEvent* heroItemUnEquip = nullptr;
    const SoundEvent* questGridElementUnlock = nullptr;
    const SoundEvent* battlePassRewardElementUnlock = nullptr;
    const SoundEvent* battlePassMenuAmbience = nullptr;
    const SoundEvent* statueEquip = nullptr;
    const SoundEvent* statueUnEquip = nullptr;
    const SoundEvent* idolEquipSFX = nullptr;
    const SoundEvent* idolRemoveSFX = nullptr;
    const SoundEvent* idolDismantleSFX = nullptr;
    const SoundEvent* idolCraftingSFX = nullptr;
    const SoundEvent* lootOpeningSwooshSFX = nullptr;
    const SoundEvent* baselineRumbleSFX = nullptr;
    // The sound used when newGemApplySFX is false; the three numbered slots below are for the
    // other setting.
    const SoundEvent* gemApplyOldSFX = nullptr;
    const SoundEvent* gemApply1SFX = nullptr;
    const SoundEvent* gemApply2SFX = nullptr;
    const SoundEvent* gemApply3SFX = nullptr;
    const SoundEvent* locationPathSFX = nullptr;
    const SoundEvent* locationPathChestSFX = nullptr;
    const SoundEvent* summaryLootItemAnimOutSFX = nullptr;
    const SoundEvent* summaryLootItemAnimInSFX = nullptr;
    const SoundEvent* summaryLootItemAnimInRareSFX = nullptr;
    const SoundEvent* summaryLootItemAnimInEpicSFX = nullptr;
    const SoundEvent* summaryLootItemAnimInLegendarySFX = nullptr;
    const SoundEvent* summaryLootItemAnimInMythicalSFX = nullptr;
    const SoundEvent* summaryLootItemAnimInDivineSFX = nullptr;
    const SoundEvent* bombSFX = nullptr;
    const SoundEvent* swooshShort1SFX = nullptr;
    const SoundEvent* multibuyRarityEffectMythical = nullptr;
    const SoundEvent* multibuyRarityEffectGeneral = nullptr;
    const SoundEvent* multibuyChestLandMythical = nullptr;
    const SoundEvent* multibuyChestLandGeneral = nullptr;
    // Played by SoundPlayerHelper at the start of every reward, before it looks at the item, and
    // as the only start sound for draft rewards.
    const SoundEvent* itemRewardSwoosh = nullptr;
    // The last resort for a currency whose id matches none of the more specific slots below.
    const SoundEvent* itemRewardCurrency = nullptr;
    const SoundEvent* itemRewardGold = nullptr;
    const SoundEvent* itemRewardDiamonds = nullptr;
    // Used for two things: currencies with "ticket" in their id and items of the play pass type.
    const SoundEvent* itemRewardTicket = nullptr;
    // For currencies with "chest_token" in their id, provided "ticket" is not in it too, as that
    // is tested first.
    const SoundEvent* itemRewardChestToken = nullptr;
    const SoundEvent* itemRewardBattlePass = nullptr;
    // Gem slots are chosen by the rarity of a creature stone. There is no default among them, so a
    // further rarity needs both a new slot and a new case in SoundPlayerHelper.
    const SoundEvent* itemRewardGemCommon = nullptr;
    const SoundEvent* itemRewardGemRare = nullptr;
    const SoundEvent* itemRewardGemEpic = nullptr;
    const SoundEvent* itemRewardGemLegendary = nullptr;
    const SoundEvent* itemRewardGemMythical = nullptr;
    // The four material slots are played at the start of a reward, right after the swoosh; the
    // idol slots by rarity further down are played at its middle.
    const SoundEvent* itemRewardIdolCore = nullptr;
    const SoundEvent* itemRewardIdolMineral = nullptr;
    const SoundEvent* itemRewardIdolRole = nullptr;
    const SoundEvent* itemRewardIdolSlotMaterial = nullptr;
    // Heard when an idol's rarity has no slot below.
    const SoundEvent* itemRewardIdolDefault = nullptr;
    const SoundEvent* itemRewardIdolCommon = nullptr;
    const SoundEvent* itemRewardIdolRare = nullptr;
    const SoundEvent* itemRewardIdolEpic = nullptr;
    const SoundEvent* itemRewardIdolLegendary = nullptr;
    const SoundEvent* itemRewardIdolMythical = nullptr;
    // Mold slots are chosen by rarity like the gem ones, also without a default.
    const SoundEvent* itemRewardMoldCommon = nullptr;
    const SoundEvent* itemRewardMoldRare = nullptr;
    const SoundEvent* itemRewardMoldEpic = nullptr;
    const SoundEvent* itemRewardMoldLegendary = nullptr;
    const SoundEvent* itemRewardMoldMythical = nullptr;
    const SoundEvent* itemRewardAbilityLevelUpRuneDefault = nullptr;
    const SoundEvent* itemRewardAbilityDustDefault = nullptr;
    // This slot and the next two tell the three spell item kinds apart at the middle of a reward.
    const SoundEvent* itemRewardSpellReagent = nullptr;
    const SoundEvent* itemRewardSpellMastery = nullptr;
    const SoundEvent* itemRewardSpellDust = nullptr;
    // Shared by all three spell item kinds at the start of a reward, so one spell item makes the
    // swoosh, this sound and then its own.
    const SoundEvent* itemRewardSpellItemStartSfx = nullptr;
    const SoundEvent* itemRewardEnergy = nullptr;
    const SoundEvent* transmutationRewardKey = nullptr;
    // One sound for all equipment rewards, whatever the item. The sounds that differ by item are
    // kept in HeroGearSoundSetup.
    const SoundEvent* itemRewardHeroGear = nullptr;
    const SoundEvent* heroVOAttack = nullptr;
    const SoundEvent* heroVOBossTauntDragon = nullptr;
    const SoundEvent* heroVOBossTauntDraugr = nullptr;
    const SoundEvent* heroVOBossGeneral = nullptr;
    const SoundEvent* heroVOEnterLevel = nullptr;
    const SoundEvent* heroVOFinalAttack = nullptr;
    const SoundEvent* heroVOReinforce = nullptr;
    const SoundEvent* heroVOHeroAbility = nullptr;
    const SoundEvent* heroVOLevelUp = nullptr;
    const SoundEvent* heroVOTakingDamage = nullptr;
    const SoundEvent* heroVOLose = nullptr;
    const SoundEvent* ambienceUnitProfileMenu = nullptr;

    /// Templates with a reverb zone, for the unit and hero profile screens.
    OptionalRef<Node> unitProfileMenuReverbZone;
    OptionalRef<Node> heroProfileMenuReverbZone;

    // The snapshots are held as names, not pointers, so each has to match a name in the mixer
    // exactly. They start out empty, which by the rule above means no snapshot.
    std::string mapAudioMixerSnapshot;
    std::string defaultAudioMixerSnapshot;
    std::string fastForwardAudioMixerSnapshot;
    std::string mainMenuAudioMixerSnapshot;
    std::string popupSnapshot;
    std::string popupSnapshotNoAmbience;
    std::string popupSnapshotOnlyGUI;
    std::string popupSnapshotOnlyGUISpecialSFX2;
    std::string victorySequenceSnapshot;
    std::string popupSnapshotIngame;
    std::string muteAllSnapshot;
    std::string loadingSnapshot;

    // Every member above has to be named in its body for the archive to handle it.
    void Describe(Archive& archive) override;
};

/// The foley sound of each hero gear item.
class HeroGearSoundSetup final : public engine::DataAsset {
public:
    // One row of the list. It is a plain struct, not an asset, so its Describe is not virtual and
    // overrides nothing.
    struct StringSoundPair {
        /// A hero gear item id.
        std::string id;
        // Null until filled. A row left that way still puts its id in the map, so finding an id
        // there does not prove that it has a sound.
        const SoundEvent* sound = nullptr;

        void Describe(Archive& archive);
    };

    // The order of the rows counts when an id appears twice. The list is public, but changing it
    // in code does not touch the map, which is rebuilt only by a Describe call with a reading
    // archive.
    std::vector<StringSoundPair> foleySounds;

    void Describe(Archive& archive) override;

    /// `foleySounds` by id, a later pair replacing an earlier one; rebuilt each time the asset is loaded.
    const OrderedMap<std::string, const SoundEvent*>& SoundsDictionary() const { return soundsDictionary; }

private:
    // Derived from foleySounds and written only by Describe. SoundsDictionary() returns a
    // reference to this very member, so a caller that keeps the reference sees the new contents
    // after a reload, and must not use it once the asset is gone.
    OrderedMap<std::string, const SoundEvent*> soundsDictionary;
};

}  // namespace grix
