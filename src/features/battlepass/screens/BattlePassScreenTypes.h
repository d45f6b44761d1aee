#pragma once

namespace grix {

/// The components of the battle pass's screens.
void RegisterBattlePassScreenTypes();

}  // namespace grix
