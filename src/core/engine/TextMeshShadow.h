#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

/// Makes the 3-D text of its node say what another one says.
class TextMeshShadow : public Component {
public:
    OptionalRef<engine::TextMesh> text;
    bool updating = true;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFixedStep() override;

    Ref<engine::TextMesh> textMesh;
};

/// Gives the 3-D text of its node a drop shadow and an outline, out of nine copies that exist while it is enabled.
class TextMeshShadowOutline : public Component {
public:
    /// Of the outline. Its alpha becomes the square of the text's.
    Color color = Color::Black();
    float outlineWidth = 1;
    Vector3 shadowDistance{2, -4, 0};
    bool useShadowColor = false;
    Color shadowColor = Color::Red();
    Vector3 offset;
    /// Keeps the copies in step every frame.
    bool updateText = false;
    /// Disabling destroys the node's other children too.
    bool destroyChildren = false;

    void Describe(Archive& archive) override;

    void InitGo();
    void InitOutline();
    void SetDistance();
    void Refresh();
    void DestroyChildren();
    /// Copy 0 is the shadow; 1 to 8 go round clockwise from straight up.
    Vector3 GetOffset(int index) const;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    Color ColorOfCopy(int index) const;

    std::vector<OptionalRef<engine::TextMesh>> textMeshes;
    OptionalRef<engine::TextMesh> textMesh;
    OptionalRef<Node> tmChildren;
};

}  // namespace grix
