/*
 * Runs the game mode coin stores in a client with sample content, from choosing a store to paying
 * in it. The fixture builds the progression and the menu stack, and its helpers set the player's
 * coins and open the popup. The tests then work through real paths, such as a store link, a tab,
 * the back key, a purchase or a finder entry, and step frames before reading the result. Static
 * lookups from store ids to texts and coins are checked without opening the popup, and a last test
 * reads the shop buttons straight from the screen assets.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreGameModeStoreLink.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/units/screens/FindItemSection.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The arena's coin stores of the sample game in a running client.
class GameModeStorePopupTest : public testing::Test {
protected:
    // The order matters: the clock is fixed first, content and settings are in place before Make
    // builds the progression, and the menus come last because they are built on the progression
    // that Make returns.
    GameModeStorePopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
    }

    // The rarity is the last part of the item id: "epic" gives currency_heroarena_epic. A name
    // without such an item fails in Required.
    const ItemConfig& Coin(const std::string& rarity) {
        return Required(progression.Content().GetItem("currency_heroarena_" + rarity));
    }
    // Sets the amount exactly instead of adding to it, by first removing what the player holds.
    // Zero therefore leaves the player with none of the coin.
    void Hold(const std::string& rarity, int amount) {
        ItemProgressionData& items = progression.Player().items;
        items.ConsumeAll(&Coin(rarity));
        if (amount > 0) {
            items.AddItem(&Coin(rarity), amount);
        }
    }
    // The lookup answers through its last three arguments. Besides returning the store, this
    // checks on each call that the arena has three stores and that the coin handed back is the one
    // belonging to the chosen store. With the default rarity the choice falls to the coins held.
    std::string BestPvpStore(Rarity rarity = Rarity::Poor) {
        std::vector<std::string> all;
        std::string best;
        const ItemConfig* coin = nullptr;
        GameModeStoreButton::GetBestStoreIdAndCurrency(GameMode::Pvp, rarity, progression.Content(),
                                                       progression.Player(), all, best, coin);
        EXPECT_EQ(all.size(), 3u);
        EXPECT_EQ(coin, progression.Content().GetGameModeStoreSpecificCurrency(best));
        return best;
    }
    // Fetches the popup with false where the opening calls pass true, so use it once something has
    // shown the store.
    GameModeStorePopup& Popup() { return Required(MenuOf(menus->Menus().gameModeStorePopup, false)); }
    /// Opens the arena's store on the rarity store and waits out its three opening frames.
    GameModeStorePopup& Open(const std::string& storeId) {
        Required(MenuOf(menus->Menus().gameModeStorePopup, true)).Show(GameMode::Pvp, storeId, nullptr);
        StepSeconds(0.3f);
        return Popup();
    }

    // The menus are declared after the progression they refer to and are therefore destroyed
    // before it.
    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(GameModeStorePopupTest, TheButtonOpensTheLastStoreWhoseCoinThePlayerHolds) {
    struct Case {
        int epic;
        int legendary;
        int mythical;
        const char* expected;
    };
    // The store's place in the order decides, not the number of coins: one mythical coin beats two
    // legendary ones. With no coins at all the choice falls back to the first store, the epic one.
    for (const Case& c :
         {Case{3, 0, 0, "game_mode_store_hero_arena_epic"}, Case{0, 2, 1, "game_mode_store_hero_arena_mythical"},
          Case{0, 4, 0, "game_mode_store_hero_arena_legendary"}, Case{0, 0, 0, "game_mode_store_hero_arena_epic"}}) {
        SCOPED_TRACE(c.expected);
        Hold("epic", c.epic);
        Hold("legendary", c.legendary);
        Hold("mythical", c.mythical);
        EXPECT_EQ(BestPvpStore(), c.expected);
    }
    // The last case left the player without these coins, so the legendary store can come from the
    // rarity argument alone.
    EXPECT_EQ(BestPvpStore(Rarity::Legendary), "game_mode_store_hero_arena_legendary") << "a rarity picks its store";

    std::vector<std::string> all;
    std::string best;
    const ItemConfig* coin = nullptr;
    // The expected error has to be announced before the call that logs it. For a mode without such
    // stores the outputs stay an empty id and a null coin.
    TestLog::ExpectError("unsupported game mode in GameModeStoreButton: Campaign");
    GameModeStoreButton::GetBestStoreIdAndCurrency(GameMode::Campaign, Rarity::Poor, progression.Content(),
                                                   progression.Player(), all, best, coin);
    EXPECT_TRUE(best.empty());
    EXPECT_EQ(coin, nullptr);
}

TEST_F(GameModeStorePopupTest, TheStoreLinkOpensTheModesStoreWithItsTabsCoinsAndRestock) {
    // These coins decide where the link leads, as it is given a mode and no store id, and they are
    // also the 7 that the counter shows further down.
    Hold("legendary", 7);
    // The arena is open to this player: a locked mode's link only says when it opens.
    const_cast<LocationConfig&>(Required(progression.Content().standardLocations.pvp)).unlockCriteria.reset();
    auto* link = RenderUtil::InstantiateBlueprint<StoreGameModeStoreLink>(
        AssetBundleBlueprintReference("ui/store/store_game_mode_store_link.xml"), "StoreMenu", &menus->SafeCanvas());
    Required(link).Set(GameMode::Pvp, progression.Content(), progression.Player(), menus->Menus());
    link->OnButtonPressed();
    StepSeconds(0.3f);

    GameModeStorePopup& popup = Popup();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.StoreId(), "game_mode_store_hero_arena_legendary");
    EXPECT_EQ(GameModeStorePopup::UiTrackingId(), "GameModeStorePopup_Pvp");
    // The tabs cover the whole mode, not just the store on show, and run epic, legendary,
    // mythical. The tab test relies on that order when it uses indexes 0 and 2.
    ASSERT_EQ(popup.TabBarConfig().size(), 3u) << "a tab for each rarity store of the mode";
    EXPECT_EQ(popup.TabBarConfig()[0].id, "game_mode_store_hero_arena_epic");
    ASSERT_EQ(popup.CoinInventories().size(), 1u);
    EXPECT_EQ(popup.CoinInventories()[0]->currencyText->Text(), "7");
    EXPECT_EQ(popup.headerText->Text(), "Arena store");
    ASSERT_EQ(popup.Sections().size(), 2u) << "the rarity's stock, and what the arena's medals buy";
    EXPECT_FALSE(popup.Sections()[0]->Elements().empty()) << "the store's products";
    ASSERT_TRUE(popup.RestockTimeSlot().has_value()) << "the daily products restock";
    // The countdown text is read after a little more than a second, by which time it must have
    // replaced the dash.
    StepSeconds(1.1f);
    EXPECT_NE(popup.restockText->Text(), "-");
    EXPECT_FALSE(popup.IsShowingTutorial()) << "an arena rarity store has no tutorial";

    // A coin gained shows at once.
    progression.Player().items.AddItem(&Coin("legendary"), 3);
    // No frame is stepped after the item is added, so the counter has to react to the inventory
    // change itself: 7 and 3 make 10.
    EXPECT_EQ(popup.CoinInventories()[0]->currencyText->Text(), "10");

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(popup.IsOpen());
    // Closing empties the section list, so don't hold on to section pointers from it across a
    // close.
    EXPECT_TRUE(popup.Sections().empty());
}

// The guild's lesson tells of its crests, and shows in the store that holds their section: the epic one, which the
// guild's Shop opens for a member who holds none of the rarer coins. It needs a coin of the store's to spend, and
// shows once.
TEST_F(GameModeStorePopupTest, TheGuildsEpicStoreTellsOfTheCrestsOnceToAMemberWithItsCoin) {
    // The logic types are registered before the tutorials asset is put in place, so they are known
    // by the time the lesson is read from it.
    RegisterLogicTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    FtueProgression& ftue = *userProgression->ftueProgression;
    ItemProgressionData& items = progression.Player().items;
    struct Case {
        const char* storeId;
        const char* coin;
        bool shown;
    };
    // The first case has the right store but adds no coin, the second adds a coin but opens
    // another store, and the third meets both conditions. The case that shows the lesson must stay
    // last, because showing it uses it up for this player.
    for (const Case& c : {Case{"game_mode_store_guild_epic", "", false},
                          Case{"game_mode_store_guild_legendary", "currency_guild_legendary", false},
                          Case{"game_mode_store_guild_epic", "currency_guild_epic", true}}) {
        SCOPED_TRACE(c.storeId + std::string(" with ") + c.coin);
        // An empty coin name means that nothing is added. Coins from earlier cases stay with the
        // player, since the loop doesn't reset the inventory.
        if (*c.coin != 0) {
            items.AddItem(progression.Content().GetItem(c.coin), 5);
        }
        Required(MenuOf(menus->Menus().gameModeStorePopup, true)).Show(GameMode::GuildBoss, c.storeId, nullptr);
        StepSeconds(0.3f);
        EXPECT_EQ(Popup().IsShowingTutorial(), c.shown);
        // This flag says whether the lesson is still to be told, so it is the reverse of the
        // expected display. It has already turned false while the lesson is on the screen, before
        // the player dismisses it.
        EXPECT_EQ(ftue.ShowGuildGameModeStoreTutorial(), !c.shown);
        // The back key ends the lesson first, then closes the store.
        for (int press = 0; press < 2; ++press) {
            TestInput::PressKey(engine::KeyCode::Escape);
            StepSeconds(1);
        }
        EXPECT_FALSE(Popup().IsShowingTutorial());
        EXPECT_FALSE(Popup().IsOpen());
    }

    // The player still holds the guild coin and the store is the same as in the last case, so the
    // lesson having been told is what holds it back here.
    Required(MenuOf(menus->Menus().gameModeStorePopup, true))
        .Show(GameMode::GuildBoss, "game_mode_store_guild_epic", nullptr);
    StepSeconds(0.3f);
    EXPECT_FALSE(Popup().IsShowingTutorial()) << "once told, the lesson does not come again";
}

// A navigation that closes the store while its lesson shows closes the lesson too, and the back key closes the store
// at its next opening, where the lesson left standing held the key.
TEST_F(GameModeStorePopupTest, AStoreClosedUnderItsLessonTakesTheLessonAndItsBackKeyClosesItAfter) {
    RegisterLogicTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    progression.Player().items.AddItem(progression.Content().GetItem("currency_guild_epic"), 5);
    // Called twice with the same store and coin. The first opening shows the lesson, and the
    // second comes after it has been told.
    const auto open = [&] {
        Required(MenuOf(menus->Menus().gameModeStorePopup, true))
            .Show(GameMode::GuildBoss, "game_mode_store_guild_epic", nullptr);
        StepSeconds(0.3f);
    };
    open();
    ASSERT_TRUE(Popup().IsShowingTutorial());

    // Closes the popup directly. The back key would end the lesson first and so miss the situation
    // under test.
    Popup().Close();
    StepSeconds(1);
    EXPECT_FALSE(Popup().IsShowingTutorial());
    EXPECT_FALSE(menus->Menus().modalManager.IsModalVisible(nullptr)) << "nothing of the lesson stays on the screen";

    open();
    // One press is enough this time, as no lesson stands in front of the store. A leftover lesson
    // would take the key and leave the store open.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_FALSE(Popup().IsOpen()) << "the back key closes the store";
}

TEST_F(GameModeStorePopupTest, ATabSwitchesToItsStoreAndTheShownTabDoesNothing) {
    GameModeStorePopup& popup = Open("game_mode_store_hero_arena_epic");
    // A copy of the section pointers, taken before the tab is pressed. Equal pointers afterwards
    // mean that the same section objects are still in use, not new ones with the same content.
    const std::vector<StoreSection*> sections = popup.Sections();

    popup.TabBarConfig()[0].onToggleOn();
    StepSeconds(0.2f);
    EXPECT_EQ(popup.Sections(), sections) << "the store already shown is not built again";

    // The third tab is the mythical store. Its shard product turning up in the first section below
    // shows that the stock was replaced along with the store id.
    popup.TabBarConfig()[2].onToggleOn();
    StepSeconds(0.3f);
    EXPECT_EQ(popup.StoreId(), "game_mode_store_hero_arena_mythical");
    ASSERT_EQ(popup.Sections().size(), 2u);
    const auto mythicalShards = progression.Content().GetProduct("product_heroarena_mythical_shards", true);
    EXPECT_NE(popup.Sections()[0]->GetStoreSpecialOfferIfPossible(mythicalShards), nullptr);
}

TEST_F(GameModeStorePopupTest, AProductIsBoughtWithTheStoresCoinOnce) {
    Hold("epic", 100);
    GameModeStorePopup& popup = Open("game_mode_store_hero_arena_epic");
    // The lookup by product below returns a pointer that can be null, so Required stops the test
    // here if the first section doesn't offer this product.
    const auto gold = progression.Content().GetProduct("product_heroarena_epic_gold", true);
    StoreSpecialOffer& element = Required(Required(popup.Sections().at(0)).GetStoreSpecialOfferIfPossible(gold));

    Required(element.costButton->button.Get()).onClick();
    Step();
    // A confirmation may or may not come up, and the popup may not exist at all, hence the null
    // check before IsOpen. If it is open, the purchase goes on from there.
    if (PurchasePopup* purchase = menus->Menus().GetPurchasePopup(false); purchase != nullptr && purchase->IsOpen()) {
        purchase->OnPurchase();
    }
    // Waits for the coins to drop, which happens once the back end has answered. The result isn't
    // checked here, because the exact amount is compared below.
    progression.services.Run([&] { return progression.Player().items.GetAmountOf(&Coin("epic")) < 100; });
    // Gives the screens that follow a purchase time to finish, so that the store is back in front
    // when it is checked.
    StepSeconds(3);

    // The price is 30, so one payment takes 100 to 70. A second charge would leave 40.
    EXPECT_EQ(progression.Player().items.GetAmountOf(&Coin("epic")), 70) << "paid once, in epic trophies";
    EXPECT_TRUE(popup.IsOpen()) << "the store comes back after the purchase";
    EXPECT_EQ(popup.CoinInventories()[0]->currencyText->Text(), "70") << "the counter follows what was paid";
}

TEST_F(GameModeStorePopupTest, TheStoreIdsNameTheirHeaderAndDescription) {
    const ProductDisplayLocationConfig& config = *progression.Content().productDisplayLocationConfig;
    struct Case {
        const char* storeId;
        const char* header;
    };
    // Both spellings are accepted, the lower-case store id and the joined display location name.
    // The header comes back as a text key and not as translated text, and the rarity in the id has
    // no part in the expected key.
    for (const Case& c : {Case{"game_mode_store_hero_arena_mythical", "term:ui/game_mode_shop_title"},
                          Case{"game_mode_store_guild_epic", "term:ui/game_mode_shop_title_guilds"},
                          Case{"game_mode_store_treasurecaves_rare", "term:ui/game_mode_shop_title_treasure_caves"},
                          Case{"game_mode_store_crusade_legendary", "term:ui/game_mode_shop_title_underworld"},
                          Case{"GameModeStoreHeroChallenge", "term:ui/game_mode_shop_title_herochallenge"}}) {
        SCOPED_TRACE(c.storeId);
        // Declared inside the loop so that a text left over from the previous case can't satisfy
        // the check.
        std::string header;
        std::string description;
        EXPECT_TRUE(GameModeStorePopup::GetStringsForStoreId(c.storeId, header, description, config));
        EXPECT_EQ(header, c.header);
        EXPECT_FALSE(description.empty());
    }
    // An id outside the game mode stores returns false and must leave the caller's header as it
    // was, which the preset word makes visible.
    std::string header = "kept";
    std::string description = "kept";
    EXPECT_FALSE(GameModeStorePopup::GetStringsForStoreId("store_main", header, description, config));
    EXPECT_EQ(header, "kept");
}

// A treasure cave's screen asks for its store's coin by the store's id, and its lesson of the store by that coin.
TEST_F(GameModeStorePopupTest, AStoreIdNamesItsOwnCoinAndADisplayLocationTheCoinsOfItsModesStores) {
    struct Case {
        const char* named;
        int index;
        const char* coin;
    };
    // A store id has a single coin, so index 0 finds it and index 1 gives null. A display location
    // name counts through the coins of the whole mode whatever rarity it mentions:
    // GameModeStoreHeroArenaEpic at 1 is the legendary coin, and 3 is past the end. StoreMain has
    // no coin even at 0.
    for (const Case& c : {Case{"game_mode_store_treasurecaves_rare", 0, "currency_treasurecaves_rare"},
                          Case{"game_mode_store_treasurecaves_rare", 1, nullptr},
                          Case{"game_mode_store_hero_arena_mythical", 0, "currency_heroarena_mythical"},
                          Case{"GameModeStoreTreasureCavesEpic", 2, "currency_treasurecaves_epic"},
                          Case{"GameModeStoreHeroArenaEpic", 1, "currency_heroarena_legendary"},
                          Case{"GameModeStoreHeroArenaEpic", 3, nullptr}, Case{"StoreMain", 0, nullptr}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.named, c.index));
        const ItemConfig* coin = GameModeStorePopup::GetCurrency(c.named, c.index, progression.Content());
        // Null on either side becomes "none", so a missing coin compares as text without a null
        // pointer being read.
        EXPECT_EQ(coin != nullptr ? coin->id : "none", c.coin != nullptr ? c.coin : "none");
    }
}

TEST_F(GameModeStorePopupTest, AFindItemEntryOfACoinStoreNamesTheStoreAndOpensItOnTheProduct) {
    // The arena's epic shards give the gast's stone for certain, so the finder names that store for it.
    std::shared_ptr<const Product>& shards = progression.Content().products.at("product_heroarena_epic_shards");
    // Products are shared as const, so the change is made on a copy. The original object stays
    // untouched for whoever else still holds it.
    auto certain = std::make_shared<Product>(*shards);
    certain->content.contentTiers.at(0).reward =
        Reward::CreateFromItemAmounts({{progression.Content().GetItem("summon_shard_gast"), 1}});
    // The name is a reference into the product map, so this assignment swaps the entry itself. It
    // has to happen before the section is populated, which is when the finder looks for places
    // that give the stone.
    shards = certain;
    Hold("epic", 100);
    UiStage stage;
    auto& section = Required(stage.Show("ui/collection/find_item_section.xml").GetComponent<FindItemSection>());
    // The section sits on its own stage but is given the fixture's menus, so pressing an entry
    // opens the store in the stack that Popup reads from.
    section.Init({.userProgression = userProgression,
                  .gameConfig = &progression.Content(),
                  .menuSetup = &Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")),
                  .menuSystems = &menus->Menus()},
                 "GameModeStorePopupTest");
    ASSERT_GT(section.Populate("summon_shard_gast", {}, {}), 0);
    FindItemLocation* arena = nullptr;
    // The stone may be found in several places, so the entry is picked by its game mode and not by
    // its position in the list.
    for (FindItemLocation* entry : section.content->GetComponentsInChildren<FindItemLocation>()) {
        if (entry->Result().gameMode == GameMode::Pvp) {
            arena = entry;
        }
    }
    ASSERT_NE(arena, nullptr) << "the arena's epic store sells the stone";
    EXPECT_EQ(arena->locationName->Text(), "Arena store");

    arena->OnButtonPressed();
    StepSeconds(0.3f);

    GameModeStorePopup& popup = Popup();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.StoreId(), "game_mode_store_hero_arena_epic");
    // The section's nodes are destroyed, and a frame is run, while the progression and menus they
    // were given still exist.
    stage.CanvasNode().Destroy();
    Step();
}

// A mode's coin alone on the button looks like a missing medal: on every mode's screen the button names itself as the
// mode's shop beside its coin.
TEST(GameModeStoreButtonTemplates, EveryModesShopButtonNamesItselfBesideItsCoin) {
    // Needs no player or menu stack: each screen is loaded as an asset and its nodes are searched
    // without being shown. A new mode's screen has to be added to this list to be covered.
    for (const char* screen :
         {"ui/crusade/crusade_menu.xml", "ui/pvp/pvp_menu.xml", "ui/tournaments/pvp_tournament_menu.xml",
          "ui/guild/guild_menu.xml", "ui/guildboss/guild_raid_menu.xml", "ui/treasurecaves/treasure_caves_menu.xml"}) {
        SCOPED_TRACE(screen);
        const Node& root = Required(engine::Assets::Load<Node>(screen));
        const GameModeStoreButton* button = root.GetComponentInChildren<GameModeStoreButton>(true);
        ASSERT_NE(button, nullptr);
        // One matching text under the button is enough, and other texts beside it don't undo the
        // match. The comparison is on the text key, so it doesn't depend on the language.
        bool named = false;
        for (const Localize* text : button->GetNode().GetComponentsInChildren<Localize>(true)) {
            named = named || text->Term() == "menu_headers/shop";
        }
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace grix
