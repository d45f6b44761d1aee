#pragma once

namespace grix {

/// Lets asset files name every kind of designed data that the game needs without a screen. Call it before the
/// catalogue is loaded; calling it again changes nothing.
void RegisterLogicTypes();

/// The part of it that belongs to content/.
void RegisterCatalogueTypes();

}  // namespace grix
