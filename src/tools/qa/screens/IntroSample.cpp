#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/LevelBackground.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/Main.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Game time within which the scene shows its first dialog.
constexpr float kFirstDialogSeconds = 90;

/// A scene of its own that plays a cut scene, open while its dialog shows; closing it leaves the scene for an empty
/// one, as the loader would between two scenes.
class CutSceneView : public IMenuView {
public:
    void Close() override { SampleData::LeaveBattle(); }
    bool IsOpen() const override { return isOpen && isOpen(); }

    std::function<bool()> isOpen;
};

CutSceneView& View() {
    static auto* view = new CutSceneView();
    return *view;
}

/// A dialog of a cut scene on the menus' canvas is open.
bool DialogIsOpen(MenuSystems& menus) {
    for (const TutorialPopup* popup : menus.menuCanvas.GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

/// The intro of a new player at its first dialog, over the recorded battle as its portal opens.
const ScreenSampleRegistration intro({.name = "IntroMain2",
                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                          SceneLoader::LoadScene("Intro_02", "dynamic_scenes");
                                          MenuSystems& menus = context.menus;
                                          const auto shown = [&menus] {
                                              const Ref<IntroMain2> director =
                                                  engine::Scene::FindComponent<IntroMain2>();
                                              BasicPopupContainer* first = director ? director->GetDialog(0) : nullptr;
                                              return first != nullptr && first->IsOpen() && DialogIsOpen(menus);
                                          };
                                          if (!QaClient::StepUntil(shown, kFirstDialogSeconds)) {
                                              throw std::runtime_error("the intro showed no dialog");
                                          }
                                          CutSceneView& view = View();
                                          // Open for as long as the intro plays, its timed dialogs one after another.
                                          view.isOpen = [] {
                                              const Ref<IntroMain2> director =
                                                  engine::Scene::FindComponent<IntroMain2>();
                                              return director && !director->ChestSequenceStarted();
                                          };
                                          return view;
                                      },
                                      .settleSeconds = 2.5f});

/// The first world's boss before its location's first battle: the boss's first line, the battle paused under it.
const ScreenSampleRegistration bossIntro({.name = "InGameIntroSequence",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              std::shared_ptr<Encounter> encounter = SampleData::CampaignEncounter(
                                                  context, SampleData::Location(context, "world1_ms_0060"), 0);
                                              const LevelBackground* background =
                                                  encounter->level->levelBackground.Get();
                                              if (background == nullptr || background->levelScene.empty()) {
                                                  throw std::runtime_error("the boss's level has no scene");
                                              }
                                              SampleData::LoadBattle(encounter);
                                              MenuSystems& menus = context.menus;
                                              const auto shown = [&menus] {
                                                  const Ref<Main> main = engine::Scene::FindComponent<Main>();
                                                  return main && main->IsCutScenePlaying() && DialogIsOpen(menus);
                                              };
                                              if (!QaClient::StepUntil(shown, kFirstDialogSeconds)) {
                                                  throw std::runtime_error("the boss's intro showed no dialog");
                                              }
                                              CutSceneView& view = View();
                                              view.isOpen = shown;
                                              return view;
                                          },
                                          .settleSeconds = 5});

}  // namespace
}  // namespace grix
