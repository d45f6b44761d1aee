/*
 * Builds outfit cards from their blueprint in a test client and reads back their header,
 * description, dates, timer and backdrop. A card finds these by a chain: its id names an equipment
 * set, the set names a product visualization, and that names a promotional asset whose blueprint
 * becomes the backdrop. The fixture lays out the whole chain before it makes the menus, and one
 * set has a broken link in it. The last test needs no client and calls static helpers directly.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/PromotionalAssets.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Outfit cards of the wardrobe in a running client: a seasonal set of its own with its look, a set whose look the
/// content lacks, and one of the player's saved slots.
class EquipmentWardrobeCardTest : public testing::Test {
protected:
    EquipmentWardrobeCardTest() {
        // 10 December lies inside the seasonal set's slot of 1 December to 28 February, so the
        // timer of its card is expected to show.
        engine::DeviceClock::Set(DateTime(2030, 12, 10, 12, 0, 0));
        SampleContent::Load(progression.Content());
        RegisterClientTypes();
        TestLog::AllowErrors("Unit exists in gameconfig but not as a unittype: ");
        GameConfig& content = progression.Content();
        seasonal.id = "test_set_midwinter";
        seasonal.name = "gear/set_yule";
        seasonal.description = "gear/set_yule/description";
        seasonal.wardrobeVisualizationId = "test_viz_midwinter";
        seasonal.activeTimeSlot = TimeSlot{DateTime(2030, 12, 1), DateTime(2031, 2, 28)};
        // This set gets no name, no time slot and a visualization id that is not added to the
        // content, so the lookup by that id fails.
        unseen.id = "test_set_unseen";
        unseen.wardrobeVisualizationId = "test_viz_missing";
        // The content receives the address of the fixture's own member, so the texts that a test
        // reads from seasonal are those the card was built from.
        content.equipmentConfig->equipmentSets.insert_or_assign(seasonal.id, &seasonal);
        content.equipmentConfig->equipmentSets.insert_or_assign(unseen.id, &unseen);

        ProductVisualizationConfig& look = content.Add(content.productVisualizations, "test_viz_midwinter");
        // The names in braces are filled in from the set's parameters. The header thus becomes the
        // display name followed by an exclamation mark.
        look.headerTerm = "{equipment_set_name}!";
        look.explanatoryText = "{equipment_set_description}";
        look.promotionalAssetId = "wardrobe_panel_set";
        // The slot id "Dates" is also the name of the node under which the test later finds the
        // finished text.
        look.slots = *GameConfigInitExtension::GetProductVisualizationSlots(
            {{.slotId = "Dates", .assetId = "{event_start_date} to {event_end_date}", .assetType = "Text"}});

        art.promotionalAssets.push_back(
            {"wardrobe_panel_set", AssetBundleBlueprintReference("ui/hero/wardrobe/wardrobe_panel_set.xml")});
        art.promotionalAssets.push_back({std::string(EquipmentSelectionElement::kDefaultPromotionalAssetId),
                                         AssetBundleBlueprintReference("ui/hero/wardrobe/wardrobe_panel_default.xml")});
        progression.services.universe.promotionalAssets = &art;
        menus = std::make_unique<TestMenus>(progression.Make());
    }
    // Members are destroyed in reverse order, so art goes before progression. Clearing the pointer
    // first keeps the services from holding the address of a destroyed object.
    ~EquipmentWardrobeCardTest() override { progression.services.universe.promotionalAssets = nullptr; }

    // Takes the id of a set or of a saved slot. The card hangs on the menus' canvas and is
    // returned after one frame has run, so the tests see it as it stands then.
    EquipmentSelectionElement& Card(const std::string& id) {
        const Node* blueprint = &Required(engine::Assets::Load<Node>("ui/hero/equipment_selection_element.xml"));
        auto& card =
            Required(RenderUtil::InstantiateBlueprint<EquipmentSelectionElement>(blueprint, &menus->SafeCanvas()));
        card.SetupWardrobe(nullptr, progression.Content().equipmentConfig->GetDefaultEquipmentSetCopy(), id, true,
                           false, true, {}, {}, {}, progression.Content(), menus->Menus(), nullptr, "test");
        engine::FrameLoop::Step();
        return card;
    }
    static std::string Text(const Node& root, const std::string& name) {
        const Node* node = root.FindDescendant(name);
        const engine::Label* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->Text() : std::string("<none>");
    }

    TestProgression progression;
    EquipmentSetConfig seasonal;
    EquipmentSetConfig unseen;
    PromotionalAssets art;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(EquipmentWardrobeCardTest, ASetCardShowsItsLookItsTextsItsDatesAndItsTimer) {
    EquipmentSelectionElement& card = Card(seasonal.id);

    // Guards the next check: with an empty name, a header of just "!" would pass it.
    ASSERT_FALSE(seasonal.GetDisplayName().empty());
    EXPECT_EQ(card.header->Text(), seasonal.GetDisplayName() + "!") << "the look's header, with the set's name";
    EXPECT_EQ(Required(card.explanatoryText.Get()).Text(), seasonal.GetDisplayDescription());
    EXPECT_TRUE(Required(card.infoButton.Get()).IsActive()) << "the description is behind the info button";
    EXPECT_TRUE(Required(card.timerGroup.Get()).IsActive()) << "the set is offered until a date";
    ASSERT_EQ(Required(card.promotionalAssetRoot.Get()).ChildCount(), 1);
    // The text comes from the backdrop, not from the card itself. Month, day and year are written
    // without leading zeros, so 1 December 2030 becomes 12/1/2030.
    EXPECT_EQ(Text(*card.promotionalAssetRoot, "Dates"), "12/1/2030 to 2/28/2031");
}

TEST_F(EquipmentWardrobeCardTest, AnOwnOutfitHasTheDefaultBackdropAndASetWithoutItsLookHasNoTexts) {
    // "1" names no equipment set and is taken as a saved slot. Slot ids count from zero but the
    // header counts from one, hence "Outfit 2".
    EquipmentSelectionElement& own = Card("1");
    EXPECT_EQ(own.header->Text(), "Outfit 2");
    EXPECT_FALSE(Required(own.timerGroup.Get()).IsActive());
    ASSERT_EQ(Required(own.promotionalAssetRoot.Get()).ChildCount(), 1);
    // The glow marks the default panel, and the absence of "Dates" shows that the panel of the
    // seasonal set was not used.
    EXPECT_NE(own.promotionalAssetRoot->GetChild(0).FindDescendant("Glow"), nullptr);
    EXPECT_EQ(own.promotionalAssetRoot->GetChild(0).FindDescendant("Dates"), nullptr);

    TestLog::ExpectError("Failed to find product visualization: test_viz_missing");
    EquipmentSelectionElement& unknown = Card(unseen.id);
    EXPECT_EQ(unknown.header->Text(), "");
    EXPECT_EQ(Required(unknown.explanatoryText.Get()).Text(), "");
    EXPECT_FALSE(Required(unknown.timerGroup.Get()).IsActive());
    EXPECT_EQ(Required(unknown.promotionalAssetRoot.Get()).ChildCount(), 0);
    // Even when the look cannot be found, the card still tells which set it was made for.
    EXPECT_EQ(Required(unknown.debugIdText.Get()).Text(), unseen.id);
}

TEST(EquipmentWardrobeCard, TheDatesOfASetWithoutATimeSlotAreTheEarliestAndLatestAndTheCardsHeroIsSilent) {
    // Without a set there is no time slot to read, so the dates become the two ends of the
    // calendar range, in the years 1 and 9999.
    const StringReplaceParameters none = EquipmentSelectionElement::GetSetParameters(nullptr);
    EXPECT_EQ(none.GetParameterValue("equipment_set_name"), "");
    EXPECT_EQ(none.GetParameterValue("event_start_date"), "1/1/1");
    EXPECT_EQ(none.GetParameterValue("event_end_date"), "12/31/9999");

    Node& hero = Node::Create("Hero");
    auto& avatar = hero.AddComponent<HeroGearCustomization>();
    auto& effects = hero.AddComponent<Effects>();
    // The redirector sits on a child node, so the call has to reach below the avatar's own node to
    // switch it off.
    auto& redirector = Node::Create("Rig", &hero).AddComponent<EffectsRedirector>();
    EquipmentSelectionElement::DisableZozazFoleySounds(avatar);
    EXPECT_FALSE(effects.IsEnabled());
    EXPECT_FALSE(redirector.IsEnabled());
    // Destroyed at once, as no frame follows in this test that could carry out a delayed removal.
    hero.DestroyNow();
}

}  // namespace
}  // namespace grix
