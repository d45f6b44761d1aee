/*
 * Keeps one flag for the whole process, atomic so that any thread may read or set it without a
 * lock.
 */
#include "engine/device/EditorMode.h"

#include <atomic>

namespace grix::engine::EditorMode {
namespace {

std::atomic<bool> editorMode = false;

}  // namespace

bool IsEnabled() {
    return editorMode;
}

void SetEnabled(bool enabled) {
    editorMode = enabled;
}

}  // namespace grix::engine::EditorMode
