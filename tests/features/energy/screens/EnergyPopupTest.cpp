/*
 * Runs the energy popup inside a full set of menus and checks its forms, its layout, the gem
 * purchase and the ways of opening it. The player starts with no energy, so a successful refill
 * shows as any amount above zero. A purchase goes through three stages: Tap presses the button,
 * Answered pumps the services until no purchase is pending, and further steps let the popup and
 * the top bar finish their animations. Tests change the order of these stages to reach cases such
 * as closing before the answer.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/StoreSection.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's energy popup over the sample game, for a player who has spent all energy.
class EnergyPopupTest : public testing::Test {
protected:
    // The content and the online setting must be in place before the player and the menus are made
    // from them. Energy is set to zero last, at the fixed time, so that tests begin with an empty
    // store.
    EnergyPopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The buy buttons are offered only while the back end is reached.
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        popup = menus->Menus().GetEnergyPopup();
        Energy().SetEnergy(Now(), 0);
    }

    static DateTime Now() { return TimeManager::CurrentClientTimeUtc(); }
    EnergyProgressionData& Energy() { return progression.Player().energy; }
    const ItemConfig& Gems() { return *progression.Content().standardItems.hcItem; }
    int OwnedGems() { return progression.Player().items.GetAmountOf(&Gems()); }

    // Looks the part up by its name in the popup's template and fails at once if it is absent, so
    // renaming a node there means changing the tests too.
    Node& Part(const std::string& name) const { return Required(popup->GetNode().FindDescendant(name)); }
    std::string TextOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    }
    // Calls the click handler directly, after checking that a player could press the button.
    // ASSERT_TRUE leaves just this helper when it fails, which is also why the helper returns
    // void; the calling test goes on with the failure recorded.
    void Tap(const std::string& name) const {
        engine::Button& button = Required(Part(name).GetComponent<engine::Button>());
        ASSERT_TRUE(button.IsInteractable()) << name;
        button.onClick();
        Step();
    }
    /// Until the back end has answered what was sent.
    void Answered() {
        // Waits for the pending flag to clear, not for a successful purchase. The popup may still
        // need steps afterwards to react.
        progression.services.Run([this] { return !progression.progression->productProgression->IsPurchasesPending(); });
    }

    // The menus are declared after the progression they are built on, so they are destroyed before
    // it.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    EnergyPopup* popup = nullptr;
};

TEST_F(EnergyPopupTest, ATallListOfOffersScrollsInsideAPopupThatStaysOnTheScreen) {
    // Gives the canvas a portrait size of 540 by 960, so that the offers added below, 1500 high,
    // cannot fit.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    popup->ShowBuy(PurchaseContext::TopBar);
    // Offers far taller than the screen, as a store with many of them would show.
    Node& tall = Node::Create("TallOffers", &Part("OffersContent"));
    tall.GetOrAddComponent<RectTransform>();
    tall.GetOrAddComponent<engine::LayoutElement>().SetPreferredHeight(1500);
    StepSeconds(0.5f);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
    const Rect panel = ScreenRectOf(Part("Panel"), camera);
    // The panel must keep within the screen at both ends although its content is taller than the
    // screen.
    EXPECT_GE(panel.Min().y, screen.Min().y);
    EXPECT_LE(panel.Max().y, screen.Max().y);
    // The content must really be taller than the area that displays it. Otherwise the panel could
    // fit simply because the offers had been squeezed.
    EXPECT_GT(ScreenRectOf(tall, camera).Size().y, ScreenRectOf(Part("Offers"), camera).Size().y)
        << "the offers scroll within their place";
}

TEST_F(EnergyPopupTest, EachFormShowsItsHeaderMessageAndGroups) {
    struct Case {
        std::string form;
        bool red;
        std::string header;
        bool raidTickets;
        std::string storeId;
        bool narrow;
    };
    // Running out of energy uses the narrow store section and hides the raid tickets. The other
    // two forms share one store and the wide section, and differ in the header's colour and text.
    const Case cases[] = {
        {"out of energy", true, "Out of energy", false, "energy_popup", true},
        {"out of raid tickets", true, "Out of raid tickets", true, "energy_and_raid_ticket_popup", false},
        {"buy", false, "Refill energy", true, "energy_and_raid_ticket_popup", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        if (c.form == "out of energy") {
            popup->ShowOutOfEnergy(EnergyPopup::Context::InGame, PurchaseContext::PreGame);
        } else if (c.form == "out of raid tickets") {
            popup->ShowOutOfRaidTickets(EnergyPopup::Context::InMenus, PurchaseContext::PreGame);
        } else {
            popup->ShowBuy(PurchaseContext::TopBar);
        }
        Step();

        ASSERT_TRUE(popup->IsOpen());
        EXPECT_EQ(Part("RedHeader").IsActive(), c.red);
        EXPECT_EQ(Part("YellowHeader").IsActive(), !c.red);
        EXPECT_EQ(TextOf(c.red ? "RedHeader" : "YellowHeader"), c.header);
        // A message that still starts with "term:" would be an untranslated key.
        EXPECT_FALSE(TextOf("Message").starts_with("term:"));
        EXPECT_EQ(Part("RaidTicketGroup").IsActive(), c.raidTickets);
        EXPECT_EQ(popup->StoreId(), c.storeId);
        // The offers of the layout's first section, in the section that fits the popup.
        EXPECT_EQ(Part("StoreSectionNarrow").IsActive(), c.narrow);
        EXPECT_EQ(Part("StoreSection").IsActive(), !c.narrow);
        const StoreLayoutConfig& layout = Required(progression.Content().GetStoreLayoutConfig(c.storeId));
        StoreSection& section = Required(c.narrow ? popup->storeSectionNarrow.Get() : popup->storeSection.Get());
        StoreSection::Products offered;
        // The expected offers are worked out from the store's layout and the player, using the
        // first section of the first tab, so the check follows the sample content and names no
        // product itself.
        StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(offered,
                                                               layout.tabs.front().sections.front().displayLocation,
                                                               progression.Content(), progression.Player(), true);
        for (const auto& product : offered) {
            EXPECT_NE(section.GetStoreSpecialOfferIfPossible(product), nullptr) << product->productId;
        }
        const Product& refill = *progression.Content().standardProducts.refillEnergyProduct;
        // The amount shown must be the one that the refill product's reward grants, looked up
        // under the campaign energy's id.
        EXPECT_EQ(
            TextOf("EnergyAmount"),
            std::to_string(refill.GetReward(1)->GetItem(progression.Content().standardItems.energyCampaign->id)->min));

        TestInput::PressKey(engine::KeyCode::Escape);
        // The popup has to be closed before the next form is shown, as the same popup serves all
        // three.
        StepSeconds(0.5f);
        EXPECT_FALSE(popup->IsOpen()) << "the back key closes it";
    }
    EXPECT_EQ(popup->GetContext(), EnergyPopup::Context::InMenus) << "the plain refill is always in the menus";
}

TEST_F(EnergyPopupTest, ARefillIsBoughtForGemsAndThePopupClosesAfterIt) {
    progression.Player().items.AddItem(&Gems(), 100);
    // Kept for comparison, so the test needs no fixed price: gems must go down and energy must go
    // up.
    const int gemsBefore = OwnedGems();
    popup->ShowBuy(PurchaseContext::TopBar);
    Step();

    Tap("BuyEnergyButton");
    Answered();
    // Long enough to include the half second that the popup stays open after the purchase.
    StepSeconds(1);

    EXPECT_GT(Energy().GetCurrentEnergy(Now()), 0);
    EXPECT_LT(OwnedGems(), gemsBefore);
    EXPECT_FALSE(popup->IsOpen()) << "half a second after the purchase in the menus";
    ASSERT_FALSE(progression.Sent().empty());
    EXPECT_NE(progression.Sent().back()->eventData.text.find("\"PreGame\""), std::string::npos)
        << "a refill is sent for the pre-game, whatever opened the popup";
}

TEST_F(EnergyPopupTest, ARefillInTheBattleSceneLeavesTheTopBarAsTheScreenBelowHadIt) {
    // From the battle itself the bar slides in for the purchase and out with the popup; the level-failed screen's
    // retry opens the popup in the battle scene too, over its own bar, which stays where the closing took it away.
    TopBar& topBar = Required(menus->Menus().TopBar());
    // Without the bar below, it goes from closed to open and back to closed. With it, the bar is
    // open at all three checks.
    for (const bool shownBelow : {false, true}) {
        SCOPED_TRACE(shownBelow ? "over a screen that shows the bar" : "over the battle");
        // Set again in each pass, because the first one refills the energy and spends gems.
        Energy().SetEnergy(Now(), 0);
        progression.Player().items.AddItem(&Gems(), 100);
        if (shownBelow) {
            topBar.Show();
        } else {
            topBar.Close();
        }
        StepSeconds(1);
        ASSERT_EQ(topBar.IsOpen(), shownBelow);
        popup->ShowOutOfEnergy(EnergyPopup::Context::InGame, PurchaseContext::PreGame);
        Step();

        Tap("BuyEnergyButton");
        Answered();
        Step();
        // Checked soon after the answer, while the popup's purchase animation still needs the bar.
        // Three seconds later the bar must be back in its earlier state.
        EXPECT_TRUE(topBar.IsOpen()) << "the purchase shows the energy flying into the bar";
        StepSeconds(3);

        EXPECT_GT(Energy().GetCurrentEnergy(Now()), 0);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(topBar.IsOpen(), shownBelow);
    }
}

TEST_F(EnergyPopupTest, ARefillAnsweredAfterThePopupClosedOnlyStopsTheSpinner) {
    progression.Player().items.AddItem(&Gems(), 100);
    popup->ShowBuy(PurchaseContext::TopBar);
    Step();
    Tap("BuyEnergyButton");
    // Closed between the tap and the answer, so the purchase completes with no popup on the
    // screen.
    popup->Close();
    Answered();
    StepSeconds(1);

    EXPECT_FALSE(popup->IsOpen());
    // The button must be usable again although the popup was closed when the answer came, or the
    // next opening would show a button that cannot be pressed.
    EXPECT_TRUE(Required(Part("BuyEnergyButton").GetComponent<engine::Button>()).IsInteractable());
}

TEST_F(EnergyPopupTest, WithoutGemsNothingIsBought) {
    // Removes any gems that the start state may have given, so the refill cannot be paid for.
    progression.Player().items.ConsumeAll(&Gems());
    popup->ShowOutOfEnergy(EnergyPopup::Context::InMenus, PurchaseContext::PreGame);
    Step();
    Tap("BuyEnergyButton");
    StepSeconds(1);

    EXPECT_EQ(Energy().GetCurrentEnergy(Now()), 0);
    EXPECT_TRUE(popup->IsOpen());
    // Opened by the failed purchase and not by the test, so finding it missing fails here.
    NotEnoughDiamondsPopup& gems = Required(menus->Menus().GetNotEnoughDiamondsPopup(false));
    EXPECT_TRUE(gems.IsOpen()) << "the gems are offered";
    Required(Required(gems.GetNode().FindDescendant("CloseButton")).GetComponent<engine::Button>()).onClick();
    Step();
    EXPECT_FALSE(gems.IsOpen());
    EXPECT_TRUE(popup->IsOpen()) << "going back shows the refill again";
    // The store id shows that the popup returned in its out-of-energy form and not in another one.
    EXPECT_EQ(popup->StoreId(), "energy_popup");
}

TEST_F(EnergyPopupTest, PlayWithoutEnergyOnThePreGameScreenOpensIt) {
    // Play first asks which bundles the level needs, which reads the client's list of scenes.
    RegisterClientTypes();
    const LocationConfig& location = *progression.Content().standardLocations.firstLocation;
    auto encounter = std::make_shared<Encounter>(
        &location, &Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json")), 0);
    encounter->totalEnergyCost = location.GetEnergyCost(0);
    // A free encounter could be played with zero energy and would not open the popup, so the cost
    // has to be above zero for this test to mean anything.
    ASSERT_GT(encounter->totalEnergyCost, 0);
    PreGameMenu& preGame = *menus->Menus().GetPreGameMenu();
    preGame.Show(encounter, {}, {}, {}, false, false);
    // Lets the pre-game screen finish opening before its button is pressed.
    StepSeconds(1.3f);

    Required(Required(preGame.GetNode().FindDescendant("PlayButton")).GetComponent<engine::Button>()).onClick();
    StepSeconds(0.5f);

    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Part("RedHeader").IsActive());
    EXPECT_EQ(popup->GetContext(), EnergyPopup::Context::InMenus);
    EXPECT_EQ(popup->GetPurchaseContext(), PurchaseContext::PreGame);
}

// A mode that spends the campaign's energy shows that energy in the top bar with its plus, which opens this popup;
// a mode's own energy, as the arena's, keeps its info marker, which opens the card of that energy, not this popup.
TEST_F(EnergyPopupTest, TheTopBarsEnergyOfAModeThatSpendsTheCampaignsOpensTheRefill) {
    TopBar& topBar = Required(menus->Menus().TopBar());
    topBar.Show();
    Step();
    const struct {
        TopBarContext context;
        bool campaignEnergy;
    } cases[] = {{TopBarContext::Crusade, true}, {TopBarContext::Pvp, false}};
    // The table below counts the crusade as spending campaign energy. This confirms that the
    // sample content still agrees.
    ASSERT_FALSE(progression.Player().crusades.RequiresEnergyToPlay()) << "the sample's crusade spends the campaign's";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.context));
        topBar.SetContext(c.context, Rarity::Common);
        Step();
        // The plus and the press must agree: where the plus is shown, pressing the energy opens
        // the refill, and where it is not, the popup stays closed.
        EXPECT_EQ(topBar.energyPlusLetter->IsActive(), c.campaignEnergy);

        topBar.OnEnergyGroup();
        Step();
        EXPECT_EQ(popup->IsOpen(), c.campaignEnergy);
        // Puts the popup back to closed, so that the arena's check cannot pass or fail because of
        // the crusade's.
        popup->Close();
        Step();
    }
}

}  // namespace
}  // namespace grix
