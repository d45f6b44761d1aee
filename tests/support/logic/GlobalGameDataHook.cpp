#include "settings/GlobalGameData.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void ResetGlobalGameData() {
    GlobalGameData::startedLatestLocation = false;
    GlobalGameData::isInGame = false;
    GlobalGameData::activeReplay = nullptr;
    GlobalGameData::resumeAfterReplay = false;
    GlobalGameData::enemyBotInsteadOfReplay = false;
    GlobalGameData::startEncounterContext = nullptr;
    GlobalGameData::encounter = nullptr;
    GlobalGameData::testMode = false;
    GlobalGameData::levelWasJustCompleted = false;
    GlobalGameData::replayManager = nullptr;
    GlobalGameData::overrideEncounterPower = 0;
    GlobalGameData::uploadThreadErrorLogsAfterBattle = false;
}

const TestHook resetGlobalGameData({.after = ResetGlobalGameData});

}  // namespace
}  // namespace grix
