#pragma once

namespace grix {

class MenuSystems;

/// Lets templates and scenes name the classes of the composition root and the loader.
void RegisterAppTypes();
/// Declares the start-up's menus (the update and download popups) in the registry as it is built.
void DeclareAppMenus(MenuSystems& menus);
/// Every type that the game's templates, scenes and designed data name.
void RegisterClientTypes();

}  // namespace grix
