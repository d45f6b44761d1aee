#pragma once

#include <functional>

namespace grix {

class GameLogic;

/// How the QA client plays a battle on screen to its end, as a developer does: the developers' win key, with the
/// battle's lessons read on the way. The tour's battles and the walks of the game modes share it.
namespace QaBattle {

/// How long a battle is given to end, in seconds both of frames (60 a second) and of real time, and how long a pressed
/// key is given before it is pressed again, in seconds of frames.
constexpr float kWinLimitSeconds = 60;
constexpr float kWinKeyAgainSeconds = 15;

/// The logic of the battle on show while it runs; null outside a battle and once its end is decided.
GameLogic* RunningBattle();

/// The developers' key that wins the battle on show, pressed and let go.
void PressWinKey();

/// Reads and closes the lesson popups that the battle shows, as a player does: with their button, or a tap on the
/// middle of the screen when they have none.
void ReadLessons();

/// Steps the game, a second at a time, until `ended` holds or `limitSeconds` have passed, of frames and of real time,
/// whichever comes later: each second the lessons are read with `readLessons`, and the win key is pressed once the
/// battle takes input, then again only while the battle still runs `kWinKeyAgainSeconds` later (one still in its intro
/// lets the key pass). True when `ended` held.
bool WinOnScreen(const std::function<bool()>& ended, const std::function<void()>& readLessons = ReadLessons,
                 float limitSeconds = kWinLimitSeconds);

}  // namespace QaBattle

}  // namespace grix
