#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/world/LocationConfig.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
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
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

constexpr float kPatience = 30;

// The map's free offer of ability dust, which its lesson shows once the hero reaches the treasure caves: the tap on
// its price opens the loot's screen, which shows what it gave, and the player holds the dusts once it has gone.
TEST(DustOfferOnTheMap, TakenByItsPriceItShowsWhatItGave) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.bots = 0; });
    QaClient client({.server = backEnd.Url(), .keepConsole = true});
    ASSERT_TRUE(client.Start());
    ScreenSampleContext context = client.Context();
    lessons::PastTheMapsGuidance(context);
    for (const FtueStep step : lessons::UsuallyShown()) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    MenuSystems& menus = client.Menus();
    lessons::ShowTheShellOver(menus, SampleMapScene::Load(), true);
    QaClient::StepSeconds(1);
    // The level comes as a battle's win brings it, with the offer not yet taken.
    const LocationConfig& caves = Required(context.content.standardLocations.treasureCaves);
    context.progression.heroProgression->Cheat_SetHeroLevel(caves.unlockCriteria ? caves.unlockCriteria->minHeroLevel
                                                                                 : 1);

    const std::shared_ptr<const Product>& offer = context.content.standardProducts.abilityDustSpecialOffer;
    const auto offered = [&] {
        const SpecialOfferPopup* popup = menus.GetSpecialOfferPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetProduct() == offer;
    };
    ASSERT_TRUE(QaClient::StepUntil(offered, kPatience))
        << "the dust offer did not show over " << OnScreen::OpenScreens(menus);
    // Its lesson's OK first, as a player taps it.
    WorldFtueTutorialManager& director = Required(Required(menus.WorldMenu()).GetWorldFtueTutorialManager());
    ASSERT_TRUE(QaClient::StepUntil([&] { return director.GetCurrentTutorial() != nullptr; }, kPatience));
    Required(director.GetCurrentTutorial()).CloseAndTrack();
    QaClient::StepSeconds(1);

    const ItemConfig* common = context.content.standardItems.abilityDustCommon;
    const ItemConfig* rare = context.content.standardItems.abilityDustRare;
    ItemProgressionData& items = context.progression.userProgressionData.items;
    const int commonBefore = items.GetAmountOf(common);
    const int rareBefore = items.GetAmountOf(rare);
    SpecialOfferPopup& popup = Required(menus.GetSpecialOfferPopup(false));
    ASSERT_TRUE(QaClient::StepUntil([&popup] { return popup.IsBuyButtonInteractable(); }, kPatience));
    ASSERT_TRUE(ScreenTour::TapOn(Required(popup.GetSpecialOfferSection().costButton).GetNode()));

    const auto lootShows = [&menus] {
        const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
        return loot != nullptr && loot->IsOpen(false);
    };
    ASSERT_TRUE(QaClient::StepUntil(lootShows, kPatience))
        << "nothing shows what the offer gave: " << OnScreen::OpenScreens(menus);
    // Its two dusts are revealed one after the other, each going once shown, and the screen with them: a reward
    // without a chest has no summary to tap away.
    EXPECT_TRUE(QaClient::StepUntil([&] { return !lootShows(); }, kPatience)) << "the loot's screen stays";
    EXPECT_GT(items.GetAmountOf(common), commonBefore);
    EXPECT_GT(items.GetAmountOf(rare), rareBefore);
    EXPECT_FALSE(offered()) << "the offer came back once taken";
}

}  // namespace
}  // namespace grix
