#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

const Color kRed(1, 0, 0);
const Color kGreen(0, 1, 0);
const Color kYellow(1, 1, 0);
const Color kPurple(1, 0, 1);

MenuSetup ColouredSetup() {
    MenuSetup setup;
    setup.unitGlowColors = {kRed, kGreen, kYellow, kPurple};
    setup.unitHeaderTextColorPurple = kPurple;
    setup.preGameUnitSlotFrameColorRed = kRed;
    return setup;
}

TEST(MenuSetup, ElementsWithoutAColourOfTheirOwnFallBackAsTheirTablesSay) {
    const MenuSetup setup = ColouredSetup();
    EXPECT_EQ(setup.GetUnitGlowColor(UnitElement::YELLOW), kYellow);
    EXPECT_EQ(setup.GetUnitGlowColor(UnitElement::BLUE), Color::White());
    EXPECT_EQ(setup.GetUnitColor(UnitElement::ALL), Color::White());
    EXPECT_EQ(setup.GetUnitHeaderTextColor(UnitElement::BLUE), kPurple);
    EXPECT_EQ(setup.GetPreGameUnitSlotFrameColor(UnitElement::BLUE), kRed);
    EXPECT_EQ(MenuSetup::GetUnitElementDisplayName(UnitElement::BLUE), "");
}

TEST(MenuSetup, PicksTheDifficultyBandThatTheDifferenceFallsInto) {
    MenuSetup setup;
    setup.encounterDifficultyColors = {{2, kGreen}, {0, kYellow}, {-2, kRed}};
    const std::pair<int, Color> cases[] = {{5, kGreen}, {2, kYellow}, {0, kRed}, {-2, Color::White()}};
    for (const auto& [difference, colour] : cases) {
        EXPECT_EQ(setup.GetEncounterDifficultyColor(difference), colour) << difference;
    }
}

TEST(MenuSetup, WritesHighlightColoursAsUpperCaseHexadecimal) {
    EXPECT_EQ(MenuSetup::ColorToHex(Color::White()), "FFFFFFFF");
    EXPECT_EQ(MenuSetup::ColorToHex(Color(0.5f, 0.04f, 0, 1)), "7F0A00FF");
    MenuSetup setup;
    setup.preGameEligibleCreatureRaceHighlihgtColor = kRed;
    EXPECT_TRUE(setup.GetHighlightedUnitRoleDisplayName(UnitRole::None).starts_with("<color=#FF0000FF>"));
}

TEST(MenuSetup, TheTermTablesHoldTheirDefaultKeys) {
    const MenuSetup setup;
    EXPECT_EQ(setup.unitRaceNamesLowercase[6], "term:creature_info/race_wights_lowercase");
    EXPECT_EQ(setup.rankTerms[11], "term:creature_info/rank_11");
    EXPECT_EQ(setup.itemCategoryTerm[12], "Idol");
    EXPECT_EQ(setup.itemCategoryTerm[2], "");
    EXPECT_EQ(MenuSetup::GetCraftingMaterialTypeName("item_material_unknown"), "");
}

TEST(MenuSetup, TheGamesSetupNamesATemplateForEveryDeclaredMenu) {
    const MenuSetup& setup = *engine::Assets::Load<MenuSetup>("ui/menu_setup.json");
    ASSERT_NE(setup.canvas.Get(), nullptr);
    for (const AssetBundleBlueprintReference* reference :
         {&setup.gameHud, &setup.messagePopup, &setup.notificationView, &setup.quitPopup, &setup.updateClientPopup,
          &setup.downloadPopup}) {
        EXPECT_TRUE(reference->HasGuid());
    }
}

}  // namespace
}  // namespace grix
