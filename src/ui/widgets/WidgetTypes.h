#pragma once

namespace grix {

/// The components of the shared widgets, for templates.
void RegisterWidgetTypes();

}  // namespace grix
