#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/stats/StatBuffIcon.h"

namespace grix {
namespace {

class PreGameLineupHeaderTest : public testing::Test {
protected:
    PreGameLineupHeaderTest() {
        RegisterClientTypes();
        // As wide as the pre-game panel's row on the narrowest screen, 540 wide.
        stage.ShowXml(R"(<Node name="Root" with="Rect" size="516 40"/>)");
        Node& made = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pregame/lineup_header.xml")),
                                         &stage.Find("Root"));
        header = &Required(made.GetComponent<PreGameLineupHeader>());
    }

    void AddIcons(Node& root, int count) {
        for (int i = 0; i < count; ++i) {
            Node::Create("Icon", &root);
        }
    }

    UiStage stage;
    PreGameLineupHeader* header = nullptr;
};

// The row is as wide as the screen: the title stands beside a few boosts and buffs and gives way to more of them,
// which would push it off the row's start.
TEST_F(PreGameLineupHeaderTest, TheTitleStandsBesideFewIconsAndGivesItsRoomToMany) {
    Node& title = Required(header->titleText.Get());
    header->FitTitle();
    EXPECT_TRUE(title.IsActive()) << "nothing beside it";

    AddIcons(Required(header->buffsRoot.Get()), 2);
    header->FitTitle();
    EXPECT_TRUE(title.IsActive()) << "two buffs";

    AddIcons(Required(header->boostsRoot.Get()), 1);
    header->FitTitle();
    EXPECT_FALSE(title.IsActive()) << "two buffs and a boost";

    header->boostsRoot->SetActive(false);
    header->FitTitle();
    EXPECT_TRUE(title.IsActive()) << "a hidden row of boosts counts for nothing";
}

// A guild's four buffs and a team power of four digits share the row on the narrowest screen: the buffs, in the chip
// the pre-game gives them, stay clear of the power, and the power stays on the row.
TEST_F(PreGameLineupHeaderTest, FourBuffsAndAFourDigitPowerKeepToTheRow) {
    Node& buffs = Required(header->buffsRoot.Get());
    const Node& chip = Required(engine::Assets::Load<Node>("ui/pregame/buff_chip.xml"));
    for (const char* amount : {"+5%", "+5%", "+10%", "+10%"}) {
        Node& made = engine::Instantiate(chip, &buffs);
        Required(Required(made.GetComponent<StatBuffIcon>()).amount.Get()).SetText(amount);
    }
    header->UpdateTeamPower(1559, 1559, false);
    header->FitTitle();
    engine::FrameLoop::Step();

    const Rect row = stage.ScreenRect("Root");
    const Rect power = stage.ScreenRect(*header->teamPowerGroup);
    const Rect lastBuff = stage.ScreenRect(buffs.GetChild(buffs.ChildCount() - 1));
    EXPECT_LE(power.Max().x, row.Max().x) << "the power runs off the row's end";
    EXPECT_LE(lastBuff.Max().x, power.Min().x) << "the last buff runs into the power";
    EXPECT_LE(lastBuff.height, row.height) << "a buff is taller than the row";
}

}  // namespace
}  // namespace grix
