#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "progression/Globals.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The frame of a mode menu on the menus' canvas, as a mode menu's template holds it; closing it destroys it.
class GameModeMenuView : public IMenuView {
public:
    void Close() override {
        if (frame) {
            frame->Close();
            frame->GetNode().Destroy();
        }
        frame = nullptr;
    }
    bool IsOpen() const override { return frame && frame->GetNode().IsActiveInHierarchy(); }

    Ref<GameModeMenu> frame;
};

GameModeMenuView& View() {
    static auto* view = new GameModeMenuView();
    return *view;
}

/// The frame of every mode menu, named for the treasure caves, with its info bubble open as its info button opens it.
/// Its back closes it.
const ScreenSampleRegistration gameModeMenu(
    {.name = "GameModeMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const Node* blueprint = engine::Assets::Load<Node>("ui/gamemodes/mode_menu_sample.xml");
         if (blueprint == nullptr) {
             throw std::runtime_error("the mode menu's frame cannot be made");
         }
         // Under the shell's bars, as every mode menu stands that the game-modes screen opens.
         SampleData::ShowTheShellOnPlay(context);
         GameModeMenuView& view = View();
         Node& node = engine::Instantiate(*blueprint, context.menus.menuCanvas.safeCanvas.Get());
         view.frame = node.GetComponent<GameModeMenu>();
         view.frame->Init(context.menus, context.client.soundPlayer.Get(), {});
         view.frame->Show([&view] { view.Close(); });
         view.frame->OnShowToolTipButton();
         return view;
     }});

}  // namespace
}  // namespace grix
