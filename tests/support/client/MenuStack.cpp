/*
 * Builds a small menu canvas and runs menus on it, with MenuStack driving a bare ModalManager and
 * TestMenus a whole MenuSystems registry. Each hangs a driver component on the canvas root, which
 * passes the frame loop's calls on through a raw pointer. The destructors destroy that root in
 * their bodies, so the driver is gone before the member it points to is released.
 */
#include "support/client/MenuStack.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/Util.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Canvas.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

constexpr float kCameraDistance = 1000;
constexpr float kCameraClip = 10000;

/// Reads the fingers and calls the registry where the composition root would, so that the sheets follow taps and
/// drags as they do in the game.
class RegistryDriver : public Component {
public:
    MenuSystems* menuSystems = nullptr;

protected:
    void OnFrame() override {
        // The touches are read before the registry updates, so that the menus act on this frame's
        // input and not on the last one's.
        ZTInput::Update();
        menuSystems->Update();
    }
    void OnFixedStep() override { menuSystems->FixedUpdate(); }
};

engine::Camera& MakeMenuCamera(Node& root) {
    Node& node = Node::Create("UICamera", &root);
    node.SetLayer(engine::Layers::FromName("UI"));
    // The canvas gets the same distance as its planeDistance, so its plane passes through the
    // root's origin.
    node.SetPosition({0, 0, -kCameraDistance});
    auto& camera = node.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // An orthographic size is half of the view's height, so one unit matches one pixel at the
    // default height: a height of 1000 would give 500.
    camera.orthographicSize = static_cast<float>(engine::Screen::kDefaultHeight) / 2;
    camera.nearClip = -kCameraClip;
    camera.farClip = kCameraClip;
    // Clearing depth alone leaves the colours of earlier cameras standing behind the menus.
    camera.clear = engine::CameraClear::Depth;
    camera.cullingMask = engine::LayerMask::Of({"UI"});
    return camera;
}

/// The game's menu canvas in small: its camera, through which taps reach the screens as on a device, and the canvas
/// that fills the camera's view, with the area inside the safe insets.
Node& MakeMenuCanvas() {
    Node& root = Node::Create("MenuCanvas");
    root.SetLayer(engine::Layers::FromName("UI"));
    engine::Camera& camera = MakeMenuCamera(root);
    Node& screenNode = Node::Create("Canvas", &root);
    screenNode.SetLayer(root.Layer());
    auto& screen = screenNode.AddComponent<engine::Canvas>();
    screen.camera = &camera;
    screen.planeDistance = kCameraDistance;
    MenuCanvas& canvas = root.AddComponent<MenuCanvas>();
    canvas.uiCamera = &camera;
    canvas.safeCanvas = &Node::Create("SafeCanvas", &screenNode);
    canvas.screenCanvas = &screenNode;
    return root;
}

/// Calls the stack where the registry would.
class StackDriver : public Component {
public:
    ModalManager* modalManager = nullptr;

protected:
    void OnFrame() override { modalManager->Update(); }
    void OnFixedStep() override { modalManager->FixedUpdate(); }
};

}  // namespace

// closesOnBack and the counters are not described, so a test sets or reads them on the object
// itself.
void TestScreen::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, consumesBack);
    GRIX_METHODS(archive, CountBack);
}

// Counts a press even when the screen passes it on. `consume` is set but never cleared, so the
// caller's value stands when consumesBack is false, and closesOnBack then has no effect.
void TestScreen::OnModalBackButtonPressed(bool& consume) {
    ++backPresses;
    if (consumesBack) {
        consume = true;
        if (closesOnBack) {
            CloseModal();
        }
    }
}

MenuStack::MenuStack() {
    Node& root = MakeMenuCanvas();
    MenuCanvas& canvas = *root.GetComponent<MenuCanvas>();
    menuCanvas = &canvas;
    modalManager = std::make_unique<ModalManager>(canvas);
    // The pointer is set at once, because the driver uses it unchecked on its first frame.
    root.AddComponent<StackDriver>().modalManager = modalManager.get();
}

MenuStack::~MenuStack() {
    // The reference is empty when the canvas was already destroyed with its scene.
    if (MenuCanvas* canvas = menuCanvas.Get()) {
        canvas->GetNode().DestroyNow();
    }
}

TestScreen& MenuStack::AddScreen(const std::string& name) {
    Node& node = Node::Create(name, &SafeCanvas());
    // Switched off before its components are added, so the screen stays hidden until it is shown.
    node.SetActive(false);
    // With its own sorting the canvas can take a popup sorting layer, which SortingLayerOf reads
    // back.
    node.AddComponent<engine::Canvas>().overrideSorting = true;
    return node.AddComponent<TestScreen>();
}

void MenuStack::Show(AModal& screen, ModalGroup group, int depth) {
    modalManager->Show(screen, screen.GetNode().Name(), depth, false, true, false, false, group);
}

std::vector<std::string> MenuStack::Order() const {
    std::vector<std::string> names;
    for (const ModalManager::LayerStack& entry : modalManager->Stack()) {
        // A layer destroyed while still on the stack keeps its place in the list, so the positions
        // of the others stay right.
        names.push_back(entry.layer.Get() != nullptr ? entry.layer->Name() : "(gone)");
    }
    return names;
}

// Gives 0 for a layer without a canvas or outside the popup sorting layers. The prefix with its
// space is nine characters long, so "UI Popup 12" leaves "12".
int MenuStack::SortingLayerOf(const Node& layer) {
    const engine::Canvas* canvas = layer.GetComponent<engine::Canvas>();
    if (canvas == nullptr || !canvas->sortingLayer.Name().starts_with("UI Popup ")) {
        return 0;
    }
    return std::stoi(canvas->sortingLayer.Name().substr(9));
}

}  // namespace grix

namespace grix {

// Only this constructor owns its config. The member gameConfig is declared before config, so it is
// already filled when its pointer is taken.
TestMenus::TestMenus() : gameConfig(std::make_unique<GameConfig>()), config(gameConfig.get()) {
    Make({});
}

// Config and catalogue are borrowed here, so the progression must outlive this object.
TestMenus::TestMenus(UserProgression& userProgression) : config(&userProgression.gameConfig) {
    Make({.universe = &userProgression.universe, .userProgression = &userProgression});
}

TestMenus::TestMenus(UserProgression& userProgression, MenuRootServices services, Settings* settings)
    : config(&userProgression.gameConfig) {
    // A test that pictures its screens with a catalogue of its own hands it in; the others get the progression's.
    if (services.universe == nullptr) {
        services.universe = &userProgression.universe;
    }
    // Replaces whatever progression the caller put among the services, so that config and services
    // belong to the same one.
    services.userProgression = &userProgression;
    Make(services, settings);
}

void TestMenus::Make(MenuRootServices services, Settings* settings) {
    // Comes first because loading by bundle reference needs it.
    GrixAssets::InitHeadless();
    Node& root = MakeMenuCanvas();
    menuCanvas = root.GetComponent<MenuCanvas>();
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    menuSystems = std::make_unique<MenuSystems>(menuSetup, *menuCanvas, *config, settings, services);
    root.AddComponent<RegistryDriver>().menuSystems = menuSystems.get();
}

TestMenus::~TestMenus() {
    if (MenuCanvas* canvas = menuCanvas.Get()) {
        canvas->GetNode().DestroyNow();
    }
}

TestScreen& TestMenus::AddScreen(const std::string& name) {
    Node& node = Node::Create(name, &SafeCanvas());
    node.SetActive(false);
    node.AddComponent<engine::Canvas>().overrideSorting = true;
    return node.AddComponent<TestScreen>();
}

}  // namespace grix
