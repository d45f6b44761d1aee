/*
 * Tests the badge that marks a widget when something awaits the player. The fixture builds a test
 * player and the rules that count for it, shares both through the global root, and puts one badge
 * on a stage. Most tests change the player's data, have the badge recount directly or by a global
 * request, and then look at the dot that it made. Others call the counting rules themselves or
 * measure where the badge stands in laid out lines.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A badge on a stage, counted by the rules over a test player.
class RedDotTest : public testing::Test {
protected:
    RedDotTest() {
        fox = &progression.Test().AddUnit("unit_fox", UnitElement::RED);
        // The unit is added before Bind, and the calculator is made from the bound data after
        // that. The badge comes last, once the shared root can already give it the calculator.
        progression.Test().Bind();
        calculator =
            std::make_unique<RedDotCalculator>(&progression.Make(), progression.Player(), progression.Content());
        HeadlessGlobals::ShareRoot({.gameConfig = &progression.Content(),
                                    .userProgressionData = &progression.Player(),
                                    .redDotCalculator = calculator.get()});
        stage.ShowXml(R"(<Node name="Button" size="80 80"><Badge name="Dot"/></Node>)");
        dot = &stage.Get<RedDot>("Dot");
    }
    // The root holds plain pointers to this fixture's members. The destructor's body runs before
    // the members are destroyed, so the globals let go of them while they still exist.
    ~RedDotTest() override { HeadlessGlobals::Reset(); }

    void SetNewGuildEvents(int count) { progression.Player().guild.guildChatRedDotCalculator.numNewEvents = count; }
    const engine::UiImage& DotImage() const { return *dot->GetDotObject()->GetComponent<engine::UiImage>(); }
    const engine::UiImage& Digit() const { return *Counter().imageText; }
    const RedDotCounter& Counter() const { return *dot->GetDotObject()->GetComponent<RedDotCounter>(); }

    TestProgression progression;
    const UnitTypeConfig* fox = nullptr;
    std::unique_ptr<RedDotCalculator> calculator;
    UiStage stage;
    RedDot* dot = nullptr;
};

TEST_F(RedDotTest, MakesItsDotOnTheFirstCountAndThenOnlyHidesAndShowsIt) {
    dot->Init(RedDot::RedDotLocation::Guild, true);
    dot->UpdateAmount();
    // With nothing to count there is no dot node at all, not a hidden one.
    EXPECT_EQ(dot->GetDotObject(), nullptr);

    SetNewGuildEvents(3);
    dot->UpdateAmount();
    // The address is kept to show below that hiding and showing reuse this same node.
    const Node* made = dot->GetDotObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(dot->IsShowingDot());

    SetNewGuildEvents(0);
    dot->UpdateAmount();
    EXPECT_FALSE(dot->IsShowingDot());
    SetNewGuildEvents(3);
    dot->UpdateAmount();
    EXPECT_TRUE(dot->IsShowingDot());
    EXPECT_EQ(dot->GetDotObject(), made);
    // Inactive children are searched too, so a second, hidden dot would be found.
    EXPECT_EQ(dot->GetNode().GetComponentsInChildren<RedDotCounter>(true).size(), 1u);
}

TEST_F(RedDotTest, ShowsTheCountUpToTenAndMore) {
    dot->Init(RedDot::RedDotLocation::Guild, true);
    SetNewGuildEvents(25);
    dot->UpdateAmount();
    EXPECT_TRUE(Digit().IsEnabled());
    // 25 has no digit sprite of its own; counts beyond the list show its last one.
    EXPECT_EQ(Digit().GetSprite(), Counter().redDotNumbers.back());

    SetNewGuildEvents(1);
    // With false the badge shows the plain dot without a number, whatever the count is.
    dot->Init(RedDot::RedDotLocation::Guild, false);
    dot->UpdateAmount();
    EXPECT_FALSE(Digit().IsEnabled());
    EXPECT_EQ(DotImage().GetSprite(), Counter().redDotSprite);
}

TEST_F(RedDotTest, TheSameCountTurnsGreenForANewItem) {
    const ItemConfig& idol = progression.Test().AddItem("idol_new", ItemType::Idol);
    progression.Test().Bind();
    SetNewGuildEvents(1);
    dot->Init(RedDot::RedDotLocation::Guild, false);
    dot->UpdateAmount();
    EXPECT_EQ(DotImage().GetSprite(), Counter().redDotSprite);

    progression.Player().items.newItems.push_back(idol.id);
    // The guild's count was 1 and the single new item counts 1 as well. The sprite must therefore
    // change for the colour alone, even though the amount stays the same.
    dot->InitItem(&idol, false);
    dot->UpdateAmount();
    EXPECT_EQ(DotImage().GetSprite(), Counter().greenDotSprite);
}

TEST_F(RedDotTest, RecountsOnTheRequestOnlyOnceItRuns) {
    dot->Init(RedDot::RedDotLocation::Guild, true);
    Step();
    SetNewGuildEvents(2);
    // The data has changed but nobody has asked for a recount, so this frame must leave the badge
    // as it was.
    Step();
    EXPECT_FALSE(dot->IsShowingDot());

    dot->GetNode().SetActive(false);
    // The request comes while the badge is hidden. It is not carried out yet, but it is not lost
    // either: the badge recounts in the frame after it is shown again.
    GlobalEvents::RequestRedDotUpdate();
    Step();
    EXPECT_EQ(dot->GetDotObject(), nullptr);
    dot->GetNode().SetActive(true);
    Step();
    EXPECT_TRUE(dot->IsShowingDot());
}

// A badge listens once from its first frame until it is destroyed, through hiding and showing again, and showing again
// is no request: a card of a pool that has never shown does not listen yet.
TEST_F(RedDotTest, ListensOnceFromItsFirstFrameUntilItIsDestroyed) {
    const auto listening = [] { return GlobalEvents::onRequestRedDotUpdate.SubscriberCount(); };
    dot->Init(RedDot::RedDotLocation::Guild, true);
    Step();
    // The fixture's own badge listens already, so the tests below look for the difference from
    // this count.
    const size_t before = listening();

    Node& idle = stage.ShowXml(R"(<Node name="Idle" size="80 80" active="false"><Badge name="IdleDot"/></Node>)");
    const RedDot& idleDot = stage.Get<RedDot>("IdleDot");
    Step();
    EXPECT_EQ(listening(), before) << "a badge that has never run";
    EXPECT_FALSE(idleDot.HasStarted());

    // The second showing is the one that would reveal a badge subscribing again each time it is
    // enabled.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(testing::Message() << "showing " << showing);
        idle.SetActive(true);
        Step();
        EXPECT_TRUE(idleDot.HasStarted());
        EXPECT_EQ(listening(), before + 1);
        idle.SetActive(false);
        Step();
        EXPECT_EQ(listening(), before + 1) << "hidden";
    }

    // The count has changed, yet no request was made, so showing the badge again must not bring up
    // a dot.
    SetNewGuildEvents(2);
    dot->GetNode().SetActive(false);
    Step();
    dot->GetNode().SetActive(true);
    Step();
    EXPECT_FALSE(dot->IsShowingDot()) << "shown again without a request";

    // The badge is destroyed while hidden and still has to give up its subscription.
    idle.DestroyNow();
    Step();
    EXPECT_EQ(listening(), before);
}

TEST_F(RedDotTest, AUnitNotOwnedCountsOnceItsShardsCanUnlockIt) {
    const ItemConfig* stone = fox->gem;
    ASSERT_NE(stone, nullptr);
    // The content is constant to the game, so the test casts that away to set the price. With 10
    // needed, 9 shards count nothing and the tenth makes the unit count.
    const_cast<ItemConfig*>(stone)->gem->numGemsToUnlockUnit = 10;
    bool green = false;

    progression.Player().items.AddItem(stone, 9);
    EXPECT_EQ(calculator->Unit(fox, green), 0);
    progression.Player().items.AddItem(stone, 1);
    EXPECT_EQ(calculator->Unit(fox, green), 1);
    EXPECT_EQ(calculator->Shard(stone), 1);
}

// Wherever it stands, the badge marks the top right corner of what it marks: in a row or a column that lays out its
// children (a button's own row among them) it takes none of their room, where it stood after the last of them and
// made the line as much longer.
TEST(RedDotBadge, MarksTheTopRightCornerOfALaidOutLineAndTakesNoRoom) {
    // Sizes are what the line must have from its 100 by 60 content alone. The row, for one, fits
    // its width and must stay 100 wide; a badge taking room would make it longer.
    const struct {
        const char* line;
        const char* close;
        Vector2 size;
    } cases[] = {
        {R"(<Column name="Line" fitHeight="true" width="200">)", "</Column>", {200, 60}},
        {R"(<Row name="Line" fitWidth="true" height="60">)", "</Row>", {100, 60}},
        {R"(<BlueButton name="Line" size="200 60">)", "</BlueButton>", {200, 60}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        UiStage stage;
        stage.ShowXml(
            fmt::format(R"(<Node size="540 960">{}<Rect name="Content" size="100 60"/><Badge name="Dot"/>{}</Node>)",
                        c.line, c.close));
        const Rect line = stage.ScreenRect("Line");
        const Rect content = stage.ScreenRect("Content");
        EXPECT_EQ(line.Size(), c.size);
        EXPECT_TRUE(line.Contains(content.Center())) << "the content stays inside";
        // Screen rectangles grow upwards, so the maximum of the line is its top right corner.
        EXPECT_TRUE(stage.ScreenRect("Dot").Contains(line.Max())) << "on the top right corner";
    }
}

}  // namespace
}  // namespace grix
