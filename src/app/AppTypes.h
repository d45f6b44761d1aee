#pragma once

namespace grix {

/// Lets templates and scenes name the classes of the composition root and the loader.
void RegisterAppTypes();
/// Every type that the game's templates, scenes and designed data name.
void RegisterClientTypes();

}  // namespace grix
