#pragma once

namespace grix {

class MenuSystems;

/// The developer tools' components, for their templates.
void RegisterDebugScreenTypes();
/// Declares the developers' menus in the registry as it is built, in the builds that allow cheats.
void DeclareDebugMenus(MenuSystems& menus);

}  // namespace grix
