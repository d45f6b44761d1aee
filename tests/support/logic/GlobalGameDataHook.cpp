#include "settings/GlobalGameData.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void ResetGlobalGameData() {
    GlobalGameData::testMode = false;
    GlobalGameData::uploadThreadErrorLogsAfterBattle = false;
}

const TestHook resetGlobalGameData({.after = ResetGlobalGameData});

}  // namespace
}  // namespace grix
