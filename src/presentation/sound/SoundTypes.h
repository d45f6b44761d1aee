#pragma once

namespace grix {

void RegisterSoundTypes();

}  // namespace grix
