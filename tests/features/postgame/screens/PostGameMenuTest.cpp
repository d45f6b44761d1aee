/*
 * Runs the post-game menu inside a stepped client and checks what the player sees and can do after
 * a battle. A test builds a GameEndData with the fixture's helpers, passes it to one of the menu's
 * Show methods and steps frames while the menu waits for loot, reveals rewards one after another
 * (the walk) and at last offers Continue. Battles are shared objects, so a test can change one
 * after it is shown, as when delayed loot arrives. Icon scales tell whether a reward has been
 * revealed, and screen rectangles tell whether the layout holds. Tests that show several battles
 * close the menu and step a second between them.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/EventDiagnostics.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/loot/Reward.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A walk whose last wait is over before its fly-ins reach the top bar, as a slow frame makes it; the designed value
/// comes back for the tests that follow, which share the loaded setup.
class NoWaitBeforeTheItems {
public:
    // Assets are loaded as const and shared, so the const_cast changes the setup for whoever loads
    // it until the destructor runs. `setup` is declared before `designed` and so is bound first,
    // which lets `designed` read the value before the body sets it to zero.
    NoWaitBeforeTheItems()
        : setup(const_cast<PostGameMenuSetup&>(
              Required(engine::Assets::Load<PostGameMenuSetup>("ui/postgame/post_game_menu_setup.json")))),
          designed(setup.timeBetweenGemsAndItems) {
        setup.timeBetweenGemsAndItems = 0;
    }
    // Restoring in the destructor also covers a test that an ASSERT ends early.
    ~NoWaitBeforeTheItems() { setup.timeBetweenGemsAndItems = designed; }
    // A copy would put the designed wait back when it died, while the first guard was still meant
    // to hold it at zero.
    NoWaitBeforeTheItems(const NoWaitBeforeTheItems&) = delete;
    NoWaitBeforeTheItems& operator=(const NoWaitBeforeTheItems&) = delete;

private:
    PostGameMenuSetup& setup;
    float designed;
};

/// A running client's post-game menu over a player with some gold, after a campaign battle whose reward is gold.
class PostGameMenuTest : public testing::Test {
protected:
    // Gold gets its look and the player 100 of it before the client is built over the same
    // progression. Those 100 are the amount that the loot tests expect as the inventory before the
    // reward.
    PostGameMenuTest() {
        location.id = "forest_1";
        location.type = LocationType::Campaign;
        gold = &Look(const_cast<ItemConfig&>(*progression.Content().standardItems.goldItem));
        progression.Test().Bind();
        progression.Player().items.AddItem(gold, 100);
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = menus->Menus().GetPostGameMenu();
    }

    // Gives an item a visual asset with the item's own id. The asset is owned by the fixture and
    // the item keeps a plain pointer to it, so calling this twice on one item leaves the second
    // look in use.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *itemLooks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    // Ten stones unlock the creature. The reveal tests lean on this: 12 are enough to summon it,
    // while 1, or 2 held and 1 won, are too few.
    ItemConfig& AddStone(const std::string& id, Rarity rarity) {
        ItemConfig& stone = Look(progression.Test().AddItem(id, ItemType::CreatureStone, rarity));
        stone.gem.emplace();
        stone.gem->numGemsToUnlockUnit = 10;
        return stone;
    }

    /// An owned rare fox at its last rank, its stones, and a transmutation that gives one key for so many stones of
    /// any rarity (none at 0).
    ItemConfig& MaxedOutFoxStones(int stonesPerKey) {
        UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
        // With a single rank in the table, the first rank is also the last, so the unit counts as
        // maxed out as soon as it is owned. The expectation below guards that premise.
        fox.upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{}}};
        ItemConfig& stone = AddStone("stone_fox", Rarity::Rare);
        stone.gem->unlocks = &fox;
        auto transmutation = std::make_unique<GemTransmutationConfig>();
        // The two lists run side by side: the stones asked at an index buy the one key at the same
        // index.
        transmutation->gemAmounts = std::vector<int>(7, stonesPerKey);
        transmutation->keyAmounts = std::vector<int>(7, 1);
        progression.Content().gemTransmutationConfig = std::move(transmutation);
        progression.Player().units.AddUnit(&fox, true, false);
        EXPECT_TRUE(progression.Player().units.IsCreatureMaxedOut(&fox));
        return stone;
    }

    /// A won battle of 25 gold whose 15 experience take a hero at level 1 up a level.
    std::shared_ptr<GameEndData> WonBattleThatLevelsTheHeroUp() {
        // The table holds running totals, so level 2 is reached at 10. From level 1 with nothing
        // on it, 15 XP pays those 10 and leaves 5 towards level 3. The experience is not credited
        // here; a test that wants the level-up to happen adds it to the inbox.
        progression.Content().playerLevelXpTable->levelXp = {0, 0, 10, 20, 30};
        progression.Player().hero.level = 1;
        progression.Player().hero.xpOnLevel = 0;
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
        battle->xpGained = 15;
        return battle;
    }

    /// A battle won against the back end, whose loot comes with the completion's answer.
    std::shared_ptr<GameEndData> WonBattle(bool lootReady) {
        // Starts as a win at a place completed before, which keeps first-time bonuses out unless a
        // test changes the flag. With lootReady false there is no reward either: the test must set
        // rewardResult and isLootReady itself.
        auto data = std::make_shared<GameEndData>();
        data->endReason = LevelPlayData::LevelEndReason::Win;
        // The encounter points at the fixture's location, so a test chooses the mode by setting
        // location.type before the menu is shown.
        data->gameRoundValues.encounter = std::make_shared<Encounter>(&location, nullptr, 0);
        data->locationCompletedBefore = true;
        data->hasDelayedLoot = !lootReady;
        data->isLootReady = lootReady;
        return data;
    }

    /// A battle's reward as it waits in the inbox, until the menu claims it.
    static std::shared_ptr<RewardResult> Reward(std::vector<ItemAmountConfig> items) {
        // The same items go into both lists. They are copied into the first and moved into the
        // second, so these two lines cannot change places.
        auto reward = std::make_shared<RewardResult>();
        reward->inboxItemId = "battle_reward";
        reward->lootResult.items = items;
        reward->everything.items = std::move(items);
        return reward;
    }

    // Counts the roads out of the menu, so a test can tell that one was taken and that it was
    // taken once. Navigation has no callback.
    PostGameMenu::Callbacks Counting() {
        return {.onRetryCallback = [this] { ++retries; },
                .onContinueCallback = [this] { ++continues; },
                .onNavigateCallback = {},
                .onReplayCallback = [this] { ++replays; }};
    }

    /// Long enough for any walk of a few rewards.
    static void WaitForTheWalk() { StepSeconds(6); }

    /// The designed look of the hero's experience, without which the top bar flies none in.
    /// The hero's spells open, so that the walk ends with their lesson, with the look of the hero's experience.
    void DueTheHeroSpellLesson() {
        UseTheLookOfTheHerosExperience();
        progression.Content().standardLocations.heroSpellsUnlockLocation = &location;
        // Completing the location that opens the hero spells is what makes them open for this
        // player; pointing the standard locations at it is not enough by itself.
        progression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompleted(0);
        RegisterLogicTypes();
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    }

    // The services keep a pointer to `looks`, and `looks` a pointer to `xpLook`. Both are fixture
    // members declared before `menus`, so they are destroyed after the client that uses them.
    void UseTheLookOfTheHerosExperience() {
        xpLook.id = "xp";
        looks.xpItem = &xpLook;
        progression.services.universe.standardItems = &looks;
    }

    /// A player taps through the level-up screen until it goes.
    static void TapThroughTheLevelUp(const LevelUpMenu& levelUp) {
        // Taps the middle of the screen on frames 0, 30, 60 and so on, and steps in between. The
        // limit of 1200 rounds ends the loop if the screen stays open, so callers check IsOpen
        // afterwards.
        for (int frame = 0; frame < 1200 && levelUp.IsOpen(); ++frame) {
            if (frame % 30 == 0) {
                TestInput::Click(Vector2(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f));
            } else {
                Step();
            }
        }
    }

    // Members are destroyed in reverse order, so the client in `menus` goes before the looks, the
    // location and the progression it was built over. Keep `menus` below them.
    TestProgression progression;
    LocationConfig location;
    // Held by pointer so that a look keeps its address when the vector grows; the items point
    // straight at these objects.
    std::vector<std::unique_ptr<Item>> itemLooks;
    Item xpLook;
    StandardItems looks;
    const ItemConfig* gold = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Borrowed from `menus`, and valid as long as that client lives.
    PostGameMenu* menu = nullptr;
    int retries = 0;
    int continues = 0;
    int replays = 0;
};

TEST_F(PostGameMenuTest, WaitsSilentlyForTheLootThenSaysThatItIsFetchingIt) {
    // The battle is shown without loot and stays shared with the menu, which is how the later
    // changes to it reach the screen.
    const std::shared_ptr<GameEndData> battle = WonBattle(false);
    menu->ShowCampaign(battle, false, Counting());
    ASSERT_TRUE(menu->IsOpen());

    StepSeconds(2);
    EXPECT_TRUE(menu->IsWaitingForLoot());
    EXPECT_FALSE(menu->FetchingLootGroup().IsActive()) << "the first three seconds pass without a word";
    // Brings the wait to 3.5 seconds, just past the three that pass in silence.
    StepSeconds(1.5f);
    EXPECT_TRUE(menu->FetchingLootGroup().IsActive());

    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    // The reward is already in place when the flag goes up, and no frame runs between the two, so
    // the menu cannot see a battle marked ready without its loot. Two frames are then given for
    // the menu to notice and build its entries.
    battle->isLootReady = true;
    Step();
    Step();
    EXPECT_FALSE(menu->FetchingLootGroup().IsActive());
    EXPECT_FALSE(menu->IsWaitingForLoot());
    ASSERT_NE(menu->GetMergedLoot(), nullptr);
    const PostGameMenu::PostGameRewardItem& shown = menu->GetMergedLoot()->at(gold->id);
    EXPECT_EQ(shown.itemAmountVisuals.amount, 25);
    EXPECT_EQ(shown.inventoryBeforeReward, 100) << "counted from what the player had before the claim";
}

TEST_F(PostGameMenuTest, LootThatComesAfterTheSilentWaitIsStillRevealed) {
    const std::shared_ptr<GameEndData> battle = WonBattle(false);
    menu->ShowCampaign(battle, false, Counting());
    // Four seconds is past the silent wait, so the loot arrives while the fetching message is up.
    // That is the difference from the test above, which does not follow the walk to its end.
    StepSeconds(4);
    ASSERT_TRUE(menu->FetchingLootGroup().IsActive());

    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    battle->isLootReady = true;
    WaitForTheWalk();

    ASSERT_EQ(menu->GetLootObjects().size(), 1U);
    // An icon's scale goes from 0 to 1 when the walk reveals it. A 1 here proves that the walk did
    // not run past its rewards while there were none.
    EXPECT_FLOAT_EQ(menu->GetLootObjects()[0].itemIcon->GetNode().LocalScale().x, 1) << "the walk waited for it";
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(PostGameMenuTest, TheHerosExperienceEndsItsRowAlsoWhenTheLootComesAfterTheWalkBegan) {
    UseTheLookOfTheHerosExperience();
    const std::shared_ptr<GameEndData> battle = WonBattle(false);
    // The experience is known from the start while the gold is not, so the experience could take
    // its place in the row before the gold does.
    battle->xpGained = 5;
    menu->ShowCampaign(battle, false, Counting());
    StepSeconds(1);

    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    battle->isLootReady = true;
    Step();
    Step();

    // The loot objects count the gold alone; the experience has an entry in the row without being
    // one of them. The order is therefore read from the children of the gold entry's parent.
    ASSERT_EQ(menu->GetLootObjects().size(), 1U);
    const Node& goldEntry = menu->GetLootObjects()[0].itemHolder->GetNode();
    const std::vector<Node*> row = goldEntry.Parent()->Children();
    ASSERT_EQ(row.size(), 2U) << "the gold and the experience";
    EXPECT_EQ(row.front(), &goldEntry) << "the experience, revealed last, stands last";
}

// The hero's experience is captioned under its sparkle, and the caption comes in with it: while the sparkle waits
// unseen for its turn in the walk, so does the caption.
TEST_F(PostGameMenuTest, TheHerosExperienceCaptionComesInWithItsSparkle) {
    UseTheLookOfTheHerosExperience();
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    battle->xpGained = 5;
    menu->ShowCampaign(battle, false, Counting());

    const RewardItemHolder* experience = nullptr;
    const ItemIcon* sparkle = nullptr;
    // Counts the frames in which the caption is visible and its sparkle is not. Looking at every
    // frame matters, because a caption that came in early would look right again at the end of the
    // walk.
    int framesCaptionedAlone = 0;
    for (int frame = 0; frame < 360; ++frame) {
        Step();
        if (experience == nullptr) {
            // The experience is not among the loot objects, so its holder is found by its caption,
            // the first time one is active on screen. After that the same holder and sparkle are
            // watched for the remaining frames.
            for (const RewardItemHolder* holder : menu->GetNode().GetComponentsInChildren<RewardItemHolder>()) {
                if (holder->caption && holder->caption->GetNode().IsActiveInHierarchy()) {
                    experience = holder;
                    sparkle = holder->GetNode().GetComponentInChildren<ItemIcon>();
                }
            }
        }
        if (experience == nullptr || sparkle == nullptr) {
            continue;
        }
        const bool sparkleSeen = sparkle->GetNode().LocalScale().x > 0;
        const bool captionSeen = experience->caption->GetNode().LocalScale().x > 0;
        // The check runs one way: a sparkle without its caption is let pass, a caption without its
        // sparkle is not.
        if (captionSeen && !sparkleSeen) {
            ++framesCaptionedAlone;
        }
    }
    ASSERT_NE(experience, nullptr) << "the experience is captioned";
    EXPECT_EQ(experience->caption->Text(), "Hero XP");
    EXPECT_EQ(framesCaptionedAlone, 0) << "the caption stood under no sparkle";
    EXPECT_FLOAT_EQ(experience->caption->GetNode().LocalScale().x, 1) << "and it stands once the sparkle is in";
}

TEST_F(PostGameMenuTest, MergesTheRewardWithTheLootOfDefeatedEnemies) {
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    // Gold appears twice in the reward and once more in the enemies' loot below, so the merge has
    // to add within one list as well as across both: 20 + 5 + 3 = 28.
    battle->rewardResult = Reward({ItemAmountConfig(gold, 20), ItemAmountConfig(gold, 5)});
    battle->gameStats.enemiesKilledLoot.items = {ItemAmountConfig(gold, 3)};
    menu->ShowCampaign(battle, false, Counting());
    Step();
    Step();

    ASSERT_NE(menu->GetMergedLoot(), nullptr);
    ASSERT_EQ(menu->GetMergedLoot()->size(), 1U);
    EXPECT_EQ(menu->GetMergedLoot()->at(gold->id).itemAmountVisuals.amount, 28);
    ASSERT_EQ(menu->GetLootObjects().size(), 1U) << "one entry for the merged item";
}

TEST_F(PostGameMenuTest, RevealsEachRewardAndThenLetsThePlayerContinueOnce) {
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    menu->ShowCampaign(battle, false, Counting());
    Step();
    Step();
    // The reference is kept across the whole walk, so the test relies on the entries not being
    // rebuilt while it runs.
    const PostGameMenu::LootObject& entry = menu->GetLootObjects().at(0);
    EXPECT_FLOAT_EQ(entry.itemIcon->GetNode().LocalScale().x, 0) << "hidden until the walk reaches it";
    EXPECT_FALSE(menu->CanSwipe()) << "continue waits for the rewards of a standard victory";

    WaitForTheWalk();
    EXPECT_FLOAT_EQ(entry.itemIcon->GetNode().LocalScale().x, 1);
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
    EXPECT_TRUE(menu->CanSwipe());

    // The second call comes at once, before a frame has passed and while the menu is still
    // closing. It must not reach the callback again.
    menu->Continue();
    menu->Continue();
    EXPECT_EQ(continues, 1) << "a road out is taken once";
    StepSeconds(1);
    EXPECT_FALSE(menu->GetNode().IsActive());
}

TEST_F(PostGameMenuTest, TheRewardsShownGoWithTheClosedScreen) {
    // A closed screen keeps nothing of the last battle's loot: however many rewards it showed, the subscriptions
    // after it are those before it.
    ItemConfig& stone = AddStone("stone_bear", Rarity::Common);
    // The top bar that the walk counts into stays, with its own badges.
    menus->Menus().TopBar()->Show();
    StepSeconds(1);
    // Taken once the top bar is up and has had a second to settle, so that its own subscriptions
    // are part of the baseline and cannot be mistaken for something the closed menu left.
    const size_t before = StaticEvents::SubscriberCount();
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    // One stone and one currency, so that both rows get an entry and both can be checked for
    // leftovers.
    battle->rewardResult = Reward({ItemAmountConfig(gold, 25), ItemAmountConfig(&stone, 3)});
    menu->ShowCampaign(battle, false, Counting());
    WaitForTheWalk();
    ASSERT_EQ(menu->GetLootObjects().size(), 2U);
    // Proves that the shown rewards do subscribe. Without this, the equal counts at the end could
    // hold simply because nothing had ever been added.
    ASSERT_GT(StaticEvents::SubscriberCount(), before) << "the shown rewards keep their counts current";

    menu->Continue();
    StepSeconds(1);
    ASSERT_FALSE(menu->GetNode().IsActive());
    Step();
    EXPECT_TRUE(menu->GetLootObjects().empty());
    // The loot list may be empty while nodes still hang in the rows, so the rows' children are
    // counted as well.
    for (const char* row : {"GemLoot", "CurrencyLoot"}) {
        EXPECT_EQ(Required(menu->GetNode().FindDescendant(row)).ChildCount(), 0U) << row;
    }
    EXPECT_EQ(StaticEvents::SubscriberCount(), before);
}

TEST_F(PostGameMenuTest, TheDiskExperienceFollowsOnceTheHerosExperienceIsNoLongerToCome) {
    // Experience that would still level the hero up now that it is applied must not hold the disk back for ever.
    const std::shared_ptr<GameEndData> battle = WonBattleThatLevelsTheHeroUp();
    battle->actualDiskXpGained = 4;
    // The premise: 15 XP against the 10 that level 2 asks. If the helper's table changed, the walk
    // could end without meeting the case this test is about.
    ASSERT_TRUE(progression.Player().hero.WillLevelUp(battle->xpGained));
    menu->ShowCampaign(battle, false, Counting());

    WaitForTheWalk();
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable()) << "the walk has ended";
}

TEST_F(PostGameMenuTest, AHeroLevelUpStillToComeKeepsContinueBackFromTheStart) {
    const std::shared_ptr<GameEndData> battle = WonBattleThatLevelsTheHeroUp();
    menu->ShowCampaign(battle, false, Counting());

    // Early in the walk, well before its end. The later check after the full wait shows that
    // Continue was held back and not lost.
    StepSeconds(0.7f);
    EXPECT_FALSE(menu->SharedContent().IsContinueAvailable()) << "the level-up is the walk's to show first";
    WaitForTheWalk();
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(PostGameMenuTest, TheHeroSpellPanelShowsTheSpellsCastAndWhetherTheDiskWaitsForTheHero) {
    // The spells open with the forest's first win; the disk's next level needs hero level 2, a level-1 hero's.
    progression.Content().standardLocations.heroSpellsUnlockLocation = &location;
    progression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompleted(0);
    // The list is read by the disk's level: the entry at index 2 is 2, so a disk at level 1 needs
    // hero level 2 for its next step. That is the "2" on the capped label.
    progression.Content().playerAttunementLevelCapList = {1, 1, 2};
    progression.Player().heroSpells.attunementLevel = 1;
    ItemConfig& spark = Look(progression.Test().AddItem("spell_spark", ItemType::HeroSpell));
    progression.Player().hero.level = 1;
    // The nodes are looked up once and used for both battles, since the panel stays with the menu
    // between them.
    const Node& panel = Required(menu->GetNode().FindDescendant("HeroSpells"));
    const Node& spells = Required(panel.FindDescendant("SpentSpells"));

    const std::shared_ptr<GameEndData> quiet = WonBattle(true);
    quiet->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    menu->ShowCampaign(quiet, false, Counting());
    Step();
    ASSERT_TRUE(panel.IsActiveInHierarchy());
    EXPECT_TRUE(Required(panel.FindDescendant("NoSpells")).IsActive()) << "no spell was cast";
    EXPECT_FALSE(spells.IsActive());
    EXPECT_TRUE(Required(panel.FindDescendant("Capped")).IsActive());
    EXPECT_EQ(Required(panel.FindDescendant("CappedLevel")->GetComponent<engine::Label>()).Text(), "2");
    // The panel is filled when a battle is shown, so the menu is closed and given a second before
    // the next battle is shown on it.
    menu->Close();
    StepSeconds(1);

    const std::shared_ptr<GameEndData> cast = WonBattle(true);
    cast->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    // Three casts of the same spell must fold into one icon with the amount 3, not stand as three
    // icons.
    for (int spell = 0; spell < 3; ++spell) {
        cast->gameStats.inGameEvents.AddSpellEvent(0, spark.id, 1);
    }
    // Meets the cap of 2 exactly, which is enough for the capped tile to go.
    progression.Player().hero.level = 2;
    menu->ShowCampaign(cast, false, Counting());
    Step();
    ASSERT_EQ(spells.Children().size(), 1U) << "one icon for each spell, with the times it was cast";
    EXPECT_EQ(Required(spells.Children().front()->GetComponent<ItemIcon>()).GetAmountText()->amountText->Text(), "3");
    EXPECT_FALSE(Required(panel.FindDescendant("Capped")).IsActive()) << "the hero has the level now";
}

// Both spells cast and the disk waiting for the hero's level: the row's captions, spells and tile stand whole on the
// page side by side at a phone's and a tablet's width, where the row ran past both edges of a phone's page.
TEST_F(PostGameMenuTest, TheHeroSpellRowHoldsBothSpellsAndTheDisksWaitWithinThePage) {
    progression.Content().standardLocations.heroSpellsUnlockLocation = &location;
    progression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompleted(0);
    progression.Content().playerAttunementLevelCapList = {1, 1, 2};
    progression.Player().heroSpells.attunementLevel = 1;
    progression.Player().hero.level = 1;
    const ItemConfig& sun = Look(progression.Test().AddItem("spell_sun", ItemType::HeroSpell));
    const ItemConfig& moon = Look(progression.Test().AddItem("spell_moon", ItemType::HeroSpell));
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // Touching edges are no overlap.
    const auto inner = [](const Rect& rect) {
        return Rect{.x = rect.x + 1, .y = rect.y + 1, .width = rect.width - 2, .height = rect.height - 2};
    };
    // A phone's screen and a tablet's, as the game's canvas scales them: 540x960 and 768x1024 both to 960 high.
    for (const float width : {540.0f, 720.0f}) {
        SCOPED_TRACE(width);
        menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({width, 960});
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
        battle->gameStats.inGameEvents.AddSpellEvent(static_cast<int>(SpellSlotType::Sun), sun.id, 1);
        battle->gameStats.inGameEvents.AddSpellEvent(static_cast<int>(SpellSlotType::Moon), moon.id, 1);
        menu->ShowCampaign(battle, false, Counting());
        StepSeconds(1);

        const Node& row = Required(menu->GetNode().FindDescendant("HeroSpells"));
        ASSERT_TRUE(Required(row.FindDescendant("Capped")).IsActiveInHierarchy()) << "the disk waits";
        ASSERT_EQ(Required(row.FindDescendant("SpentSpells")).ChildCount(), 2);
        // The row's texts and tiles, an icon's amount standing on its icon.
        std::vector<const Node*> parts;
        for (const engine::Label* label : row.GetComponentsInChildren<engine::Label>()) {
            // An amount label lies on its own icon by design and would count as an overlap, so
            // labels inside an icon are left out and the icon stands for both.
            if (label->GetComponentInParent<ItemIcon>() == nullptr) {
                parts.push_back(&label->GetNode());
            }
        }
        for (const ItemIcon* icon : row.GetComponentsInChildren<ItemIcon>()) {
            parts.push_back(&icon->GetNode());
        }
        const Rect page = ScreenRectOf(Required(menu->GetNode().FindDescendant("Body")), camera);
        // Checks each part against the page's left and right edges and then against the other
        // parts. Both orders of a pair are compared, with a different one shrunk each time.
        for (const Node* part : parts) {
            SCOPED_TRACE(part->Name());
            const Rect rect = ScreenRectOf(*part, camera);
            EXPECT_GE(rect.x, page.x) << "cut at the page's left";
            EXPECT_LE(rect.Max().x, page.Max().x) << "cut at the page's right";
            for (const Node* other : parts) {
                if (other != part) {
                    EXPECT_FALSE(inner(rect).Overlaps(ScreenRectOf(*other, camera))) << "over " << other->Name();
                }
            }
        }
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PostGameMenuTest, OnceTheHeroSpellsAreOpenTheWalkEndsWithTheirPopupOnceAndContinueFollowsItsClose) {
    progression.Content().standardLocations.heroSpellsUnlockLocation = &location;
    progression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompleted(0);
    RegisterLogicTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    // Plays one whole battle and walk. It is run twice with equal battles, so the lesson recorded
    // as shown is what can differ between the two.
    const auto walk = [this] {
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
        menu->ShowCampaign(battle, false, Counting());
        WaitForTheWalk();
    };

    walk();
    BasicPopupContainer& popup = Required(menu->GetCurrentTutorial());
    EXPECT_TRUE(popup.IsOpen());
    // The walk has ended, but the open popup still blocks leaving.
    EXPECT_FALSE(menu->CanSwipe()) << "the popup is answered first";
    // Closing must also record the step as completed: the second walk relies on that record to
    // skip the popup.
    popup.CloseAndTrack();
    Step();
    EXPECT_TRUE(progression.Player().ftue.IsStepCompleted(FtueStep::HeroSpells_PostGameTutorialShown));
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
    EXPECT_TRUE(menu->CanSwipe());
    menu->Close();
    StepSeconds(1);

    walk();
    EXPECT_EQ(menu->GetCurrentTutorial(), nullptr) << "shown once";
    EXPECT_TRUE(menu->CanSwipe());
}

TEST_F(PostGameMenuTest, TheBackKeyLeavesOnlyOnceContinueIsAvailable) {
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    menu->ShowCampaign(battle, false, Counting());
    Step();

    // Pressed one frame after the menu opens, while rewards are still to come; the key must do
    // nothing, and it must not be remembered and acted on later either.
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(continues, 0);
    WaitForTheWalk();
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(continues, 1);
}

TEST_F(PostGameMenuTest, StonesThatDoNotFitTheRowGoToThePopupBehindASymbol) {
    // Seven stones overrun a row of five slots. The symbol takes one slot, so four stones stay in
    // the row and three go to the popup: 4 + 3 = 7. Five stones fit exactly and need no symbol, so
    // the popup holds nothing but its caption.
    const struct {
        int stones;
        size_t rowSlots;
        size_t inPopup;
    } cases[] = {{5, 5, 0}, {7, 5, 3}, {2, 2, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.stones);
        std::vector<ItemAmountConfig> reward;
        for (int index = 0; index < c.stones; ++index) {
            // The id holds the case's count as well as the index, so that the cases do not add the
            // same item twice to one catalogue.
            reward.emplace_back(&AddStone(fmt::format("stone_{}_{}", c.stones, index), Rarity::Rare), 2);
        }
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward(reward);
        menu->ShowCampaign(battle, false, Counting());
        Step();
        Step();

        const Node& row = Required(menu->GetNode().FindDescendant("GemLoot"));
        const Node& popup = Required(menu->GetNode().FindDescendant("ExtraLootList"));
        EXPECT_EQ(row.Children().size(), c.rowSlots);
        EXPECT_EQ(popup.Children().size() - 1, c.inPopup) << "beside the popup's own caption";
        ASSERT_EQ(menu->GetLootObjects().size(), c.rowSlots) << "the walk reveals the row, the symbol included";
        // The symbol is the entry without itemAmountVisuals. It has to be last if stones went to
        // the popup, and absent if none did.
        EXPECT_EQ(!menu->GetLootObjects().back().itemAmountVisuals.has_value(), c.inPopup > 0)
            << "the symbol takes the row's last slot";
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PostGameMenuTest, TheRowOfStonesThatDoNotAllFitEndsOnTheMostImportantOfThoseItShows) {
    // Seven stones again leave four in the row. The four highest rarities here are Rare, Epic,
    // Legendary and Mythical, so both Commons and the Uncommon go to the popup. The input is
    // unsorted, so an order that merely followed the reward would fail.
    const Rarity rarities[] = {Rarity::Common, Rarity::Legendary, Rarity::Rare,    Rarity::Epic,
                               Rarity::Common, Rarity::Uncommon,  Rarity::Mythical};
    std::vector<ItemAmountConfig> reward;
    for (size_t index = 0; index < std::size(rarities); ++index) {
        reward.emplace_back(&AddStone(fmt::format("stone_order_{}", index), rarities[index]), 2);
    }
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward(reward);
    menu->ShowCampaign(battle, false, Counting());
    Step();
    Step();

    std::vector<Rarity> row;
    for (const PostGameMenu::LootObject& entry : menu->GetLootObjects()) {
        // Skips the symbol, which has no item and so no rarity.
        if (entry.itemAmountVisuals) {
            row.push_back(entry.itemAmountVisuals->itemVisuals.config->rarity);
        }
    }
    EXPECT_EQ(row, (std::vector<Rarity>{Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}))
        << "the walk reveals the least important first";
}

TEST_F(PostGameMenuTest, ARowWithoutRewardsTakesNoRoomInThePanel) {
    const ItemConfig& stone = AddStone("stone_owl", Rarity::Rare);
    // The rows' heights in the template, with the gap between them, but for a few units.
    constexpr float kGemRow = 120;
    constexpr float kItemRow = 120;
    const struct {
        std::vector<ItemAmountConfig> reward;
        bool gemRow;
        bool itemRow;
    } cases[] = {{{ItemAmountConfig(&stone, 2), ItemAmountConfig(gold, 25)}, true, true},
                 {{ItemAmountConfig(gold, 25)}, false, true},
                 {{ItemAmountConfig(&stone, 2)}, true, false}};

    float withBoth = 0;
    for (const auto& c : cases) {
        // Gives each case a number of its own in the trace: 3 with both rows, 1 with the gold
        // alone and 2 with the stones alone.
        SCOPED_TRACE(c.gemRow * 2 + c.itemRow);
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward(c.reward);
        menu->ShowCampaign(battle, false, Counting());
        Step();
        Step();
        EXPECT_EQ(Required(menu->GetNode().FindDescendant("GemLoot")).IsActive(), c.gemRow);
        EXPECT_EQ(Required(menu->GetNode().FindDescendant("CurrencyLoot")).IsActive(), c.itemRow);
        const float height = Required(menu->GetNode().FindDescendant("RewardGroup")).GetRect().Height();
        if (c.gemRow && c.itemRow) {
            withBoth = height;
        } else {
            // The row that shrinks the panel is the one not shown: with the gem row up it is the
            // item row that is missing, and the other way round. A bound is used because the
            // heights are approximate.
            EXPECT_LE(height, withBoth - (c.gemRow ? kItemRow : kGemRow)) << "the panel shrinks by the hidden row";
        }
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PostGameMenuTest, ALostBattleOfAnOrdinaryModeWaitsForNoLoot) {
    // The flags still say that loot is delayed and not ready, so it is the loss that must keep the
    // menu from waiting.
    auto battle = WonBattle(false);
    battle->endReason = LevelPlayData::LevelEndReason::Loss;
    menu->ShowCampaign(battle, true, Counting());
    // Long enough for the fetching message to have come up if the menu had been waiting.
    StepSeconds(4);

    EXPECT_FALSE(menu->IsWaitingForLoot());
    EXPECT_FALSE(menu->FetchingLootGroup().IsActive());
    EXPECT_TRUE(menu->SharedContent().RetryButton().IsActive());
    EXPECT_TRUE(menu->SharedContent().ContinueButton().IsActive());
    // Retry goes first and uses up the one road out, so the Continue after it must leave its
    // counter at zero.
    menu->Restart();
    EXPECT_EQ(retries, 1);
    menu->Continue();
    EXPECT_EQ(continues, 0) << "the retry took every road out";
}

TEST_F(PostGameMenuTest, TheSharedButtonsFollowTheModeAndTheResult) {
    // A campaign win shows neither button yet, as Continue comes later with the walk. A campaign
    // loss shows Continue at once, and Retry too if it is allowed. The boss arena row has canRetry
    // true and still expects no Retry: the mode overrides the flag.
    const struct {
        LocationType type;
        bool victory;
        bool canRetry;
        bool winningGroup;
        bool retry;
        bool continueShown;
    } cases[] = {
        {LocationType::Campaign, true, true, true, false, false},
        {LocationType::Campaign, false, true, true, true, true},
        {LocationType::Campaign, false, false, true, false, true},
        {LocationType::BossArena, false, true, false, false, true},
        {LocationType::GuildBoss, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.type) << " victory " << c.victory);
        location.type = c.type;
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->endReason = c.victory ? LevelPlayData::LevelEndReason::Win : LevelPlayData::LevelEndReason::Loss;
        // Calls the shared part directly and skips the walk, so what is checked is the state of
        // the buttons as first shown.
        menu->SharedContent().Show(*battle, false, c.canRetry);

        const Node& winning = Required(menu->GetNode().FindDescendant("WinningGroup"));
        EXPECT_EQ(winning.IsActive(), c.winningGroup);
        EXPECT_EQ(menu->SharedContent().RetryButton().IsActive(), c.retry);
        EXPECT_EQ(menu->SharedContent().ContinueButton().IsActive(), c.continueShown);
        EXPECT_FALSE(menu->SharedContent().ReplayButton().IsActive());
    }
}

// A rainbow rift's trolls stand over its result in place of the encounter's crest beside it, so its level and result
// stand centred on the page, where they stood left of the trolls' row, and the page on the sheet, where it stood 6
// points left; the next battle's crest comes back.
TEST_F(PostGameMenuTest, ARainbowRiftsResultStandsCentredUnderItsTrolls) {
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({540, 960});
    // The middle of a node, as the mean of the x of corners 0 and 2, which are taken as opposite
    // ones. It is measured in the world, so nodes under different parents can be compared.
    const auto middleOf = [](const Node& node) {
        const std::array<Vector3, 4> corners = node.GetRect().WorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    };
    const auto alignOf = [](const engine::Label& label) { return label.Style().align; };
    const Node& crest = Required(menu->GetNode().FindDescendant("Crests"));
    const engine::Label& level = Required(Required(menu->GetNode().FindDescendant("LevelText")).GetComponent<Label>());
    const engine::Label& won = Required(Required(menu->GetNode().FindDescendant("WinText")).GetComponent<Label>());
    const engine::Label& lost = Required(Required(menu->GetNode().FindDescendant("LoseText")).GetComponent<Label>());
    // The rift comes first and the campaign second on the same menu, so the second pass checks
    // that the crest and the left alignment come back.
    for (const LocationType type : {LocationType::RainbowEvent, LocationType::Campaign}) {
        SCOPED_TRACE(EnumName(type));
        location.type = type;
        const bool rift = type == LocationType::RainbowEvent;
        menu->ShowCampaign(WonBattle(true), false, Counting());
        StepSeconds(1);
        EXPECT_EQ(crest.IsActiveInHierarchy(), !rift);
        // The three lines are checked whatever the result was, so a line that is hidden after this
        // win is covered too.
        for (const engine::Label* line : {&level, &won, &lost}) {
            EXPECT_EQ(alignOf(*line), rift ? engine::TextAlignment::Center : engine::TextAlignment::Left);
        }
        if (rift) {
            EXPECT_NEAR(middleOf(won.GetNode()), middleOf(Required(menu->GetNode().FindDescendant("Body"))), 1.0f)
                << "the result's line spans the page";
        }
        menu->Close();
        StepSeconds(1);
    }
}

// Only the hard campaign has a difficulty to name under the win: a bounty, a raid or a battle of the normal campaign
// shows none, and the hard campaign's names its own kind of place.
TEST_F(PostGameMenuTest, AWinNamesTheHardCampaignsDifficultyAndNoOther) {
    // A null ribbon means that none may show. The second row is a raid, which goes through
    // ShowRaid, and the bounty has its own Show method as well, so three ways into the menu are
    // covered.
    const struct {
        LocationType type;
        bool elite;
        bool wasRaid;
        const char* ribbon;
    } cases[] = {
        {LocationType::Campaign, false, false, nullptr},         {LocationType::Campaign, false, true, nullptr},
        {LocationType::Bounty, false, false, nullptr},           {LocationType::Campaign, true, false, "HardNormal"},
        {LocationType::CampaignElite, true, false, "HardElite"}, {LocationType::CampaignBoss, true, false, "HardBoss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.type) << " elite " << c.elite << " raid " << c.wasRaid);
        location.type = c.type;
        location.elite = c.elite;
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        if (c.wasRaid) {
            menu->ShowRaid(battle, Counting());
        } else if (c.type == LocationType::Bounty) {
            menu->ShowBounty(battle, false, Counting());
        } else {
            menu->ShowCampaign(battle, false, Counting());
        }
        StepSeconds(1);

        const Node& ribbons = Required(menu->GetNode().FindDescendant("Ribbons"));
        EXPECT_EQ(ribbons.IsActiveInHierarchy(), c.ribbon != nullptr);
        for (const char* name : {"HardNormal", "HardElite", "HardBoss"}) {
            const Node& ribbon = Required(ribbons.FindDescendant(name));
            // The null check has to stay in front: comparing a std::string with a null pointer is
            // undefined, and the short circuit keeps it from happening in the rows without a
            // ribbon.
            EXPECT_EQ(ribbon.IsActiveInHierarchy(), c.ribbon != nullptr && std::string(name) == c.ribbon) << name;
        }
        menu->Close();
        StepSeconds(1);
    }
}

// A crusade's battle has no crest row: its own result and prison head the screen, and Continue ends it.
TEST_F(PostGameMenuTest, ACrusadesResultStandsAboveContinue) {
    location.type = LocationType::Crusade;
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    // The crusade is told in two places, by the location's type and by the battle's game mode, and
    // the test sets both so that they agree.
    battle->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
    battle->gameRoundValues.battleConfig->gameMode = GameMode::Crusade;
    menu->ShowCampaign(battle, false, Counting());
    WaitForTheWalk();

    const Node& crusade = Required(menu->GetNode().FindDescendant("CrusadeContent"));
    ASSERT_TRUE(crusade.IsActiveInHierarchy());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect result = ScreenRectOf(crusade, camera);
    const Rect continueButton = ScreenRectOf(menu->SharedContent().ContinueButton(), camera);
    // Screen y grows upwards, so a rectangle's y is its lower edge and Max().y its upper one. The
    // result's lower edge must not be below the button's top.
    EXPECT_GE(result.y, continueButton.Max().y) << "the result below the way out of it";
}

// A hunt won for the first time at its level shows the most that its page holds: the gnome caught, its level up and
// the first-time bonus. The player can still leave by Continue.
TEST_F(PostGameMenuTest, AHuntWonForTheFirstTimeKeepsContinueOnTheScreen) {
    location.type = LocationType::TreasureHuntEvent;
    // A player whose hero spells are open: their row stands on the page too.
    LocationConfig forest;
    // A location of its own, because the fixture's one becomes the hunt, and the hero spells must
    // count as open without the hunt being completed.
    forest.id = "forest_1";
    progression.Content().standardLocations.heroSpellsUnlockLocation = &forest;
    progression.Player().locations.GetOrCreateLocationProgress(forest.id).SetCompleted(0);
    location.id = "hunt_rare";
    progression.Test().AddTreasureHunt("hunt_rare", Rarity::Rare, 5, 10);
    const ItemConfig& gems = Look(progression.Test().AddItem("currency_diamonds"));
    const std::vector<const UnitTypeConfig*> lineup = {&progression.Test().AddUnit("unit_fox", UnitElement::RED),
                                                       &progression.Test().AddUnit("unit_owl", UnitElement::GREEN),
                                                       &progression.Test().AddUnit("unit_eel", UnitElement::BLUE),
                                                       &progression.Test().AddUnit("unit_bee", UnitElement::YELLOW)};
    // The screen's size is shared by the whole process, so it is noted here and put back after the
    // loop for the tests that follow.
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::Screen::SetSize(width, height);
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        // Undoes the helper's default, so that this win counts as the first and the bonus shows.
        battle->locationCompletedBefore = false;
        Encounter& encounter = *battle->gameRoundValues.encounter;
        encounter.rarity = Rarity::Rare;
        auto firstTime = std::make_shared<grix::Reward>();
        grix::Loot& paid = firstTime->loot.emplace();
        paid.items[gold->id] = {gold, 1, 100, 100};
        paid.items[gems.id] = {&gems, 1, 10, 10};
        encounter.reward = firstTime;
        auto hunt = std::make_shared<TreasureHuntEncounter>();
        hunt->scoreItem = gold;
        hunt->gnomeLevel = 1;
        hunt->numLossesForTierDown = 3;
        hunt->numTiersDecreasedWhenTierDown = 1;
        hunt->treasureHuntConfigId = "hunt_rare";
        hunt->battleConfig->targetScore = 10;
        // The parts add up to the score: 4 + 1 + 5 = 10, which is also the target, so the gnome
        // counts as caught.
        hunt->battleConfig->state = {
            .currentScore = 10, .scoreFromGnomeHits = 4, .scoreFromGnomeKill = 1, .scoreFromUnitHits = 5};
        encounter.treasureHuntEncounter = hunt;
        battle->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
        // The encounter and the battle share one hunt configuration, so the score set above is
        // seen from both sides.
        battle->gameRoundValues.battleConfig->treasureHunt = hunt->battleConfig;
        battle->gameRoundValues.battleConfig->playerUnitTypes = lineup;
        battle->rewardResult = Reward({ItemAmountConfig(gold, 100), ItemAmountConfig(&gems, 10)});
        menu->ShowCampaign(battle, false, Counting());
        // More than the usual walk, since the page must stand with the hunt's result and the bonus
        // in place before it is measured.
        StepSeconds(10);

        ASSERT_TRUE(Required(menu->GetNode().FindDescendant("TreasureHuntContent")).IsActiveInHierarchy());
        ASSERT_TRUE(Required(menu->GetNode().FindDescendant("Bonus")).IsActiveInHierarchy());
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        const Rect continueButton = ScreenRectOf(menu->SharedContent().ContinueButton(), camera);
        const Rect bonus = ScreenRectOf(Required(menu->GetNode().FindDescendant("Bonus")), camera);
        const Rect page = ScreenRectOf(Required(menu->GetNode().FindDescendant("Body")), camera);
        ASSERT_TRUE(Required(menu->GetNode().FindDescendant("HeroSpells")).IsActiveInHierarchy());
        // Together with the two checks below this stacks the page from the bottom: the screen's
        // foot, the page, Continue, and the bonus above it. It is repeated for every screen size
        // in the list.
        EXPECT_GE(continueButton.y, page.y) << "Continue within the page";
        EXPECT_GE(page.y, 0.0f) << "the page within the screen";
        EXPECT_GE(bonus.y, continueButton.Max().y) << "the bonus above Continue";
        menu->Close();
        StepSeconds(1);
    }
    engine::Screen::SetSize(screenWidth, screenHeight);
}

// A guild challenge duel's result reads on from the line-up and the spells cast, and Continue stands under it at the
// page's foot, where Continue stood between the spells and the result, over the result's title.
TEST_F(PostGameMenuTest, AGuildChallengeDuelsResultStandsBetweenTheSpellsCastAndContinueAtEitherSize) {
    location.type = LocationType::GuildChallenge;
    // Opens the hero's spells through the duel's own location, so that their row stands on the
    // page and the result has something to stand under.
    progression.Content().standardLocations.heroSpellsUnlockLocation = &location;
    progression.Player().locations.GetOrCreateLocationProgress(location.id).SetCompleted(0);
    const ItemConfig& sun = Look(progression.Test().AddItem("spell_sun", ItemType::HeroSpell));
    const ItemConfig& moon = Look(progression.Test().AddItem("spell_moon", ItemType::HeroSpell));
    // The duel's record on the device is not there: the panel says so and shows the rest.
    TestLog::AllowErrors("liveEvent not found on guild challenge postgame");
    // A phone's screen and a tablet's, as the game's canvas scales them: 540x960 and 768x1024 both to 960 high.
    for (const float width : {540.0f, 720.0f}) {
        SCOPED_TRACE(width);
        menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({width, 960});
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->gameRoundValues.encounter->guildChallenge = std::make_shared<GuildChallengeEncounter>();
        battle->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
        battle->gameRoundValues.battleConfig->guildChallenge = std::make_shared<GuildChallengeBattleConfig>();
        battle->gameRoundValues.battleConfig->enemyMaxHp = 900;
        // The damage equals the enemy's full 900 health, so the duel reads as won outright.
        battle->damageDealtToEnemy = 900;
        battle->gameStats.inGameEvents.AddSpellEvent(0, sun.id, 1);
        battle->gameStats.inGameEvents.AddSpellEvent(1, moon.id, 1);
        menu->ShowCampaign(battle, false, Counting());
        StepSeconds(6);

        const Node& result = Required(menu->GetNode().FindDescendant("GuildChallengeContent"));
        ASSERT_TRUE(result.IsActiveInHierarchy());
        const Node& spells = Required(menu->GetNode().FindDescendant("SpentSpells"));
        ASSERT_TRUE(spells.IsActiveInHierarchy());
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        const Rect page = ScreenRectOf(Required(menu->GetNode().FindDescendant("Body")), camera);
        const Rect shown = ScreenRectOf(result, camera);
        const Rect title = ScreenRectOf(Required(result.FindDescendant("Header")), camera);
        const Rect continueButton = ScreenRectOf(menu->SharedContent().ContinueButton(), camera);
        // Reads the page from the top down: the lower edge of the spells' parent must lie no lower
        // than the result's top, and below that the result's lower edge no lower than Continue's
        // top. Half a unit is allowed for blocks that touch.
        EXPECT_GE(ScreenRectOf(Required(spells.Parent()), camera).y, shown.Max().y - 0.5f)
            << "the result under the spells";
        EXPECT_LE(continueButton.Max().y, shown.y + 0.5f) << "Continue under the result";
        EXPECT_FALSE(continueButton.Overlaps(title)) << "and clear of its title";
        EXPECT_GE(continueButton.y, page.y) << "Continue within the page";
        EXPECT_GE(page.y, 0.0f) << "the page within the screen";
        menu->Close();
        StepSeconds(1);
    }
}

// A guild challenge duel's result holds the crest of its match, which the menu fills beside the level: the player
// facing the defender that the duel was fought against.
TEST_F(PostGameMenuTest, AGuildChallengeDuelsCrestNamesThePlayerAndTheDefender) {
    location.type = LocationType::GuildChallenge;
    // The crest takes its two sides from different places: the player's name from the hero's
    // progress, the defender's name and avatar from the match put on the encounter below.
    progression.Player().hero.name = "Ingrid";
    TestLog::AllowErrors("liveEvent not found on guild challenge postgame");
    AvatarEntry fox{.id = "avatar_fox", .blueprint = LazyBlueprint("ui/avatars/avatar_fox.xml")};
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    Encounter& duel = *battle->gameRoundValues.encounter;
    duel.guildChallenge = std::make_shared<GuildChallengeEncounter>();
    duel.guildChallenge->match = std::make_shared<PvpMatch>();
    duel.guildChallenge->match->opponentName = "Sigurd";
    duel.guildChallenge->match->opponentAvatarEntry = &fox;
    battle->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
    battle->gameRoundValues.battleConfig->guildChallenge = std::make_shared<GuildChallengeBattleConfig>();
    battle->gameRoundValues.battleConfig->enemyMaxHp = 900;
    menu->ShowCampaign(battle, false, Counting());
    StepSeconds(1);

    const PostGameGuildChallengeContent& content =
        Required(Required(menu->GetNode().FindDescendant("GuildChallengeContent"))
                     .GetComponent<PostGameGuildChallengeContent>());
    ASSERT_TRUE(content.crest) << "the result holds its crest";
    // Held across the next battle, so that the last check looks at the very crest that was shown
    // and finds it hidden.
    const GuildChallengeCrest& crest = *content.crest;
    EXPECT_TRUE(crest.GetNode().IsActiveInHierarchy());
    EXPECT_EQ(crest.guildNameText->Text(), "Ingrid");
    EXPECT_EQ(crest.opponentNameText->Text(), "Sigurd");
    EXPECT_EQ(crest.opponentAvatarLocator->ChildCount(), 1) << "the defender's avatar";
    menu->Close();
    StepSeconds(1);

    // A battle of another mode shows no challenge crest.
    location.type = LocationType::Campaign;
    // This encounter has no guild challenge on it, and the menu is the same one, so a crest left
    // over from the duel would still be seen.
    menu->ShowCampaign(WonBattle(true), false, Counting());
    StepSeconds(1);
    EXPECT_FALSE(crest.GetNode().IsActiveInHierarchy());
    menu->Close();
    StepSeconds(1);
}

TEST_F(PostGameMenuTest, AnArenaDuelsCrestShowsTheOpponentsAvatar) {
    location.type = LocationType::Pvp;
    AvatarEntry fox{.id = "avatar_fox", .blueprint = LazyBlueprint("ui/avatars/avatar_fox.xml")};
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    Encounter& duel = *battle->gameRoundValues.encounter;
    duel.pvp = std::make_shared<PvpEncounter>();
    duel.pvp->match = std::make_shared<PvpMatch>();
    duel.pvp->match->opponentName = "Aiko";
    duel.pvp->match->opponentAvatarEntry = &fox;
    menu->ShowCampaign(battle, true, Counting());
    StepSeconds(1);

    const Node& crest = Required(menu->GetNode().FindDescendant("BigAvatar"));
    EXPECT_TRUE(crest.IsActiveInHierarchy());
    // There are two levels to look through: the crest is the single child of BigAvatar, and the
    // avatar is the single child of the crest's avatarRoot.
    ASSERT_EQ(crest.ChildCount(), 1) << "the duel's crest";
    const PrePostGameMenuPvpCrest& shown = Required(crest.GetChild(0).GetComponent<PrePostGameMenuPvpCrest>());
    ASSERT_EQ(shown.avatarRoot->ChildCount(), 1);
}

// A duel's rewards stand in the duel's own block, under its result; the screen's reward area, empty, takes no room. The
// block stays with the screen from duel to duel, and keeps nothing of the duel before, the experience that has flown
// in too.
TEST_F(PostGameMenuTest, ADuelsRewardsStandUnderItsResultAndGoWithTheDuel) {
    UseTheLookOfTheHerosExperience();
    location.type = LocationType::Pvp;
    // A lost duel gets the same gold and experience as a won one. The empty row at the end is
    // therefore due to the loss and not to a battle without a reward.
    const auto duel = [&](bool won) {
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->endReason = won ? LevelPlayData::LevelEndReason::Win : LevelPlayData::LevelEndReason::Loss;
        battle->xpGained = 5;
        battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
        Encounter& encounter = *battle->gameRoundValues.encounter;
        encounter.pvp = std::make_shared<PvpEncounter>();
        encounter.pvp->match = std::make_shared<PvpMatch>();
        encounter.pvp->match->opponentName = "Aiko";
        return battle;
    };
    const auto shownEntries = [](const Node& row) {
        // Counts active entries and not children, so an entry that is kept but hidden does not
        // count as shown.
        return std::ranges::count_if(row.Children(), [](const Node* entry) { return entry->IsActive(); });
    };
    const Node& duelLoot = Required(menu->GetNode().FindDescendant("DuelLoot"));
    const Node& rewardsBackground = Required(menu->GetNode().FindDescendant("RewardsBg"));
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    // Two equal wins in a row: if the first left anything visible in the block, the second would
    // count more than two entries.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "won duel " << round + 1);
        menu->ShowCampaign(duel(true), false, Counting());
        WaitForTheWalk();
        ASSERT_TRUE(duelLoot.IsActiveInHierarchy());
        EXPECT_EQ(shownEntries(duelLoot), 2) << "the gold and the experience";
        // The rewards live in the duel's block, so the general reward area has nothing in it and
        // must be hidden as a whole, background included.
        EXPECT_FALSE(rewardsBackground.IsActiveInHierarchy()) << "no empty band above Continue";
        const Rect result = ScreenRectOf(Required(menu->GetNode().FindDescendant("WinText")), camera);
        EXPECT_GE(result.y, ScreenRectOf(duelLoot, camera).Max().y) << "the result above the rewards";
        menu->Continue();
        StepSeconds(1);
        ASSERT_FALSE(menu->GetNode().IsActive());
    }

    menu->ShowCampaign(duel(false), false, Counting());
    StepSeconds(1);
    ASSERT_TRUE(Required(menu->GetNode().FindDescendant("PvpContent")).IsActiveInHierarchy());
    EXPECT_EQ(shownEntries(duelLoot), 0) << "a lost duel gives nothing, and the duels before left nothing";
}

TEST_F(PostGameMenuTest, TheLineUpKeepsItsViewsWhileItsSizeStaysAndGlowsBehindThem) {
    const UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig& owl = progression.Test().AddUnit("unit_owl", UnitElement::GREEN);
    // Makes a won battle with the given line-up; its size, and not the units in it, is what
    // decides whether the views are kept.
    const auto battleWith = [&](std::vector<const UnitTypeConfig*> lineup) {
        std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
        battle->gameRoundValues.battleConfig->playerUnitTypes = std::move(lineup);
        return battle;
    };

    menu->ShowCampaign(battleWith({&fox, &owl}), false, Counting());
    StepSeconds(1);
    ASSERT_EQ(menu->GetUnitViews().size(), 2U);
    // Kept to compare addresses later and not used to reach the view, so it does no harm if the
    // view were replaced.
    const MenuUnitView* first = menu->GetUnitViews()[0].Get();
    EXPECT_TRUE(Required(menu->GetNode().FindDescendant("CreatureGlow")).IsActive());
    menu->Close();
    StepSeconds(1);

    // The same two units in the other order: the size is still 2, so the first view must be the
    // same object although it now shows another unit.
    menu->ShowCampaign(battleWith({&owl, &fox}), false, Counting());
    Step();
    EXPECT_EQ(menu->GetUnitViews()[0].Get(), first) << "a line-up of the same size keeps its views";
    menu->Close();
    StepSeconds(1);

    // With one unit fewer the list has to follow the new size, and no second view may linger in
    // it.
    menu->ShowCampaign(battleWith({&fox}), false, Counting());
    Step();
    ASSERT_EQ(menu->GetUnitViews().size(), 1U);
}

TEST_F(PostGameMenuTest, AnExhaustSlotShowsItsHighlightWhileTheCreatureHasAttemptsLeft) {
    const struct {
        int attemptsLeft;
        int maxAttempts;
        bool highlight;
    } cases[] = {{1, 1, true}, {0, 1, false}, {2, 3, true}, {0, 3, false}};
    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward({ItemAmountConfig(gold, 25)});
    menu->ShowCampaign(battle, false, Counting());
    Step();
    const Node& highlight = Required(menu->GetNode().FindDescendant("Highlight1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attemptsLeft << " of " << c.maxAttempts);
        // Slots are counted from zero in calls and from one in node names, so slot 0 is
        // Highlight1. The cases run one after another on the same slot, so the highlight has to go
        // off and come on again.
        menu->UpdateExhaustOverlayOnSlot(
            0, CreatureExhaustState{
                   .creatureId = "unit_fox", .attemptsLeft = c.attemptsLeft, .maxAttempts = c.maxAttempts});
        EXPECT_EQ(highlight.IsActive(), c.highlight);
    }

    // The overlay counts the attempts of a pool of more than one, and the battle's change plays on it.
    const UnitCardExhaustOverlay& overlay = *menu->GetExhaustedCreatureOverlays().at(0);
    const Node& exhausted = Required(overlay.GetNode().FindDescendant("Exhausted"));
    menu->UpdateExhaustOverlayOnSlot(0, CreatureExhaustState{.creatureId = "unit_fox", .attemptsLeft = 1});
    EXPECT_FALSE(overlay.GetNode().IsActive()) << "a single attempt left shows no counter";
    // No attempts are given, so the creature is spent: three pips for a pool of three, the
    // exhausted mark on, and each pip in the out-of-attempts colour.
    menu->UpdateExhaustOverlayOnSlot(0, CreatureExhaustState{.creatureId = "unit_fox", .maxAttempts = 3});
    EXPECT_TRUE(overlay.GetNode().IsActive());
    EXPECT_EQ(overlay.GetNumPips(), 3);
    EXPECT_TRUE(exhausted.IsActive());
    for (const engine::UiImage* pip : overlay.GetPips()) {
        EXPECT_EQ(pip->GetColor(), overlay.outOfAttemptsColor);
    }

    // Takes the state before the battle and the state after it. The overlay was left exhausted
    // above, so it must first go back to 2 of 3, show "-1" and then drop to 1.
    menu->ShowExhaustUpdateSequence(0, {.creatureId = "unit_fox", .attemptsLeft = 2, .maxAttempts = 3},
                                    {.creatureId = "unit_fox", .attemptsLeft = 1, .maxAttempts = 3});
    EXPECT_EQ(overlay.GetAttemptsLeft(), 2) << "the counter starts from before the battle";
    EXPECT_FALSE(exhausted.IsActive());
    const Node& change = Required(overlay.GetNode().FindDescendant("ChangePopups"));
    ASSERT_EQ(change.Children().size(), 1U);
    EXPECT_EQ(Required(change.Children().front()->GetComponentInChildren<engine::Label>()).Text(), "-1");
    // Long enough for the count to drop, but the popup with the change is still due to go, which
    // the wait further down covers.
    StepSeconds(0.3f);
    EXPECT_EQ(overlay.GetAttemptsLeft(), 1);
    const std::vector<engine::UiImage*>& pips = overlay.GetPips();
    // One attempt left of three: pips fill from the front, so the first is available and the other
    // two are used. The used colour differs in meaning from the out-of-attempts colour above,
    // which is for a pool with none left.
    EXPECT_EQ(pips[0]->GetColor(), overlay.availableAttemptColor);
    EXPECT_EQ(pips[1]->GetColor(), overlay.usedAttemptColor);
    EXPECT_EQ(pips[2]->GetColor(), overlay.usedAttemptColor);
    StepSeconds(UnitCardExhaustOverlay::kChangeSeconds);
    EXPECT_TRUE(change.Children().empty()) << "the change goes again";

    // Opens the first three slots: roots 1 and 3 are on and root 4 is off. Root 3 is the edge that
    // shows whether the count is inclusive.
    menu->SetAllCreatureSlotsOpen(3, true);
    for (const auto& [name, open] :
         {std::pair{"HighlightRoot1", true}, {"HighlightRoot3", true}, {"HighlightRoot4", false}}) {
        EXPECT_EQ(Required(menu->GetNode().FindDescendant(name)).IsActive(), open) << name;
    }
    // With false the highlights go but the overlays of the same three slots stay, so the flag
    // governs the highlights and the count governs the overlays.
    menu->SetAllCreatureSlotsOpen(3, false);
    EXPECT_FALSE(Required(menu->GetNode().FindDescendant("HighlightRoot1")).IsActive()) << "closed slots";
    EXPECT_TRUE(Required(menu->GetNode().FindDescendant("OverlayRoot3")).IsActive());
    EXPECT_FALSE(Required(menu->GetNode().FindDescendant("OverlayRoot4")).IsActive());
}

class CreatureRevealTest : public PostGameMenuTest {
protected:
    /// Wins a battle whose loot is stones of a creature never seen, by default enough to summon it, on so many held
    /// already, and waits for its profile.
    UnitProfileMenu* Reveal(int stones, int held, bool waitForProfile, float settleSeconds = 3) {
        UnitTypeConfig& unit = progression.Test().AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
        unit.upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{}}};
        ItemConfig& stone = AddStone("stone_fox", Rarity::Rare);
        // The link is set in both directions: the stone knows which unit it unlocks, and the unit
        // knows its stone.
        stone.gem->unlocks = &unit;
        unit.gem = &stone;
        fox = &unit;
        // The profile's backdrop scenes come from the client's scene list.
        RegisterClientTypes();

        // Stones held before make the creature one already met, which is how a test asks for the
        // case of later stones. They are added before the menu is shown.
        if (held > 0) {
            progression.Player().items.AddItem(&stone, held);
        }
        const std::shared_ptr<GameEndData> battle = WonBattle(true);
        battle->rewardResult = Reward({ItemAmountConfig(&stone, stones)});
        // Shown before the won stones are credited, so the inventory still has the amount from
        // before the battle when the menu opens. The profile's count from 0 to 1 depends on this
        // order.
        menu->ShowCampaign(battle, false, Counting());
        // As the claim of the reward credits them.
        progression.Player().items.AddItem(&stone, stones);
        // Steps until the profile exists, for 600 frames at most. The wait that follows lets it
        // settle; a test that wants its first frame passes zero for that.
        for (int frame = 0; waitForProfile && frame < 600 && !menus->Menus().GetUnitProfileMenu(false); ++frame) {
            Step();
        }
        StepSeconds(settleSeconds);
        return menus->Menus().GetUnitProfileMenu(false);
    }
    // The short form for tests that need the profile: nothing held before, and a missing profile
    // ends in Required. A call with one number picks this overload, because the other has three
    // parameters without defaults.
    UnitProfileMenu& Reveal(int stones = 12) { return Required(Reveal(stones, 0, true)); }

    const UnitTypeConfig* fox = nullptr;
};

TEST_F(CreatureRevealTest, AFirstCreatureWithEnoughStonesWaitsOnItsProfileUntilItIsSummoned) {
    UnitProfileMenu& profile = Reveal();
    ASSERT_TRUE(profile.IsOpen());
    EXPECT_EQ(profile.GetUnit(), fox);
    EXPECT_TRUE(profile.summonButton->GetNode().IsActiveInHierarchy());
    // The profile lies over the menu while the walk is held, so Continue must not have become
    // available behind it.
    EXPECT_FALSE(menu->SharedContent().IsContinueAvailable()) << "the walk waits for the summon";

    profile.OnSummonButton();
    StepSeconds(6);
    EXPECT_TRUE(progression.Player().units.HasCollectedUnit(fox));
    // The summoned creature's profile is the player's until they leave it; the walk then goes on.
    ASSERT_TRUE(profile.IsOpen());
    EXPECT_EQ(profile.GetMenuState(), UnitProfileMenu::MenuState::ShowUnitOnlyWithUi);
    EXPECT_FALSE(menu->SharedContent().IsContinueAvailable());
    // Leaving is a second step after summoning. Closing the profile is what releases the walk, and
    // only then is it given time to finish.
    profile.OnBackButton();
    WaitForTheWalk();
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(CreatureRevealTest, ThePlayerMayLeaveTheRevealBeforeSummoningByBackOrTheBackKey) {
    UnitProfileMenu& profile = Reveal();
    ASSERT_TRUE(profile.IsOpen());
    ASSERT_TRUE(profile.summonButton->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(Required(profile.GetNode().FindDescendant("Back")).IsActiveInHierarchy()) << "a way back is shown";

    TestInput::PressKey(engine::KeyCode::Escape);
    WaitForTheWalk();
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_FALSE(progression.Player().units.HasCollectedUnit(fox)) << "nothing is summoned unasked";
    // The stones were credited and not spent, so the 12 still cover the 10 needed and the summon
    // can be made later from elsewhere.
    EXPECT_TRUE(progression.Player().units.CanSummonUnit(fox)) << "the collection still offers it";
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable()) << "the walk went on";
}

// A creature's first stones, too few to summon it: its profile stays, with its stones towards the summon and Back,
// until the player leaves it, where it showed neither and went by itself; later stones show it in passing.
TEST_F(CreatureRevealTest, ACreaturesFirstStonesLeaveItsProfileToThePlayerUntilBack) {
    UnitProfileMenu& profile = Reveal(1);
    // Added to the three seconds that Reveal has already waited, so the profile has stood for
    // seven without going by itself.
    StepSeconds(4);
    ASSERT_TRUE(profile.IsOpen()) << "the profile waits for the player";
    EXPECT_EQ(profile.GetMenuState(), UnitProfileMenu::MenuState::ShowUnitOnlyWithUi);
    const Node& back = Required(profile.GetNode().FindDescendant("Back"));
    EXPECT_TRUE(back.IsActiveInHierarchy()) << "a way back is shown";
    EXPECT_TRUE(profile.shardProgressBar->GetNode().IsActiveInHierarchy()) << "its stones towards the summon";
    EXPECT_FALSE(profile.summonButton->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(menu->SharedContent().IsContinueAvailable()) << "the walk waits for the player";

    // A real click at the centre of the button as seen by the UI camera, so the test also fails if
    // something lies over Back and takes the tap.
    TestInput::Click(ScreenRectOf(back, Required(menus->Menus().menuCanvas.uiCamera.Get())).Center());
    WaitForTheWalk();
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable()) << "the walk went on";
}

// From the first frame of that profile, Back is there, and its count goes from the stones held before to those won.
TEST_F(CreatureRevealTest, ACreaturesFirstStonesProfileHasBackFromItsOpeningAndCountsTheStonesIn) {
    // With no settling time, the checks below see the profile in the frame in which it first
    // exists.
    UnitProfileMenu& profile = Required(Reveal(1, 0, true, 0));
    ASSERT_TRUE(profile.IsOpen());
    EXPECT_TRUE(Required(profile.GetNode().FindDescendant("Back")).IsActiveInHierarchy()) << "a way back at once";
    const engine::Label& count = Required(profile.shardProgressBar->progressText.Get());
    // Just the part before the slash is compared, which leaves the number needed out of the test.
    // The text is printed on failure.
    EXPECT_TRUE(count.Text().starts_with("0/")) << count.Text();
    StepSeconds(1.5f);
    EXPECT_TRUE(count.Text().starts_with("1/")) << count.Text();
    EXPECT_TRUE(profile.IsOpen()) << "the profile still waits for the player";
}

TEST_F(CreatureRevealTest, LaterStonesTooFewToSummonHoldNoProfileOpen) {
    // 2 held and 1 won make 3, short of the 10 needed, and the creature is not new. No profile is
    // waited for, so the returned pointer is dropped.
    Reveal(1, 2, false);
    WaitForTheWalk();
    const UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    // Either outcome is fine: a profile that was never made, or one that was made and has closed
    // again by now.
    EXPECT_TRUE(profile == nullptr || !profile->IsOpen());
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(PostGameMenuTest, StonesOfAMaxedOutCreatureTurnIntoKeysBesideThem) {
    // 25 stones on 5 owned, 20 to a key: one key, and 10 stones left over.
    ItemConfig& stone = MaxedOutFoxStones(20);
    // The key is a standard item and has no look in the fixture until it is given one here, which
    // the keys' entry needs for its icon.
    Look(const_cast<ItemConfig&>(*progression.Content().standardItems.gemTransmutationItem));
    progression.Player().items.AddItem(&stone, 5);

    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    battle->rewardResult = Reward({ItemAmountConfig(&stone, 25)});
    menu->ShowCampaign(battle, false, Counting());
    Step();
    Step();
    ASSERT_EQ(menu->GetLootObjects().size(), 2U) << "the stones, then their keys";
    // The two entries have an order: the stones come first and their keys directly after. Both
    // references are held across the walk, so the list must stay as it is until the end.
    const PostGameMenu::LootObject& stones = menu->GetLootObjects()[0];
    const PostGameMenu::LootObject& keys = menu->GetLootObjects()[1];
    ASSERT_TRUE(keys.conversionArrow);
    EXPECT_FLOAT_EQ(keys.itemHolder->layoutElement->PreferredWidth(), 0) << "the keys take no room until converted";

    WaitForTheWalk();
    // After the conversion the keys have their icon in and their width of 130 in the row, while
    // the stones' amount has gone down to the remainder: 25 + 5 - 20 = 10.
    EXPECT_FLOAT_EQ(keys.itemIcon->GetNode().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(keys.itemHolder->layoutElement->PreferredWidth(), 130);
    EXPECT_EQ(keys.itemIcon->GetAmountText()->amountText->Text(), "1");
    EXPECT_EQ(stones.itemIcon->GetAmountText()->amountText->Text(), "10");
    EXPECT_FLOAT_EQ(keys.conversionArrow->LocalScale().x, 0) << "the arrow goes once the conversion is over";
}

TEST_F(PostGameMenuTest, StonesOfAMaxedOutCreatureWithoutAConversionShowAloneAndTheWalkGoesOn) {
    // Zero stones to a key means that there is no conversion at all. No keys entry may be made,
    // and nothing may be divided by that zero.
    ItemConfig& stone = MaxedOutFoxStones(0);

    const std::shared_ptr<GameEndData> battle = WonBattle(true);
    // The gold comes after the stones in the walk, so it shows whether the walk goes on past a
    // maxed-out creature that has nothing to convert to.
    battle->rewardResult = Reward({ItemAmountConfig(&stone, 25), ItemAmountConfig(gold, 30)});
    menu->ShowCampaign(battle, false, Counting());
    Step();
    Step();
    ASSERT_EQ(menu->GetLootObjects().size(), 2U) << "the stones and the gold, no keys";

    WaitForTheWalk();
    EXPECT_FLOAT_EQ(menu->GetLootObjects()[0].itemIcon->GetNode().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(menu->GetLootObjects()[1].itemIcon->GetNode().LocalScale().x, 1) << "the gold is not skipped";
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(PostGameMenuTest, AWinThatLevelsTheHeroUpShowsItsRewardsAgainOnceTheLevelUpScreenCloses) {
    // The walk sends the experience into the top bar, which puts this screen away for the level-up screen.
    UseTheLookOfTheHerosExperience();
    // The top bar has to be on screen for the experience to fly into it, and it is that arrival
    // that brings the level-up.
    menus->Menus().TopBar()->Show();
    StepSeconds(1);
    const std::shared_ptr<GameEndData> battle = WonBattleThatLevelsTheHeroUp();
    // Puts the experience in the inbox, from where it can be credited. Without it the hero would
    // stay at level 1 and the level-up screen would not open.
    progression.Player().inbox.AddDelayedXp(battle->xpGained);
    menu->ShowCampaign(battle, false, Counting());

    LevelUpMenu& levelUp = Required(menus->Menus().GetLevelUpMenu());
    // Waits for the level-up for as long as 900 frames and steps no further than its opening, so
    // that the state just after it can be looked at.
    for (int frame = 0; frame < 900 && !levelUp.IsOpen(); ++frame) {
        Step();
    }
    ASSERT_TRUE(levelUp.IsOpen()) << "the experience levelled the hero up";
    StepSeconds(1);
    EXPECT_FALSE(menu->GetNode().IsActive()) << "the level-up screen has the screen to itself";
    EXPECT_EQ(progression.Player().hero.level, 2);

    // The menu was put away for the level-up, so the walk is given its time again after the screen
    // has closed, before anything is checked.
    TapThroughTheLevelUp(levelUp);
    ASSERT_FALSE(levelUp.IsOpen());
    WaitForTheWalk();

    ASSERT_TRUE(menu->IsOpen());
    ASSERT_EQ(menu->GetLootObjects().size(), 1U) << "the gold is still shown";
    const PostGameMenu::LootObject& shown = menu->GetLootObjects()[0];
    ASSERT_TRUE(shown.itemIcon);
    EXPECT_TRUE(shown.itemIcon->GetNode().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(shown.itemIcon->GetNode().LocalScale().x, 1);
    // Being visible at full size is not enough: the icon must also hang in the menu's own currency
    // row and not be left elsewhere in the scene.
    EXPECT_TRUE(shown.itemIcon->GetNode().IsChildOf(Required(menu->GetNode().FindDescendant("CurrencyLoot"))));
    EXPECT_TRUE(menu->SharedContent().IsContinueAvailable());
}

TEST_F(PostGameMenuTest, TheHeroSpellLessonWaitsForTheLevelUpThatTheLastFlyInBrings) {
    DueTheHeroSpellLesson();
    menus->Menus().TopBar()->Show();
    StepSeconds(1);
    // Made before the menu is shown and kept to the end of the test, so the walk runs without that
    // wait throughout. The lesson then has the best chance to come too early.
    const NoWaitBeforeTheItems noWait;
    const std::shared_ptr<GameEndData> battle = WonBattleThatLevelsTheHeroUp();
    progression.Player().inbox.AddDelayedXp(battle->xpGained);
    menu->ShowCampaign(battle, false, Counting());

    LevelUpMenu& levelUp = Required(menus->Menus().GetLevelUpMenu());
    for (int frame = 0; frame < 900 && !levelUp.IsOpen(); ++frame) {
        Step();
        // Checked in every frame up to the level-up, since a lesson that came early might be gone
        // again, or hidden, by the time the loop ends.
        ASSERT_EQ(menu->GetCurrentTutorial(), nullptr) << "the lesson came before the level-up, and stood over it";
    }
    ASSERT_TRUE(levelUp.IsOpen());
    TapThroughTheLevelUp(levelUp);
    ASSERT_FALSE(levelUp.IsOpen());
    // The lesson is due when the walk resumes after the level-up, so the walk is given time to
    // reach its end once more.
    WaitForTheWalk();

    ASSERT_TRUE(menu->IsOpen());
    BasicPopupContainer& lesson = Required(menu->GetCurrentTutorial());
    EXPECT_TRUE(lesson.IsOpen()) << "the walk ends with the lesson once the level-up has gone";
}

// The walk's end (a lesson, the navigation prompt whose tap leads off, or continue) waits for the rewards still flying
// into the top bar, so that none leaves before the player has seen what the battle gave.
TEST_F(PostGameMenuTest, TheWalksEndWaitsForTheRewardsStillFlyingIntoTheTopBar) {
    DueTheHeroSpellLesson();
    TopBar& topBar = Required(menus->Menus().TopBar());
    topBar.Show();
    StepSeconds(1);
    const NoWaitBeforeTheItems noWait;
    const std::shared_ptr<GameEndData> battle = WonBattleThatLevelsTheHeroUp();
    // Replaces the table that the helper has just set, so it must come after it. Level 2 now costs
    // 1000, and 15 XP still flies in but brings no level-up that would hold the lesson back for
    // another reason.
    progression.Content().playerLevelXpTable->levelXp = {0, 0, 1000, 2000, 3000};
    progression.Player().inbox.AddDelayedXp(battle->xpGained);
    menu->ShowCampaign(battle, false, Counting());

    bool lessonShown = false;
    // Stops at the first frame that has the lesson, because that is the moment that matters: a
    // check made later would pass even if the lesson had come too early.
    for (int frame = 0; frame < 900 && !lessonShown; ++frame) {
        Step();
        lessonShown = menu->GetCurrentTutorial() != nullptr;
        if (lessonShown) {
            EXPECT_TRUE(topBar.RewardAnimationIsOver()) << "the lesson came while a reward was still on its way";
        }
    }
    // Without this the test would pass when no lesson came at all, as the check inside the loop
    // would not have run.
    EXPECT_TRUE(lessonShown);
}

}  // namespace
}  // namespace grix
