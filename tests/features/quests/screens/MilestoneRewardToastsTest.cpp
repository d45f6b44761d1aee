#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/MilestoneRewardToasts.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "support/client/ClientStartUp.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// The hero level of the sample content's milestone, which pays 100 gems.
constexpr int kMilestoneHeroLevel = 3;

/// The texts of the toasts that are up.
std::vector<std::string> ToastTexts(MenuSystems& menus) {
    std::vector<std::string> texts;
    const NotificationView& view = Required(MenuOf(menus.notificationView, false));
    for (const Ref<ANotificationElement>& toast : view.ActiveNotifications()) {
        if (toast.Get() == nullptr || !toast->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        for (const engine::Label* label : toast->GetNode().GetComponentsInChildren<engine::Label>(false)) {
            texts.push_back(label->Text());
        }
    }
    return texts;
}

bool AnyToastSays(MenuSystems& menus, const std::string& words) {
    const std::vector<std::string> texts = ToastTexts(menus);
    return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(words) != std::string::npos; });
}

// The milestone of the hero's level, claimed by itself with no screen that asked for it, pays its gems at once; the top
// bar holds them back while a lesson holds the map, and once the lesson is gone a toast names the milestone and the
// gems, which fly into the top bar's count. A lesson that comes up over the toast closes it.
TEST(MilestoneRewardToasts, AMilestoneClaimedByItselfIsToldOnceNoLessonHoldsTheMap) {
    Globals& root = StartOfflineClient();
    root.settings->SetDisableTutorials(true);
    SceneLoader::LoadScene("World", "world");
    StepSeconds(0.5f);
    WorldMap& map = Required(engine::Scene::FindComponent<WorldMap>());
    WorldMenu& shell = Required(root.menuSystems->WorldMenu());
    shell.Show(&map);
    TopBar& topBar = Required(root.menuSystems->TopBar());
    topBar.Show();
    StepSeconds(1);
    UserProgressionData& record = *root.userProgressionData;
    const ItemConfig& gems = Required(root.gameConfig->standardItems.hcItem);
    const int gemsBefore = record.items.GetAmountOf(&gems);
    ASSERT_LT(record.hero.level, kMilestoneHeroLevel);
    // The milestone started, as the device starts it by itself once the back end's state has come.
    ASSERT_TRUE(root.userProgression->questsProgression->StartQuest(
        record.quests.GetQuestInstance("quest_referral_milestone"), false));

    // A lesson of the map holds it as the hero reaches the milestone's level.
    WorldFtueTutorialManager& director = Required(shell.GetWorldFtueTutorialManager());
    const MetaTutorials& lessons = Required(root.universe->GetMetaTutorials().Get());
    const auto showLesson = [&] {
        root.settings->SetDisableTutorials(false);
        director.ShowTutorial(WorldFtueTutorialManager::TutorialState::ShowingCollectionTutorial,
                              &Required(lessons.goToCollectionTutorial.Get()), "milestone", {});
        root.settings->SetDisableTutorials(true);
        ASSERT_TRUE(WorldMenu::IsShowingWorldTutorial(*root.menuSystems));
    };
    showLesson();
    while (record.hero.level < kMilestoneHeroLevel) {
        root.userProgression->heroProgression->Cheat_LevelUp(false);
        engine::FrameLoop::Step();
    }
    StepSeconds(2);
    const QuestInstanceList claimed = record.quests.GetAllQuests(QuestType::ReferralMilestone, QuestState::Claimed);
    ASSERT_EQ(claimed.size(), 1u) << "the milestone claims itself";
    EXPECT_EQ(record.items.GetAmountOf(&gems), gemsBefore + 100) << "its gems are the player's at once";
    EXPECT_EQ(topBar.GetCounter("hc").GetVisibleAmount(), gemsBefore) << "the top bar holds them for their toast";
    EXPECT_FALSE(AnyToastSays(*root.menuSystems, "100 Gems")) << "no toast over the lesson";

    director.CompleteCurrentTutorial();
    StepSeconds(0.5f);
    EXPECT_TRUE(AnyToastSays(*root.menuSystems, "Hero level 3 reached"));
    EXPECT_TRUE(AnyToastSays(*root.menuSystems, "You earned 100 Gems."));
    MilestoneRewardToasts& toasts = shell.GetPopupsController().GetMilestoneRewardToasts();
    EXPECT_NE(toasts.ShownToast(), 0);
    EXPECT_TRUE(root.userProgression->questsProgression->ClaimsByThemselves().empty()) << "told once";

    // A lesson that comes up over the toast closes it; the gems fly on.
    showLesson();
    StepSeconds(1);
    EXPECT_EQ(toasts.ShownToast(), 0);
    EXPECT_FALSE(AnyToastSays(*root.menuSystems, "100 Gems"));
    StepSeconds(4);
    EXPECT_EQ(topBar.GetCounter("hc").GetVisibleAmount(), gemsBefore + 100) << "the gems have flown in";
    director.CompleteCurrentTutorial();
    StepSeconds(6);
    EXPECT_FALSE(AnyToastSays(*root.menuSystems, "100 Gems")) << "told once";
    GlobalGameData::startedLatestLocation = false;
}

}  // namespace
}  // namespace grix
