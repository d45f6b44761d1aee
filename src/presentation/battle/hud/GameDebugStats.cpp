/*
 * Builds the debug text from the running battle's counters and writes it to one label.
 * ToggleActive flips the flag and the label's node together; DrawGameStats, called from the HUD's
 * fixed step, does nothing until flag, logic and label are all there.
 */
#include "presentation/battle/hud/GameDebugStats.h"

#include <string>

#include "battle/flow/GameLogic.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

namespace {

// One coloured line for an element, dealt before taken: 40 dealt and 15 taken under "R" read "R:
// 40 | 15".
void AppendElement(std::string& out, const char* colour, const char* letter, const GameUnitStats& stats) {
    out += "<color=\"";
    out += colour;
    out += "\">";
    out += letter;
    out += ": " + std::to_string(stats.damageDealt) + " | " + std::to_string(stats.damageTaken) + "</color>\n";
}

}  // namespace

void GameDebugStats::ToggleActive() {
    active = !active;
    if (engine::Label* label = text.Get()) {
        label->GetNode().SetActive(active);
    }
}

void GameDebugStats::DrawGameStats() {
    engine::Label* label = text.Get();
    if (!active || gameLogic == nullptr || label == nullptr) {
        return;
    }
    const GameStats& stats = gameLogic->gameStats;
    std::string out = "Turn: " + std::to_string(gameLogic->GetTurn()) + "\n";
    out += "Damage Given: " + std::to_string(stats.playerStats.damageGiven) + "\n";
    AppendElement(out, "red", "R", stats.red);
    AppendElement(out, "yellow", "Y", stats.yellow);
    AppendElement(out, "green", "G", stats.green);
    AppendElement(out, "purple", "P", stats.purple);
    label->SetText(out);
}

}  // namespace grix
