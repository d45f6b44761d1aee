/*
 * Raises the lower edges of the chat containers above the keyboard and remembers each original
 * edge so that it can be put back.
 */
#include "features/chat/screens/ChatKeyboardLift.h"

#include "engine/scene/RectTransform.h"

namespace grix {

void ChatKeyboardLift::Follow(const std::vector<Ref<RectTransform>>& containers, int keyboardHeight, int gap,
                              int clearance) {
    // Restoring first makes repeated calls start from the original edges instead of adding up.
    LayDown();
    if (keyboardHeight < 1) {
        return;
    }
    for (const Ref<RectTransform>& container : containers) {
        if (RectTransform* rect = container.Get()) {
            const Vector2 offset = rect->OffsetMin();
            startingChatContainerYs[rect] = offset.y;
            // With a keyboard of 300, a gap of 10 and a clearance of 40, the edge rises by 270.
            rect->SetOffsetMin({offset.x, offset.y + static_cast<float>(keyboardHeight + gap - clearance)});
        }
    }
}

void ChatKeyboardLift::LayDown() {
    for (const auto& [container, bottom] : startingChatContainerYs) {
        const Vector2 offset = container->OffsetMin();
        container->SetOffsetMin({offset.x, bottom});
    }
    startingChatContainerYs.clear();
}

}  // namespace grix
