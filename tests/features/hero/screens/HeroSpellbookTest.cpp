/*
 * Runs the hero spellbook's crafting and mastery screens on top of real progression data, with one
 * dust item and one spell made for the purpose. The fixture's constructor fills the content, then
 * prepares the player, then builds the menus from that progression. A test opens a screen, acts
 * through a widget method or a button's callback and steps the frame loop so that the screen
 * catches up. It then compares what the player holds, the spell's level and the types of the
 * requests sent with what the widgets show.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// Number of entries in the spell's level list. They are indexed 0 to 8, and the index doubles as
// the attunement level an entry asks for.
constexpr int kLevels = 9;

/// The spellbook of a hero past the spells' unlock, with a Sun spell of its own: nine mastery levels, each needing
/// one more attunement level, a charge for a little dust and gold, and a level for more of both.
class HeroSpellbookTest : public testing::Test {
protected:
    HeroSpellbookTest() {
        // A fixed time makes everything that reads the device clock see the same moment in every
        // run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        GameConfig& content = progression.Content();
        dust = &content.Add(content.items, "test_spell_dust");
        dust->itemType = ItemType::SpellDust;
        dust->available = true;
        spell = &content.Add(content.items, "test_spell_flare");
        spell->itemType = ItemType::HeroSpell;
        spell->available = true;
        // This limit is what stops the crafting test at a third charge, although dust is still
        // left for more.
        spell->maxOwned = 3;
        HeroSpellConfig config;
        config.slotType = SpellSlotType::Sun;
        config.maxOwnedActivations = 3;
        config.consumptionAmount = 1;
        // Values are derived from the index so that a test can compute what the screen must show.
        // Entry 3 needs attunement 3, costs 33 mana, has 110 percent spell power and gives 8
        // attunement experience. Power uses integer division, 100 + 10 * (3 / 2), so it grows on
        // every second entry only.
        for (int level = 0; level < kLevels; ++level) {
            SpellLevelConfig& entry = config.levels.emplace_back();
            entry.minAttunementLevel = level;
            entry.stats = {.manaCost = 30 + level, .spellPowerPercent = 100 + 10 * (level / 2), .evolve = 0};
            entry.usageAttunementXpGain = 5 + level;
            // One charge is one more of the spell item itself, so the amount held of the spell is
            // its number of charges.
            entry.activationRecipe = &MakeRecipe(*dust, 2, {ItemAmountConfig(spell, 1)});
            // The result is empty because an upgrade raises the spell's level and hands out no
            // item.
            entry.upgradeRecipe = &MakeRecipe(*dust, 5, {});
        }
        // The level list is copied into the spell here. A later change has to go through
        // spell->heroSpell, as the test without charge recipes does.
        spell->heroSpell = config;

        UserProgressionData& player = progression.Player();
        // The unlocking encounter, the hero level and the attunement are all in place before
        // TryUnlockNewSpells runs, so that the new spell is there for Level() to find.
        player.locations.CompleteEncounter(content.standardLocations.heroSpellsUnlockLocation, LiveEventType::Unknown,
                                           0);
        player.items.AddItem(dust, 100);
        // A hero level that allows the attunement given.
        player.hero.level = 40;
        // Asks for attunement 3, but only as far as it is possible. The levelling test therefore
        // reads the level reached instead of counting on 3.
        player.heroSpells.CheatSetAttunementLevelIfPossible(3, 0);
        player.heroSpells.TryUnlockNewSpells();
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    // The spell's level entries keep the address of the returned recipe, so it is made through the
    // content and not as a local. The component is kept by address too and has to outlive the
    // recipe.
    const Recipe& MakeRecipe(const ItemConfig& component, int amount, std::vector<ItemAmountConfig> result) {
        Recipe& recipe = progression.Content().Make<grix::Recipe>();
        recipe.components = {ItemAmountConfig(&component, amount)};
        recipe.result = std::move(result);
        return recipe;
    }

    // Opens the view on the Sun slot, the slot type of the test's spell, and runs half a second of
    // frames before looking the spell up. Required makes a missing entry fail here and not later
    // in the test. Prepare the player's items first if the opening state matters, as the dust test
    // does.
    HeroSpellbookItem& OpenSpell() {
        SpellSlotEquipAndCraftView& view = Required(menus->Menus().GetSpellSlotEquipAndCraftView());
        view.Show(SpellSlotType::Sun, nullptr, {}, {});
        StepSeconds(0.5f);
        return Required(view.FindItem(spell));
    }
    int Level() { return Required(progression.Player().heroSpells.GetSpell(spell)).level; }
    int Held(const ItemConfig* item) { return progression.Player().items.GetAmountOf(item); }
    // Counts every request of the type since the fixture was built; nothing resets the count
    // between two calls. A test that expects no request therefore compares with 0, and one with
    // several upgrades compares with their total.
    int Sent(const std::string& type) {
        const auto types = progression.SentTypes();
        return static_cast<int>(std::ranges::count(types, type));
    }

    TestProgression progression;
    // Built from the progression and declared after it, so the menus are destroyed first.
    std::unique_ptr<TestMenus> menus;
    // Both items belong to the content inside progression; these are plain pointers to them.
    ItemConfig* dust = nullptr;
    ItemConfig* spell = nullptr;
};

TEST_F(HeroSpellbookTest, AChargeIsCraftedFromTheSpellbookForItsRecipe) {
    HeroSpellbookItem& item = OpenSpell();
    CraftWidget& craft = Required(item.craftWidget.Get());
    ASSERT_TRUE(craft.GetNode().IsActiveInHierarchy());
    ASSERT_TRUE(craft.IsCraftable());

    // Takes the 2 dust of the recipe, which brings 100 down to 98, and adds one charge.
    craft.OnCraft();
    StepSeconds(0.5f);
    EXPECT_EQ(Held(spell), 1);
    EXPECT_EQ(Held(dust), 98);
    EXPECT_EQ(Sent("USE_RECIPE"), 1);
    // The "+1" rises from the charges' count and goes.
    Node& popups = Required(item.popupTextContainer.Get());
    ASSERT_EQ(popups.ChildCount(), 1);
    EXPECT_EQ(Required(popups.GetChild(0).GetComponentInChildren<engine::Label>()).Text(), "+1");
    // The popup text was still there after half a second; three more seconds are enough for it to
    // remove itself.
    StepSeconds(3);
    EXPECT_EQ(popups.ChildCount(), 0);

    // One crafted charge and these two make 3, which equals maxOwned. The widget needs a frame to
    // take the new amount in, hence the Step before the check.
    progression.Player().items.AddItem(spell, 2);
    Step();
    EXPECT_FALSE(craft.IsCraftable()) << "no more charges than the spell holds";
}

// Short of dust, Craft still answers: it says how much more of what the charge takes, and crafts nothing.
TEST_F(HeroSpellbookTest, CraftWithoutEnoughDustSaysWhatIsMissing) {
    // Adds a negative amount: with 100 held it adds -99 and leaves exactly 1. A charge takes 2, so
    // the message has to name 1 as missing.
    progression.Player().items.AddItem(dust, 1 - Held(dust));
    HeroSpellbookItem& item = OpenSpell();
    CraftWidget& craft = Required(item.craftWidget.Get());
    ASSERT_FALSE(craft.IsCraftable());
    // The button stays pressable while crafting is impossible, since the press is what brings up
    // the explanation.
    ASSERT_TRUE(craft.craftButton->button->IsInteractable());

    // Goes through the button's callback, the way a press does, and not straight to OnCraft.
    craft.craftButton->button->onClick();
    StepSeconds(0.5f);

    // The popup may not exist at all, so the pointer is checked before its text is read.
    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    ASSERT_TRUE(told != nullptr && told->IsOpen());
    EXPECT_NE(told->Text().find("You need 1 more"), std::string::npos) << told->Text();
    EXPECT_EQ(Held(spell), 0);
    EXPECT_EQ(Sent("USE_RECIPE"), 0);
}

TEST_F(HeroSpellbookTest, ASpellWhoseLevelHasNoChargeRecipeOffersNoCrafting) {
    // Clears the recipe on all nine entries, so the outcome does not depend on the spell's current
    // level. It has to happen before the view is opened, because the view is not told of a content
    // change.
    for (SpellLevelConfig& level : spell->heroSpell->levels) {
        level.activationRecipe = nullptr;
    }
    HeroSpellbookItem& item = OpenSpell();
    EXPECT_FALSE(Required(item.craftWidget.Get()).GetNode().IsActiveInHierarchy())
        << "a Craft button that costs nothing and makes nothing";
}

// The spellbook's Craft makes charges; the button that raises the spell's mastery says Improve, in the spellbook and in
// the mastery popup that it opens, so that one word never names the two.
TEST_F(HeroSpellbookTest, CraftMakesChargesAndImproveRaisesTheMastery) {
    HeroSpellbookItem& item = OpenSpell();
    EXPECT_EQ(Required(Required(item.craftWidget.Get()).craftButton->text.Get()).Text(), "Craft");
    // Opens the mastery popup, whose craft widget is of the same class as the spellbook's. Only
    // the label tells the two buttons apart.
    item.OnImprove();
    Step();
    HeroSpellMasteryImprovementPopup& popup = Required(menus->Menus().GetHeroSpellMasterImprovementPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    const CraftWidget& improve = Required(popup.improvementPanel->Crafting->craftWidget.Get());
    EXPECT_EQ(Required(improve.craftButton->text.Get()).Text(), "Improve");
    popup.Close();
    Step();
}

TEST_F(HeroSpellbookTest, TheMasteryPopupLevelsTheSpellUpUntilTheAttunementFallsShort) {
    HeroSpellbookItem& item = OpenSpell();
    item.OnImprove();
    Step();
    HeroSpellMasteryImprovementPopup& popup = Required(menus->Menus().GetHeroSpellMasterImprovementPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    CraftWidget& craft = Required(popup.improvementPanel->Crafting->craftWidget.Get());

    // Each level needs one attunement level more than the one before.
    const int attunement = progression.Player().heroSpells.attunementLevel;
    // With less than two levels to gain, the loop below would not show that one upgrade can follow
    // another in the same open popup.
    ASSERT_GE(attunement, 2);
    // With attunement 3 the three crafts reach levels 1, 2 and 3, send three requests and spend 15
    // of the 100 dust. The same widget is used throughout, so it has to refresh itself after each
    // upgrade.
    for (int expected = 1; expected <= attunement; ++expected) {
        ASSERT_TRUE(craft.IsCraftable()) << expected;
        craft.OnCraft();
        StepSeconds(2);
        EXPECT_EQ(Level(), expected);
    }
    EXPECT_EQ(Sent("LEVEL_UP_HERO_SPELL"), attunement);
    // The spellbook behind shows what a cast of the level reached costs and gives.
    EXPECT_EQ(item.spellManaCost->Text(), fmt::format("Mana {}", 30 + attunement));
    EXPECT_EQ(item.spellAtunementXpPerCast->Text(), fmt::format("+{} attunement per cast", 5 + attunement));
    EXPECT_FALSE(craft.IsCraftable()) << "the next level needs more attunement";
    const engine::Label& notReached = *popup.improvementPanel->Crafting->diskLevelNotReachedInfo;
    EXPECT_TRUE(notReached.GetNode().IsActive());
    EXPECT_EQ(Held(dust), 100 - attunement * 5);

    // A press on Craft says why it cannot improve, and improves nothing.
    ASSERT_TRUE(craft.craftButton->button->IsInteractable());
    craft.craftButton->button->onClick();
    StepSeconds(0.5f);
    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    ASSERT_TRUE(told != nullptr && told->IsOpen());
    EXPECT_EQ(told->Text(), fmt::format("Needs attunement level {}", attunement + 1));
    // The message and the hint in the popup have to give the same reason in the same words.
    EXPECT_EQ(told->Text(), notReached.Text());
    EXPECT_EQ(Level(), attunement);
    EXPECT_EQ(Sent("LEVEL_UP_HERO_SPELL"), attunement);
    // The message lies over the mastery popup, so it is dismissed before the popup is closed.
    Required(menus->Menus().GetMessagePopup(false)).OnOk();
    Step();
    popup.Close();
    Step();
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(HeroSpellbookTest, TheLevelTableShowsTheNextLevelsAndTheLastWithAGapBetween) {
    // At level 2 the table shows rows 3, 4, 5 and 9. Rows 6 to 8 are left out between them, and
    // the placeholder stands for that gap. At level 4 all nine rows are shown, so there is no gap
    // to mark.
    const struct {
        int level;
        std::vector<int> shown;
        bool placeholder;
    } cases[] = {{2, {3, 4, 5, 9}, true}, {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false}};
    for (const auto& test : cases) {
        progression.Player().heroSpells.CheatSetSpellMasteryLevelIfPossible(spell, test.level);
        HeroSpellMasteryImprovementPopup& popup = Required(menus->Menus().GetHeroSpellMasterImprovementPopup());
        popup.Show(*spell, {}, {});
        Step();
        const HeroSpellMasteryStatsComparisonTable& table = *popup.improvementPanel->Top->statsComparisonTable;
        EXPECT_EQ(table.ShownLevels(), test.shown) << test.level;
        EXPECT_EQ(table.PlaceholderShown(), test.placeholder) << test.level;
        // Closed after each case so that the next Show fills the table anew for the other level.
        popup.Close();
        Step();
    }
}

}  // namespace
}  // namespace grix
