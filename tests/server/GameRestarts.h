#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/ServerTestClient.h"

namespace grix::servertest {

/// One start of the game in this data folder, which sends what the last one saved in its queue: it logs in, sends the
/// events and waits until the back end has answered all that its queue holds.
void StartAndSend(const std::string& url, std::vector<GameEvent> events = {});
/// The same with events made once the game has logged in, from what the back end then holds.
void StartAndSend(const std::string& url, const std::function<std::vector<GameEvent>()>& makeEvents);

/// A start of the game that sends the event and ends before it reads the answer: with `answerLost`, the back end gets
/// the batch and applies it and the answer is lost on its way back; else the game ends before it sends the batch.
/// Either way the event stays in the saved queue.
void StartAndEndBeforeTheAnswer(const std::string& url, const GameEvent& event, bool answerLost);

/// The player of this data folder's client, logged in afresh, as the back end holds it.
HeroPlayerStateDto PlayerOfThisFolder(RawClient& raw);

}  // namespace grix::servertest
