#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/LevelBackground.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"

namespace grix {
namespace {

/// Game time within which the battle's lesson shows its first part.
constexpr float kFirstPartSeconds = 90;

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
    bool IsOpen() const override { return Showing(); }

    static bool Showing() {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        const TutorialManager* tutorial = main ? main->GetTutorialManager() : nullptr;
        return main && main->IsStarted() && tutorial != nullptr && tutorial->IsTutorialActiveOnCurrentLevel() &&
               tutorial->IsShowingModal(false);
    }

    Settings* settings = nullptr;
    bool showedCompleted = false;
    bool heldBack = false;
};

LessonView& View() {
    static auto* view = new LessonView();
    return *view;
}

/// The first campaign battle's welcome, in the battle with its board and HUD, as a new player first sees it.
IMenuView& ShowFirstBattleTutorial(ScreenSampleContext& context) {
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, "world1_ms_0010"), 0);
    if (encounter->level == nullptr || encounter->level->tutorial.Get() == nullptr) {
        throw std::runtime_error("the first campaign level has no tutorial");
    }
    const LevelBackground* background = encounter->level->levelBackground.Get();
    if (background == nullptr || background->levelScene.empty()) {
        throw std::runtime_error("the first campaign level has no scene");
    }
    // The lesson shows as to a new player, whatever earlier screens left: the first battle won for their player, or
    // the tutorials held back.
    LessonView& view = View();
    view.settings = &Required(context.client.settings);
    view.showedCompleted = view.settings->IsShowCompletedTutorials();
    view.heldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetShowCompletedTutorials(true);
    view.settings->SetDisableTutorials(false);
    SampleData::LoadBattle(encounter);
    // The lesson holds the battle at its first part, whose panel then fades in.
    const auto panelShown = [] {
        for (const TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
            const engine::CanvasGroup* panel = popup->GetNode().GetComponentInChildren<engine::CanvasGroup>();
            if (popup->GetNode().IsActiveInHierarchy() && panel != nullptr && panel->Alpha() >= 1) {
                return true;
            }
        }
        return false;
    };
    if (!QaClient::StepUntil([&] { return LessonView::Showing() && panelShown(); }, kFirstPartSeconds)) {
        view.Close();
        throw std::runtime_error("the first battle's lesson showed nothing");
    }
    return view;
}

const ScreenSampleRegistration tutorialPopupBattle({.name = "TutorialPopup.Battle",
                                                    .show = ShowFirstBattleTutorial,
                                                    .settleSeconds = 2});

}  // namespace
}  // namespace grix
