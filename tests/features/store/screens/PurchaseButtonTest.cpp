/*
 * Runs the purchase button on a small stage against a product whose price grows with each
 * purchase. The fixture sets the product, the player's gems and the menus first, because the
 * button's Setup needs them together. One test follows a click through payment to the new price;
 * the other reserves an activation by hand to see the button lock and unlock. Label and button
 * state are read back from the stage.
 */
#include <memory>

#include <gtest/gtest.h>

#include "content/store/Product.h"
#include "content/store/ProductCost.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/PurchaseButton.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class PurchaseButtonTest : public testing::Test {
protected:
    PurchaseButtonTest() {
        TestPlayer& test = progression.Test();
        // The product is made without a cost and gives 10 gold; the gem price is put in below.
        Product& potion = test.AddProduct("potion", {}, {{&test.gold, 10}});
        // Each purchase raises the price by the base price.
        potion.content.contentTiers[0].costs[0] = ProductCost({{&test.gems, 5}}, 1);
        // The price is in place before the binding and before the progression is made.
        test.Bind();
        facade = &progression.Make();
        menus = std::make_unique<TestMenus>(*facade);
        // Tops the player up to exactly 20 gems, whatever the starting amount: with 3 held it adds
        // 17.
        progression.Player().items.AddItem(&test.gems, 20 - Gems());

        stage.ShowXml(R"(<Node name="Holder" with="PurchaseButton" costButton="#Buy">
                           <CostButton name="Buy" text="Buy" onClick="OnPurchaseButton"/>
                         </Node>)");
        button = &stage.Get<PurchaseButton>("Holder");
        // A purchase counts as good when there is a result and no error; a missing result is
        // recorded as false.
        const auto done = [this](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            results.push_back(result != nullptr && !error);
        };
        button->Setup(Potion(), PurchaseContext::Store, done, *facade, menus->Menus(), progression.Content(), nullptr,
                      nullptr);
    }

    std::shared_ptr<const Product> Potion() { return progression.Content().products.at("potion"); }
    int Gems() { return progression.Player().items.GetAmountOf(&progression.Test().gems); }
    std::string Price() const { return stage.Get<engine::Label>("Cost").Text(); }
    bool Usable() const { return stage.Get<engine::Button>("Buy").IsInteractable(); }

    TestProgression progression;
    UserProgression* facade = nullptr;
    std::unique_ptr<TestMenus> menus;
    UiStage stage;
    PurchaseButton* button = nullptr;
    std::vector<bool> results;
};

TEST_F(PurchaseButtonTest, BuysOneAndShowsTheRaisedPriceOnTheNextFrame) {
    // The price is there straight after Setup, before a frame has run.
    EXPECT_EQ(Price(), "5");
    Step();
    EXPECT_TRUE(Usable()) << "a product that the client sells itself needs no connection";

    stage.Click("Buy");
    // The result is in before the next Step: this purchase completes within the click, without
    // waiting for an answer.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Gems(), 15);
    Step();
    // Base price 5 plus one raise of 5 makes 10. The label follows on the frame after the
    // purchase, hence the Step.
    EXPECT_EQ(Price(), "10");
}

TEST_F(PurchaseButtonTest, APurchaseThatTheServerHasNotAnsweredDisablesIt) {
    ProductProgressionData& state = *progression.Player().store.GetOrAddProductProgression(Potion());
    // A reservation stands for a purchase under way. It is made directly in the player's record,
    // so no request is sent.
    state.ReserveActivations(1);
    Step();
    EXPECT_FALSE(Usable());

    // Gives back the same count that was reserved; the button must recover by itself on the next
    // frame.
    state.RemoveReservedActivations(1);
    Step();
    EXPECT_TRUE(Usable());
}

}  // namespace
}  // namespace grix
