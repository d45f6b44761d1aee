#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/StackTrace.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The close and release groups of every menu that the registry declares, by holder, as letters: C the misc menus
/// that navigation closes, G the game-mode screens, T the tooltips, R the meta menus released when a battle loads, S
/// the battle menus released whenever a battle is left, B those released only when it is left for good. A menu in no
/// group is never closed or released with others. The quit popup files itself into C from its own init. Every holder
/// that the registry knows has its row, declared yet or not, so a menu is checked against its groups as it is declared.
struct MenuGroupsRow {
    std::string_view holder;
    std::string_view groups;
};

constexpr MenuGroupsRow kMenuGroups[] = {
    {"gameHud", "S"},
    {"gameVictoryOutro", "B"},
    {"ingameMenu", "S"},
    {"worldMenu", ""},
    {"topBar", ""},
    {"postGameBackdrop", "R"},
    {"heroXpCircle", "R"},
    {"replayMenu", "S"},
    {"lootOpeningMenu", "R"},
    {"navigationPrompt", "S"},
    {"postGameMenu", "C"},
    {"levelUpMenu", "R"},
    {"endGameSwipe", "RS"},
    {"preGameMenu", "CR"},
    {"levelFailedMenu", "RS"},
    {"referralProgramMenu", "C"},
    {"referralCTAPopup", ""},
    {"referralRewardPopup", ""},
    {"infoTutorialPopup", ""},
    {"bountyMenu2", "GR"},
    {"bountySetCompletePopup", ""},
    {"pvpMenu", "GR"},
    {"crusadeMenu", "GR"},
    {"crusadeWheelPopup", "R"},
    {"crusadeRewardPopup", ""},
    {"unitProfileMenu", "CR"},
    {"mainNavigationMenus", ""},
    {"settingsMenu", "CRS"},
    {"debugSettingsMenu", ""},
    {"bugReportMenu", ""},
    {"playerProfileMenu", "CR"},
    {"itemCardPopupSimple", "CTR"},
    {"itemCardPopupTooltip", "CTR"},
    {"inventoryCardPopup", "R"},
    {"playerTemplatesMenu", ""},
    {"publicReplaysMenu", ""},
    {"messagePopup", "RS"},
    {"changeNamePopup", "R"},
    {"purchasePopup", "CR"},
    {"connectionStatusWidget", ""},
    {"notificationView", ""},
    {"findItemMenu", "CR"},
    {"pvpTierUpPopup", ""},
    {"pvpSeasonResetPopup", ""},
    {"gameModeStorePopup", "CR"},
    {"showUpgradeMenu", "R"},
    {"guildInfoSlideUp", "CR"},
    {"guildChatSlideUp", "CR"},
    {"guildChallengeChatSlideUp", "CR"},
    {"energyPopup", "CR"},
    {"treasureCavesMenu", "GR"},
    {"treasureCavesHarvestCompletePopup", "R"},
    {"treasureCavesSimulatePopup", "CR"},
    {"delayedRewardPopup", ""},
    {"delayedChestPopup", ""},
    {"worldCompletedPopup", ""},
    {"specialOfferPopupLWP", "CR"},
    {"quitPopup", "C"},
    {"ratePopup", ""},
    {"hcSeedPopup", ""},
    {"notEnoughDiamondsPopup", "R"},
    {"notEnoughGoldPopup", "R"},
    {"bossEventMenu", "GR"},
    {"guildRaidMenu", "R"},
    {"updateClientPopup", ""},
    {"guildBossSeasonResetPopup", ""},
    {"unitDraftMenu", "R"},
    {"guildBossDefeatedPopup", ""},
    {"guildBossPlayerBuffsPopup", ""},
    {"idolPopup", "CR"},
    {"idolCraftingSequence", "R"},
    {"treasureCavesLiveMenu", "R"},
    {"emberCavesBuffsPopup", "C"},
    {"pvpBuffsPopup", "R"},
    {"pvpHallOfFamePopup", "R"},
    {"goldGiftPopup", ""},
    {"downloadPopup", ""},
    {"abilityInventoryPopup", "CR"},
    {"conversionPopup", ""},
    {"staticConversionPopup", ""},
    {"countryPickerPopup", "R"},
    {"pvpTournamentMenu", "GR"},
    {"pvpTournamentRewardsPopup", "R"},
    {"pvpTournamentRewardsScrollablePopup", "R"},
    {"pvpTournamentTierUpPopup", "R"},
    {"claimDailyRewardPopup", "R"},
    {"pvpStatusUpdatedPopup", "R"},
    {"pvpTournamentEndedPopup", "R"},
    {"unitInfoPopup", "R"},
    {"treasureCavesOverviewMenu", "R"},
    {"bountyOverviewMenu", "R"},
    {"bountyMobOverviewMenu", "R"},
    {"bountyMobMenu", "R"},
    {"crusadeOverviewMenu", "R"},
    {"lootNodePopup", "R"},
    {"debugOverlay", ""},
    {"festivalGroundsMenu", "GR"},
    {"startEventPopup", "R"},
    {"endEventPopup", "R"},
    {"eventTeaserPopup", "R"},
    {"festivalEventChestAvailablePopup", "R"},
    {"festivalStatusUpdatedPopup", "R"},
    {"progressRewardOverviewPopup", "R"},
    {"multiOfferPopup", "CR"},
    {"multiOfferWidePopup", "CR"},
    {"diamondStorePopup", "R"},
    {"guildChallengeMenu", "R"},
    {"guildChallengePickDefensiveLineupMenu", "CR"},
    {"unlockableLockPopup", ""},
    {"guildChallengeSeasonResetPopup", "R"},
    {"guildChallengeClaimChestPopup", "R"},
    {"liveEventPopup", "R"},
    {"liveEventBattlePassPopup", "R"},
    {"liveEventCrossPromotionPopup", "R"},
    {"liveEventEquipmentSetPopup", "R"},
    {"liveEventPostcardPortraitPopup", "R"},
    {"guildChallengeDuelRewardsPopup", "R"},
    {"autoConversionPopup", "R"},
    {"autoTransmutePopup", "R"},
    {"heroSpellMasteryImprovementPopup", "CR"},
    {"spellSlotEquipAndCraftView", "CR"},
    {"idolSlotItemEquipAndCraftView", "CR"},
    {"diskLevelUpMenu", "R"},
    {"adsSequence", "R"},
    {"dailyLoginBonusPopup", "CR"},
    {"storeMenu", "R"},
    {"guildMenu", "R"},
    {"heroProfileMenu", "R"},
    {"questOverviewMenu", "R"},
    {"battlePassEndedPopup", "R"},
    {"battlePassPurchaseVipPopup", "R"},
    {"rewardsNotification", ""},
    {"cheatInfoPanel", ""},
    {"longPressToUnitProfileMenuWidget", ""},
    {"statDetailsTooltip", ""},
    {"questDetailsPopupContainer", ""},
    {"equipmentItemsMenu", "CR"},
    {"equipmentWardrobeMenu", "CR"},
    {"equipmentSaveWardrobeSlotPopup", "CR"},
    {"inventoryMenu", "CR"},
};

/// The same for the menus that their feature declares by their class alone, by class.
constexpr MenuGroupsRow kClassOnlyMenuGroups[] = {
    {"CreatureUnlockPopup", "CR"},
    {"ConsentPopup", "R"},
    {"GuildChallengeWipeOutPopup", "R"},
};

std::string Letters(unsigned groups) {
    const std::pair<MenuSystems::Groups, char> letters[] = {
        {MenuSystems::MiscToClose, 'C'},           {MenuSystems::GameModeToClose, 'G'},
        {MenuSystems::TooltipToClose, 'T'},        {MenuSystems::MetaToRelease, 'R'},
        {MenuSystems::GentleBattleToRelease, 'S'}, {MenuSystems::BattleToRelease, 'B'}};
    std::string text;
    for (const auto& [group, letter] : letters) {
        if ((groups & group) != 0) {
            text += letter;
        }
    }
    return text;
}

TEST(MenuGroups, EveryDeclaredMenuIsInTheGroupsOfItsRow) {
    TestProgression progression;
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();
    registry.GetQuitPopup();

    const std::pair<std::string_view, IMenu*> declared[] = {
#define GRIX_MENU_ROW(Type, holder, accessor, kind) {#holder, registry.holder},
        GRIX_DECLARED_MENUS(GRIX_MENU_ROW)
#undef GRIX_MENU_ROW
    };
    int checked = 0;
    for (const auto& [holder, menu] : declared) {
        // A registry without the services that a menu needs does not declare it.
        if (menu == nullptr) {
            continue;
        }
        SCOPED_TRACE(holder);
        const auto* row = std::ranges::find(kMenuGroups, holder, &MenuGroupsRow::holder);
        ASSERT_NE(row, std::end(kMenuGroups)) << "a declared menu has a row in the table of groups";
        EXPECT_EQ(Letters(registry.GroupsOf(*menu)), row->groups);
        ++checked;
    }
    EXPECT_GE(checked, 10);

    int classOnly = 0;
    for (IMenu* menu : registry.CreatedMenus()) {
        if (std::ranges::find(declared, menu, &std::pair<std::string_view, IMenu*>::second) != std::end(declared)) {
            continue;
        }
        const auto* holder = dynamic_cast<const MenuHolder*>(menu);
        ASSERT_NE(holder, nullptr);
        std::string type = ReadableTypeName(holder->MenuType());
        type = type.substr(type.rfind(':') + 1);
        SCOPED_TRACE(type);
        const auto* row = std::ranges::find(kClassOnlyMenuGroups, type, &MenuGroupsRow::holder);
        ASSERT_NE(row, std::end(kClassOnlyMenuGroups)) << "a menu declared by its class has a row in its table";
        EXPECT_EQ(Letters(registry.GroupsOf(*menu)), row->groups);
        ++classOnly;
    }
    EXPECT_EQ(classOnly, std::ssize(kClassOnlyMenuGroups));
}

// The table's order is the registry's declaration order, and so the first order of the menus under the canvas, which
// the modal stack's sorting starts from: whichever folder declares a holder, the holders follow the table.
TEST(MenuGroups, TheHoldersStandInTheOrderOfTheTable) {
    TestProgression progression;
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();

    std::vector<IMenu*> table;
#define GRIX_MENU_IN_TABLE(Type, holder, accessor, kind) \
    if (registry.holder != nullptr) {                    \
        table.push_back(registry.holder);                \
    }
    GRIX_DECLARED_MENUS(GRIX_MENU_IN_TABLE)
#undef GRIX_MENU_IN_TABLE
    ASSERT_GE(table.size(), 10U);
    const std::vector<IMenu*>& created = registry.CreatedMenus();
    ASSERT_GE(created.size(), table.size());
    EXPECT_TRUE(std::equal(table.begin(), table.end(), created.begin())) << "the table's holders come first, in order";

    int previous = -1;
    int placed = 0;
    for (IMenu* menu : table) {
        const auto* holder = dynamic_cast<const MenuHolder*>(menu);
        ASSERT_NE(holder, nullptr);
        const Node* node = holder->Placeholder() != nullptr ? holder->Placeholder() : holder->GetSceneNode();
        if (node == nullptr || node->Parent() != &registry.canvasTransform) {
            continue;
        }
        SCOPED_TRACE(holder->GetName());
        EXPECT_GT(node->SiblingIndex(), previous);
        previous = node->SiblingIndex();
        ++placed;
    }
    EXPECT_GE(placed, 10);
}

// The menus made at once are made after every folder has declared its menus, in the table's order, whichever folder
// declares them: each one's Init runs before those of the eager menus after it in the table.
TEST(MenuGroups, TheEagerMenusAreMadeInTheOrderOfTheTable) {
    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus(made, MenuRootServices{.gameServices = progression.services.services.get()},
                    &progression.Test().settings);
    MenuSystems& registry = menus.Menus();

    std::vector<const MenuHolder*> eager;
    for (IMenu* menu : registry.CreatedMenus()) {
        const auto* holder = dynamic_cast<const MenuHolder*>(menu);
        if (holder != nullptr && holder->LoadType() == DynamicMenuLoadType::InstantiateDirectly) {
            eager.push_back(holder);
        }
    }
    // The connection widget comes before the toasts in the table, though its folder declares it after them.
    ASSERT_GE(eager.size(), 4U) << "the world menu, the main navigation, the connection widget and the toasts";
    EXPECT_NE(std::ranges::find(eager, static_cast<const MenuHolder*>(registry.connectionStatusWidget)), eager.end());
    int previous = -1;
    for (const MenuHolder* holder : eager) {
        SCOPED_TRACE(holder->GetName());
        ASSERT_TRUE(holder->IsInstantiated());
        EXPECT_EQ(holder->Placeholder(), nullptr);
        // Objects are numbered as they are made, and each menu is initialised as soon as it is made.
        const int id = holder->GetSceneNode()->InstanceId();
        EXPECT_GT(id, previous);
        previous = id;
    }
    EXPECT_EQ(eager.front(), static_cast<const MenuHolder*>(registry.worldMenu)) << "the table's first eager menu";
}

}  // namespace
}  // namespace grix
