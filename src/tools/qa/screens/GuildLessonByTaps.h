#pragma once

#include <string>

namespace grix {

class QaClient;

namespace GuildLessonByTaps {

/// Plays the guild's first-visit lesson as a new player does, on a started game whose guild screen the bottom bar's
/// Guild has just opened: waits for the lesson, taps its introduction's close, then the guild that its second step
/// points at, which opens that guild's sheet and ends the lesson. Empty when the lesson was passed so, else what
/// stood in the way.
std::string Pass(QaClient& client, float patienceSeconds);

}  // namespace GuildLessonByTaps
}  // namespace grix
