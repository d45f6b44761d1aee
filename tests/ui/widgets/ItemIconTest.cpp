/*
 * Sets up the item icon template with various items, amounts and flags and checks the labels,
 * badge, decorations, picture and model it ends up with. Most tests reuse the fixture's one icon,
 * since each Init replaces what the previous one showed. An amount appears in either the large or
 * the small label, and a hidden label is compared as the word "hidden". After Init an icon can
 * also follow the player's inventory, until Clear cuts that link.
 */
#include <array>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/items/ItemProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

/// The menu setup's item icon on a stage, showing items of a small content.
class ItemIconTest : public testing::Test {
protected:
    // Members are initialized in the order of their declaration, so the player, the sword and the
    // stage exist before the menu setup is loaded and the icon is shown. Looks and equipment are
    // filled in before Bind().
    ItemIconTest()
        : menuSetup(Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"))),
          icon(*stage.Show("ui/widgets/item_icon.xml").GetComponent<ItemIcon>()) {
        goldLook.id = "gold";
        goldLook.icon = LazySprite("emoji:🪙");
        // The config keeps only a pointer to the look, which is why the look is a member of the
        // fixture and not a local here.
        const_cast<ItemConfig&>(test.gold).asset = &goldLook;
        sword.equipment = EquipmentItemConfig{.slot = EquipmentSlot::Weapon};
        test.Bind();
    }

    ItemVisuals Gold() const { return test.gold.ToItemVisuals(); }
    // Needs an icon that has an amount text. After Clear() GetAmountText() is null, so neither
    // this nor Shown() may be called then.
    const engine::Label& Amount() const { return *icon.GetAmountText()->amountText; }
    const engine::Label& SmallAmount() const { return *icon.GetAmountText()->amountSmallText; }
    /// The large label's text, or "hidden".
    std::string Shown() const { return Amount().GetNode().IsActive() ? Amount().Text() : "hidden"; }

    TestPlayer test;
    Item goldLook;
    // Its initializer uses test, so it has to stay declared after it.
    ItemConfig& sword = test.AddItem("sword", ItemType::Equipment);
    UiStage stage;
    const MenuSetup& menuSetup;
    ItemIcon& icon;
};

TEST_F(ItemIconTest, WritesAmountsAboveOneAndTheUnlimitedSign) {
    // By default 0 and 1 are hidden. writeOutOneAndZero brings back 0 but not -3, which appears
    // only with asIs. The multiplier turns 5 into "x5" but puts no "x" before the unlimited sign.
    const struct {
        int amount;
        bool writeOutOneAndZero;
        bool multiplier;
        bool asIs;
        const char* shown;
    } cases[] = {
        {0, false, false, false, "hidden"},
        {1, false, false, false, "hidden"},
        {2, false, false, false, "2"},
        {5, false, true, false, "x5"},
        {ItemIcon::kUnlimitedAmount, false, true, false, "\u221D"},
        {0, true, false, false, "0"},
        {-3, false, false, true, "-3"},
        {-3, true, false, false, "hidden"},
        {12345, false, false, false, "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        icon.Init(Gold(), menuSetup, "", c.amount, false, false, c.writeOutOneAndZero, nullptr, c.multiplier, c.asIs);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(ItemIconTest, NeverWritesOneOrZeroForEquipment) {
    // The last argument is writeOutOneAndZero, which makes gold show "0"; for equipment it has no
    // effect.
    icon.Init(sword.ToItemVisuals(), menuSetup, "", 0, false, false, true);
    EXPECT_EQ(Shown(), "hidden");
    icon.Init(sword.ToItemVisuals(), menuSetup, "", 1, false, false, true);
    EXPECT_EQ(Shown(), "hidden");
}

TEST_F(ItemIconTest, WritesRangesAndPutsLongOnesInTheSmallType) {
    // Equal ends collapse into a single amount, which follows the usual rule, so 1 to 1 is hidden
    // and 5 to 5 reads "5". Of the true ranges, "10-200" with six characters still fits the large
    // label, while "100-2000" with eight moves to the small one and hides the large.
    const struct {
        int min;
        int max;
        const char* large;
        const char* small;
    } cases[] = {
        {1000, 1000, "1000", "hidden"}, {1, 1, "hidden", "hidden"},    {5, 5, "5", "hidden"},
        {1, 3, "1-3", "hidden"},        {10, 200, "10-200", "hidden"}, {100, 2000, "hidden", "100-2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        // An int as the fifth argument selects the overload for ranges; the bool passed there in
        // other tests selects the one for a single amount.
        icon.Init(Gold(), menuSetup, "", c.min, c.max);
        EXPECT_EQ(Amount().GetNode().IsActive() ? Amount().Text() : "hidden", c.large);
        EXPECT_EQ(SmallAmount().GetNode().IsActive() ? SmallAmount().Text() : "hidden", c.small);
    }
}

TEST_F(ItemIconTest, OnlyCreatureStonesWearARarityBadge) {
    ItemConfig& stone = test.AddItem("fox_stone", ItemType::CreatureStone, Rarity::Uncommon);
    // The stone was added after the fixture's own Bind(), so the content is bound again.
    test.Bind();
    icon.Init(Gold(), menuSetup, "");
    EXPECT_EQ(icon.rarityLocator->ChildCount(), 0);

    icon.Init(stone.ToItemVisuals(), menuSetup, "");
    EXPECT_EQ(icon.rarityLocator->ChildCount(), 1);
}

TEST_F(ItemIconTest, ShowsTheDecorationsItWasAskedFor) {
    icon.Init(Gold(), menuSetup, "");
    icon.SetLocked(false);
    // Unlocking an icon that was never locked must not create a decoration.
    EXPECT_EQ(icon.decorationRoot->ChildCount(), 0);
    EXPECT_FALSE(icon.IsLocked());

    icon.SetLocked(true);
    EXPECT_TRUE(icon.IsLocked());
    icon.SetTopPrize(true);
    // A lock and a top prize were both asked for, yet there is one child, so children here do not
    // match requests one to one.
    EXPECT_EQ(icon.decorationRoot->ChildCount(), 1);
    icon.SetLocked(false);
    EXPECT_FALSE(icon.IsLocked());
}

TEST_F(ItemIconTest, AnAmountWithAPictureMarginRaisesThePictureOnlyWhileItShows) {
    // The ability inventory's small tiles give the picture this margin while an amount shows.
    const Node& raising = Required(engine::Assets::Load<Node>("ui/collection/dust_amount.xml"));
    const Rect tile = stage.ScreenRect(icon.GetNode());
    // The tile is 96 units wide, so this is the screen size of one unit. On a tile drawn 192 wide
    // it is 2, and a gap of 28 reads as 14.
    const float unit = tile.width / 96;
    // The picture's margins within its tile: left, top, right, bottom, in the tile's units.
    const auto margins = [&] {
        const Rect picture = stage.ScreenRect(icon.icon->GetNode());
        // Screen y grows upwards here, so the top margin is taken from the Max() edges and the
        // bottom one from y.
        return std::array{(picture.x - tile.x) / unit, (tile.Max().y - picture.Max().y) / unit,
                          (tile.Max().x - picture.Max().x) / unit, (picture.y - tile.y) / unit};
    };
    // The tile's own margins leave a picture 96 - 14 - 14 = 68 units wide; the raised ones leave
    // 78 and shift it up.
    const std::array<float, 4> tileOwn{14, 14, 14, 14};
    const std::array<float, 4> raised{9, 2, 9, 21};

    // The order matters because one icon runs through all cases: raised, back to its own margins
    // as amount 1 is hidden, its own again without the template, and raised once more.
    const struct {
        int amount;
        const Node* amountTemplate;
        std::array<float, 4> margins;
    } cases[] = {{40, &raising, raised}, {1, &raising, tileOwn}, {40, nullptr, tileOwn}, {40, &raising, raised}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        icon.Init(Gold(), menuSetup, "", c.amount, false, false, false, c.amountTemplate);
        const std::array<float, 4> shown = margins();
        for (std::size_t edge = 0; edge < shown.size(); ++edge) {
            // One unit of tolerance cannot confuse the two sets, whose closest edges differ by 5
            // (14 and 9).
            EXPECT_NEAR(shown[edge], c.margins[edge], 1) << "edge " << edge;
        }
    }
}

TEST_F(ItemIconTest, FollowsTheInventoryOnceHoweverOftenItSubscribes) {
    test.player.items.AddItem(&test.gold, 5);
    icon.Init(Gold(), menuSetup, "", 5);
    icon.SubscribeToItemEvents(test.player);
    icon.SubscribeToItemEvents(test.player);

    test.player.items.AddItem(&test.gold, 3);
    // 5 + 3 = 8; adding the change once per subscription would give 11. Gems, added next, are
    // another item and leave the label alone.
    EXPECT_EQ(Shown(), "8");
    test.player.items.AddItem(&test.gems, 100);
    EXPECT_EQ(Shown(), "8");

    icon.Clear();
    test.player.items.AddItem(&test.gold, 1);
    // Clear() removes the amount text, so it is checked directly for null.
    EXPECT_EQ(icon.GetAmountText(), nullptr);
}

TEST_F(ItemIconTest, RunsItsItemCardActionOnATap) {
    icon.Init(Gold(), menuSetup, "");
    int taps = 0;
    // Set after Init, because Init drops any action set earlier.
    icon.itemCardAction = [&] { ++taps; };
    icon.button->onClick();
    EXPECT_EQ(taps, 1);

    // Each Init forgets the action of the item before.
    icon.Init(Gold(), menuSetup, "");
    icon.button->onClick();
    EXPECT_EQ(taps, 1);
}

TEST_F(ItemIconTest, ShowsAModelWhenTheIconWantedIsMissingAndEquipmentAsItsIcon) {
    Node& model = Node::Create("Model");
    model.SetActive(false);
    Item look;
    look.id = "orb";
    // This look has a model but no icon, so Init hides the picture and puts the model under
    // modelScale.
    look.blueprintResourceReference.blueprint = &model;
    ItemConfig& orb = test.AddItem("orb", ItemType::Currency);
    orb.asset = &look;
    test.Bind();

    icon.Init(orb.ToItemVisuals(), menuSetup, "", 0, false, true);
    EXPECT_FALSE(icon.icon->GetNode().IsActive());
    EXPECT_EQ(icon.modelScale->ChildCount(), 1);

    Item swordLook;
    swordLook.id = "sword";
    sword.asset = &swordLook;
    icon.Init(sword.ToItemVisuals(), menuSetup, "");
    EXPECT_TRUE(icon.uiIconRoot->IsActive()) << "equipment takes the gear-icon path without a model";
    EXPECT_FALSE(icon.icon->GetNode().IsActive());
}

TEST(ItemIconRedDots, AskedForASizeWithoutAContainerShowsNone) {
    UiStage stage;
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    auto& icon = *stage.Show("ui/widgets/item_icon.xml").GetComponent<ItemIcon>();
    // Drops the container at index 1, leaving none for the Small size. The list must hold at least
    // two entries for this.
    icon.redDotContainers.erase(icon.redDotContainers.begin() + 1);
    icon.Init(ItemVisuals{}, menuSetup, "");
    Node& normal = *icon.redDotContainers.front().container;
    // Switched on first, so that the check below proves EnableRedDot turned it off instead of
    // using it as a substitute.
    normal.SetActive(true);

    icon.EnableRedDot(true, ItemIcon::RedDotContainerSize::Small);
    EXPECT_FALSE(normal.IsActive());
}

}  // namespace
}  // namespace grix
