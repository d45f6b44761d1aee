/*
 * Claims the gift from its popup twice in a row and checks that it is granted and sent to the
 * server once. The test follows one claim from the amount on the popup through the player's gem
 * balance to the purchase event and its context. ShouldShow is asked before and after, as the
 * claim must turn it from true to false.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "engine/scene/FrameLoop.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

TEST(GoldGiftPopup, TheClaimBuysTheGiftOnceFromTheTopBarAndTheGiftIsNotOfferedAgain) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& made = progression.Make();
    TestMenus menus(made, MenuRootServices{.gameServices = progression.services.services.get()},
                    &progression.Test().settings);
    ItemProgressionData& items = progression.Player().items;
    const ItemConfig* gems = progression.Content().standardItems.hcItem;
    // The sample player may already hold gems, so the result is compared with this amount and not
    // with a fixed total.
    const int held = items.GetAmountOf(gems);
    ASSERT_TRUE(GoldGiftPopup::ShouldShow(made));

    GoldGiftPopup& popup = Required(menus.Menus().GetGoldGiftPopup());
    popup.Show();
    Step();
    const engine::Label& amount = Required(popup.amountText.Get());
    EXPECT_TRUE(amount.GetNode().IsActiveInHierarchy()) << "the popup says what the gift gives";
    EXPECT_EQ(amount.Text(), "20");
    popup.OnClaimButton();
    // The second press comes in the same frame, before the popup has had time to close. If it
    // counted, the balance would rise by 40 and two purchase events would be sent.
    popup.OnClaimButton();
    EXPECT_TRUE(popup.IsOpen()) << "it stays a moment after the claim";
    // Two seconds outlast the moment that the popup stays open after a claim.
    StepSeconds(2);

    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(items.GetAmountOf(gems), held + 20) << "the rate reward's gems, once";
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "PURCHASE_PRODUCT_3"), 1);
    const std::vector<const GameEvent*> events = progression.Sent();
    const auto sent = std::ranges::find_if(
        events, [](const GameEvent* event) { return event->gameEventType == "PURCHASE_PRODUCT_3"; });
    // This has to be an ASSERT: the next line dereferences the iterator, which must not be the
    // end.
    ASSERT_NE(sent, events.end());
    const JsonValue request = JsonValue::Parse((*sent)->eventData.text);
    EXPECT_EQ(request.Find("purchaseContext")->Find("context")->AsText(), "TopBar");
    EXPECT_FALSE(GoldGiftPopup::ShouldShow(made));
}

}  // namespace
}  // namespace grix
