/*
 * Checks how a menu link panel recognises its link, acts on a press and marks an ad attempt as
 * seen. The fixture attaches a panel to the canvas of a running client, and SetUpPanel gives it a
 * link. Visibility is reported by hand through OnFullyVisible, and time moves by stepping frames.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/time/TimeManager.h"
#include "engine/device/Browser.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

using Config = ProductDisplayLocationConfig::MenuLinkPanelConfig;

// The match is a case-sensitive prefix. The well's link followed by "|questMenu.quests" passes,
// but in second place it fails, as does the spelling with a capital Z.
TEST(MenuLinkPanel, OnlyALinkThatStartsWithTheWellsPopupIsTheWellsPanel) {
    const struct {
        const char* menuLink;
        bool well;
    } cases[] = {{"storePopup.zereviVoru", true},
                 {"storePopup.zereviVoru|questMenu.quests", true},
                 {"questMenu.quests|storePopup.zereviVoru", false},
                 {"storePopup.ZereviVoru", false},
                 {"storePopup", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuLink);
        EXPECT_EQ(MenuLinkPanel::IsZereviVoruPanel(Config{.menuLink = c.menuLink}), c.well);
    }
}

/// A panel set up in a running client's menus, with no promotional picture.
class MenuLinkPanelTest : public testing::Test {
protected:
    MenuLinkPanelTest() {
        // The device clock is set before the progression is made, so its data starts from a known
        // time.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        menus = std::make_unique<TestMenus>(progression.Make());
        Node& node = Node::Create("Panel", &menus->SafeCanvas());
        panel = &node.AddComponent<MenuLinkPanel>();
        panel->promotionalAssetRoot = Node::Create("Picture", &node);
    }

    // May be called again on the same panel: a later test swaps an ordinary link for the well's
    // this way.
    void SetUpPanel(const char* menuLink) {
        panel->Setup(Config{.menuLink = menuLink}, progression.Player(), menus->Menus(), progression.Content(),
                     menus->Menus().menuSetup, "MenuLinkPanelTest");
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    MenuLinkPanel* panel = nullptr;
};

TEST_F(MenuLinkPanelTest, APressCarriesTheLinkOut) {
    std::string opened;
    engine::Browser::SetOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    SetUpPanel("openUrl.https://example.org/news.html");

    panel->OnButtonPressed();
    // The opener is shared beyond this test and captures a local string by reference, so it is
    // reset before that string goes away.
    engine::Browser::SetOpener({});

    EXPECT_EQ(opened, "https://example.org/news.html");
}

TEST_F(MenuLinkPanelTest, TheWellsPanelSeesTheAdAttemptOnceFullyVisibleForAWhile) {
    AdsProgressionData& ads = progression.Player().ads;
    // Taken once, so all checks ask about the same moment, however far the frames have advanced.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    ASSERT_TRUE(ads.HasUnseenAttempt(now));

    SetUpPanel("questMenu.quests");
    panel->OnFullyVisible(true);
    // Three seconds would be long enough for the well's panel, so only the link can explain the
    // unchanged record.
    engine::FrameLoop::StepSeconds(3);
    EXPECT_TRUE(ads.HasUnseenAttempt(now)) << "another panel leaves the record alone";

    SetUpPanel("storePopup.zereviVoru");
    panel->OnFullyVisible(true);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(ads.HasUnseenAttempt(now)) << "not yet two seconds";
    // Brings the visible time to 2.5 s, past the two seconds at which the attempt counts as seen.
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_FALSE(ads.HasUnseenAttempt(now));
}

}  // namespace
}  // namespace grix
