#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/LevelBackground.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/Main.h"
#include "presentation/effects/behaviours/transforms/CameraFacingBillboard.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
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

/// The OK of the cut scene's dialog that shows, or null.
const Node* ShownDialogsOk(MenuSystems& menus) {
    for (const TutorialPopup* popup : menus.menuCanvas.GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            return ScreenTour::FindActive(popup->GetNode(), "CloseButton");
        }
    }
    return nullptr;
}

/// Loads a world's boss level, by default the first world's, as its location's first battle, and waits for its first
/// dialog.
void StartTheBossesIntro(ScreenSampleContext& context, std::string_view place = "world1_ms_0060") {
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, place), 0);
    const LevelBackground* background = encounter->level->levelBackground.Get();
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
}

/// The first world's boss before its location's first battle: the boss risen over its board and its first line, the
/// battle paused under it.
const ScreenSampleRegistration bossIntro({.name = "InGameIntroSequence",
                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              StartTheBossesIntro(context);
                                              MenuSystems& menus = context.menus;
                                              CutSceneView& view = View();
                                              view.isOpen = [&menus] {
                                                  const Ref<Main> main = engine::Scene::FindComponent<Main>();
                                                  return main && main->IsCutScenePlaying() && DialogIsOpen(menus);
                                              };
                                              return view;
                                          },
                                          .settleSeconds = 5});

/// A world's boss intro once the player has tapped past the boss's first lines, which it speaks standing: the camera
/// turns to the boss over its board, crowned, under the skip button, as its story line shows.
IMenuView& ShowTheBossRisen(ScreenSampleContext& context, int world) {
    StartTheBossesIntro(context, fmt::format("world{}_ms_0060", world));
    MenuSystems& menus = context.menus;
    const std::string name = fmt::format("BossWorld{}Figure", world);
    const auto risen = [&name, &menus] {
        // The story line has no OK: the boss's own lines are over.
        if (!DialogIsOpen(menus) || ShownDialogsOk(menus) != nullptr) {
            return false;
        }
        for (const CameraFacingBillboard* figure : engine::Scene::FindComponents<CameraFacingBillboard>()) {
            if (figure->GetNode().Name() == name) {
                return true;
            }
        }
        return false;
    };
    for (int tap = 0; tap < 10 && !risen(); ++tap) {
        const Node* ok = ShownDialogsOk(menus);
        const std::optional<Vector2> point = ok != nullptr ? ScreenTour::ScreenPointOf(*ok) : std::nullopt;
        if (point) {
            ScreenTour::Tap(*point);
        }
        QaClient::StepSeconds(0.5f);
    }
    if (!QaClient::StepUntil(risen, kFirstDialogSeconds)) {
        throw std::runtime_error("the boss did not rise after its first lines");
    }
    CutSceneView& view = View();
    view.isOpen = [] {
        const Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main && main->IsCutScenePlaying();
    };
    return view;
}

const ScreenSampleRegistration bossIntroRises(SampleShownWith("InGameIntroSequence.BossRises", ShowTheBossRisen, 1,
                                                              1.5F));

/// The fourth world's wight lord and the fifth world's frost king rising in their own intros, each the boss that its
/// board holds.
const ScreenSampleRegistration wightLordRises(SampleShownWith("InGameIntroSequence.BossRisesWorld4", ShowTheBossRisen,
                                                              4, 1.5F));
const ScreenSampleRegistration frostKingRises(SampleShownWith("InGameIntroSequence.BossRisesWorld5", ShowTheBossRisen,
                                                              5, 1.5F));

}  // namespace
}  // namespace grix
