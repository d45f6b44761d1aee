#pragma once

namespace grix {

/// Registers the components and data assets of the menus, so that templates can name them.
void RegisterUiTypes();

}  // namespace grix
