/*
 * Builds small item widgets from inline markup and checks which frame, stars, sprite or number
 * they show. In the markup an attribute such as "#Stars" ties a widget's field to the node of that
 * name, so both spellings must match. Each test has a stage of its own, and the sprite collection
 * is also judged by the warnings it logs.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/items/ItemLooks.h"

namespace grix {
namespace {

TEST(RarityFrame, TheRaritiesBelowRareShareTheCommonFrame) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Frame" with="RarityFrame" commonFrame="#Common" rareFrame="#Rare" epicFrame="#Epic"
                          legendaryFrame="#Legendary" mythicalFrame="#Mythical">
                       <Node name="Common"/><Node name="Rare"/><Node name="Epic"/><Node name="Legendary"/>
                       <Node name="Mythical"/>
                     </Node>)");
    const auto& frame = stage.Get<RarityFrame>("Frame");
    // Three rarities lead to the same node; the frames are compared by address, not by look.
    for (const Rarity rarity : {Rarity::Poor, Rarity::Common, Rarity::Uncommon}) {
        EXPECT_EQ(frame.GetFrameForRarity(rarity), &stage.Find("Common"));
    }
    EXPECT_EQ(frame.GetFrameForRarity(Rarity::Legendary), &stage.Find("Legendary"));
}

TEST(RankView, ShowsOneStarMoreThanTheRank) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Rank" with="RankView" rankStarsGroup="#Stars">
                       <Node name="Stars"><Node/><Node/><Node/><Node/><Node/></Node>
                     </Node>)");
    auto& view = stage.Get<RankView>("Rank");
    // Ranks count from zero, so rank 0 already lights one star.
    view.SetRank(0);
    int shown = 0;
    for (const Node* star : stage.Find("Stars").Children()) {
        shown += star->IsActive() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);

    view.RankUp(3);
    shown = 0;
    for (const Node* star : stage.Find("Stars").Children()) {
        shown += star->IsActive() ? 1 : 0;
    }
    // Rank 3 lights 3 + 1 = 4 of the five stars.
    EXPECT_EQ(shown, 4);
}

TEST(SpriteCollection, WarnsOfAMissingIdAndFallsBackToTheDefault) {
    UiStage stage;
    SpriteCollection collection;
    const engine::Sprite* flag = engine::Assets::Load<engine::Sprite>("emoji:🚩");
    collection.sprites = {{.id = "flag", .sprite = flag}};

    EXPECT_EQ(collection.Get("flag", ""), flag);
    EXPECT_TRUE(TestLog::Lines(TestLog::Level::Warning).empty());
    EXPECT_EQ(collection.Get("kill", ""), nullptr);
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Warning).size(), 1u);
    // A miss is logged even when the default is found and returned. The log adds up over the test,
    // so the count goes from 1 to 2.
    EXPECT_EQ(collection.Get("kill", "flag"), flag);
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Warning).size(), 2u);
    EXPECT_TRUE(TestLog::Contains("[SpriteCollection] Sprite not found for id: kill in "));
}

TEST(IconAmount, KeepsItsSpriteWhenGivenNone) {
    UiStage stage;
    stage.ShowXml(R"(<Row name="Amount" with="IconAmount" icon="#Icon" amount="#Number" size="100 40">
                       <Icon name="Icon" sprite="emoji:🪙" size="30 30"/><Number name="Number"/>
                     </Row>)");
    auto& amount = stage.Get<IconAmount>("Amount");
    // Read before Show() to have the sprite from the markup for comparison.
    const engine::Sprite* coin = stage.Get<engine::UiImage>("Icon").GetSprite();

    // A null sprite leaves the picture as it is, but the number is still written.
    amount.Show(nullptr, 5);
    EXPECT_EQ(stage.Get<engine::UiImage>("Icon").GetSprite(), coin);
    EXPECT_EQ(stage.Get<engine::Label>("Number").Text(), "5");
}

}  // namespace
}  // namespace grix
