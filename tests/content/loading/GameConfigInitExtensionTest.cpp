/*
 * Checks how loaded content is tied to the assets of a catalogue. The fixture holds a GameConfig
 * and a Universe; each test adds assets and configs, declares the errors it expects and then calls
 * Bind, which runs InitVisuals once over everything. Afterwards the configs must point at the very
 * asset objects that were registered, and content without an asset is logged, skipped or dropped
 * depending on its kind. The last test needs no fixture and turns store slot descriptions into UI
 * commands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/StoreConfigDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

/// A catalogue of a few assets, and content that names them.
class Binding : public testing::Test {
protected:
    Binding() {
        // The universe refers to the fixture's own chest list, so chests added to that list
        // afterwards are seen too.
        universe.chests = &chests;
        for (const char* id : {"wood", "oak"}) {
            chestAssets.push_back(MakeAsset<Chest>(id));
        }
        // The list gets plain pointers while chestAssets keeps ownership. Tests rely on the order:
        // index 0 is wood, 1 is oak.
        chests.chests = {chestAssets[0].get(), chestAssets[1].get()};
    }

    // The caller owns the asset and has to keep it alive until the last check, because the
    // catalogue and the bound configs hold only its address.
    template <class Asset>
    std::unique_ptr<Asset> MakeAsset(const std::string& id) {
        auto asset = std::make_unique<Asset>();
        asset->id = id;
        return asset;
    }

    ChestConfig& AddChest(const std::string& id, const std::string& visualId) {
        ChestConfig& chest = content.Add(content.chests, id);
        chest.visualId = visualId;
        return chest;
    }

    // Call this last: configs and assets added later would not be bound.
    void Bind() { GameConfigInitExtension::InitVisuals(content, &universe); }

    GameConfig content;
    Universe universe;
    Chests chests;
    std::vector<std::unique_ptr<Chest>> chestAssets;
};

TEST_F(Binding, AChestWithoutVisualsBorrowsTheDefaultWhereverTheDefaultStands) {
    // The gift is added before the default chest, so a single pass that copies the default's asset
    // on the way would find it still unbound.
    const ChestConfig& gift = AddChest("gift", "lost_visuals");
    const ChestConfig& oak = AddChest("oak_chest", "oak");
    // With an empty visual id the chest is looked up by its own id, "wood", and no error is
    // expected.
    const ChestConfig& wood = AddChest("wood", "");
    content.standardChests.defaultChest = &wood;

    TestLog::ExpectError("Failed to find chest: lost_visuals");
    Bind();

    EXPECT_EQ(wood.asset, chestAssets[0].get());
    EXPECT_EQ(gift.asset, chestAssets[0].get());
    EXPECT_EQ(oak.asset, chestAssets[1].get());
}

TEST_F(Binding, DropsAUnitThatTheCatalogueLacks) {
    UnitType bearType;
    bearType.data.id = "unit_bear";
    // Only the bear is in the catalogue. The ghost exists in content alone.
    universe.units = {&bearType};
    UnitTypeConfig& bear = content.Add(content.units, "unit_bear");
    UnitTypeConfig& ghost = content.Add(content.units, "unit_ghost");
    content.playerUnits = {&bear, &ghost};

    // One missing unit leads to two messages, one for the failed lookup and one for the unit being
    // dropped.
    TestLog::ExpectError("Can't find unit type with id: unit_ghost");
    TestLog::ExpectError("Unit exists in gameconfig but not as a unittype: unit_ghost");
    Bind();

    EXPECT_EQ(bear.visuals, &bearType);
    EXPECT_EQ(content.GetUnit("unit_ghost", false), nullptr);
    // The unit must leave the player's list as well as the lookup, or the list would still offer a
    // unit without visuals.
    EXPECT_EQ(content.playerUnits, std::vector<const UnitTypeConfig*>{&bear});
    // Reading the ghost through its old reference shows that the config object outlives its
    // removal, so pointers taken earlier don't dangle.
    EXPECT_EQ(ghost.id, "unit_ghost");
}

TEST_F(Binding, TiesLocationsEncountersAndItemsToTheirAssets) {
    auto harbourAsset = MakeAsset<Location>("harbour");
    auto goldAsset = MakeAsset<Item>("gold_coins");
    Level firstLevel;
    firstLevel.data.id = "harbour_1";
    universe.locations = {harbourAsset.get()};
    universe.items = {goldAsset.get()};
    // Ids listed here are known to have no asset, so an item that uses one is not reported.
    universe.invisibleItems = {"hidden_token"};
    universe.levels = {&firstLevel};

    LocationConfig& harbour = content.Add(content.locations, "harbour");
    // The three encounters cover a level that is found, one that is missing and is logged, and one
    // that names no level and is passed over in silence.
    for (const char* levelId : {"harbour_1", "harbour_2", ""}) {
        auto encounter = std::make_shared<EncounterConfig>();
        encounter->levelId = levelId;
        harbour.encounters.push_back(encounter);
    }
    content.Add(content.locations, "nowhere");
    ItemConfig& gold = content.Add(content.items, "gold");
    gold.visualId = "gold_coins";
    content.Add(content.items, "token").visualId = "hidden_token";
    content.Add(content.items, "plain");

    TestLog::ExpectError("Failed to find Location with id: nowhere");
    TestLog::ExpectError("Failed to find level: harbour_2");
    Bind();

    EXPECT_EQ(harbour.visuals, harbourAsset.get());
    EXPECT_EQ(harbour.encounters[0]->asset, &firstLevel);
    EXPECT_EQ(harbour.encounters[1]->asset, nullptr);
    EXPECT_EQ(gold.asset, goldAsset.get());
    // The count rules out further messages: the hidden token, the item without a visual id and the
    // encounter without a level must all stay quiet.
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 2);
}

TEST_F(Binding, NamesAQuestTargetAfterItsLevel) {
    Level named;
    named.data.id = "harbour_1";
    named.name = "levels/harbour";
    Level unnamed;
    unnamed.data.id = "harbour_2";
    universe.levels = {&named, &unnamed};

    auto quest = std::make_shared<QuestConfig>();
    // "LevelId:" marks a description that stands for a level's name. It is replaced if that level
    // has a name, and kept as it is if the name is empty. Text without the mark is left alone.
    for (const char* description : {"LevelId:harbour_1", "LevelId:harbour_2", "quests/win"}) {
        auto objective = std::make_shared<PlayQuestObjectiveConfig>();
        objective->targetDescription = description;
        quest->objectives.push_back(objective);
    }
    content.allQuests = {quest};

    Bind();

    EXPECT_EQ(quest->objectives[0]->targetDescription, "levels/harbour");
    EXPECT_EQ(quest->objectives[1]->targetDescription, "LevelId:harbour_2");
    EXPECT_EQ(quest->objectives[2]->targetDescription, "quests/win");
}

TEST(ProductVisualizationSlots, ReadTheirTypeAsACommand) {
    using WidgetType = GrixUiComposerCommand::WidgetType;
    // Types are read without regard to case, and "3" shows that a widget type may also be given by
    // number. The last slot has a valid type but a value unlike "scale=2", and is refused under
    // the same message.
    const std::vector<PromotionalAssetSlotConfigDto> slots = {
        {"title", "store/offer", "TEXT"}, {"badge", "1", "toggle"}, {"art", "scale=2", "Modifier"},
        {"icon", "chest_oak", "chest"},   {"pic", "star", "3"},     {"lost", "x", "modifier"},
    };

    TestLog::ExpectError("Invalid slot type: modifier");
    const auto commands = GameConfigInitExtension::GetProductVisualizationSlots(slots);

    ASSERT_TRUE(commands);
    // One bad slot is left out and the other five survive in their order, which the indices below
    // rely on.
    ASSERT_EQ(commands->size(), 5);
    EXPECT_NE(dynamic_cast<const UiComposerTextCommand*>((*commands)[0].command.get()), nullptr);
    EXPECT_EQ((*commands)[0].locatorId, "title");
    EXPECT_NE(dynamic_cast<const UiComposerToggleCommand*>((*commands)[1].command.get()), nullptr);
    // A modifier puts the slot's name into the pattern and leaves the locator empty, unlike the
    // text command above.
    EXPECT_EQ((*commands)[2].namePattern, "art");
    EXPECT_EQ((*commands)[2].locatorId, "");
    const auto* chest = dynamic_cast<const GrixUiComposerCommand*>((*commands)[3].command.get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->widgetType, WidgetType::Chest);
    EXPECT_EQ(chest->assetId, "chest_oak");
    // Casting to a reference throws if the command has another type, so no separate null check is
    // needed.
    EXPECT_EQ(dynamic_cast<const GrixUiComposerCommand&>(*(*commands)[4].command).widgetType, WidgetType::Sprite);

    TestLog::ExpectError("Invalid slot type: nothing");
    // If no slot is usable, the result is empty rather than a list without commands. The same goes
    // for no slots at all, but without a message.
    EXPECT_FALSE(GameConfigInitExtension::GetProductVisualizationSlots({{"a", "b", "nothing"}}));
    EXPECT_FALSE(GameConfigInitExtension::GetProductVisualizationSlots({}));
}

}  // namespace
}  // namespace grix
