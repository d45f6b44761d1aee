#pragma once

namespace grix::engine {

void RegisterUiTypes();

}  // namespace grix::engine
