#pragma once

#include <string>

namespace grix {

class GameConfig;
struct QuestConfig;

/// A quest of the content that the client starts by itself, in the content's list of all quests; the test gives it
/// the rest.
QuestConfig& AddClientQuest(GameConfig& content, const std::string& id);

}  // namespace grix
