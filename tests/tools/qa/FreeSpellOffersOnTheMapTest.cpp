#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kPatience = 30;

/// A player some battles in, on the map, whose hero has reached the level of the treasure caves and taken the map's
/// dust offer, and whose attunement to the spells has not yet passed its first level.
class FreeSpellOffersOnTheMap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Context();
        lessons::PastTheLessonsBeforeTheArena(context);
        const LocationConfig& caves = Required(context.content.standardLocations.treasureCaves);
        SampleData::RaiseHeroLevel(context, caves.unlockCriteria ? caves.unlockCriteria->minHeroLevel : 1);
        lessons::ShowTheShellOver(client.Menus(), SampleMapScene::Load(), true);
    }

    UserProgressionData& Record() { return client.Context().progression.userProgressionData; }
    const standard::StandardProducts& Products() { return client.Context().content.standardProducts; }
    const standard::StandardItems& Items() { return client.Context().content.standardItems; }

    /// The attunement that battles' spells would bring, on the device and on the back end.
    void AttuneTo(int level) {
        client.Context().progression.heroSpellsProgression->CheatSetAttunementLevelIfPossible(level, 0);
    }

    /// Whether the map shows the offer, alone among the special offers.
    bool Offers(const std::shared_ptr<const Product>& offer) {
        const SpecialOfferPopup* popup = client.Menus().GetSpecialOfferPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetProduct() == offer;
    }

    bool AnyOffer() {
        const SpecialOfferPopup* popup = client.Menus().GetSpecialOfferPopup(false);
        return popup != nullptr && popup->IsOpen();
    }

    TestGrixServer backEnd{[](LocalServer::Options& options) { options.bots = 0; }};
    QaClient client{{.server = backEnd.Url(), .keepConsole = true}};
};

// Each offer comes once the attunement has passed its level, and a tap on its price takes it for good: the Sunspear's
// offer with what the spell's next level asks, which the spell can then take, and the Blinding light's with a charge.
TEST_F(FreeSpellOffersOnTheMap, EachComesWithItsAttunementAndIsTakenOnceByItsPrice) {
    QaClient::StepSeconds(3);
    EXPECT_FALSE(AnyOffer()) << "an offer before the attunement it waits for";

    const ItemConfig* sunspear = Items().sunSlotSpell;
    EXPECT_FALSE(Record().heroSpells.CanLevelUpHeroSpell(sunspear));
    AttuneTo(2);
    ASSERT_TRUE(QaClient::StepUntil([&] { return Offers(Products().freeHeroSpellSunspearUpgradeOffer); }, kPatience))
        << "the Sunspear's offer did not show over " << OnScreen::OpenScreens(client.Menus());
    EXPECT_EQ(lessons::TapTheOffersPrice(client, Products().freeHeroSpellSunspearUpgradeOffer), "");
    EXPECT_TRUE(Record().heroSpells.CanLevelUpHeroSpell(sunspear)) << "the offer did not pay the next level";

    const ItemConfig* blindingLight = Items().blindingLightSpell;
    const int charges = Record().items.GetAmountOf(blindingLight);
    AttuneTo(3);
    ASSERT_TRUE(
        QaClient::StepUntil([&] { return Offers(Products().freeHeroSpellBlindingLightChargesOffer); }, kPatience))
        << "the Blinding light's offer did not show over " << OnScreen::OpenScreens(client.Menus());
    EXPECT_EQ(lessons::TapTheOffersPrice(client, Products().freeHeroSpellBlindingLightChargesOffer), "");
    EXPECT_GT(Record().items.GetAmountOf(blindingLight), charges);

    QaClient::StepSeconds(3);
    EXPECT_FALSE(Offers(Products().freeHeroSpellSunspearUpgradeOffer) ||
                 Offers(Products().freeHeroSpellBlindingLightChargesOffer))
        << "an offer taken came again";
    EXPECT_FALSE(client.Context().progression.ftueProgression->ShowHeroSpellFreeUpgradeOffer());
    EXPECT_FALSE(client.Context().progression.ftueProgression->ShowHeroSpellFreeCraftOffer());
}

// A player who already holds as many charges of the Blinding light as the spell keeps cannot take its offer, whose
// popup has no close: the map does not show it, and lets the player go on, until a charge is spent; the offer then
// comes and fills the charges again.
TEST_F(FreeSpellOffersOnTheMap, AChargeHeldToItsLimitIsNotOfferedUntilOneIsSpent) {
    HeroSpellsProgression& spells = *client.Context().progression.heroSpellsProgression;
    // The Sunspear's upgrade lesson, which its offer makes due, shown: nothing else of the map's waits.
    client.Context().progression.ftueProgression->SetStepCompleted(FtueStep::HeroSpells_UpgradeTutorialShown, true);
    const ItemConfig* blindingLight = Items().blindingLightSpell;
    const int limit = Required(Required(blindingLight).heroSpell).maxOwnedActivations;
    while (spells.Cheat_AddChargeIfPossible(blindingLight)) {
    }
    ASSERT_EQ(Record().items.GetAmountOf(blindingLight), limit);
    AttuneTo(3);
    ASSERT_TRUE(QaClient::StepUntil([&] { return Offers(Products().freeHeroSpellSunspearUpgradeOffer); }, kPatience))
        << "the Sunspear's offer did not show over " << OnScreen::OpenScreens(client.Menus());
    EXPECT_EQ(lessons::TapTheOffersPrice(client, Products().freeHeroSpellSunspearUpgradeOffer), "");

    QaClient::StepSeconds(3);
    EXPECT_TRUE(client.Context().progression.ftueProgression->ShowHeroSpellFreeCraftOffer());
    EXPECT_FALSE(AnyOffer()) << "an offer that cannot be taken stands over the map";

    ASSERT_TRUE(spells.Cheat_RemoveChargeIfPossible(blindingLight));
    ASSERT_TRUE(
        QaClient::StepUntil([&] { return Offers(Products().freeHeroSpellBlindingLightChargesOffer); }, kPatience))
        << "the Blinding light's offer did not show once a charge was spent, over "
        << OnScreen::OpenScreens(client.Menus());
    EXPECT_EQ(lessons::TapTheOffersPrice(client, Products().freeHeroSpellBlindingLightChargesOffer), "");
    EXPECT_EQ(Record().items.GetAmountOf(blindingLight), limit);
}

}  // namespace
}  // namespace grix
