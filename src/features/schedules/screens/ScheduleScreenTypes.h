#pragma once

namespace grix {

/// The components of the daily login bonus screens.
void RegisterScheduleScreenTypes();

}  // namespace grix
