#pragma once

#include <string_view>

#include "base/Require.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace grix {

namespace engine {
class Camera;
}

/// A canvas with its camera, on which a test puts a template and then plays the player.
///
///     UiStage stage;
///     stage.ShowXml(R"(<BlueButton name="Ok" text="OK"/>)");
///     stage.Click("Ok");
class UiStage {
public:
    UiStage();

    Node& CanvasNode() const { return *canvas; }

    /// Each of these steps one frame, so that the template is laid out.
    Node& Show(std::string_view templatePath);
    Node& ShowXml(std::string_view xml);

    /// The first node of that name on the canvas. Throws when there is none.
    Node& Find(std::string_view name) const;

    template <class T>
    T& Get(std::string_view name) const {
        return Required(Find(name).GetComponent<T>(), "the node has that component");
    }

    /// The node's rectangle in pixels of the screen.
    Rect ScreenRect(std::string_view name) const;
    Rect ScreenRect(const Node& node) const;
    /// A press and release of the pointer at the middle of the node.
    void Click(std::string_view name) const;
    void Click(const Node& node) const;

private:
    Ref<Node> canvas;
};

/// The node's rectangle in pixels of the screen, as that camera shows its canvas.
Rect ScreenRectOf(const Node& node, const engine::Camera& camera);

}  // namespace grix
