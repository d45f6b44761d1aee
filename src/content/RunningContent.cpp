/*
 * Keeps one pointer for the whole process, without owning the content behind it.
 */
#include "content/RunningContent.h"

namespace grix::RunningContent {
namespace {

const GameConfig* running = nullptr;

}  // namespace

const GameConfig* Get() {
    return running;
}

void Set(const GameConfig* gameConfig) {
    running = gameConfig;
}

}  // namespace grix::RunningContent
