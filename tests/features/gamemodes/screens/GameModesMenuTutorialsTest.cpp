#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "base/Strings.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/assets/LazyAsset.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/sync/GameStateSynchronizer.h"
#include "support/ProjectFolders.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TestSdkClient.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using State = WorldFtueTutorialManager::TutorialState;

/// One run of the client over the sample game with the designed tutorials, its player's record read from `saved`
/// when given, as a start reads the save file: the player has met the game-modes screen, and a rainbow rift runs.
struct ClientRun {
    explicit ClientRun(const std::string& saved = {}) {
        RegisterLogicTypes();
        SampleContent::Load(progression.Content());
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
        riftLevel.data.id = "world1_ms_0010_1";
        progression.services.universe.levels.push_back(&riftLevel);
        UserProgressionData& record = progression.Player();
        if (saved.empty()) {
            record.ftue.SetStepCompleted(FtueStep::CollectionTutorial);
            record.ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
            record.ftue.SetStepCompleted(FtueStep::GmsIntroShown);
        } else {
            ReadJson(saved, record);
            // The back end hands out the running events again at each start.
            record.liveEvents.liveEvents.clear();
        }
        UserProgression& made = progression.Make();
        if (saved.empty()) {
            record.units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
        }
        AddRainbowRift();
        GameServices& services = *progression.services.services;
        menus = std::make_unique<TestMenus>(
            made, MenuRootServices{.gameEventService = &services.gameEventService, .gameServices = &services},
            &progression.Test().settings);
        shell = &Required(menus->Menus().WorldMenu());
        shell->Show(nullptr);
        shell->ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
        screen = &Required(Required(menus->Menus().MainNavigationMenus()).GetPlayArea());
    }

    /// The rift as each sync hands it out, running for a day more.
    void AddRainbowRift() {
        UserProgressionData& record = progression.progression->userProgressionData;
        if (record.liveEvents.GetLiveEvent("rift", false) != nullptr) {
            return;
        }
        const DateTime now = TimeManager::ServerTimeUtc();
        LiveEventPlayerStateDto served;
        served.liveEventId = "rift";
        served.liveEventConfigId = "rift";
        served.type = "Encounter";
        served.name = "events/sample_rainbow_rift";
        served.startsOn = std::to_string(now.AddHours(-1).ToUnixMilliseconds());
        served.startedOn = served.startsOn;
        served.endsOn = std::to_string(now.AddHours(24).ToUnixMilliseconds());
        served.started = true;
        LiveEventConfigPlayerStateDto& config = served.config.emplace();
        config.locationId = "world1_ms_0010";
        LiveEventEncounterPlayerStateDto& encounter = config.encounters.emplace_back();
        encounter.encounterType = "Rainbow";
        encounter.levelId = "world1_ms_0010_1";
        encounter.encounterId = "rift_1";
        encounter.rarity = "Epic";
        const std::shared_ptr<LiveEventProgressionData> event =
            GameStateSynchronizer::GetLiveEventProgressionData(&served, progression.Content(), record, nullptr);
        ASSERT_NE(event, nullptr);
        event->OnLoad(record);
        ASSERT_TRUE(record.liveEvents.Add(event, &progression.progression->universe));
    }

    WorldFtueTutorialManager& Director() const { return Required(shell->GetWorldFtueTutorialManager()); }

    /// The texts of the tutorial popup on screen, one after another; empty without one.
    std::string PopupText() const {
        const BasicPopupContainer* shown = Director().GetCurrentTutorial();
        const TutorialPopup* popup = shown != nullptr && shown->IsOpen() ? shown->GetTutorialPopup() : nullptr;
        std::string text;
        if (popup != nullptr) {
            for (const engine::Label* label : popup->GetNode().GetComponentsInChildren<engine::Label>()) {
                text += label->Text() + "\n";
            }
        }
        return text;
    }

    std::string Saved() const { return ToJson(progression.progression->userProgressionData); }

    Level riftLevel;
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
    GameModesMenu* screen = nullptr;
};

struct DesignedTutorial {
    LazyAsset<MetaTutorial> MetaTutorials::* tutorial;
    const char* name;
    size_t steps;
    /// Whether the director moves its first highlight onto what it points at.
    bool highlighted;
};

// Each tutorial of the game-modes screen and of the modes' menus is designed, so that none is marked done unseen: its
// steps have their texts and a close button, and those that point at something have the highlight the director moves.
TEST(GameModesMenuTutorials, EachIsDesignedWithItsTextsAndHighlights) {
    RegisterLogicTypes();
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    const LazyAsset<MetaTutorials> all("content/tutorials/meta_tutorials.json");
    const MetaTutorials& tutorials = Required(all.Get());
    const DesignedTutorial designed[] = {
        {&MetaTutorials::gmsIntroInGms, "intro", 1, true},
        {&MetaTutorials::rainbowAppearedOnGmsTutorial, "rainbow", 1, true},
        {&MetaTutorials::treasureAppearedOnGmsTutorial, "treasure hunt", 1, true},
        {&MetaTutorials::bountyLiveEventAppearedOnGmsTutorial, "bounty mobs", 1, true},
        {&MetaTutorials::heroChallengeOnGMS, "hero challenge", 1, true},
        {&MetaTutorials::heroChallengeEnterChallenge, "entering the challenge", 1, false},
        {&MetaTutorials::bossArenaMenuTutorial, "boss arena", 1, false},
        {&MetaTutorials::bossArenaMenuFailedTutorial, "boss arena failed", 1, false},
        {&MetaTutorials::bossArenaMenuNoEventTutorial, "no boss arena", 1, false},
        {&MetaTutorials::bossArenaMenuMissedTutorial, "boss arena missed", 1, false},
        // Its steps move the grounds to the chest and then to the phases.
        {&MetaTutorials::festivalEventStartedTutorial, "festival", 3, false},
        {&MetaTutorials::festivalBossArenaStartedTutorial, "festival arena", 1, false},
        {&MetaTutorials::festivalBossArenaBossDefeatedTutorial, "festival boss beaten", 1, false},
        {&MetaTutorials::crusadeMenuTutorial, "crusade", 1, false},
    };
    for (const DesignedTutorial& expected : designed) {
        SCOPED_TRACE(expected.name);
        const MetaTutorial* tutorial = (tutorials.*expected.tutorial).Get();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->modals.size(), expected.steps);
        for (const MetaTutorial::Modal& step : tutorial->modals) {
            ASSERT_FALSE(step.dialog.parts.empty());
            for (const DialogPart& part : step.dialog.parts) {
                EXPECT_TRUE(LocalizationUtil::HasTerm(part.text)) << part.text;
            }
            EXPECT_TRUE(step.dialog.closeButton);
        }
        EXPECT_EQ(!tutorial->modals.front().dialog.highlights.empty(), expected.highlighted);
    }
}

// The hero challenge shows as the tournament, on its panel of the list and on its menu: its lessons call it so.
TEST(GameModesMenuTutorials, TheHeroChallengesLessonsNameItAsItsPanelDoes) {
    RegisterLogicTypes();
    Localization::Load(ProjectFolders::Source() / "assets/localization");
    const LazyAsset<MetaTutorials> all("content/tutorials/meta_tutorials.json");
    const MetaTutorials& tutorials = Required(all.Get());
    const std::string panelTitle = ToLower(LocalizationUtil::GetString("term:gamemodes/tournament"));
    for (LazyAsset<MetaTutorial> MetaTutorials::* lesson :
         {&MetaTutorials::heroChallengeOnGMS, &MetaTutorials::heroChallengeEnterChallenge}) {
        const MetaTutorial& tutorial = Required((tutorials.*lesson).Get());
        for (const MetaTutorial::Modal& step : tutorial.modals) {
            for (const DialogPart& part : step.dialog.parts) {
                const std::string text = LocalizationUtil::GetString("term:" + part.text);
                EXPECT_NE(ToLower(text).find(panelTitle), std::string::npos) << text;
            }
        }
    }
}

TEST(GameModesMenuTutorials, ANewRainbowRiftIsShownOnItsPosterOnceAndNotAgainAfterARestart) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    auto first = std::make_unique<ClientRun>();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_NE(first->screen->GetFirstActiveRainbowEvent(), nullptr) << "the rift has its poster";
    ASSERT_EQ(first->Director().GetTutorialState(), State::ShowingRainbowAppearedOnGMSTutorial)
        << EnumName(first->Director().GetTutorialState());
    EXPECT_NE(first->PopupText().find("A rainbow rift has opened!"), std::string::npos) << first->PopupText();

    Required(first->Director().GetCurrentTutorial()).CloseAndTrack();
    Step();
    EXPECT_TRUE(first->progression.progression->userProgressionData.ftue.IsStepCompleted(
        FtueStep::RainbowAppearedTutorialShown));
    const std::string saved = first->Saved();
    first.reset();

    ClientRun second(saved);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_NE(second.screen->GetFirstActiveRainbowEvent(), nullptr) << "the rift still runs";
    EXPECT_NE(second.Director().GetTutorialState(), State::ShowingRainbowAppearedOnGMSTutorial);
    EXPECT_EQ(second.PopupText().find("rainbow rift"), std::string::npos) << second.PopupText();
}

// The list stands still under the rift's lesson; once the player has closed it, its step waits for the player to leave
// the list, and the list scrolls again meanwhile.
TEST(GameModesMenuTutorials, TheListScrollsAgainOnceTheRiftsLessonIsClosed) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    ClientRun run;
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(run.Director().GetTutorialState(), State::ShowingRainbowAppearedOnGMSTutorial)
        << EnumName(run.Director().GetTutorialState());
    EXPECT_FALSE(run.screen->scrollRect->IsEnabled());

    Required(run.Director().GetCurrentTutorial()).CloseAndTrack();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(run.Director().GetTutorialState(), State::ShowingRainbowAppearedOnGMSTutorial)
        << "its step waits for the player to leave the list";
    EXPECT_TRUE(run.screen->scrollRect->IsEnabled());
}

/// A start's answer and the sequence's walk up to the draft, at most, in game time.
constexpr float kSecondsToTheDraft = 30;

/// The crusade's screen of the sample's epic lane, opened from the game-modes screen as the player opens it, logged in
/// and with the hero at the lane's level.
CrusadeMenu& OpenTheCrusade(ClientRun& run) {
    constexpr int kCrusadeLevel = 12;
    // The start is sent at once, so its button works only online.
    TestGameServices& services = run.progression.services;
    if (services.services->GetLoginUser().userId.empty()) {
        services.client.Api().AppStart();
        Require(services.Run([&services] { return !services.services->GetLoginUser().userId.empty(); }), "logged in");
    }
    UserProgressionData& record = run.progression.progression->userProgressionData;
    record.hero.level = std::max(record.hero.level, kCrusadeLevel);
    const std::shared_ptr<CrusadeProgressionData> crusade = record.crusades.GetCrusade("crusade_epic", true);
    Require(crusade != nullptr, "the sample has the epic crusade");
    run.screen->ToCrusade();
    Step();
    Required(run.menus->Menus().GetCrusadeOverviewMenu(false)).ShowCrusadeMenu(crusade);
    Step();
    CrusadeMenu& menu = Required(run.menus->Menus().GetCrusadeMenu(false));
    Require(menu.IsOpen(), "the crusades open the crusade's screen");
    return menu;
}

/// Taps the crusade screen's start and lets the start's sequence run to its draft, which the player closes; false when
/// the draft never opened.
bool StartARun(ClientRun& run, CrusadeMenu& menu) {
    Step();
    const OnlineButton* start = nullptr;
    for (const OnlineButton* button : menu.GetNode().GetComponentsInChildren<OnlineButton>()) {
        if (button->GetNode().Name() == "StartButton" && button->GetNode().IsActiveInHierarchy()) {
            start = button;
        }
    }
    if (start == nullptr) {
        ADD_FAILURE() << "the crusade's screen offers no start";
        return false;
    }
    const engine::Camera& camera =
        Required(Required(start->GetNode().GetComponentInParent<engine::Canvas>()).FindCamera());
    TestInput::Click(ScreenRectOf(start->GetNode(), camera).Center());
    UnitDraftMenu* draft = nullptr;
    const bool drafting = TestSdkClient::StepUntil(
        [&run, &draft] {
            UnitDraftMenu* shown = run.menus->Menus().GetUnitDraftMenu(false);
            draft = shown != nullptr && shown->IsOpen() ? shown : nullptr;
            return draft != nullptr;
        },
        kSecondsToTheDraft);
    if (!drafting) {
        return false;
    }
    draft->Close();
    engine::FrameLoop::StepSeconds(1);
    return true;
}

// The crusade's screen asks for its lesson at the end of the sequence that starts a run; the player reads it at the
// first start, and neither a later start nor one in a client started again tells it.
TEST(GameModesMenuTutorials, TheCrusadeLessonIsToldAtTheFirstStartOfARunAndNotAgainAfterARestart) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    auto first = std::make_unique<ClientRun>();
    first->progression.progression->userProgressionData.ftue.SetStepCompleted(FtueStep::RainbowAppearedTutorialShown);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_FALSE(first->Director().IsShowingTutorial()) << EnumName(first->Director().GetTutorialState());

    CrusadeMenu& menu = OpenTheCrusade(*first);
    EXPECT_FALSE(first->Director().IsShowingTutorial()) << "the lesson waits for the start";
    ASSERT_TRUE(StartARun(*first, menu));
    ASSERT_EQ(first->Director().GetTutorialState(), State::ShowingCrusadeMenuTutorial);
    EXPECT_NE(first->PopupText().find("This is the crusade."), std::string::npos) << first->PopupText();
    Required(first->Director().GetCurrentTutorial()).CloseAndTrack();
    Step();
    EXPECT_FALSE(first->Director().IsShowingTutorial()) << EnumName(first->Director().GetTutorialState());
    first->Director().TryShowCrusadeMenuTutorial();
    EXPECT_FALSE(first->Director().IsShowingTutorial()) << "the next start tells nothing";
    const std::string saved = first->Saved();
    first.reset();

    ClientRun second(saved);
    engine::FrameLoop::StepSeconds(1);
    second.Director().TryShowCrusadeMenuTutorial();
    EXPECT_NE(second.Director().GetTutorialState(), State::ShowingCrusadeMenuTutorial);
    EXPECT_EQ(second.PopupText().find("This is the crusade."), std::string::npos) << second.PopupText();
}

}  // namespace
}  // namespace grix
