#pragma once

namespace grix {

class MenuSystems;

/// The QA tools' components that live in the client, for their templates.
void RegisterQaToolsScreens();
/// Declares the QA tools' menus in the registry as it is built, in the builds that allow cheats.
void DeclareQaToolsMenus(MenuSystems& menus);

}  // namespace grix
