/*
 * Stages templates under one canvas and works on them by node name. Markup is first added as an
 * asset file, so ShowXml takes the same path as Show; clicks turn a node into a screen rectangle
 * and go through TestInput at its centre, not to the node directly.
 */
#include "support/engine/UiStage.h"

#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "support/engine/TestInput.h"

namespace grix {

UiStage::UiStage() : canvas(engine::Instantiate(Required(engine::Assets::Load<Node>("ui/stage.xml"))).Find("Canvas")) {}

Node& UiStage::Show(std::string_view templatePath) {
    Node& shown = engine::Instantiate(Required(engine::Assets::Load<Node>(templatePath), "the template loads"), canvas);
    engine::FrameLoop::Step();
    return shown;
}

Node& UiStage::ShowXml(std::string_view xml) {
    // The canvas's id and child count keep the paths apart: on canvas 12, the first template is
    // staged_12_0.xml and, once that is shown, the next is staged_12_1.xml.
    const std::string path = fmt::format("staged_{}_{}.xml", canvas->InstanceId(), canvas->ChildCount());
    engine::Assets::AddFile(path, std::string(xml));
    return Show(path);
}

Node& UiStage::Find(std::string_view name) const {
    return Required(canvas->FindDescendant(name), fmt::format("the stage has a node named {}", name));
}

Rect UiStage::ScreenRect(std::string_view name) const {
    return ScreenRect(Find(name));
}

Rect UiStage::ScreenRect(const Node& node) const {
    return ScreenRectOf(node, Required(canvas->GetComponent<Canvas>()->FindCamera()));
}

void UiStage::Click(std::string_view name) const {
    Click(Find(name));
}

void UiStage::Click(const Node& node) const {
    TestInput::Click(ScreenRect(node).Center());
}

Rect ScreenRectOf(const Node& node, const engine::Camera& camera) {
    const Rect world = engine::WorldRectOf(node.GetRect());
    // Corners are rounded to whole pixels, so 99.6 becomes 100.
    const auto toPixel = [&](const Vector2& point) {
        return glm::round(Vector2(camera.WorldToScreenPoint({point, 0})));
    };
    return Rect::FromMinMax(toPixel(world.Min()), toPixel(world.Max()));
}

}  // namespace grix
