/*
 * Keeps the roster that cameras draw from in step with enabling and disabling.
 */
#include "engine/render/components/Drawable.h"

#include "engine/render/Roster.h"

namespace grix::engine {

void Drawable::OnEnable() {
    Roster<Drawable>::Add(*this);
}

void Drawable::OnDisable() {
    Roster<Drawable>::Remove(*this);
}

}  // namespace grix::engine
