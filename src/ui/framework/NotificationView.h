#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// The toast view, drawn above every screen of the modal stack.
class NotificationView : public Component {
public:
    /// Its z in the menu canvas, above the topmost screen.
    void SetDepth(float depth);
};

}  // namespace grix
