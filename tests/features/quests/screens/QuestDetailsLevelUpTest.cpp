#include <optional>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// A claim in the details of a quest sequence keeps them open on its next quest, and the claim's experience may open
// the level-up screen, a slide-up below every popup: the details give way to it rather than stand over it.
TEST(QuestDetailsLevelUp, TheDetailsOfAQuestGiveWayToTheLevelUpScreen) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    SceneLoader::LoadScene("World", "world");
    engine::FrameLoop::StepSeconds(1.0f);
    Required(root.menuSystems->WorldMenu()).ShowQuestOverviewMenu();
    engine::FrameLoop::StepSeconds(1.0f);
    const QuestInstancePtr quest =
        root.userProgression->userProgressionData.quests.GetQuestInstance("quest_story_first_victory");
    ASSERT_NE(quest, nullptr) << "a new player's first story quest";
    QuestDetailsPopupContainer& details = Required(root.menuSystems->GetQuestDetailsPopup());
    details.Show(quest, std::nullopt);
    engine::FrameLoop::StepSeconds(0.5f);
    ASSERT_TRUE(details.IsOpen());

    LevelUpMenu& levelUp = Required(root.menuSystems->GetLevelUpMenu());
    levelUp.Show({1, 0}, 100, {}, {});
    engine::FrameLoop::StepSeconds(0.5f);

    EXPECT_TRUE(levelUp.IsOpen());
    EXPECT_FALSE(details.IsOpen()) << "the details would stand over the level-up screen";
}

}  // namespace
}  // namespace grix
