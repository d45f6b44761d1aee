/*
 * Turns collected pairs of nodes into line objects, each an instance of a template, rotated and
 * stretched to span its pair. The pairs are raw node pointers, so both nodes must still exist when
 * Build reads their world positions.
 */
#include "features/bounties/screens/BountyLineDrawer.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace grix {

void BountyLineDrawer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineBlueprint, completedLineBlueprint, linesRoot);
}

void BountyLineDrawer::Build() {
    for (Node* line : lineObjects) {
        if (line != nullptr) {
            line->DestroyNow();
        }
    }
    lineObjects.clear();
    for (const Line& line : lines) {
        BuildLine(line);
    }
}

void BountyLineDrawer::BuildLine(const Line& line) {
    if (line.from == nullptr || line.to == nullptr) {
        return;
    }
    Node* object = RenderUtil::InstantiateBlueprint(line.completed ? completedLineBlueprint.Get() : lineBlueprint.Get(),
                                                    linesRoot.Get());
    if (object == nullptr) {
        return;
    }
    object->SetActive(true);
    object->SetLocalRotation(Quaternion(1, 0, 0, 0));
    object->SetLocalScale(1.0f);
    float height = 0;
    // Measured while unrotated and at scale 1, since the world corners would otherwise include an
    // earlier turn or stretch. Without a rect the height stays 0 and the line is flattened to
    // nothing.
    if (const RectTransform* rect = object->FindRect()) {
        const std::array<Vector3, 4> corners = rect->WorldCorners();
        height = corners[2].y - corners[0].y;
    }
    const Vector3 from = line.from->Position();
    const Vector3 to = line.to->Position();
    const Vector2 d(to.x - from.x, to.y - from.y);
    const float angle = AngleBetweenVector2(Vector2(0, 1), d);
    object->SetLocalRotation(engine::AngleAxis(angle, Vector3(0, 0, 1)));
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A template 50 high between anchors 200 apart gets a vertical scale of 4.
    object->SetLocalScale(Vector3(1, height > 0 ? length / height : 0, 1));
    object->SetPosition(to);
    lineObjects.push_back(object);
}

float BountyLineDrawer::AngleBetweenVector2(const Vector2& from, const Vector2& to) {
    const float squared = (from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y);
    const float denominator = std::sqrt(squared);
    if (denominator < 1e-15f) {
        return 0;
    }
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / denominator, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    // The sign follows the cross product: from (0, 1) to (1, 0) it is -1, so the 90 degrees become
    // -90, a clockwise turn.
    return from.x * to.y - from.y * to.x < 0 ? -angle : angle;
}

}  // namespace grix
