#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "content/LogicTypes.h"
#include "content/items/ItemAmountConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "presentation/battle/CampaignBattleStarter.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's pre-game menu over the sample game, opened as the world opens it for a new player's first
/// campaign location, with the campaign line-up.
class PreGameMenuTest : public testing::Test {
protected:
    PreGameMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = menus->Menus().GetPreGameMenu();
        const LocationConfig& location = *progression.Content().standardLocations.firstLocation;
        RegisterLogicTypes();
        level = &Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json"));
        encounter = std::make_shared<Encounter>(&location, level, 0);
        encounter->totalEnergyCost = location.GetEnergyCost(0);
    }

    /// The campaign line-up, as the world gives it. The sample's creatures have no looks here, which a start needs.
    void TakeLineup() { CampaignBattleStarter::TakeCampaignLineup(*encounter, *progression.progression); }

    void Open() {
        menu->Show(
            encounter,
            [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
                ++plays;
                startContext = std::move(context);
                startedEncounter = std::move(started);
            },
            [this] { ++backs; }, {}, false, false);
        StepSeconds(1.3f);
    }

    Node& Part(const std::string& name) const { return Part(*menu, name); }
    static Node& Part(const PreGameMenu& screen, const std::string& name) {
        return Required(screen.GetNode().FindDescendant(name));
    }
    std::string TextOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    }

    /// Presses a button of the template as a tap does, through the click that the template binds.
    void Tap(const std::string& name) const { Tap(*menu, name); }
    static void Tap(const PreGameMenu& screen, const std::string& name) {
        engine::Button& button = Required(Part(screen, name).GetComponent<engine::Button>());
        ASSERT_TRUE(button.IsInteractable()) << name;
        button.onClick();
        Step();
    }

    TestProgression progression;
    const Level* level = nullptr;
    std::unique_ptr<TestMenus> menus;
    PreGameMenu* menu = nullptr;
    std::shared_ptr<Encounter> encounter;
    int plays = 0;
    int backs = 0;
    std::shared_ptr<StartEncounterContext> startContext;
    std::shared_ptr<Encounter> startedEncounter;
};

TEST_F(PreGameMenuTest, ShowsTheLevelItsLineupAndWhatPlayCosts) {
    TakeLineup();
    // A price of 1 could not be told from the amount that a cost button buys.
    encounter->totalEnergyCost = 6;
    Open();

    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(TextOf("LevelText"), encounter->level->GetDisplayName());
    EXPECT_EQ(TextOf("MissionText"), encounter->level->GetMission());
    ASSERT_FALSE(encounter->playerUnits.empty());
    EXPECT_TRUE(Part("Lineup").IsActiveInHierarchy());
    const std::string lineup = TextOf("LineupText");
    for (const UnitConfig& unit : encounter->playerUnits) {
        SCOPED_TRACE(unit.unit->id);
        const UnitType* asset = unit.unit->GetUnitAsset();
        EXPECT_NE(lineup.find(asset != nullptr ? asset->GetDisplayName() : unit.unit->id), std::string::npos);
    }
    const Node& price = Required(Part("PlayButton").FindDescendant("Cost"));
    EXPECT_TRUE(price.IsActiveInHierarchy());
    EXPECT_EQ(Required(price.GetComponent<engine::Label>()).Text(), std::to_string(encounter->totalEnergyCost));
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
}

TEST_F(PreGameMenuTest, PlayStartsTheEncounterOnceAndHandsItToTheOpener) {
    Open();
    const int energyBefore = progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());

    Tap("PlayButton");
    EXPECT_TRUE(menu->WaitingForPlay());
    EXPECT_FALSE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    menu->OnPlay();
    EXPECT_EQ(plays, 0) << "the hand-over waits for the press to be seen";
    StepSeconds(PreGameMenu::kHandOverDelaySeconds + 0.1f);

    EXPECT_EQ(plays, 1) << "a second press, as the navigation bots make it, sends no second start";
    ASSERT_NE(startContext, nullptr);
    EXPECT_EQ(startedEncounter, encounter);
    EXPECT_FALSE(startedEncounter->skipIntro) << "only a retry from the level-failed screen skips the intro";
    EXPECT_FALSE(menu->WaitingForPlay());
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_EQ(progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()),
              energyBefore - encounter->totalEnergyCost);
    EXPECT_EQ(backs, 0);
}

TEST_F(PreGameMenuTest, WithoutEnergyPlayCannotBePaidAndStartsNothing) {
    encounter->totalEnergyCost = progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()) + 1;
    Open();

    Tap("PlayButton");
    StepSeconds(1);

    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(menu->WaitingForPlay());
}

TEST_F(PreGameMenuTest, TheBackKeyLeavesOnlyOnceTheOpeningIsSafe) {
    menu->Show(encounter, {}, [this] { ++backs; }, {}, false, false);
    Step();
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(backs, 0) << "within the close protection the key is swallowed";
    EXPECT_TRUE(menu->IsOpen());

    StepSeconds(PreGameMenu::kCloseProtectionSeconds);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(PreGameMenuTest, OpeningTheSameLocationAgainWhileUpIsIgnoredAndKeepsItsRoads) {
    Open();
    auto again = std::make_shared<Encounter>(encounter->location, level, 0);
    menu->Show(again, [this](auto, auto) { plays += 10; }, {}, {}, false, false);

    EXPECT_EQ(menu->GetEncounter(), encounter);
    Tap("PlayButton");
    StepSeconds(1);
    EXPECT_EQ(plays, 1) << "the screen on show keeps the first opening's play road";
}

TEST_F(PreGameMenuTest, AnArenaBattleWhoseEventIsGoneIsRefusedWithTheReason) {
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    encounter->liveEventId = "festival_that_ended";
    Open();

    Tap("PlayButton");
    StepSeconds(1);

    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(menu->WaitingForPlay());
    EXPECT_TRUE(menu->IsOpen());
    const MessagePopup* popup = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(PreGameMenuTest, ControlAndPlayStartsTheBattleAsUsualWithoutCheats) {
    Open();
    ASSERT_FALSE(progression.Test().settings.IsCheatMode());

    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    Step();
    Tap("PlayButton");
    StepSeconds(1);
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});
    Step();

    EXPECT_EQ(plays, 1) << "the developer's instant win needs a developer build with cheats on";
}

TEST_F(PreGameMenuTest, TheLevelFailedScreenSaysWhatIsKeptAndPlaysAgainWithoutTheIntro) {
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    const struct {
        bool noLootOnFail;
        bool killedLoot;
        bool kept;
        bool lost;
    } cases[] = {{false, true, true, false}, {true, true, false, true}, {true, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noLootOnFail << c.killedLoot);
        auto lostBattle = std::make_shared<GameEndData>();
        lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
        lostBattle->gameRoundValues.encounter = std::make_shared<Encounter>(encounter->location, level, 0);
        lostBattle->encounterCompletedBefore = true;
        lostBattle->noLootOnFail = c.noLootOnFail;
        if (c.killedLoot) {
            lostBattle->gameStats.enemiesKilledLoot.items = {ItemAmountConfig(gold, 3)};
        }
        failed.ShowLevelFailed(lostBattle, {}, {});
        Step();

        EXPECT_TRUE(failed.IsFailed());
        EXPECT_TRUE(failed.WasRetry());
        EXPECT_EQ(Part(failed, "KeptLoot").IsActive(), c.kept);
        EXPECT_EQ(Part(failed, "LostLoot").IsActive(), c.lost);
        EXPECT_EQ(Part(failed, "KeptItems").IsActive(), c.killedLoot) << "a location won before costs no energy";
        failed.Close();
        StepSeconds(1);
    }

    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->gameRoundValues.encounter = encounter;
    failed.ShowLevelFailed(lostBattle,
                           [this](auto, std::shared_ptr<Encounter> started) {
                               ++plays;
                               startedEncounter = std::move(started);
                           },
                           {});
    StepSeconds(1);
    Tap(failed, "PlayButton");
    StepSeconds(1);
    ASSERT_EQ(plays, 1);
    EXPECT_TRUE(startedEncounter->skipIntro) << "a retry after a defeat goes straight into the battle";
}

}  // namespace
}  // namespace grix
