/*
 * Registers a screen sample that opens the post-game backdrop on its own through `ShowModal`, with
 * no battle result or menu behind it, and hands it back as the view to picture.
 */
#include "features/postgame/screens/PostGameBackdrop.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The backdrop in its own colours, as the post-game menu fades it in.
const ScreenSampleRegistration postGameBackdrop({.name = "PostGameBackdrop",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     PostGameBackdrop& backdrop = *context.menus.GetPostGameBackdrop();
                                                     backdrop.ShowModal(false, {}, std::nullopt, true,
                                                                        ModalGroup::GameModes, 1000);
                                                     // A reference to the menu system's own backdrop, so
                                                     // it outlives this call.
                                                     return backdrop;
                                                 }});

}  // namespace
}  // namespace grix
