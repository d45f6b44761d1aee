#include <memory>
#include <stdexcept>

#include "app/Globals.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/tutorial/TutorialContainer.h"
#include "presentation/battle/tutorial/TutorialModalState.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// What a showing holds, on the popups' canvas: it goes with that canvas, when the next showing replaces it or the
/// client shuts down.
class ShownTutorial : public Component {
public:
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<TutorialState> tutorial;

protected:
    void OnDestroy() override {
        tutorial.reset();
        logic.reset();
    }
};

OptionalRef<Node>& LastCanvas() {
    static OptionalRef<Node> canvas;
    return canvas;
}

/// The battle HUD under the tutorial's canvas; closing it takes the canvas away and closes the HUD.
class BattleTutorialView : public IMenuView {
public:
    void Close() override {
        if (Node* canvas = LastCanvas().Get()) {
            canvas->Destroy();
        }
        LastCanvas() = nullptr;
        if (hud != nullptr) {
            hud->Close();
        }
    }
    bool IsOpen() const override { return hud != nullptr && hud->IsOpen(); }

    GameHud* hud = nullptr;
};

BattleTutorialView& View() {
    static auto* view = new BattleTutorialView();
    return *view;
}

/// The first campaign battle's welcome over the battle HUD, as the battle shows it.
IMenuView& ShowFirstBattleTutorial(ScreenSampleContext& context) {
    if (Node* previous = LastCanvas().Get()) {
        previous->Destroy();
    }
    const LocationConfig& location = SampleData::Location(context, "world1_ms_0010");
    const Level* level = LocationConfigExtension::GetLevelAsset(location, 0);
    const Tutorial* tutorial = level != nullptr ? level->tutorial.Get() : nullptr;
    if (tutorial == nullptr) {
        throw std::runtime_error("the first campaign level has no tutorial");
    }
    Globals& root = context.client;
    GameHud& hud = *context.menus.GetGameHud();
    hud.Show();
    auto logic = std::make_unique<GameLogic>(*root.gameLogicConfig(), *root.tweakValues(), *root.universe,
                                             context.content, *root.settings);
    // The popups' canvas of the battle's tutorial container, on the menu canvas over the HUD, as in a battle.
    auto* container =
        RenderUtil::InstantiateBlueprint<TutorialContainer>(context.menus.menuSetup.tutorialContainer.Get(), nullptr);
    if (container == nullptr || container->canvas.Get() == nullptr) {
        throw std::runtime_error("the menu setup has no tutorial container with a canvas");
    }
    Node* popupRoot = container->canvas.Get();
    popupRoot->SetParent(context.menus.menuCanvas.safeCanvas.Get(), Keep::Local);
    container->GetNode().Destroy();
    LastCanvas() = popupRoot;
    ShownTutorial& held = popupRoot->AddComponent<ShownTutorial>();
    held.logic = std::move(logic);
    const TutorialParts parts{.menuSetup = &context.menus.menuSetup,
                              .tweakValues = root.tweakValues(),
                              .gameLogic = held.logic.get(),
                              .canvas = popupRoot};
    held.tutorial = std::make_unique<TutorialState>(tutorial, level->data.id, parts);
    held.tutorial->Show();
    BattleTutorialView& view = View();
    view.hud = &hud;
    return view;
}

const ScreenSampleRegistration tutorialPopupBattle({.name = "TutorialPopup.Battle",
                                                    .show = ShowFirstBattleTutorial,
                                                    .settleSeconds = 3});

}  // namespace
}  // namespace grix
