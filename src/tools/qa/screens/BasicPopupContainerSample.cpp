#include <memory>
#include <stdexcept>

#include "base/Require.h"
#include "content/tutorials/MetaTutorial.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/assets/Assets.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The collection's meta tutorial over the collection, as its owner holds it: open while its container is.
class CollectionTutorialView : public IMenuView {
public:
    void Close() override {
        if (container) {
            container->Hide();
        }
    }
    bool IsOpen() const override { return container && container->IsOpen(); }

    std::unique_ptr<BasicPopupContainer> container;
};

constexpr const char* kCollectionTutorial = "content/tutorials/meta_tutorial_collection.json";

/// One view for the run, kept for the whole of it as the menus that own containers are.
CollectionTutorialView& View() {
    static auto* view = new CollectionTutorialView();
    return *view;
}

IMenuView& ShowCollectionTutorial(ScreenSampleContext& context, const char* asset, int step) {
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    shell.ShowTeam();
    CollectionMenu& menu = *context.menus.MainNavigationMenus()->GetTeamMenu();
    if (!menu.IsOpen()) {
        throw std::runtime_error("the world menu's Team did not open the collection");
    }
    const auto& tutorial = Required(engine::Assets::Load<MetaTutorial>(asset));
    CollectionTutorialView& view = View();
    view.container.reset();
    const StringReplaceParameters parameters = menu.CollectionTutorialParameters();
    view.container = std::make_unique<BasicPopupContainer>(&tutorial, context.menus, context.menus.menuSetup, nullptr,
                                                           "collection_tutorial", &parameters);
    view.container->Show({});
    for (int skipped = 0; skipped < step; ++skipped) {
        view.container->CloseAndTrack();
    }
    return view;
}

/// The collection's first meta tutorial: the guide speaking, in two panels, over the player's creatures.
const ScreenSampleRegistration collectionIntro({.name = "BasicPopupContainer.CollectionIntro",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return ShowCollectionTutorial(context, kCollectionTutorial, 0);
                                                },
                                                .settleSeconds = 4});

/// Its second step: the darkening with a hole over the sort button, and an arrow pointing at it.
const ScreenSampleRegistration collectionSort({.name = "BasicPopupContainer.CollectionSort",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   return ShowCollectionTutorial(context, kCollectionTutorial, 1);
                                               },
                                               .settleSeconds = 3});

/// Its last step: the spotlight on the top card of the green column, where the new creature stands, to be tapped.
const ScreenSampleRegistration collectionInspectUnit({.name = "BasicPopupContainer.CollectionInspectUnit",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          return ShowCollectionTutorial(context, kCollectionTutorial,
                                                                                        2);
                                                      },
                                                      .settleSeconds = 3});

/// Once the new creature's ability is read: the way back to the map, by the bar's Play.
const ScreenSampleRegistration collectionNavigateAway(
    {.name = "BasicPopupContainer.CollectionNavigateAway",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowCollectionTutorial(context, "content/tutorials/meta_tutorial_collection_navigate_away.json", 0);
     },
     .settleSeconds = 3});

}  // namespace
}  // namespace grix
