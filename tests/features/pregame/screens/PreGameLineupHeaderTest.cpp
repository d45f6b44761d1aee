#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

class PreGameLineupHeaderTest : public testing::Test {
protected:
    PreGameLineupHeaderTest() {
        RegisterClientTypes();
        stage.ShowXml(R"(<Node name="Root" with="Rect" size="500 40"/>)");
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

}  // namespace
}  // namespace grix
