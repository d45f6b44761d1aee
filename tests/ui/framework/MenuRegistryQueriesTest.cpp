/*
 * Checks how the menu registry answers questions about its menus: which live-event popup an id
 * selects, whether a menu has been made yet, and how a menu is reached by its class alone. Each
 * test builds a TestProgression, hands it to TestMenus and works on the MenuSystems inside.
 * Getters called with false look without creating, so the tests ask with false first and create
 * afterwards.
 */
#include <algorithm>
#include <string_view>
#include <typeinfo>

#include <gtest/gtest.h>

#include "features/units/screens/CreatureUnlockPopup.h"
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
        {"popup_battlepass_started", MenuOf(registry.liveEventBattlePassPopup, true)},
        {"popup_crosspromotion", MenuOf(registry.liveEventCrossPromotionPopup, true)},
        {"popup_equipment_set", MenuOf(registry.liveEventEquipmentSetPopup, true)},
        {"popup_postcard_portrait", MenuOf(registry.liveEventPostcardPortraitPopup, true)},
        {"Popup_Crosspromotion", MenuOf(registry.liveEventPopup, true)},
        {"popup_anything_else", MenuOf(registry.liveEventPopup, true)},
        {"", MenuOf(registry.liveEventPopup, true)},
    };
    // Guards the table itself: if the popups were null or the special and the generic one were the
    // same object, the comparisons in the loop would pass without proving anything.
    ASSERT_NE(cases[0].expected, nullptr);
    ASSERT_NE(cases[0].expected, cases[4].expected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(registry.GetLiveEventPopup(c.id, false), c.expected);
    }
    // A string literal converts to bool by a standard conversion, which overload resolution
    // prefers to building a string_view, so this call is made with a bare literal on purpose.
    EXPECT_EQ(registry.GetLiveEventPopup("popup_crosspromotion", false),
              MenuOf(registry.liveEventCrossPromotionPopup, false))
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

// A feature's menu that no holder of the table names is reached by its class, and made only when asked to.
TEST(MenuRegistryQueries, AMenuIsFoundByItsClass) {
    TestProgression progression;
    TestMenus menus(progression.Make());
    MenuSystems& registry = menus.Menus();

    // The declared list holds IMenu pointers, so the cast filters for holders first and the typeid
    // comparison then matches the exact class.
    const auto declared = std::ranges::find_if(registry.CreatedMenus(), [](const IMenu* menu) {
        const auto* holder = dynamic_cast<const MenuHolder*>(menu);
        return holder != nullptr && holder->MenuType() == typeid(CreatureUnlockPopup);
    });
    ASSERT_NE(declared, registry.CreatedMenus().end()) << "the units' folder declares the popup by its class";
    EXPECT_EQ(registry.GetMenu<CreatureUnlockPopup>(false), nullptr);
    EXPECT_FALSE((*declared)->IsInitialized());

    CreatureUnlockPopup* made = registry.GetMenu<CreatureUnlockPopup>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE((*declared)->IsInitialized());
    EXPECT_EQ(&made->GetNode(), (*declared)->GetSceneNode()) << "the holder that the folder declared made it";
    EXPECT_EQ(registry.GetMenu<CreatureUnlockPopup>(false), made);
}

}  // namespace
}  // namespace grix
