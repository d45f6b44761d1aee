#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/heroes/HeroStatsData.h"
#include "content/items/ItemType.h"
#include "content/tutorials/Dialog.h"
#include "content/ui/MenuSetupBase.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "content/world/CrestType.h"
#include "core/assets/AssetBundleReference.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "ui/framework/MenuSetupRecords.h"

/// The templates of every menu, popup and large widget, in the order of the designed asset. The registry declares
/// most of them under holder names of its own.
#define GRIX_MENU_SETUP_REFERENCES(REF)        \
    REF(ratePopup)                             \
    REF(tutorialPopupVignette)                 \
    REF(replayMenu)                            \
    REF(changeNamePopup)                       \
    REF(notEnoughDiamondsPopup)                \
    REF(downloadPopup)                         \
    REF(goldGiftPopup)                         \
    REF(guildRaidMenu)                         \
    REF(treasureCavesHarvestCompletePopup)     \
    REF(treasureCavesSimulatePopup)            \
    REF(guildBossPlayerBuffsPopup)             \
    REF(guildBossDefeatedPopup)                \
    REF(pvpTournamentTierUpPopup)              \
    REF(unitDraftMenu)                         \
    REF(bountySetCompletePopup)                \
    REF(pvpTierUpPopup)                        \
    REF(pvpSeasonResetPopup)                   \
    REF(crusadeWheelPopup)                     \
    REF(crusadeRewardPopup)                    \
    REF(settingsMenu2)                         \
    REF(ktfcPopup)                             \
    REF(updatedTermsPopup)                     \
    REF(standalonePopup)                       \
    REF(levelUpMenu)                           \
    REF(crusadeMenu)                           \
    REF(bountyMenu2)                           \
    REF(guildInfoSlideUp)                      \
    REF(guildChatSlideUp)                      \
    REF(guildChallengeChatSlideUp)             \
    REF(publicReplaysMenu)                     \
    REF(playerTemplateMenu)                    \
    REF(treasureCavesLiveMenu)                 \
    REF(idolPopup)                             \
    REF(idolCraftingSequence)                  \
    REF(emberCavesBuffsPopup)                  \
    REF(pvpBuffsPopup)                         \
    REF(pvpHallOfFamePopup)                    \
    REF(countryPickerPopup)                    \
    REF(pvpTournamentMenu)                     \
    REF(pvpTournamentRewardsPopup)             \
    REF(pvpTournamentRewardsScrollablePopup)   \
    REF(pvpClaimDailyRewardPopup)              \
    REF(claimDailyRewardPopup)                 \
    REF(pvpStatusUpdatedPopup)                 \
    REF(pvpTournamentEndedPopup)               \
    REF(unitInfoPopup)                         \
    REF(treasureCavesOverviewMenu)             \
    REF(bountyOverviewMenu)                    \
    REF(bountyMobOverviewMenu)                 \
    REF(bountyMobMenu)                         \
    REF(crusadeOverviewMenu)                   \
    REF(bossEventMenu)                         \
    REF(treasureGamesMenu)                     \
    REF(pvpMenu)                               \
    REF(delayedRewardPopup)                    \
    REF(delayedChestPopup)                     \
    REF(updateClientPopup)                     \
    REF(quitPopup)                             \
    REF(gameVictoryOutro)                      \
    REF(endGameSwipe)                          \
    REF(inGameMenu)                            \
    REF(postGameMenu)                          \
    REF(gameHud)                               \
    REF(postGameBackdrop)                      \
    REF(heroXpCircle)                          \
    REF(lootOpeningMenu)                       \
    REF(preGameMenu)                           \
    REF(messagePopup)                          \
    REF(connectionStatusWidget)                \
    REF(navigationPrompt)                      \
    REF(notificationView)                      \
    REF(unitProfileMenu)                       \
    REF(creatureUnlockPopup)                   \
    REF(referralProgramMenu)                   \
    REF(referralCTAPopup)                      \
    REF(referralRewardPopup)                   \
    REF(infoTutorialPopup)                     \
    REF(settingsMenu)                          \
    REF(heroProfileMenu)                       \
    REF(playerProfileMenu)                     \
    REF(worldMenu)                             \
    REF(topBar)                                \
    REF(mainNavigationMenus)                   \
    REF(findItemMenu)                          \
    REF(levelFailedMenu)                       \
    REF(showUpgradeMenu)                       \
    REF(energyPopup)                           \
    REF(worldCompletedPopup)                   \
    REF(specialOfferPopupLWP)                  \
    REF(hcSeedPopup)                           \
    REF(notEnoughGoldPopup)                    \
    REF(guildBossSeasonResetPopup)             \
    REF(gameModeShopPopup)                     \
    REF(purchasePopup)                         \
    REF(itemCardSimple)                        \
    REF(itemCardTooltip)                       \
    REF(inventoryCard)                         \
    REF(abilityInventoryPopup)                 \
    REF(conversionPopup)                       \
    REF(lootNodePopup)                         \
    REF(staticConversionPopup)                 \
    REF(debugOverlay)                          \
    REF(cheatInfoPanel)                        \
    REF(eventOverviewMenu)                     \
    REF(multiOfferPopup)                       \
    REF(multiOfferWidePopup)                   \
    REF(diamondStorePopup)                     \
    REF(guildChallengeMenu)                    \
    REF(unlockableLockPopup)                   \
    REF(guildChallengePickDefensiveLineupMenu) \
    REF(festivalEventChestAvailablePopup)      \
    REF(guildChallengeSeasonResetPopup)        \
    REF(guildChallengeClaimChestPopup)         \
    REF(guildChallengeDuelRewardsPopup)        \
    REF(autoConversionPopup)                   \
    REF(autoTransmutePopup)                    \
    REF(heroSpellMasteryImprovementPopup)      \
    REF(idolSlotItemEquipAndCraftView)         \
    REF(spellSlotEquipAndCraftView)            \
    REF(diskLevelUpMenu)                       \
    REF(storeMenu2)                            \
    REF(guildMenu)                             \
    REF(adsSequence)                           \
    REF(questOverviewMenu)                     \
    REF(battlePassEndedPopup)                  \
    REF(battlePassPurchaseVipPopup)            \
    REF(dailyLoginBonusPopup)                  \
    REF(rewardsNotification)                   \
    REF(liveEventPopup)                        \
    REF(liveEventBattlePassPopup)              \
    REF(liveEventCrossPromotionPopup)          \
    REF(liveEventEquipmentSetPopup)            \
    REF(liveEventPostcardPortraitPopup)        \
    REF(longPressToUnitProfileMenuWidget)      \
    REF(statDetailsTooltip)                    \
    REF(questDetailsPopupContainer)            \
    REF(attPreConsentPopup)                    \
    REF(attPreConsentNativePopup)              \
    REF(inventoryMenu)                         \
    REF(bugReportsMenu)                        \
    REF(equipmentItemsMenu)                    \
    REF(equipmentWardrobeMenu)                 \
    REF(equipmentSaveWardrobeSlotPopup)        \
    REF(simpleLockIconBlueprint)               \
    REF(consentPopup)

/// The templates of shared widgets, item icons, unit card base plates and game-mode icons, instantiated by menus.
#define GRIX_MENU_SETUP_TEMPLATES(X)            \
    X(startEventPopup)                          \
    X(endEventPopup)                            \
    X(eventTeaserPopup)                         \
    X(progressRewardOverviewPopup)              \
    X(icon)                                     \
    X(iconWithoutCanvas)                        \
    X(iconHolder)                               \
    X(equipmentIcon)                            \
    X(equipmentCategoryLevelIcon)               \
    X(iconDecoration)                           \
    X(statBuffIcon)                             \
    X(unitCardDiscoverableFixedSize)            \
    X(pickableItemBlueprint)                    \
    X(menuUnitViewBlueprint)                    \
    X(menuUnitViewScalableBlueprint)            \
    X(unitViewChangingBlueprint)                \
    X(unitViewChangingBigBlueprint)             \
    X(blueprintInstancePool)                    \
    X(introSkipButton)                          \
    X(chestContainerBlueprint)                  \
    X(chestBoostBlueprint)                      \
    X(chestBoostBigBlueprint)                   \
    X(pvpCreatureWidgetBlueprint)               \
    X(bossArenaCreatureWidgetBlueprint)         \
    X(rewardContainer)                          \
    X(debugInspectOffer)                        \
    X(draftChestWidget)                         \
    X(cooldownClockWidget)                      \
    X(menuLinkPanelStoreFull)                   \
    X(menuLinkPanelPoster)                      \
    X(adAttemptWidget)                          \
    X(redDotWidget)                             \
    X(battlePassPurchaseVipProductButtonWidget) \
    X(battlePassVipPreviewWidget)               \
    X(equipmentSetHolder)                       \
    X(toolTipWidget)                            \
    X(lootDrop)                                 \
    X(abilityCard2)                             \
    X(selectItemView)                           \
    X(tutorialPopup)                            \
    X(storytellingPopup)                        \
    X(conversationPopup)                        \
    X(tutorialContainer)                        \
    X(basicPopupContainer)                      \
    X(forcedMove)                               \
    X(movieOverlayBlueprint)                    \
    X(itemIconSelect)                           \
    X(itemRarityCommon)                         \
    X(itemRarityRare)                           \
    X(itemRarityEpic)                           \
    X(itemRarityLegendary)                      \
    X(itemRarityMythical)                       \
    X(itemRarityContainer)                      \
    X(unitCardBackground)                       \
    X(lockedUnit)                               \
    X(rewardItemHolder)                         \
    X(smallUnitProgressBar)                     \
    X(smallUnitConversionProgressBar)           \
    X(unitCardMedium2)                          \
    X(unitCardDiscoverable)                     \
    X(unitCardCollection)                       \
    X(unitCardCollectionContainer)              \
    X(iPhoneXOverlayBlueprint)                  \
    X(boostedCreatureBlueprint)                 \
    X(modalDebugDivider)                        \
    X(positiveTextPopupBlueprint)               \
    X(negativeTextPopupBlueprint)               \
    X(talkingCreaturesFrame)                    \
    X(commonGemItemBlueprint)                   \
    X(rareGemItemBlueprint)                     \
    X(epicGemItemBlueprint)                     \
    X(legendaryGemItemBlueprint)                \
    X(commonMoldItemBlueprint)                  \
    X(rareMoldItemBlueprint)                    \
    X(epicMoldItemBlueprint)                    \
    X(legendaryMoldItemBlueprint)               \
    X(commonIdolItemBlueprint)                  \
    X(rareIdolItemBlueprint)                    \
    X(epicIdolItemBlueprint)                    \
    X(idolWithRankBlueprint)                    \
    X(offsetIdolWithRankBlueprint)              \
    X(legendaryIdolItemBlueprint)               \
    X(genericMaterialItemBlueprint)             \
    X(genericMoldItemBlueprint)                 \
    X(genericIdolItemBlueprint)                 \
    X(redUnitIcon)                              \
    X(yellowUnitIcon)                           \
    X(greenUnitIcon)                            \
    X(purpleUnitIcon)                           \
    X(basePlateBlueprintCommonDetailed)         \
    X(basePlateBlueprintCommon)                 \
    X(basePlateBlueprintRareDetailed)           \
    X(basePlateBlueprintRare)                   \
    X(basePlateBlueprintEpicDetailed)           \
    X(basePlateBlueprintEpic)                   \
    X(basePlateBlueprintLegendaryDetailed)      \
    X(basePlateBlueprintLegendary)              \
    X(basePlateBlueprintMythicalDetailed)       \
    X(basePlateBlueprintMythical)               \
    X(bountyIcon)                               \
    X(pvpIcon)                                  \
    X(treasureCavesIcon)                        \
    X(crusadeIcon)                              \
    X(guildIcon)                                \
    X(heroChallengeIcon)                        \
    X(legendaryDiscoveryIcon)

/// Materials: cost texts, backgrounds by crest type, colour grading ("LUT") and unit header fonts.
#define GRIX_MENU_SETUP_MATERIALS(X)    \
    X(costTextMaterialCanAfford)        \
    X(costTextMaterialCantAfford)       \
    X(redBackgroundMaterial)            \
    X(blueBackgroundMaterial)           \
    X(guildBackgroundMaterial)          \
    X(purpleBackgroundMaterial)         \
    X(guildChallengeBackgroundMaterial) \
    X(blackLutMaterial)                 \
    X(brightPurpleLutMaterial)          \
    X(goldLutMaterial)                  \
    X(silverLutMaterial)                \
    X(bronzeLutMaterial)                \
    X(ironLutMaterial)                  \
    X(crystalLutMaterial)               \
    X(redUnitColorLutMaterial)          \
    X(purpleUnitColorLutMaterial)       \
    X(yellowUnitColorLutMaterial)       \
    X(greenUnitColorLutMaterial)        \
    X(redBackgroundLutMaterial)         \
    X(blueBackgroundLutMaterial)        \
    X(purpleBackgroundLutMaterial)      \
    X(unitHeaderDefaultFontMaterial)    \
    X(unitHeaderApparitionFontMaterial)

/// Sprites: rarity frames, idol and equipment slots, races, roles, hero stats and guild-boss crystals.
#define GRIX_MENU_SETUP_SPRITES(X)      \
    X(commonRaritySprite)               \
    X(rareRaritySprite)                 \
    X(epicRaritySprite)                 \
    X(legendaryRaritySprite)            \
    X(mythicalRaritySprite)             \
    X(commonLabelledRaritySprite)       \
    X(rareLabelledRaritySprite)         \
    X(epicLabelledRaritySprite)         \
    X(legendaryLabelledRaritySprite)    \
    X(mythicalLabelledRaritySprite)     \
    X(idolSlotLeftIcon)                 \
    X(idolSlotRightIcon)                \
    X(boostedRewardIcon)                \
    X(festivalEventIcon)                \
    X(elevationIcon)                    \
    X(equipmentCategorySpriteHead)      \
    X(equipmentCategorySpriteBody)      \
    X(equipmentCategorySpriteHands)     \
    X(equipmentCategorySpriteWaist)     \
    X(equipmentCategorySpriteFeet)      \
    X(equipmentCategorySpriteShoulders) \
    X(equipmentCategorySpriteLegs)      \
    X(equipmentCategorySpriteWeapon)    \
    X(raceWarriorSprite)                \
    X(raceBeastSprite)                  \
    X(raceSmallFolkSprite)              \
    X(raceSpiritsSprite)                \
    X(raceCritterSprite)                \
    X(raceWyrmSprite)                   \
    X(raceWightSprite)                  \
    X(roleTankSprite)                   \
    X(roleDamageSprite)                 \
    X(roleSupportSprite)                \
    X(hpIcon)                           \
    X(sunBurstIcon)                     \
    X(manaIcon)                         \
    X(potencyIcon)                      \
    X(guildBossYellowCrystal)           \
    X(guildBossBlueCrystal)             \
    X(guildBossRedCrystal)              \
    X(guildBossGreenCrystal)            \
    X(guildBossPurpleCrystal)           \
    X(guildBossYellowBuffIcon)          \
    X(guildBossBlueBuffIcon)            \
    X(guildBossRedBuffIcon)             \
    X(guildBossGreenBuffIcon)           \
    X(guildBossPurpleBuffIcon)

/// The designed items that stand for groups of units (roles, races, elements) in reward and filter views.
#define GRIX_MENU_SETUP_ITEMS(X) \
    X(itemUnitsAttackers)        \
    X(itemUnitsDefenders)        \
    X(itemUnitsSupporters)       \
    X(itemUnitsWarriors)         \
    X(itemUnitsBeasts)           \
    X(itemUnitsSmallfolks)       \
    X(itemUnitsSpirits)          \
    X(itemUnitsCritters)         \
    X(itemUnitsWyrms)            \
    X(itemUnitsWights)           \
    X(itemUnitsRed)              \
    X(itemUnitsYellow)           \
    X(itemUnitsGreen)            \
    X(itemUnitsPurple)

/// How each unit and hero stat is shown.
#define GRIX_MENU_SETUP_STATS(X) \
    X(unitStatStrength)          \
    X(unitStatSpellPower)        \
    X(unitStatGrowth)            \
    X(unitStatSync)              \
    X(unitStatMerge)             \
    X(unitStatHold)              \
    X(unitStatCrit)              \
    X(unitStatBlock)             \
    X(unitStatLarge)             \
    X(unitStatShape)             \
    X(heroHp)                    \
    X(heroMana)                  \
    X(heroSpellPower)            \
    X(heroWallPower)             \
    X(heroColorBombColor)        \
    X(heroPotency)               \
    X(heroEvolve)

/// The term keys of the guild-boss crystals: names, current effects and descriptions.
#define GRIX_MENU_SETUP_CRYSTAL_TERMS(X)   \
    X(guildBossGreenCrystalName)           \
    X(guildBossRedCrystalName)             \
    X(guildBossBlueCrystalName)            \
    X(guildBossPurpleCrystalName)          \
    X(guildBossYellowCrystalName)          \
    X(guildBossGreenCrystalCurrentEffect)  \
    X(guildBossRedCrystalCurrentEffect)    \
    X(guildBossBlueCrystalCurrentEffect)   \
    X(guildBossPurpleCrystalCurrentEffect) \
    X(guildBossYellowCrystalCurrentEffect) \
    X(guildBossGreenCrystalDescription)    \
    X(guildBossRedCrystalDescription)      \
    X(guildBossBlueCrystalDescription)     \
    X(guildBossPurpleCrystalDescription)   \
    X(guildBossYellowCrystalDescription)

namespace grix {

class AssetBundleBlueprintReferences;
class AssetBundleReferences;
struct BoostedRewardSetup;
struct StoreSetup;
struct CreatureGemSetup;
struct QuestSetup;
struct UnitAttributeMenuSetup;
struct CollectionLockMenuSetup;
struct PanelConfigSetup;
struct Item;
struct UnitStat;
struct UnitStats;

/// The one designed asset of the user interface: the template of every menu, popup and shared widget, and the look of
/// the game by key (colours, materials, sprites and terms per element, rarity, race, role, crest, guild-boss crystal,
/// PvP league and country), with its lookups and their fixed fall-backs. Read-only once loaded, shared by every menu.
class MenuSetup : public MenuSetupBase {
public:
    MenuSetup();

    void Describe(Archive& archive) override;

    // Screen root
    /// The menu canvas, with its safe area, its full-screen canvas, its camera and its pool section.
    OptionalRef<Node> canvas;

    // Menu and popup templates
#define GRIX_MENU_SETUP_FIELD(name) AssetBundleBlueprintReference name;
    GRIX_MENU_SETUP_REFERENCES(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD

    // Widget templates
#define GRIX_MENU_SETUP_FIELD(name) OptionalRef<Node> name;
    GRIX_MENU_SETUP_TEMPLATES(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD

    // Materials, sprites, unit-group items and stats
#define GRIX_MENU_SETUP_FIELD(name) std::shared_ptr<engine::Material> name;
    GRIX_MENU_SETUP_MATERIALS(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD
#define GRIX_MENU_SETUP_FIELD(name) const engine::Sprite* name = nullptr;
    GRIX_MENU_SETUP_SPRITES(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD
#define GRIX_MENU_SETUP_FIELD(name) const Item* name = nullptr;
    GRIX_MENU_SETUP_ITEMS(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD
#define GRIX_MENU_SETUP_FIELD(name) DisplayableStat name;
    GRIX_MENU_SETUP_STATS(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD
    /// The icons of the kinds of stat boosts.
    std::vector<DisplayableBuffSource> displayableBuffSources;
    IdolMaterials commonIdolMaterials, rareIdolMaterials, epicIdolMaterials, legendaryIdolMaterials,
        mythicalIdolMaterials;

    // Unit card base plates: height adjustments by rank
    std::vector<float> basePlateUnitHeightAdjust;
    std::vector<float> basePlateGemSlotsHeightAdjust;
    std::vector<float> basePlateSmallGemSlotsHeightAdjust;

    // Nested setups
    MenuSetupIcons icons;
    TextPopupSetup defaultTextPopupSetup;
    MoldItemIconSetup moldItemIconSetup;

    // Avatars and guilds
    AvatarEntry rainbowTrollAvatar;
    AvatarEntry guildBossAvatar;
    GuildMenuSetup guildConfiguration;
    GuildChallengeMenuSetup guildChallengeMenuSetup;
#define GRIX_MENU_SETUP_FIELD(name) std::string name;
    GRIX_MENU_SETUP_CRYSTAL_TERMS(GRIX_MENU_SETUP_FIELD)
#undef GRIX_MENU_SETUP_FIELD
    std::string defaultGuildBossTierVisualsId;
    std::vector<GuildBossTierVisuals> guildBossTierVisuals;
    GuildBossTierVisuals guildBossTierVisualsDefault;
    std::vector<GuildBuffVisuals> guildBuffVisuals;

    // PvP leagues; the titles are in the base
    std::vector<PvpLeagueVisuals> pvpLeagueVisuals;
    PvpLeagueVisuals pvpLeagueVisualsDefault;

    CountrySetup countrySetup;

    // Templates named by id
    const AssetBundleBlueprintReferences* assetBundleBlueprintReferences = nullptr;
    const AssetBundleReferences* assetBundleReferences = nullptr;

    // Dialogs and the world
    /// By dialog character, from the first after None.
    std::vector<TalkingCreature> talkingCreatures;
    std::vector<OptionalRef<Node>> worldCutSceneBlueprints;
    /// One per campaign world.
    std::vector<OptionalRef<Node>> campaignIcons;

    // Tutorial popup timing, in seconds
    float tutorialPopupPartFadeInTime = 0.2f;
    float tutorialPopupPartFadeInDelay = 1.5f;
    float tutorialPopupPartStartDelay = 0.2f;
    float tutorialPopupPartFadeOutTime = 0.2f;

    // Creature screens
    /// The speed range of creature-gem animations; null when the asset names none.
    const CreatureGemSetup* creatureGemSetup = nullptr;
    /// The designed tabs of the quest overview.
    const QuestSetup* questSetup = nullptr;
    /// The badges of rarities, races and roles; null when the asset names none.
    const UnitAttributeMenuSetup* unitAttributeMenuSetup = nullptr;
    /// The collection lock templates; null when the asset names none.
    const CollectionLockMenuSetup* collectionLockMenuSetup = nullptr;
    /// The templates of the game-modes screen's panel rows; null when the asset names none.
    const PanelConfigSetup* panelConfigSetup = nullptr;
    /// How boosted rewards are shown, and the developer override of boosts; null when the asset names none.
    const BoostedRewardSetup* boostedRewardSetup = nullptr;
    /// The templates of the store's sections, grids and elements; null when the asset names none.
    const StoreSetup* storeSetup = nullptr;

    // Sheets that slide up and are swiped closed: the open fraction (1 open, 0 closed) over seconds.
    Curve swipeToOpenCurve = Curve({{0, 0, 0, 4}, {0.35f, 1, 0, 0}});
    Curve swipeToCloseCurve = Curve({{0, 1, 0, 0}, {0.3f, 0, -4, 0}});

    // Per-element colours
    /// Red, green, yellow and purple.
    std::vector<Color> unitGlowColors;
    /// In descending order of their mastery level difference.
    std::vector<EncounterDifficultyColor> encounterDifficultyColors;
    Color statNormalColor, statChangedColor, statIconNormalColor, statIconChangedColor, statNumberNormalColor;
    Color statNormalColorGreen, statChangedColorGreen, statIconNormalColorGreen, statIconChangedColorGreen,
        statNumberNormalColorGreen;
    Color statNormalColorRed, statChangedColorRed, statIconNormalColorRed, statIconChangedColorRed,
        statNumberNormalColorRed;
    Color statNormalColorYellow, statChangedColorYellow, statIconNormalColorYellow, statIconChangedColorYellow,
        statNumberNormalColorYellow;
    Color statNormalColorPurple, statChangedColorPurple, statIconNormalColorPurple, statIconChangedColorPurple,
        statNumberNormalColorPurple;
    Color unitColorGreen, unitColorRed, unitColorYellow, unitColorPurple;
    Color unitHeaderTextColorGreen, unitHeaderTextColorRed, unitHeaderTextColorYellow, unitHeaderTextColorPurple;
    Color unitHeaderOutlineTextColorGreen, unitHeaderOutlineTextColorRed, unitHeaderOutlineTextColorYellow,
        unitHeaderOutlineTextColorPurple;
    Color summonBGTopColorGreen, summonBGTopColorRed, summonBGTopColorYellow, summonBGTopColorPurple;
    Color summonBGMiddleColorGreen, summonBGMiddleColorRed, summonBGMiddleColorYellow, summonBGMiddleColorPurple;
    Color summonBGBottomColorGreen, summonBGBottomColorRed, summonBGBottomColorYellow, summonBGBottomColorPurple;
    Color redLockedColor, purpleLockedColor, greenLockedColor, yellowLockedColor;
    Color redLockedStoneColor, purpleLockedStoneColor, greenLockedStoneColor, yellowLockedStoneColor;
    Color preGameUnitSlotBackgroundColorGreen, preGameUnitSlotBackgroundColorPurple, preGameUnitSlotBackgroundColorRed,
        preGameUnitSlotBackgroundColorYellow;
    Color preGameUnitSlotBlurColorGreen, preGameUnitSlotBlurColorPurple, preGameUnitSlotBlurColorRed,
        preGameUnitSlotBlurColorYellow;
    Color preGameUnitSlotFrameColorGreen, preGameUnitSlotFrameColorPurple, preGameUnitSlotFrameColorRed,
        preGameUnitSlotFrameColorYellow;
    /// The colour of the highlighted names.
    Color preGameEligibleCreatureRaceHighlihgtColor;
    Color unitStatIncreasedColor, unitStatIncreasedOutlineColor, unitStatDecreasedColor, unitStatDecreasedOutlineColor,
        unitStatFixedColor, unitStatFixedOutlineColor;
    Color exhaustedColor;
    Color gemNotDiscoveredColor, gemNotDiscoveredTextColor;

    // Cost texts
    // (Their materials are among the materials above.)
    Color costTextColorCanAfford, costTextColorStoreCanAfford, costTextOutlineColorCanAfford,
        costTextOutlineColorCanAffordBlue, costTextColorCantAfford, costTextOutlineColorCantAfford,
        costTextColorCanAffordButLimit;

    // Background gradients by crest type
    Color redBackgroundTop, redBackgroundBottom, blueBackgroundTop, blueBackgroundBottom, bountyBackgroundTop,
        bountyBackgroundBottom, purpleBackgroundTop, purpleBackgroundBottom, pvpTournamentBackgroundTop,
        pvpTournamentBackgroundBottom, guildChallengeBackgroundTop, guildChallengeBackgroundBottom;

    // Term tables
    std::array<std::string, 7> unitRaceNames;
    std::array<std::string, 7> unitRaceNamesLowercase;
    std::array<std::string, 7> unitRaceNamesSingular;
    std::array<std::string, 4> unitRoleName;
    std::array<std::string, 4> unitRolePluralName;
    std::array<std::string, 14> itemCategoryTerm;
    std::array<std::string, 2> idolSlotTerms;
    std::array<std::string, 2> idolSlotFullTerms;
    std::array<std::string, 12> rankTerms;
    std::array<std::string, 6> unitElementNames;
    std::array<std::string, 6> unitElementPluralNames;
    /// Shared by every instance, by rarity.
    static const std::array<std::string_view, 7> rarityName;

    // By unit element; white where the element has no colour of its own
    Color GetUnitGlowColor(UnitElement element) const;
    Color GetLockedUnitStoneColor(UnitElement element) const;
    Color GetUnitColor(UnitElement element) const;
    Color GetSummonBackgroundTopColor(UnitElement element) const;
    Color GetSummonBackgroundMiddleColor(UnitElement element) const;
    Color GetSummonBackgroundBottomColor(UnitElement element) const;
    /// Purple for an element without its own.
    Color GetUnitHeaderTextColor(UnitElement element) const;
    Color GetUnitHeaderOutlineTextColor(UnitElement element) const;
    /// Red for an element without its own.
    Color GetPreGameUnitSlotBackgroundColor(UnitElement element) const;
    Color GetPreGameUnitSlotBlurColor(UnitElement element) const;
    Color GetPreGameUnitSlotFrameColor(UnitElement element) const;
    static std::string GetUnitElementDisplayName(UnitElement element);
    static std::string GetUnitElementDisplayNamePlural(UnitElement element);

    // By rarity
    static std::string GetRarityDisplayName(Rarity rarity);
    static std::string GetRarityDisplayNameLowercase(Rarity rarity);
    static std::string GetTreasureGnomeRarityString(Rarity rarity);
    static std::string GetTreasureCavesRarityString(Rarity rarity);
    static std::string GetBountyRarityString(Rarity rarity);
    static std::string GetCrusadeRarityString(Rarity rarity);

    // Races, roles, items and ranks
    std::string GetUnitRaceDisplayName(UnitRace race) const;
    std::string GetUnitRaceDisplayNameLowercase(UnitRace race) const;
    std::string GetUnitRaceSingularDisplayName(UnitRace race) const;
    std::string GetUnitRoleDisplayName(UnitRole role) const;
    std::string GetUnitRoleDisplayNameLowercase(UnitRole role) const;
    std::string GetUnitRoleDisplayNamePlural(UnitRole role) const;
    std::string GetItemCategoryDisplayName(ItemType itemType) const;
    std::string GetIdolSlotDisplayName(IdolSlot slot) const;
    std::string GetFullIdolSlotDisplayName(IdolSlot slot) const;
    std::string GetRankDisplayName(int rank) const;
    /// The crafting material's stat name, by the item config's id; empty for any other item.
    static std::string GetCraftingMaterialTypeName(std::string_view itemConfigId);

    // Names in the highlight colour, as rich text
    std::string GetHighlightedUnitRaceDisplayName(UnitRace race) const;
    std::string GetHighlightedUnitRaceSingularDisplayName(UnitRace race) const;
    std::string GetHighlightedUnitRoleDisplayName(UnitRole role) const;
    std::string GetHighlightedUnitRoleDisplayNamePlural(UnitRole role) const;
    std::string GetHighlightedUnitRarityDisplayName(Rarity rarity) const;
    std::string GetHighlightedUnitRarityDisplayNameLowercase(Rarity rarity) const;
    /// Each channel times 255, truncated, as two upper-case hexadecimal digits: RRGGBBAA.
    static std::string ColorToHex(const Color& color);

    /// The colour of the first band whose difference lies below `masteryLevelDiff`; white below them all.
    Color GetEncounterDifficultyColor(int masteryLevelDiff) const;

    // Materials and templates by element
    /// Null for an element without its own.
    std::shared_ptr<engine::Material> GetUnitColorMaterial(UnitElement element) const;
    /// Throws std::out_of_range naming "element" for an element without an icon.
    const Node* GetUnitColorIcon(UnitElement element) const;
    const Item* GetUnitElementItem(UnitElement element) const;
    /// Loads the element's creature box from the named references; purple for an element without its own.
    Node* GetCreatureBoxBlueprint(UnitElement element, const std::string& menuAssetBundleGroup) const;

    // Materials, sprites and templates by rarity; those of common for a rarity without its own
    std::shared_ptr<engine::Material> GetRarityMaterial(Rarity rarity, bool useBrightVersion) const;
    const Node* GetBasePlateBlueprint(Rarity rarity) const;
    const Node* GetDetailedBasePlateBlueprint(Rarity rarity) const;
    const IdolMaterials& GetRarityMeshMaterials(Rarity rarity) const;
    const Node* GetItemRarityBlueprint(Rarity rarity) const;
    const engine::Sprite* GetItemRaritySprite(Rarity rarity) const;
    const engine::Sprite* GetLabelledItemRaritySprite(Rarity rarity) const;
    const Node* GetGemItemRarityBlueprint(Rarity rarity) const;
    const Node* GetMoldItemRarityBlueprint(Rarity rarity) const;
    const Node* GetIdolItemRarityBlueprint(Rarity rarity) const;

    // By crest type; none, or white, for a crest without its own
    std::shared_ptr<engine::Material> GetBackgroundMaterial(CrestType crestType) const;
    void GetBackgroundGradient(CrestType crestType, Color& top, Color& bottom) const;
    std::shared_ptr<engine::Material> GetLUTMaterial(CrestType crestType) const;
    /// Black for an elite encounter whatever the crest.
    std::shared_ptr<engine::Material> GetCrestMaterial(CrestType crestType, Rarity rarity, bool elite) const;

    // Races, roles, slots and items
    const engine::Sprite* GetUniRaceIcon(UnitRace race) const;
    const Item* GetUnitRaceItem(UnitRace race) const;
    const engine::Sprite* GetUnitRoleIcon(UnitRole role) const;
    const Item* GetUnitRoleItem(UnitRole role) const;
    const engine::Sprite* GetIdolSlotIcon(IdolSlot slot) const;
    std::shared_ptr<engine::Material> GetSpellSlotMaterial(SpellSlotType slot) const;
    /// Null for the appearance slots.
    const engine::Sprite* GetEquipmentSlotIcon(EquipmentSlot slot) const;
    /// The catalogue's item of that id; null without one, or without a running catalogue.
    static const Item* GetItemVisuals(std::string_view itemVisualsId);
    const Node* GetUnitCard() const { return unitCardMedium2.Get(); }
    /// Dialog characters count from 1; null for None and beyond the list.
    const TalkingCreature* GetTalkingCreature(Dialog::Character character) const;

    // Game modes
    /// A campaign world beyond the icons takes the last. Null for a mode without an icon.
    const Node* GetGameModeIconBlueprint(GameMode gameMode, int tierOrWorld) const;
    /// Throws std::out_of_range naming "gameMode" for a mode without a name.
    static std::string GetGameModeName(GameMode gameMode);

    // Guilds and guild-boss crystals
    /// The default icon when no icon has the id.
    const AvatarEntry& GetGuildIcon(std::string_view id) const;
    int GetGuildIconIndex(std::string_view id) const;
    /// Null for the boss.
    const engine::Sprite* GetGuildBossCrystalIcon(GuildBossEncounterType type) const;
    const engine::Sprite* GetGuildBossCrystalBuffIcon(GuildBossEncounterType type) const;
    std::string GetGuildBossCrystalName(GuildBossEncounterType type) const;
    /// The crystal's current effect with its "current" and "total" filled in; none for the boss or an unset key.
    std::optional<std::string> GetGuildBossCrystalEffect(GuildBossEncounterType type, int current, int total) const;
    std::string GetGuildBossCrystalDescription(GuildBossEncounterType type, double damageLeftToEffect) const;

    // Tier, league and buff visuals
    GuildBossTierVisuals GetGuildBossTierVisuals(std::string_view visualsId) const;
    PvpLeagueVisuals GetPvpLeagueVisuals(std::string_view visualsId) const;
    const GuildBuffVisuals* GetGuildBuffVisuals(std::string_view id) const;

    // Countries; codes compare without regard to case
    const CountryEntry* GetCountryNoDefault(const std::optional<std::string>& countryCode) const;
    /// The default country when none matches.
    const CountryEntry& GetCountry(const std::optional<std::string>& countryCode) const;
    std::optional<std::string> GetValidCountryCode(const std::optional<std::string>& countryCode) const;
    bool IsValidCountry(const std::optional<std::string>& countryCode) const;

    // Stats
    /// Null for the stats that are never shown.
    const DisplayableStat* GetUnitStat(UnitStatType unitStatType) const;
    /// Throws std::out_of_range naming "heroStat" for a stat without a display.
    const DisplayableStat& GetHeroStatDisplayable(HeroStatsData::HeroStat heroStat) const;
    /// The first stat that the unit has, in the order in which cards show them, as a fresh record in `unitStat`.
    const DisplayableStat* GetFirstUnitStat(const UnitStats& stats, UnitStat& unitStat) const;
    const DisplayableBuffSource* GetStatBuffSource(BoostSourceType boostSourceType, bool& isSetup) const;

private:
    std::string Highlighted(const std::string& name) const;
};

}  // namespace grix
