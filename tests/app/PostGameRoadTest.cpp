#include <memory>

#include <gtest/gtest.h>

#include "app/ClientStartUp.h"
#include "app/Globals.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGamePresenter.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The first battle of a new player with a presenter of its own, which is handed the end of the battle.
class PostGameRoad : public testing::Test {
protected:
    void SetUp() override {
        PrepareClientStartUp(RefusingUrl());
        SceneLoader::LoadScene("Loader", "loader");
        ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60));
        main = BattleDriver();
        globals = &Required(Globals::GetDontCreate());
        presenter = &main->GetNode().AddComponent<PostGamePresenter>();
        presenter->Init(globals->menuSystems.get(), *main, globals->userProgression.get(), *globals->settings,
                        *globals->gameConfig, globals->soundPlayer.Get(), globals->soundSetup(), main->GetGameViews());
    }

    static Main* BattleDriver() {
        Ref<Main> found = engine::Scene::FindComponent<Main>();
        return found ? found.Get() : nullptr;
    }

    /// The battle on screen as won, with its loot in.
    std::shared_ptr<GameEndData> Won(std::shared_ptr<RewardResult> reward) const {
        auto data = std::make_shared<GameEndData>(*main->GetGameEndData());
        data->gameRoundValues = main->GetGameRoundValues();
        data->endReason = LevelPlayData::LevelEndReason::Win;
        data->hasDelayedLoot = false;
        data->isLootReady = true;
        data->rewardResult = std::move(reward);
        return data;
    }

    Main* main = nullptr;
    Globals* globals = nullptr;
    PostGamePresenter* presenter = nullptr;
};

TEST_F(PostGameRoad, AWonBattleOpensThePostGameMenuWhoseRewardsAreClaimedAndWhoseContinueLeadsToTheWorld) {
    const ItemConfig* gold = globals->gameConfig->standardItems.goldItem;
    ASSERT_NE(gold, nullptr);
    auto reward = std::make_shared<RewardResult>();
    reward->everything.items = {ItemAmountConfig(gold, 40)};
    reward->inboxItemId = "battle_reward";
    // As the completion's answer leaves them: the loot in the inbox, the experience delayed.
    UserProgressionData& player = *globals->userProgressionData;
    player.inbox.AddNewInboxItem(reward);
    player.inbox.AddDelayedXp(5);
    const int before = player.items.GetAmountOf(gold);
    std::shared_ptr<GameEndData> won = Won(reward);
    won->xpGained = 5;

    presenter->OnGameEnd(won);
    EXPECT_FALSE(presenter->OnlyContinue()) << "a campaign battle offers more than continuing";
    PostGameMenu* menu = nullptr;
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            menu = globals->menuSystems->GetPostGameMenu(false);
            return menu != nullptr && menu->IsOpen();
        },
        30));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return menu->SharedContent().IsContinueAvailable(); }, 30))
        << "continue comes once the rewards have been shown";
    EXPECT_EQ(player.items.GetAmountOf(gold), before + 40) << "the loot is claimed";

    menu->Continue();
    EXPECT_EQ(player.inbox.PeekDelayedXp(), 0) << "the experience is the hero's once the player leaves";
    EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60)) << "the battle gives way";
}

TEST_F(PostGameRoad, InTestModeTheEndOfABattleShowsNothing) {
    GlobalGameData::testMode = true;
    presenter->OnGameEnd(Won(nullptr));
    FrameLoop::StepSeconds(3);
    GlobalGameData::testMode = false;

    const PostGameMenu* menu = globals->menuSystems->GetPostGameMenu(false);
    EXPECT_FALSE(menu != nullptr && menu->IsOpen());
    EXPECT_NE(BattleDriver(), nullptr);
}

TEST_F(PostGameRoad, ALostCampaignBattleShowsAHintAndReportsTheDefeatOnItsOk) {
    auto lost = std::make_shared<GameEndData>(*main->GetGameEndData());
    lost->gameRoundValues = main->GetGameRoundValues();
    lost->endReason = LevelPlayData::LevelEndReason::Loss;
    lost->showEgp = true;
    lost->freeEgp = true;

    presenter->OnGameResultDecided(lost);
    FrameLoop::StepSeconds(0.5f);
    const EndGameSwipe* early = globals->menuSystems->GetEndGameSwipe(false);
    EXPECT_FALSE(early != nullptr && early->IsOpen()) << "the hint waits a second after the result";
    FrameLoop::StepSeconds(0.7f);
    EndGameSwipe& hint = Required(globals->menuSystems->GetEndGameSwipe(false));
    ASSERT_TRUE(hint.IsOpen());
    EXPECT_FALSE(TestLog::Contains("OnLocationFailed")) << "nothing is reported while the hint is up";

    hint.OnOk();
    EXPECT_FALSE(hint.IsOpen());
    EXPECT_TRUE(TestLog::Contains("OnLocationFailed, isVictory: False levelEndReason: Loss") ||
                TestLog::Contains("GameRoundId not set when completing location"))
        << "the defeat goes to the back end, or is said to have no round";
    const PostGameMenu* menu = globals->menuSystems->GetPostGameMenu(false);
    EXPECT_FALSE(menu != nullptr && menu->IsOpen()) << "a campaign defeat leads to the level-failed screen";
}

}  // namespace
}  // namespace grix
