/*
 * Turns the level editor's flag off after each test.
 */
#include "battle/flow/LevelEditorState.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook resetLevelEditor({.after = [] { LevelEditorState::_enabled = false; }});

}  // namespace
}  // namespace grix
