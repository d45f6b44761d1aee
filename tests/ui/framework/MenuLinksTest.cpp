/*
 * Follows menu links from text to action, and deep links to their destinations. ParseMenuLinks
 * turns a text into pairs of name and value, which TriggerMenuLinks carries out in the running
 * menus. NavigateTo takes a DeepLink instead and answers whether it could go there; the log and
 * the notifications show why it did not.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/DeepLink.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/device/Browser.h"
#include "progress/UserProgressionData.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using Links = std::vector<std::pair<std::string, std::string>>;
using Part = DeepLink::DeepLinkPart;

TEST(MenuLinks, ItemsSplitAtTheirFirstDotAndKeepEverythingElse) {
    // Items are split at "|" and then at their first dot, without trimming or dropping anything.
    // "a.| b.c ||" gives four pairs: "a" with no value, " b" with "c ", and two empty ones. A dot
    // at the very start does not split, so ".storePopup" stays whole as the name.
    const struct {
        const char* text;
        Links links;
    } cases[] = {
        {"storeSection.Gems|questMenu.quests", {{"storeSection", "Gems"}, {"questMenu", "quests"}}},
        {"openUrl.https://example.com/a.b?c=d", {{"openUrl", "https://example.com/a.b?c=d"}}},
        {".storePopup", {{".storePopup", ""}}},
        {"storePopup", {{"storePopup", ""}}},
        {"a.| b.c ||", {{"a", ""}, {" b", "c "}, {"", ""}, {"", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MenuSystems::ParseMenuLinks(c.text, nullptr), c.links);
    }

    // With parameters given, a placeholder in braces is replaced: "{section}" becomes "Chests" in
    // the resulting value.
    StringReplaceParameters parameters;
    parameters.AddOrReplaceParameter("section", "Chests");
    EXPECT_EQ(MenuSystems::ParseMenuLinks("storeSection.{section}", &parameters), (Links{{"storeSection", "Chests"}}));
}

TEST(MenuLinks, AnUrlIsOpenedWholeAndUnknownItemsDoNothing) {
    TestMenus menus;
    UserProgressionData player;
    std::vector<std::string> opened;
    engine::Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    // Only the openUrl item has an effect. The unknown item before it must not stop the list, and
    // neither the storePopup without a value nor the unknown crosspromo may open anything.
    menus.Menus().TriggerMenuLinks(
        MenuSystems::ParseMenuLinks("bogus.1|openUrl.https://forum.example.com/t/1.2|storePopup|crosspromo.other",
                                    nullptr),
        player);
    // Resets the shared opener, which holds a reference to the local list.
    engine::Browser::SetOpener({});

    EXPECT_EQ(opened, (std::vector<std::string>{"https://forum.example.com/t/1.2"}));
}

TEST(MenuLinks, DeepLinksThatLackWhatTheirDestinationNeedsAnswerFalse) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();

    // An empty link is refused before navigation is logged. This stands first, so no other link of
    // this test can have written that line.
    EXPECT_FALSE(registry.NavigateTo(DeepLink{}));
    EXPECT_FALSE(TestLog::Contains("Navigate to deep link"));

    EXPECT_FALSE(registry.NavigateTo(DeepLink::Create(Part::None)));
    // Each of these parts needs a target that Create was not given. The log message checked after
    // it shows that it was refused for that reason.
    EXPECT_FALSE(registry.NavigateTo(DeepLink::Create(Part::FindItemMenu)));
    EXPECT_TRUE(TestLog::Contains("link:FindItemMenu is missing item"));
    EXPECT_FALSE(registry.NavigateTo(DeepLink::Create(Part::Unit)));
    EXPECT_TRUE(TestLog::Contains("Unit DeepLink without valid unit"));
    EXPECT_FALSE(registry.NavigateTo(DeepLink::Create(Part::Encounter)));
    EXPECT_TRUE(TestLog::Contains("Encounter DeepLink without encounter"));
    EXPECT_FALSE(registry.NavigateTo(DeepLink::Create(Part::GuildClash)));

    // These destinations need nothing beyond the part itself, so the bare link succeeds.
    EXPECT_TRUE(registry.NavigateTo(DeepLink::Create(Part::Bounties)));
    EXPECT_TRUE(registry.NavigateTo(DeepLink::Create(Part::GameModesScreen)));
}

TEST(MenuLinks, AnUnknownDestinationShowsTheDeveloperNotice) {
    TestMenus menus;
    BuildSettings build;
    // The build type is set before Init hands the settings to the view, as the notice is meant for
    // developers.
    build.buildType = BuildType::Dev;
    NotificationView& toasts = *menus.Menus().NotificationView();
    toasts.Init(menus.Menus().menuReference, build);

    // The cast makes a Part that has no destination. Navigation must answer false and still leave
    // exactly one notification.
    EXPECT_FALSE(menus.Menus().NavigateTo(DeepLink{.parts = {static_cast<Part>(99)}}));

    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    EXPECT_TRUE(TestLog::Contains("Deep link not implemented yet: "));
}

}  // namespace
}  // namespace grix
