// The menu setup names the designed setups of the features' screens, so its description lives with the composition
// root, which knows them all.
#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitStats.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/quests/screens/QuestSetup.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/StoreSetup.h"
#include "presentation/effects/behaviours/animation/CreatureGemSetup.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix {

// Hands the setup's members to the archive in two ways. The GRIX_MENU_SETUP lists are expanded
// with a local macro, so an entry added to one of them is described without a change here. The
// members named by hand in GRIX_FIELDS have no such link: a new one has to be added to a group
// below, or this method passes it by.
void MenuSetup::Describe(Archive& archive) {
    // The base class goes first, so its fields reach the archive ahead of the ones named here.
    MenuSetupBase::Describe(archive);
    GRIX_FIELDS(archive, canvas);
// Turns each list entry into one Field call, with the member's own name as the key: an entry foo
// becomes archive.Field("foo", foo). Renaming a member therefore also changes its key. The
// semicolon belongs to the macro because the lists are used below without one.
#define GRIX_MENU_SETUP_DESCRIBE(name) archive.Field(#name, name);
    GRIX_MENU_SETUP_REFERENCES(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_TEMPLATES(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_MATERIALS(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_SPRITES(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_ITEMS(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_STATS(GRIX_MENU_SETUP_DESCRIBE)
    GRIX_MENU_SETUP_CRYSTAL_TERMS(GRIX_MENU_SETUP_DESCRIBE)
#undef GRIX_MENU_SETUP_DESCRIBE
    GRIX_FIELDS(archive, displayableBuffSources, commonIdolMaterials, rareIdolMaterials, epicIdolMaterials,
                legendaryIdolMaterials, mythicalIdolMaterials, basePlateUnitHeightAdjust, basePlateGemSlotsHeightAdjust,
                basePlateSmallGemSlotsHeightAdjust, icons, defaultTextPopupSetup, moldItemIconSetup);
    // The guild boss tier visuals and the league visuals each have a Default member beside them,
    // and both halves have to be described.
    GRIX_FIELDS(archive, rainbowTrollAvatar, guildBossAvatar, guildConfiguration, defaultGuildBossTierVisualsId,
                guildBossTierVisuals, guildBossTierVisualsDefault, guildBuffVisuals, pvpLeagueVisuals,
                pvpLeagueVisualsDefault, countrySetup, assetBundleBlueprintReferences, assetBundleReferences,
                talkingCreatures, worldCutSceneBlueprints, campaignIcons, guildChallengeMenuSetup);
    // The timings of one fade, in and out, kept together because they are tuned together.
    GRIX_FIELDS(archive, tutorialPopupPartFadeInTime, tutorialPopupPartFadeInDelay, tutorialPopupPartStartDelay,
                tutorialPopupPartFadeOutTime);
    // Setups that belong to single features and widgets, several of whose headers are included
    // above for this.
    GRIX_FIELDS(archive, creatureGemSetup, unitAttributeMenuSetup, collectionLockMenuSetup, boostedRewardSetup,
                storeSetup, questSetup, panelConfigSetup);
    GRIX_FIELDS(archive, swipeToOpenCurve, swipeToCloseCurve);
    // After the first two names come five stat colours: normal, changed, icon normal, icon changed
    // and number normal. They appear once without a suffix and once each for Green, Red, Yellow
    // and Purple, which makes 5 x 5 = 25 names. One more unit colour would need five more names
    // here, besides those in the groups below.
    GRIX_FIELDS(archive, unitGlowColors, encounterDifficultyColors, statNormalColor, statChangedColor,
                statIconNormalColor, statIconChangedColor, statNumberNormalColor, statNormalColorGreen,
                statChangedColorGreen, statIconNormalColorGreen, statIconChangedColorGreen, statNumberNormalColorGreen,
                statNormalColorRed, statChangedColorRed, statIconNormalColorRed, statIconChangedColorRed,
                statNumberNormalColorRed, statNormalColorYellow, statChangedColorYellow, statIconNormalColorYellow,
                statIconChangedColorYellow, statNumberNormalColorYellow, statNormalColorPurple, statChangedColorPurple,
                statIconNormalColorPurple, statIconChangedColorPurple, statNumberNormalColorPurple);
    // Six sets of four, each in the order Green, Red, Yellow, Purple, so 24 names. The summon
    // background takes three of the sets, for its top, middle and bottom.
    GRIX_FIELDS(archive, unitColorGreen, unitColorRed, unitColorYellow, unitColorPurple, unitHeaderTextColorGreen,
                unitHeaderTextColorRed, unitHeaderTextColorYellow, unitHeaderTextColorPurple,
                unitHeaderOutlineTextColorGreen, unitHeaderOutlineTextColorRed, unitHeaderOutlineTextColorYellow,
                unitHeaderOutlineTextColorPurple, summonBGTopColorGreen, summonBGTopColorRed, summonBGTopColorYellow,
                summonBGTopColorPurple, summonBGMiddleColorGreen, summonBGMiddleColorRed, summonBGMiddleColorYellow,
                summonBGMiddleColorPurple, summonBGBottomColorGreen, summonBGBottomColorRed, summonBGBottomColorYellow,
                summonBGBottomColorPurple);
    // The locked colours put the unit colour at the front of the name, while the pre-game slot
    // colours put it at the end and run Green, Purple, Red, Yellow. The increased, decreased and
    // fixed stat colours each come with an outline colour.
    GRIX_FIELDS(archive, redLockedColor, purpleLockedColor, greenLockedColor, yellowLockedColor, redLockedStoneColor,
                purpleLockedStoneColor, greenLockedStoneColor, yellowLockedStoneColor,
                preGameUnitSlotBackgroundColorGreen, preGameUnitSlotBackgroundColorPurple,
                preGameUnitSlotBackgroundColorRed, preGameUnitSlotBackgroundColorYellow, preGameUnitSlotBlurColorGreen,
                preGameUnitSlotBlurColorPurple, preGameUnitSlotBlurColorRed, preGameUnitSlotBlurColorYellow,
                preGameUnitSlotFrameColorGreen, preGameUnitSlotFrameColorPurple, preGameUnitSlotFrameColorRed,
                preGameUnitSlotFrameColorYellow, preGameEligibleCreatureRaceHighlihgtColor, unitStatIncreasedColor,
                unitStatIncreasedOutlineColor, unitStatDecreasedColor, unitStatDecreasedOutlineColor,
                unitStatFixedColor, unitStatFixedOutlineColor, exhaustedColor, gemNotDiscoveredColor,
                gemNotDiscoveredTextColor);
    // These are not all pairs. CanAfford and CantAfford have a text and an outline colour, the
    // store and limit cases have a text colour alone, and the blue case has an outline alone.
    GRIX_FIELDS(archive, costTextColorCanAfford, costTextColorStoreCanAfford, costTextOutlineColorCanAfford,
                costTextOutlineColorCanAffordBlue, costTextColorCantAfford, costTextOutlineColorCantAfford,
                costTextColorCanAffordButLimit);
    // Six backgrounds with a top and a bottom colour each, 12 names in all; a new background needs
    // both.
    GRIX_FIELDS(archive, redBackgroundTop, redBackgroundBottom, blueBackgroundTop, blueBackgroundBottom,
                bountyBackgroundTop, bountyBackgroundBottom, purpleBackgroundTop, purpleBackgroundBottom,
                pvpTournamentBackgroundTop, pvpTournamentBackgroundBottom, guildChallengeBackgroundTop,
                guildChallengeBackgroundBottom);
    // Some terms exist in several forms, three for the races and two each for roles, idol slots
    // and elements. Each form is a member of its own and needs its own entry.
    GRIX_FIELDS(archive, unitRaceNames, unitRaceNamesLowercase, unitRaceNamesSingular, unitRoleName, unitRolePluralName,
                itemCategoryTerm, idolSlotTerms, idolSlotFullTerms, rankTerms, unitElementNames,
                unitElementPluralNames);
}

}  // namespace grix
