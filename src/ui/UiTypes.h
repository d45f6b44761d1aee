#pragma once

namespace grix {

class MenuSystems;

/// Registers the components and data assets of the menu framework and the shared widgets, so that templates can name
/// them.
void RegisterUiTypes();
/// Declares the menus of the framework and the shared widgets in the registry as it is built.
void DeclareUiMenus(MenuSystems& menus);

}  // namespace grix
