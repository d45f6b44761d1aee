#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/guild/screens/GuildMenuMain.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/BuildSettings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

const DateTime kJoined(2030, 5, 1, 12, 0, 0);

/// The guild's main tab of a player who has just joined: the donation product, once a day, is used up for the day, as
/// the device counts it on joining.
class GuildMenuMainTest : public testing::Test {
protected:
    GuildMenuMainTest() {
        engine::DeviceClock::Set(kJoined);
        Product& donation =
            progression.Test().AddProduct("guild_donation_test", {ItemAmountConfig(&progression.Test().gold, 1000)});
        donation.purchaseCooldown = CooldownConfig{.duration = TimeSpan::FromDays(1), .maxActivations = 1};
        donation.InitModel(progression.Content());
        progression.Test().Bind();
        progression.Content().standardProducts.guildDonationProduct =
            progression.Content().GetProduct("guild_donation_test", true);
        userProgression = &progression.Make();
        progression.Player().items.AddItem(&progression.Test().gold, 5000);
        UseUpTheDonation();
        menus = std::make_unique<TestMenus>(*userProgression, MenuRootServices{}, &progression.Test().settings);
        menus->Menus().NotificationView()->Init(menus->Menus().menuReference, BuildSettings{});
        tab = RenderUtil::InstantiateBlueprint<GuildMenuMain>(
            AssetBundleBlueprintReference("ui/guild/guild_menu_main.xml"), "Guild", &menus->SafeCanvas());
        Required(tab, "the main tab's template");
        tab->Init(menus->Menus().menuReference, "Guild");
        GameEventService& events = userProgression->gameServices.gameEventService;
        online = progression.services.Run([&events] { return events.IsOnline(); });
    }

    void UseUpTheDonation() {
        const std::shared_ptr<const Product>& donation = progression.Content().standardProducts.guildDonationProduct;
        ProductProgressionData& progress = Required(progression.Player().store.GetOrAddProductProgression(donation));
        progress.purchasedOnce = true;
        progress.purchaseCooldown = CooldownState{.numActivations = 1, .numRestarts = 0, .lastActivatedOn = kJoined};
    }

    void Tap(const Node& node) {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        TestInput::Click(ScreenRectOf(node, Required(canvas.FindCamera())).Center());
        engine::FrameLoop::Step();
    }

    std::string LastNotice() const {
        const auto& shown = menus->Menus().NotificationView()->ActiveNotifications();
        if (shown.empty()) {
            return {};
        }
        return Required(shown.back()->GetNode().FindDescendant("Text")->GetComponent<engine::Label>()).Text();
    }

    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    GuildMenuMain* tab = nullptr;
    bool online = false;
};

// Disabled for the day after joining, the donate button answers a tap with the time until the next donation, under a
// clock of one line; once the cooldown is over, the tap reaches the button again.
TEST_F(GuildMenuMainTest, ATapOnDonateDuringItsCooldownSaysWhenTheNextDonationOpens) {
    ASSERT_TRUE(online);
    engine::FrameLoop::Step();
    const engine::Button& button = Required(tab->donateButton->GetNode().GetComponent<engine::Button>());
    EXPECT_FALSE(button.IsInteractable());
    ASSERT_TRUE(tab->donateWaitTapArea->IsActiveInHierarchy());
    const std::string clock = tab->donateCooldownClock->timeLeftText->Text();
    EXPECT_NE(clock.find("23h"), std::string::npos) << clock;
    EXPECT_EQ(clock.find('\n'), std::string::npos) << clock;

    Tap(tab->donateButton->GetNode());

    const std::string notice = LastNotice();
    EXPECT_NE(notice.find("donate again in"), std::string::npos) << notice;
    EXPECT_NE(notice.find("23"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("term:"), std::string::npos) << notice;

    const std::shared_ptr<const Product>& donation = progression.Content().standardProducts.guildDonationProduct;
    Required(progression.Player().store.GetOrAddProductProgression(donation)).purchaseCooldown = CooldownState{};
    engine::FrameLoop::Step();
    EXPECT_FALSE(tab->donateWaitTapArea->IsActiveInHierarchy());
    EXPECT_FALSE(tab->donateCooldownClock->GetNode().IsActiveInHierarchy());
}

// Every guild stands at the first level from its founding, so the way to the second counts from nothing whatever the
// first level asks, where a first donation that reached the first level's figure set the bar back from "0/ 5000" to
// "0/ 4000"; from the second level on, the way counts from the level reached.
TEST_F(GuildMenuMainTest, TheWayToTheSecondLevelCountsFromNothingAndLaterWaysFromTheLevelReached) {
    progression.Content().guild->donationLevels = {
        {.donationsRequired = 1000}, {.donationsRequired = 5000}, {.donationsRequired = 20000}};
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild12";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    guild.guildState->guildBoss = std::make_shared<GuildBossProgressionData>();
    guild.guildState->guildBoss->currentSeason.emplace();
    ASSERT_TRUE(guild.HasGuildState());

    const struct {
        int donated;
        std::string text;
        float fill;
    } cases[] = {{0, "0/ 5000", 0},          {500, "500/ 5000", 0.1f}, {1000, "1000/ 5000", 0.2f},
                 {3000, "3000/ 5000", 0.6f}, {5000, "0/ 15000", 0},    {8000, "3000/ 15000", 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.donated);
        guild.guildState->totalDonated = c.donated;
        tab->Setup();
        EXPECT_EQ(tab->donationProgressText->Text(), c.text);
        EXPECT_FLOAT_EQ(tab->donationFill->FillAmount(), c.fill);
    }
}

// A next level that adds several perks names each on a line of its own, in the order hero health, sun burst, critical
// and block, where the names ran together into one word.
TEST_F(GuildMenuMainTest, TheNextLevelsPerksStandEachOnALineOfItsOwn) {
    SimpleBuffEffect all;
    all.hero.statChange.percentage.health = 5;
    all.hero.statChange.percentage.colorBombPower = 10;
    all.unitCritChance = 2;
    all.unitBlockChance = 3;
    SimpleBuffEffect critAndBlock;
    critAndBlock.unitCritChance = 2;
    critAndBlock.unitBlockChance = 1;
    SimpleBuffEffect health;
    health.hero.statChange.absolute.health = 40;

    const struct {
        const char* name;
        SimpleBuffEffect effect;
        std::string text;
    } cases[] = {{"all four", all, "Hero health\nSunburst\nCritical\nBlock"},
                 {"crit and block", critAndBlock, "Critical\nBlock"},
                 {"health alone", health, "Hero health"},
                 {"nothing", SimpleBuffEffect(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GuildMenuMain::GetBuffString(c.effect), c.text);
    }
}

// The reward beside the donate button shows the coin that the donation pays, as the top bar and the store show it.
TEST_F(GuildMenuMainTest, TheDonationsRewardShowsTheIconOfTheCoinItPays) {
    ItemConfig& coin = progression.Test().AddItem("guild_coin_test", ItemType::Currency, Rarity::Epic);
    Item coinAsset;
    coinAsset.icon = LazySprite("emoji:\U0001F6E1");
    coin.asset = &coinAsset;
    Product& donation = progression.Test().AddProduct(
        "guild_donation_paying_test", {ItemAmountConfig(&progression.Test().gold, 1000)}, {{&coin, 10}});
    donation.InitModel(progression.Content());
    progression.Content().standardProducts.guildDonationProduct =
        progression.Content().GetProduct("guild_donation_paying_test", true);
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild12";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    guild.guildState->guildBoss = std::make_shared<GuildBossProgressionData>();
    guild.guildState->guildBoss->currentSeason.emplace();

    tab->Setup();

    EXPECT_EQ(tab->donationRewardText->Text(), "10");
    ASSERT_NE(tab->donationRewardIconImage.Get(), nullptr);
    EXPECT_EQ(tab->donationRewardIconImage->GetSprite(), coinAsset.icon.Get());
    EXPECT_NE(tab->donationRewardIconImage->GetSprite(), nullptr);
}

}  // namespace
}  // namespace grix
