#pragma once

namespace grix {

class MenuSystems;

/// The components of the live-event screens, for their templates.
void RegisterLiveEventsScreenTypes();
/// Declares the live-event menus in the registry as it is built.
void DeclareLiveEventsMenus(MenuSystems& menus);

}  // namespace grix
