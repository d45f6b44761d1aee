#include <memory>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/postgame/screens/LootChestView.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

TEST(CrusadeNextReward, TheMovingPanelShowsTheChestOfTheSetThatEndsAhead) {
    RegisterClientTypes();
    TestProgression progression;
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    UiStage stage;
    stage.ShowXml(R"(
      <CrusadeNextReward name="Panel" with="Rect" size="400 84" movingArrow="#Arrow" movingContent="#Content"
                         nextSetReward="#SetChest" movingChestView="#MovingChest">
        <Node name="Content" with="Rect" size="64 56">
          <LootChestView name="MovingChest" with="Rect" size="48 48" chestContainer="#Box">
            <rarities root="#R" legendaryRoot="#R" legendaryAmount="#A" epicRoot="#R" epicAmount="#A" rareRoot="#R"
                      rareAmount="#A"/>
            <Node name="R" with="Rect"><Label name="A"/></Node>
            <Node name="Box" with="Rect" size="48 48"/>
          </LootChestView>
        </Node>
        <Node name="Arrow" with="Rect" size="18 18"/>
        <Node name="SetChest" with="Rect" size="48 48"/>
      </CrusadeNextReward>)");
    auto& panel = stage.Get<CrusadeNextReward>("Panel");
    auto& chestView = stage.Get<LootChestView>("MovingChest");
    MenuSetup menuSetup;
    menuSetup.chestContainerBlueprint = engine::Assets::Load<Node>("ui/store/chest_container.xml");
    panel.Init(menus.Menus(), player, menuSetup, nullptr, "CrusadeNextRewardTest");

    panel.Refresh(0, 2, 4, nullptr, nullptr, "CrusadeNextRewardTest");
    EXPECT_EQ(chestView.GetChestModel(), nullptr) << "no set reward, no chest";

    auto setReward = std::make_shared<Reward>();
    setReward->chestReward.emplace().chest = progression.Content().GetChest("chest_oak");
    ASSERT_NE(setReward->chestReward->chest, nullptr);
    panel.Refresh(0, 2, 4, setReward, nullptr, "CrusadeNextRewardTest");
    EXPECT_NE(chestView.GetChestModel(), nullptr) << "the set's chest model stands in the moving panel";
}

}  // namespace
}  // namespace grix
