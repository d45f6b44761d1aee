#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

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
    REF(simpleLockIconBlueprint)

namespace grix {

struct CreatureGemSetup;

/// A colour for encounters whose mastery level lies this far from the player's.
struct EncounterDifficultyColor {
    int masteryLevelDiff = 0;
    Color color = Color::White();

    void Describe(Archive& archive);
};

/// The one designed asset of the user interface: the template of every menu and popup, and the look of the game by
/// key (colours and terms per element, rarity, race and role), with its lookups. Read-only once loaded, shared by
/// every menu.
class MenuSetup : public ZTContentAsset {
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

    // Tutorial popup timing, in seconds
    float tutorialPopupPartFadeInTime = 0.2f;
    float tutorialPopupPartFadeInDelay = 1.5f;
    float tutorialPopupPartStartDelay = 0.2f;
    float tutorialPopupPartFadeOutTime = 0.2f;

    // Creature screens
    /// The speed range of creature-gem animations; null when the asset names none.
    const CreatureGemSetup* creatureGemSetup = nullptr;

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

private:
    std::string Highlighted(const std::string& name) const;
};

}  // namespace grix
