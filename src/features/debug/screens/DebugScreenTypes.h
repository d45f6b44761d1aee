#pragma once

namespace grix {

/// The developer tools' components, for their templates.
void RegisterDebugScreenTypes();

}  // namespace grix
