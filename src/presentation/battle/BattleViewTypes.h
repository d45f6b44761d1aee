#pragma once

namespace grix {

/// Lets templates name the battle views' components and assets.
void RegisterBattleViewTypes();

}  // namespace grix
