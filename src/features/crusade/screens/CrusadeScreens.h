#pragma once

namespace grix {

class MenuSystems;

/// The components and data assets that the crusade's templates name.
void RegisterCrusadeScreens();
/// The crusade's menus, and the answer to the battle's requests for creature drafts.
void DeclareCrusadeMenus(MenuSystems& menus);

}  // namespace grix
