#include "ui/framework/NotificationView.h"

namespace grix {

void NotificationView::SetDepth(float depth) {
    const Vector3 position = GetNode().LocalPosition();
    GetNode().SetLocalPosition({position.x, position.y, depth});
}

}  // namespace grix
