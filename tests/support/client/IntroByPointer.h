#pragma once

#include "app/FirstTimeTaps.h"

namespace grix {

/// Plays a new player's intro as a person does, by taps alone, until the first battle of the campaign runs: a dialog's
/// OK, then in the chest each creature's Summon and Back, the chest's Skip, and otherwise the middle of the screen.
/// False when the first battle has not begun after that many taps. `taps` counts the taps made.
bool PlayTheIntroByPointer(int* taps = nullptr, int mostTaps = 120);

/// One tap as a person makes it: the highest-ranked button shown, else the middle of an open loot chest. False when
/// nothing asked for a tap.
bool TapTheWayOn();

using FirstTimeTaps::FirstCampaignBattleRuns;

}  // namespace grix
