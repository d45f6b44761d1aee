#pragma once

#include <map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

/// Lifts a chat's rectangles above an on-screen keyboard, so that the lowest message keeps a gap over the keyboard's
/// top, and lays them down again where they stood before it came.
class ChatKeyboardLift {
public:
    /// Above a keyboard of that height, less the clearance that the chat keeps below its messages itself; a height of
    /// 0 lays them down.
    void Follow(const std::vector<Ref<RectTransform>>& containers, int keyboardHeight, int gap, int clearance);
    /// Every lifted rectangle back where it stood before the keyboard came.
    void LayDown();

private:
    /// The bottom offset of each lifted rectangle before the keyboard came.
    std::map<RectTransform*, float> startingChatContainerYs;
};

}  // namespace grix
