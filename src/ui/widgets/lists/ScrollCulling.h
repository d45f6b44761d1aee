#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/engine/Counter.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"

namespace grix::engine {
class CanvasGroup;
class Graphic;
class Renderer;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class ScrollRectCullableElement;
class ScrollRectCullableElement2;

/// Sits on a scroll list and tests the cullable elements below it against the list's own rectangle: on every scroll
/// movement, on the 5 frames after it is enabled (or as many as asked for), and every 2 s besides.
///
///     <ScrollView with="ScrollRectElementCuller" scrollRect="."> … <Entry with="ScrollRectCullableElement2"/> …
class ScrollRectElementCuller : public Component {
public:
    void Describe(Archive& archive) override;

    /// Subscribes to the scroll view and takes its rectangle, once.
    void Init();

    void AddElement(ScrollRectCullableElement& element);
    void RemoveElement(ScrollRectCullableElement& element);
    void AddElement(ScrollRectCullableElement2& element);
    void RemoveElement(ScrollRectCullableElement2& element);

    /// Culls on each of the next `frames` frames.
    void ForceCullFor(int frames) { forceRefreshCounter.Set(frames); }
    /// Culls at the next late frame, keeping any longer run already asked for.
    void CullNextFrame() {
        if (!forceRefreshCounter.HasCounts()) {
            forceRefreshCounter.Set(1);
        }
    }
    /// Culls one of its elements, with those within it, at a late frame after this one, unless the whole list is
    /// culled first: for an element whose content changed.
    void CullNextFrame(ScrollRectCullableElement& element);
    void CullElements();
    void OnScrollValueChanged(const Vector2& position);

    const std::vector<ScrollRectCullableElement*>& Elements() const { return elements; }
    const std::vector<ScrollRectCullableElement2*>& Elements2() const { return elements2; }

    OptionalRef<engine::ScrollView> scrollRect;
    /// Off: every element counts as visible, though full visibility still follows the rectangles.
    bool isCullerEnabled = true;

protected:
    void OnStart() override { Init(); }
    void OnEnable() override { forceRefreshCounter.Set(5); }
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    template <class TElement>
    void Cull(const std::vector<TElement*>& list);
    bool IsVisible(const std::array<Vector3, 4>& corners) const;
    bool IsFullyVisible(const std::array<Vector3, 4>& corners) const;

    std::vector<ScrollRectCullableElement*> elements;
    std::vector<ScrollRectCullableElement2*> elements2;
    struct Pending {
        Ref<ScrollRectCullableElement> element;
        std::int64_t frame = 0;
    };
    std::vector<Pending> pending;
    OptionalRef<RectTransform> visibleArea;
    float time = 0;
    Counter forceRefreshCounter;
    /// Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> visibleAreaCorners{};
    std::array<Vector3, 4> workerCorners{};
};

/// Hides every graphic below it (alpha 0) and switches its renderers off while it is outside its culler's area, and
/// says so through `onSetVisible`: by default only when that changes, and always on its first cull after it is
/// enabled. What lies below a cullable element within it is that element's own, which is culled after it as its child.
class ScrollRectCullableElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// Registers with the nearest cullable element above it, or else with the nearest culler.
    void AttachToOwner();
    void DetachFromOwner();
    void AddChild(ScrollRectCullableElement& child);
    void RemoveChild(ScrollRectCullableElement& child);
    const std::vector<ScrollRectCullableElement*>& GetChildren() const { return children; }
    RectTransform* GetRectTransform() const { return rectTransform; }
    /// Reads its rectangle and its own active graphics and renderers again.
    void RefreshContent();
    /// The same, unless the tree below it is as it was at the last read.
    void RefreshChangedContent();

    void SetVisible(bool visible);
    void SetFullyVisible(bool visible);
    /// Says whether it is visible again at the next cull, which its culler makes at its next late frame: for an
    /// element whose content let go of what it showed while it stayed in sight.
    void ResendVisibility();

    ScrollRectCullableElement* Parent() const { return parent; }
    ScrollRectElementCuller* Owner() const { return owner; }

    engine::TemplateEvent<bool> onSetVisible;
    engine::TemplateEvent<bool> onSetFullyVisible;
    bool eventsOnlyOnChange = true;

protected:
    void OnStart() override { AttachToOwner(); }
    void OnEnable() override;
    void OnDisable() override { wasFullyVisible = false; }
    void OnDestroy() override { DetachFromOwner(); }

private:
    void ReadCanvasRenderers();
    void ReadRenderers();
    void CullAgainNextFrame();

    Ref<ScrollRectCullableElement> parent;
    Ref<ScrollRectElementCuller> owner;
    RectTransform* rectTransform = nullptr;
    std::vector<Ref<engine::Graphic>> canvasRenderers;
    std::vector<Ref<engine::Renderer>> renderers;
    std::vector<ScrollRectCullableElement*> children;
    bool wasVisible = false;
    bool wasFullyVisible = false;
    bool firstFrame = true;
    /// The version of the tree below it at the last `RefreshContent`.
    std::uint64_t contentVersion = 0;
};

/// Sets the alpha of one canvas group by its visibility, and raises `onSetVisible` on every cull. Element containers
/// are driven by it.
class ScrollRectCullableElement2 : public Component {
public:
    void Describe(Archive& archive) override;

    void AttachToOwner();
    void DetachFromOwner();
    void AddChild(ScrollRectCullableElement2& child);
    void RemoveChild(ScrollRectCullableElement2& child);
    const std::vector<ScrollRectCullableElement2*>& GetChildren() const { return children; }
    RectTransform* GetRectTransform() const { return rectTransform; }
    void RefreshContent();
    /// The next cull reports full visibility again.
    void Reset() { wasFullyVisible = false; }

    void SetVisible(bool visible);
    void SetFullyVisible(bool visible);

    ScrollRectCullableElement2* Parent() const { return parent; }
    ScrollRectElementCuller* Owner() const { return owner; }

    OptionalRef<engine::CanvasGroup> canvasGroup;
    engine::TemplateEvent<bool> onSetVisible;
    engine::TemplateEvent<bool> onSetFullyVisible;

protected:
    void OnStart() override { AttachToOwner(); }
    void OnDisable() override { wasFullyVisible = false; }
    void OnDestroy() override { DetachFromOwner(); }

private:
    Ref<ScrollRectCullableElement2> parent;
    Ref<ScrollRectElementCuller> owner;
    RectTransform* rectTransform = nullptr;
    std::vector<ScrollRectCullableElement2*> children;
    bool wasFullyVisible = false;
};

/// A target for visibility events that passes them to a callback, and carries one object for its owner.
class CullablePlaceholderElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::function<void(bool)> callback) { onSetVisible = std::move(callback); }
    void OnSetVisible(bool visible);
    void SetObject(Object* object) { o = object; }
    Object* GetObject() const { return o; }

private:
    std::function<void(bool)> onSetVisible;
    Ref<Object> o;
};

/// Every frame, says for each child of a root whether it overlaps an area vertically.
class UiElementCuller : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> elementRoot;
    OptionalRef<RectTransform> visibleArea;
    /// With the child and whether it is visible.
    Event<Node&, bool> setVisible;

protected:
    void OnFrame() override;

private:
    std::array<Vector3, 4> areaCorners{};
    std::array<Vector3, 4> childCorners{};
};

}  // namespace grix
