#pragma once

namespace grix {

/// Makes the small visual components of effect, unit and scenery templates known to templates.
void RegisterBehaviourTypes();

}  // namespace grix
