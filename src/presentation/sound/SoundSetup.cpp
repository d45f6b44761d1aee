/*
 * Lists the members of the two sound assets to an Archive, which is how their values get in and
 * out. SoundSetup is a flat list of named slots and needs nothing more. HeroGearSoundSetup stores
 * a list of id and sound pairs and, when the archive is reading, builds a lookup map from that
 * list. The map itself is never handed to the archive, so the list is the source and the map
 * follows from it. The order inside that second Describe therefore matters: first the list, then
 * the map.
 */
#include "presentation/sound/SoundSetup.h"

#include "core/audio/SoundEvent.h"
#include "engine/audio/AudioMixer.h"

namespace grix {

// A member is seen by the archive only if it is named here, so a new slot in the class needs a
// line here too; without one it stays at its initial value. The calls run in the order in which
// the class declares the members, which makes the two lists easy to compare. No value is checked
// or adjusted here, so a null sound or an empty snapshot name passes through as it is.
void SoundSetup::Describe(Archive& archive) {
    // The numbers, the switch and the mixer go through the macro in one call, without a key
    // written out for each as in the lines below.
    GRIX_FIELDS(archive, defaultFadeOutTime, cullPriority, cullThreshold, newGemApplySFX, mixer);
    // The key is a literal of its own, so renaming the member does not rename the key, and
    // changing the key changes the name under which the value is looked up. Nearly all slots have
    // the same pointer type, so a key paired with the wrong member still compiles; check both
    // halves of a copied line.
    archive.Field("mapMusic", mapMusic);
    archive.Field("festivalMusic", festivalMusic);
    archive.Field("festivalPostGameMusic", festivalPostGameMusic);
    archive.Field("festivalPostGameMusicNoDelay", festivalPostGameMusicNoDelay);
    archive.Field("guildChallengePostGameMusicLost", guildChallengePostGameMusicLost);
    archive.Field("guildChallengePostGameMusicWon", guildChallengePostGameMusicWon);
    archive.Field("guildChallengeWonJingle", guildChallengeWonJingle);
    archive.Field("guildChallengeWipeout", guildChallengeWipeout);
    archive.Field("guildChallengeWipeoutCountUp", guildChallengeWipeoutCountUp);
    archive.Field("introMusic", introMusic);
    archive.Field("worldIntroMusic", worldIntroMusic);
    archive.Field("bossDragonFtueMusic", bossDragonFtueMusic);
    archive.Field("introStinger1", introStinger1);
    archive.Field("introStinger2", introStinger2);
    archive.Field("introPostSequenceMusic", introPostSequenceMusic);
    archive.Field("slowMotionJingle", slowMotionJingle);
    archive.Field("slowMotionJingleMedium", slowMotionJingleMedium);
    archive.Field("slowMotionJingleShort", slowMotionJingleShort);
    archive.Field("winJingle", winJingle);
    archive.Field("postWinJingle", postWinJingle);
    archive.Field("postWinJingleBossOutro", postWinJingleBossOutro);
    archive.Field("postWinJingleNoDelay", postWinJingleNoDelay);
    archive.Field("starScreenWinJingle", starScreenWinJingle);
    archive.Field("endgameJingle", endgameJingle);
    archive.Field("loseJingle", loseJingle);
    archive.Field("levelStartJingle", levelStartJingle);
    archive.Field("bossLevelStartJingle", bossLevelStartJingle);
    archive.Field("creatureBoxUnitPickJingle", creatureBoxUnitPickJingle);
    archive.Field("levelStartGong", levelStartGong);
    archive.Field("multibuySequenceMusic", multibuySequenceMusic);
    archive.Field("heroLevelUpJingle", heroLevelUpJingle);
    archive.Field("zereviVoruJingle", zereviVoruJingle);
    archive.Field("joinGuildSFX", joinGuildSFX);
    archive.Field("reinforcementSFX", reinforcementSFX);
    archive.Field("tutorialPopupSFX", tutorialPopupSFX);
    archive.Field("showMenuSoundEvent", showMenuSoundEvent);
    archive.Field("notificationSoundEvent", notificationSoundEvent);
    archive.Field("generalButtonSoundEvent", generalButtonSoundEvent);
    archive.Field("claimDailyRewardSoundEvent", claimDailyRewardSoundEvent);
    archive.Field("claimQuestSoundEvent", claimQuestSoundEvent);
    archive.Field("smallButtonSoundEvent", smallButtonSoundEvent);
    archive.Field("largeButtonSwitchSoundEvent", largeButtonSwitchSoundEvent);
    archive.Field("turnCounterSFX1", turnCounterSFX1);
    archive.Field("claimReward", claimReward);
    archive.Field("unitRankUp", unitRankUp);
    archive.Field("unitRankUpMythical", unitRankUpMythical);
    archive.Field("unitRankUpSFXOnly", unitRankUpSFXOnly);
    archive.Field("maxRankSignAnimation", maxRankSignAnimation);
    archive.Field("unitSwapSFX", unitSwapSFX);
    archive.Field("unitSwapMythicalSFX", unitSwapMythicalSFX);
    archive.Field("introPopup1", introPopup1);
    archive.Field("eventPopup", eventPopup);
    archive.Field("spawnTileSpawn", spawnTileSpawn);
    archive.Field("pvpTierUp", pvpTierUp);
    archive.Field("bossArenaConfettiBomb", bossArenaConfettiBomb);
    archive.Field("crusadeTierUp", crusadeTierUp);
    archive.Field("crusadeRarityUp", crusadeRarityUp);
    archive.Field("crusadeRarityUpScreenMove", crusadeRarityUpScreenMove);
    archive.Field("crusadeCreatureIconRevivedSFX", crusadeCreatureIconRevivedSFX);
    archive.Field("crusadeCreatureBoxZoomInSFX", crusadeCreatureBoxZoomInSFX);
    archive.Field("crusadeEnterReplaceCreatureScreen", crusadeEnterReplaceCreatureScreen);
    archive.Field("pvpDuelReward", pvpDuelReward);
    archive.Field("lootChestSpawn", lootChestSpawn);
    archive.Field("heroAbilityUnlockedJingle", heroAbilityUnlockedJingle);
    archive.Field("heroSpellActive", heroSpellActive);
    archive.Field("loyaltyLevelUp", loyaltyLevelUp);
    archive.Field("abilityLevelUp", abilityLevelUp);
    archive.Field("heroAbilityLevelUp", heroAbilityLevelUp);
    archive.Field("abilityLevelUpText", abilityLevelUpText);
    archive.Field("treasureEventMusic", treasureEventMusic);
    archive.Field("buySFX", buySFX);
    archive.Field("purchaseCompleteSFX", purchaseCompleteSFX);
    archive.Field("specialOfferJingle", specialOfferJingle);
    archive.Field("tournamentEndJingle", tournamentEndJingle);
    archive.Field("tournamentEndJingleShort", tournamentEndJingleShort);
    archive.Field("harvestCompleteJingle", harvestCompleteJingle);
    archive.Field("heroItemEquip", heroItemEquip);
    archive.Field("heroItemUnEquip", heroItemUnEquip);
    archive.Field("questGridElementUnlock", questGridElementUnlock);
    archive.Field("battlePassRewardElementUnlock", battlePassRewardElementUnlock);
    archive.Field("battlePassMenuAmbience", battlePassMenuAmbience);
    archive.Field("statueEquip", statueEquip);
    archive.Field("statueUnEquip", statueUnEquip);
    archive.Field("idolEquipSFX", idolEquipSFX);
    archive.Field("idolRemoveSFX", idolRemoveSFX);
    archive.Field("idolDismantleSFX", idolDismantleSFX);
    archive.Field("idolCraftingSFX", idolCraftingSFX);
    archive.Field("lootOpeningSwooshSFX", lootOpeningSwooshSFX);
    archive.Field("baselineRumbleSFX", baselineRumbleSFX);
    // This slot and the three after it are the two sides of the newGemApplySFX switch. All four
    // are described whatever the switch says, so it can be flipped without losing the other side's
    // sounds.
    archive.Field("gemApplyOldSFX", gemApplyOldSFX);
    archive.Field("gemApply1SFX", gemApply1SFX);
    archive.Field("gemApply2SFX", gemApply2SFX);
    archive.Field("gemApply3SFX", gemApply3SFX);
    archive.Field("locationPathSFX", locationPathSFX);
    archive.Field("locationPathChestSFX", locationPathChestSFX);
    archive.Field("summaryLootItemAnimOutSFX", summaryLootItemAnimOutSFX);
    archive.Field("summaryLootItemAnimInSFX", summaryLootItemAnimInSFX);
    archive.Field("summaryLootItemAnimInRareSFX", summaryLootItemAnimInRareSFX);
    archive.Field("summaryLootItemAnimInEpicSFX", summaryLootItemAnimInEpicSFX);
    archive.Field("summaryLootItemAnimInLegendarySFX", summaryLootItemAnimInLegendarySFX);
    archive.Field("summaryLootItemAnimInMythicalSFX", summaryLootItemAnimInMythicalSFX);
    archive.Field("summaryLootItemAnimInDivineSFX", summaryLootItemAnimInDivineSFX);
    archive.Field("bombSFX", bombSFX);
    archive.Field("swooshShort1SFX", swooshShort1SFX);
    archive.Field("multibuyRarityEffectMythical", multibuyRarityEffectMythical);
    archive.Field("multibuyRarityEffectGeneral", multibuyRarityEffectGeneral);
    archive.Field("multibuyChestLandMythical", multibuyChestLandMythical);
    archive.Field("multibuyChestLandGeneral", multibuyChestLandGeneral);
    // From here to itemRewardHeroGear the slots are those played by SoundPlayerHelper, with
    // transmutationRewardKey as the one exception. Renaming one of these members means changing
    // the helper as well.
    archive.Field("itemRewardSwoosh", itemRewardSwoosh);
    archive.Field("itemRewardCurrency", itemRewardCurrency);
    archive.Field("itemRewardGold", itemRewardGold);
    archive.Field("itemRewardDiamonds", itemRewardDiamonds);
    archive.Field("itemRewardTicket", itemRewardTicket);
    archive.Field("itemRewardChestToken", itemRewardChestToken);
    archive.Field("itemRewardBattlePass", itemRewardBattlePass);
    archive.Field("itemRewardGemCommon", itemRewardGemCommon);
    archive.Field("itemRewardGemRare", itemRewardGemRare);
    archive.Field("itemRewardGemEpic", itemRewardGemEpic);
    archive.Field("itemRewardGemLegendary", itemRewardGemLegendary);
    archive.Field("itemRewardGemMythical", itemRewardGemMythical);
    archive.Field("itemRewardIdolCore", itemRewardIdolCore);
    archive.Field("itemRewardIdolMineral", itemRewardIdolMineral);
    archive.Field("itemRewardIdolRole", itemRewardIdolRole);
    archive.Field("itemRewardIdolSlotMaterial", itemRewardIdolSlotMaterial);
    // The fallback for idols whose rarity has no slot of its own. The gem and mold groups have no
    // such entry.
    archive.Field("itemRewardIdolDefault", itemRewardIdolDefault);
    archive.Field("itemRewardIdolCommon", itemRewardIdolCommon);
    archive.Field("itemRewardIdolRare", itemRewardIdolRare);
    archive.Field("itemRewardIdolEpic", itemRewardIdolEpic);
    archive.Field("itemRewardIdolLegendary", itemRewardIdolLegendary);
    archive.Field("itemRewardIdolMythical", itemRewardIdolMythical);
    archive.Field("itemRewardMoldCommon", itemRewardMoldCommon);
    archive.Field("itemRewardMoldRare", itemRewardMoldRare);
    archive.Field("itemRewardMoldEpic", itemRewardMoldEpic);
    archive.Field("itemRewardMoldLegendary", itemRewardMoldLegendary);
    archive.Field("itemRewardMoldMythical", itemRewardMoldMythical);
    // Ability runes and ability dust have one slot each, as the helper does not look at their
    // rarity.
    archive.Field("itemRewardAbilityLevelUpRuneDefault", itemRewardAbilityLevelUpRuneDefault);
    archive.Field("itemRewardAbilityDustDefault", itemRewardAbilityDustDefault);
    archive.Field("itemRewardSpellReagent", itemRewardSpellReagent);
    archive.Field("itemRewardSpellMastery", itemRewardSpellMastery);
    archive.Field("itemRewardSpellDust", itemRewardSpellDust);
    // Belongs to the start of a reward, while the three spell slots above belong to its middle.
    archive.Field("itemRewardSpellItemStartSfx", itemRewardSpellItemStartSfx);
    archive.Field("itemRewardEnergy", itemRewardEnergy);
    archive.Field("transmutationRewardKey", transmutationRewardKey);
    archive.Field("itemRewardHeroGear", itemRewardHeroGear);
    archive.Field("heroVOAttack", heroVOAttack);
    archive.Field("heroVOBossTauntDragon", heroVOBossTauntDragon);
    archive.Field("heroVOBossTauntDraugr", heroVOBossTauntDraugr);
    archive.Field("heroVOBossGeneral", heroVOBossGeneral);
    archive.Field("heroVOEnterLevel", heroVOEnterLevel);
    archive.Field("heroVOFinalAttack", heroVOFinalAttack);
    archive.Field("heroVOReinforce", heroVOReinforce);
    archive.Field("heroVOHeroAbility", heroVOHeroAbility);
    archive.Field("heroVOLevelUp", heroVOLevelUp);
    archive.Field("heroVOTakingDamage", heroVOTakingDamage);
    archive.Field("heroVOLose", heroVOLose);
    archive.Field("ambienceUnitProfileMenu", ambienceUnitProfileMenu);
    // The two reverb zones are node references, not sounds, but go through the same Field call as
    // the rest.
    archive.Field("unitProfileMenuReverbZone", unitProfileMenuReverbZone);
    archive.Field("heroProfileMenuReverbZone", heroProfileMenuReverbZone);
    // From here on the values are mixer snapshot names, plain strings. They are not compared with
    // the mixer here, so a misspelt name passes through unnoticed by this method.
    archive.Field("mapAudioMixerSnapshot", mapAudioMixerSnapshot);
    archive.Field("defaultAudioMixerSnapshot", defaultAudioMixerSnapshot);
    archive.Field("fastForwardAudioMixerSnapshot", fastForwardAudioMixerSnapshot);
    archive.Field("mainMenuAudioMixerSnapshot", mainMenuAudioMixerSnapshot);
    archive.Field("popupSnapshot", popupSnapshot);
    archive.Field("popupSnapshotNoAmbience", popupSnapshotNoAmbience);
    archive.Field("popupSnapshotOnlyGUI", popupSnapshotOnlyGUI);
    archive.Field("popupSnapshotOnlyGUISpecialSFX2", popupSnapshotOnlyGUISpecialSFX2);
    archive.Field("victorySequenceSnapshot", victorySequenceSnapshot);
    archive.Field("popupSnapshotIngame", popupSnapshotIngame);
    archive.Field("muteAllSnapshot", muteAllSnapshot);
    archive.Field("loadingSnapshot", loadingSnapshot);
}

// Describes one entry of the foley list. The id and the sound are kept as given, so an empty id or
// a null sound is still an entry and ends up in the map.
void HeroGearSoundSetup::StringSoundPair::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, sound);
}

// Works in two stages: the archive handles the pair list, then, only when reading, the map is
// rebuilt from it. The rebuild has to come after the list has been handled, or it would use the
// entries from before the load.
void HeroGearSoundSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, foleySounds);
    // When the archive is not reading, the list has not been replaced, so the map is left as it
    // was.
    if (!archive.IsReading()) {
        return;
    }
    // Starts from an empty map so that ids which were in the previous list but are gone from the
    // new one do not survive a second load.
    soundsDictionary = {};
    for (const StringSoundPair& pair : foleySounds) {
        // The index operator adds a missing id or overwrites an existing one. With the pairs ("a",
        // X), ("b", Y), ("a", Z) the map ends with two entries, "a" giving Z and "b" giving Y,
        // while the list keeps all three. The pointer is copied, not the sound event, so list and
        // map refer to the same object.
        soundsDictionary[pair.id] = pair.sound;
    }
}

}  // namespace grix
