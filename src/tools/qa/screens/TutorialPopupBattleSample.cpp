#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameLogic.h"
#include "content/catalogue/LevelBackground.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// Game time within which the battle's lesson shows its first part.
constexpr float kFirstPartSeconds = 90;

/// A battle after the place that opens the hero's spells whose level has no lesson of its own: the fifth place's
/// later one, since its first teaches the reinforcements.
constexpr const char* kSpellLessonPlace = "world1_ms_0050";
constexpr int kSpellLessonBattle = 1;

/// The first world's boss fight, the first battle of its place.
constexpr const char* kBossPlace = "world1_ms_0060";

/// The practice battle that the map starts after the place that opens the sunburst.
constexpr const char* kSunburstPractice = "location_sunburst_tutorial";

/// The battle scene, open while its lesson shows a part; closing it leaves the scene for an empty one, as the loader
/// would between two scenes, and puts back whether lessons already learnt are shown again.
class LessonView : public IMenuView {
public:
    void Close() override {
        SampleData::LeaveBattle();
        if (settings != nullptr) {
            settings->SetShowCompletedTutorials(showedCompleted);
            settings->SetDisableTutorials(heldBack);
        }
    }
    bool IsOpen() const override { return showing && showing(); }

    static bool Showing() {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        const TutorialManager* tutorial = main ? main->GetTutorialManager() : nullptr;
        return main && main->IsStarted() && tutorial != nullptr && tutorial->IsTutorialActiveOnCurrentLevel() &&
               tutorial->IsShowingModal(false);
    }

    /// Whether the lesson that the sample shows still stands.
    std::function<bool()> showing;
    Settings* settings = nullptr;
    bool showedCompleted = false;
    bool heldBack = false;
};

LessonView& View() {
    static auto* view = new LessonView();
    return *view;
}

/// Whether a lesson's popup stands in the battle with its first panel faded in.
bool PanelShown() {
    for (const TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
        const engine::CanvasGroup* panel = popup->GetNode().GetComponentInChildren<engine::CanvasGroup>();
        if (popup->GetNode().IsActiveInHierarchy() && panel != nullptr && panel->Alpha() >= 1) {
            return true;
        }
    }
    return false;
}

/// Loads the encounter's battle with its lessons showing as to a new player, whatever earlier screens left (the
/// battle won for their player, or the tutorials held back), and waits until `shown` holds with a panel faded in.
IMenuView& ShowLesson(ScreenSampleContext& context, const std::shared_ptr<Encounter>& encounter,
                      const std::function<bool()>& shown, const std::string& what,
                      std::function<bool()> stillShown = {}, bool showLearnt = true) {
    const LevelBackground* background = encounter->level != nullptr ? encounter->level->levelBackground.Get() : nullptr;
    if (background == nullptr || background->levelScene.empty()) {
        throw std::runtime_error("the lesson's level has no scene");
    }
    LessonView& view = View();
    view.showing = stillShown ? std::move(stillShown) : shown;
    view.settings = &Required(context.client.settings);
    view.showedCompleted = view.settings->IsShowCompletedTutorials();
    view.heldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetShowCompletedTutorials(showLearnt);
    view.settings->SetDisableTutorials(false);
    SampleData::LoadBattle(encounter);
    if (!QaClient::StepUntil([&] { return shown() && PanelShown(); }, kFirstPartSeconds)) {
        view.Close();
        throw std::runtime_error(what + " showed nothing");
    }
    return view;
}

/// The first campaign battle's welcome, in the battle with its board and HUD, as a new player first sees it.
IMenuView& ShowFirstBattleTutorial(ScreenSampleContext& context) {
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, "world1_ms_0010"), 0);
    if (encounter->level == nullptr || encounter->level->tutorial.Get() == nullptr) {
        throw std::runtime_error("the first campaign level has no tutorial");
    }
    // The lesson holds the battle at its first part, whose panel then fades in.
    return ShowLesson(context, encounter, LessonView::Showing, "the first battle's lesson");
}

/// The hero's spells' first lesson, as the first battle after they open shows it: the spell buttons lit, the arrow
/// over them.
IMenuView& ShowHeroSpellLesson(ScreenSampleContext& context) {
    SampleData::HeroSpells(context);
    context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::HeroSpellUseTutorial1Shown);
    const std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, kSpellLessonPlace), kSpellLessonBattle);
    if (encounter->level != nullptr && encounter->level->tutorial.Get() != nullptr) {
        throw std::runtime_error(std::string(kSpellLessonPlace) + " has a lesson of its own, which goes first");
    }
    const auto spellLesson = [] {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        const TutorialManager* tutorial = main ? main->GetTutorialManager() : nullptr;
        return main && main->IsStarted() && tutorial != nullptr && tutorial->IsShowingModal(false);
    };
    return ShowLesson(context, encounter, spellLesson, "the spells' lesson");
}

/// The hero's spells' second lesson, as the first turn with mana enough for a spell starts it in the place's battle:
/// the tapping hand on the spells. The sample fills the mana and ends the first turn, as a player's matches would
/// fill it.
IMenuView& ShowHeroSpellCastLesson(ScreenSampleContext& context, const char* place, int battle,
                                   bool skipIntro = false) {
    SampleData::HeroSpells(context);
    FtueProgressionData& ftue = context.progression.userProgressionData.ftue;
    ftue.SetStepCompleted(FtueStep::HeroSpellUseTutorial1Shown);
    ftue.TempRemoveFtueStep(FtueStep::HeroSpellUseTutorial2Shown);
    const std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, place), battle);
    encounter->skipIntro = skipIntro;
    const auto playerTurn = [] {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main && main->IsStarted() && main->GetGameLogic() != nullptr && main->GetGameLogic()->CanEndTurn();
    };
    const auto castLesson = [] {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        const TutorialManager* tutorial = main ? main->GetTutorialManager() : nullptr;
        return main && main->IsStarted() && tutorial != nullptr && tutorial->IsShowingModal(false);
    };
    const auto endFirstTurnWithMana = [&, ended = false]() mutable {
        if (!ended && playerTurn()) {
            const Ref<Main> main = engine::Scene::FindComponent<Main>();
            main->GetGameLogic()->GetBoard(Side::Player).SetFullMana();
            if (GameHud* hud = engine::Scene::FindComponent<GameHud>()) {
                // The HUD asks first, as it asks a player.
                hud->ResetMoves();
                if (MessagePopup* question = context.menus.GetMessagePopup(false);
                    question != nullptr && question->IsOpen()) {
                    question->OnOk();
                }
                ended = true;
            }
        }
        return ended && castLesson();
    };
    // The level's own lessons, learnt before, keep to themselves as they do for the player: the casting lesson waits
    // for the end of a level's lesson that shows.
    return ShowLesson(context, encounter, endFirstTurnWithMana, "the spells' casting lesson", castLesson, false);
}

/// The sunburst's practice battle, as the map's lesson starts it: its lesson tells over the dealt board what five in a
/// row make.
IMenuView& ShowSunburstLesson(ScreenSampleContext& context) {
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, kSunburstPractice), 0);
    if (encounter->level == nullptr || encounter->level->tutorial.Get() == nullptr) {
        throw std::runtime_error("the sunburst's practice has no lesson");
    }
    return ShowLesson(context, encounter, LessonView::Showing, "the sunburst's practice lesson");
}

const ScreenSampleRegistration tutorialPopupBattle({.name = "TutorialPopup.Battle",
                                                    .show = ShowFirstBattleTutorial,
                                                    .settleSeconds = 2});

const ScreenSampleRegistration tutorialPopupHeroSpellCast({.name = "TutorialPopup.HeroSpellCast",
                                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                               return ShowHeroSpellCastLesson(
                                                                   context, kSpellLessonPlace, kSpellLessonBattle);
                                                           },
                                                           .settleSeconds = 2});

/// The same lesson in the first world's boss fight, past the boss's entrance, whose boss stands on its board and whose
/// bar and turns stand above it: the lesson stands clear of the board and of the boss.
const ScreenSampleRegistration tutorialPopupHeroSpellCastBoss({.name = "TutorialPopup.HeroSpellCast.Boss",
                                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                   return ShowHeroSpellCastLesson(context, kBossPlace,
                                                                                                  0, true);
                                                               },
                                                               .settleSeconds = 2});

const ScreenSampleRegistration tutorialPopupSunburst({.name = "TutorialPopup.Sunburst",
                                                      .show = ShowSunburstLesson,
                                                      .settleSeconds = 2});

const ScreenSampleRegistration tutorialPopupHeroSpell({.name = "TutorialPopup.HeroSpell",
                                                       .show = ShowHeroSpellLesson,
                                                       .settleSeconds = 2});

}  // namespace
}  // namespace grix
