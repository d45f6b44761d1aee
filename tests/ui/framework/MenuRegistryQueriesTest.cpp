#include <string_view>

#include <gtest/gtest.h>

#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

TEST(MenuRegistryQueries, APopupIdChoosesItsLiveEventPopupAndAnyOtherIdTheGenericOne) {
    TestProgression progression;
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();

    const struct {
        std::string_view id;
        LiveEventPopup* expected;
    } cases[] = {
        {"popup_battlepass_started", registry.GetLiveEventBattlePassPopup()},
        {"popup_crosspromotion", registry.GetLiveEventCrossPromotionPopup()},
        {"popup_equipment_set", registry.GetLiveEventEquipmentSetPopup()},
        {"popup_postcard_portrait", registry.GetLiveEventPostcardPortraitPopup()},
        {"Popup_Crosspromotion", registry.GetLiveEventPopup()},
        {"popup_anything_else", registry.GetLiveEventPopup()},
        {"", registry.GetLiveEventPopup()},
    };
    ASSERT_NE(cases[0].expected, nullptr);
    ASSERT_NE(cases[0].expected, cases[4].expected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(registry.GetLiveEventPopup(c.id, false), c.expected);
    }
    EXPECT_EQ(registry.GetLiveEventPopup("popup_crosspromotion", false),
              registry.GetLiveEventCrossPromotionPopup(false))
        << "a literal id is an id, not the bool of the generic getter";
}

TEST(MenuRegistryQueries, TheInstantiationQueriesMakeNothing) {
    TestProgression progression;
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();

    EXPECT_FALSE(registry.IsPlayerProfileMenuInitialised());
    EXPECT_FALSE(registry.IsGuildBossDefeatedPopupInitialised());
    EXPECT_FALSE(registry.IsGuildInfoSlideUpOpen());
    EXPECT_EQ(registry.GetPlayerProfileMenu(false), nullptr) << "asking made the menu";

    ASSERT_NE(registry.GetPlayerProfileMenu(), nullptr);
    EXPECT_TRUE(registry.IsPlayerProfileMenuInitialised());
}

}  // namespace
}  // namespace grix
