#pragma once

namespace grix::engine {

void RegisterAudioTypes();

}  // namespace grix::engine
