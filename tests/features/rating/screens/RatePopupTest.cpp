/*
 * Follows the rating popup from the condition that lets it show to the store page it opens, with
 * the browser replaced by a callback and time advanced by hand. The fixture builds a progression
 * whose content holds a store address and puts the menus over it. Both tests complete the gold
 * hand-out step before they show the popup, then press the good button and step the frame loop
 * past its delay. One browser accepts the page, the other refuses it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/Browser.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/rating/screens/RatePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/ActiveBuildSettings.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

constexpr char kStorePage[] = "https://store.example/grix";

UserProgression& WithStorePage(TestProgression& progression) {
    SampleContent::Load(progression.Content());
    // A UrlConfig that the sample content brought is kept, and only its Play address is replaced.
    if (!progression.Content().urls) {
        progression.Content().urls = std::make_unique<UrlConfig>();
    }
    progression.Content().urls->googlePlayStoreUrl = kStorePage;
    return progression.Make();
}

struct GooglePlayBuild : ActiveBuildSettings {
    GooglePlayBuild() { store = NativeStore::GooglePlayStore; }
};

/// A Google Play build whose content names its store page, with the menus over it.
class RatePopupTest : public testing::Test {
protected:
    // The opener outlives a test, and one of them captures a local vector by reference. Clearing
    // it here keeps a later call from writing to a vector that is gone.
    ~RatePopupTest() override { engine::Browser::SetOpener({}); }

    // The order of these members matters: `made` is built from `progression`, and `menus` takes
    // `made`, the address of `active` and the progression's settings.
    TestProgression progression;
    UserProgression& made = WithStorePage(progression);
    GooglePlayBuild active;
    TestMenus menus{made, MenuRootServices{.activeBuildSettings = &active}, &progression.Test().settings};
};

TEST_F(RatePopupTest, RatingOpensTheStoreTwoSecondsLaterGrantsNothingAndAsksOnlyOnce) {
    std::vector<std::string> opened;
    engine::Browser::SetOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const Universe::RateMeTrigger trigger{.id = "rate_after_world_1", .triggerLocation = nullptr};

    EXPECT_FALSE(RatePopup::ShouldShowRatePopup(made, &trigger)) << "only after the gold hand-out";
    made.ftueProgression->SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, false);
    ASSERT_TRUE(RatePopup::ShouldShowRatePopup(made, &trigger));
    EXPECT_FALSE(RatePopup::ShouldShowRatePopup(made, nullptr));

    RatePopup& popup = *menus.Menus().GetRatePopup();
    popup.ShowRatePopup(trigger);
    Step();
    ASSERT_TRUE(popup.IsOpen());
    popup.OnGoodButton();
    // The second press lands while the first is still waiting out its delay, and must not queue
    // another opening.
    popup.OnGoodButton();
    // 1.8 seconds fall short of the delay and 0.4 more make 2.2, so the page opens in between. The
    // popup outlasts the opening and is gone by 3.7 seconds.
    StepSeconds(1.8f);
    EXPECT_TRUE(opened.empty());
    StepSeconds(0.4f);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/grix"}) << "once, for one answer";
    EXPECT_TRUE(popup.IsOpen());
    StepSeconds(1.5f);
    EXPECT_FALSE(popup.IsOpen());

    EXPECT_TRUE(made.userProgressionData.store.IsOfferTriggerUsed("rate_after_world_1"));
    EXPECT_FALSE(RatePopup::ShouldShowRatePopup(made, &trigger)) << "the prompt runs once per player";
}

TEST_F(RatePopupTest, AStorePageThatNoBrowserOpensIsToldWithItsAddress) {
    engine::Browser::SetOpener([](const std::string&) { return false; });
    made.ftueProgression->SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, false);

    RatePopup& popup = *menus.Menus().GetRatePopup();
    popup.ShowRatePopup({.id = "rate_after_world_1", .triggerLocation = nullptr});
    Step();
    popup.OnGoodButton();
    StepSeconds(2.5f);

    const MessagePopup* message = menus.Menus().GetMessagePopup(false);
    ASSERT_TRUE(message != nullptr && message->IsOpen());
    const Node& said = Required(message->GetNode().FindDescendant("Description"));
    // The expected text comes from the same localisation key with the address filled in, so a
    // change of wording does not break the test.
    EXPECT_EQ(Required(said.GetComponent<engine::Label>()).Text(),
              LocalizationUtil::GetString2("ui/browser_not_opened").Replace("url", kStorePage).ToString());
}

}  // namespace
}  // namespace grix
