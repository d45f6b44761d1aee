#pragma once

namespace grix {

namespace engine {
class Button;
}

/// What a person who plays a new player's first steps by taps looks at: the button to press next and whether the
/// first campaign battle has begun. The QA tours and the tests that play by pointer both go by it.
namespace FirstTimeTaps {

/// The button a person presses next on the first-time screens, highest first: a dialog's close, a creature's Summon,
/// Back, the chest's Skip. Null while a scene loads or when none of them is shown and can be pressed.
const engine::Button* NextButton();

/// The first campaign battle runs, in its own round rather than the intro's recording, and the load has faded out.
bool FirstCampaignBattleRuns();

}  // namespace FirstTimeTaps

}  // namespace grix
