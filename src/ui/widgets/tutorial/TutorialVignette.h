#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix::engine {
class Animator;
class Material;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// The rectangle of one hole of the tutorial darkening, with the softness of its edge.
class TutorialVignetteLocator : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<RectTransform> rectTransform;
    float falloff = 1;

protected:
    void OnCreate() override;
};

/// Darkens the whole screen except for up to four soft holes, one for each locator, and carries the input blocker
/// that lets touches through only at the highlighted spot. It starts transparent. On its image's node it also gives
/// the shader each corner's place in the world, where the holes are.
class TutorialVignette : public Component, public engine::IGeometryModifier {
public:
    static constexpr int kSlots = 4;

    void Describe(Archive& archive) override;

    /// Shows locator `highlightIndex` with that rectangle and falloff.
    void UpdateHighlight(int highlightIndex, Vector2 position, Vector2 size, Vector2 anchors, float falloff);
    void ClearHighlights();
    void SetAlpha(float alpha);
    /// Gives the locators to the material at once, as each frame does.
    void Show() { UpdateMaterial(); }
    void ModifyGeometry(engine::Geometry& geometry, const Rect& rect) override;

    const std::shared_ptr<engine::Material>& ImageMaterial() const { return imageMaterial; }

    std::vector<Ref<TutorialVignetteLocator>> locators;
    OptionalRef<engine::UiImage> image;
    OptionalRef<Node> inputBlocker;

    /// Shows the input blocker's area, for developers; Q switches it.
    static inline bool showDebugInputArea = false;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void UpdateDebugArea();
    void UpdateMaterial();

    OptionalRef<engine::UiImage> inputBlockerImage;
    std::array<Vector3, 4> fourCorners{};
    std::shared_ptr<engine::Material> imageMaterial;
    Color startColor = Color::White();
};

/// Switches the scene's global vignette on for a while after it starts, or keeps its designed state.
class TriggerVignette : public Component {
public:
    void Describe(Archive& archive) override;

    bool vignetteOn = false;
    float delay = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine SwitchOff();

    OptionalRef<engine::Animator> animator;
};

}  // namespace grix
