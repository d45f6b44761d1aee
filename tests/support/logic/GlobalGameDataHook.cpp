/*
 * Puts the global game data back after each test, so that switches and overrides set by one don't
 * reach the next.
 */
#include "settings/GlobalGameData.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void ResetGlobalGameData() {
    GlobalGameData::ForgetRun();
    GlobalGameData::testMode = false;
    GlobalGameData::overrideEncounterPower = 0;
    GlobalGameData::uploadThreadErrorLogsAfterBattle = false;
}

const TestHook resetGlobalGameData({.after = ResetGlobalGameData});

}  // namespace
}  // namespace grix
