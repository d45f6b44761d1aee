#pragma once

namespace grix {

/// The state of the level editor, which runs inside a battle.
class LevelEditorState {
public:
    /// While the editor is on, a battle shows its waves as they are designed and does not play them.
    static inline bool _enabled = false;
};

}  // namespace grix
