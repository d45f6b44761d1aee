#pragma once

namespace grix {

/// The components of the live-event screens, for their templates.
void RegisterLiveEventsScreenTypes();

}  // namespace grix
