#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/SortingLayer.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Drawable.h"

namespace grix::engine {

class CanvasGroup;
class Graphic;

/// A graphic under a point of the screen.
struct UiHit {
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;
    SortingLayer sortingLayer;
    int sortingOrder = 0;
};

/// The sheet that UI is drawn on. The outermost canvas stands in front of its camera and fills its view, unless it is
/// in world space. A canvas within it can give its part of the tree another place in the picture, or hide it.
class Canvas final : public Drawable {
public:
    /// Without one, the last camera to draw the node's layer.
    OptionalRef<Camera> camera;
    float planeDistance = 10;
    /// The canvas stays where its node is put, like any object of the world.
    bool worldSpace = false;

    /// These two count for the outermost canvas, and for an inner one that overrides the sorting.
    SortingLayer sortingLayer{"UI"};
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Describe(Archive& archive) override;

    Canvas& Root();
    /// The canvas whose sorting holds for this one.
    Canvas& SortingCanvas();
    /// That of the outermost canvas; null when there is none.
    Camera* FindCamera();
    /// Screen pixels for each unit of the canvas.
    float ScaleFactor();

    /// Places each outermost canvas in front of its camera. The UI does so every frame.
    static void FitAll();
    /// The raycast targets of all canvases under that point, the topmost first.
    static std::vector<UiHit> Raycast(const Vector2& screenPoint);

    void Draw(DrawQueue& queue) override;

    /// The nodes that the last collection of the graphics below this canvas looked at, for measuring: the parts of
    /// the tree that stayed as they were are taken over without a look.
    size_t NodesWalkedAtLastCollection() const { return nodesWalked; }

private:
    /// A node that changes how the UI below it is drawn, with what follows from it and from those above.
    struct Scope {
        size_t parent = 0;
        const Canvas* canvas = nullptr;
        const CanvasGroup* group = nullptr;
        const RectTransform* mask = nullptr;

        const Canvas* sorting = nullptr;
        float alpha = 1;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;
    };

    struct Entry {
        Graphic* graphic = nullptr;
        size_t scope = 0;
    };

    /// Where the entries and scopes of a node's tree begin in the lists.
    struct Place {
        size_t entries = 0;
        size_t scopes = 0;
    };

    /// What one node with children added to the lists when it was last walked, to be taken over while its tree stays
    /// as it was. Its place is kept from the beginning of its parent's, so that a part taken over as a whole keeps the
    /// places of the nodes within it as they were.
    struct CollectedNode {
        const Node* node = nullptr;
        std::uint64_t version = 0;
        Place fromParent;
        size_t entryCount = 0;
        size_t scopeCount = 0;
        /// The collection that put it in its parent's lists, and the one that last walked it and so placed its
        /// children.
        std::uint64_t placedIn = 0;
        std::uint64_t walkedIn = 0;
        /// The nodes with children in its tree, itself included.
        size_t records = 1;
    };

    void OnEnable() override;
    void OnDisable() override;

    void FitToCamera();
    void Refresh();
    /// Adds the graphics and scopes of the node's tree, as it stands in `scope`, and answers the number of nodes with
    /// children in it. `last` is where the tree stood in the last lists, when that is known, and `record` what it
    /// added then.
    size_t Collect(Node& node, size_t scope, Place parentBegin, std::optional<Place> last, CollectedNode* record);
    /// Copies what a node whose tree stayed as it was added at the last collection, from `last`.
    void TakeOver(CollectedNode& record, Place last, size_t scope, Place parentBegin);
    CollectedNode* RecordOf(const Node& node);
    void AppendHits(const Vector2& screenPoint, std::vector<UiHit>& hits);

    // The tree below the outermost canvas, flat and in drawing order; kept until the tree changes.
    std::vector<Scope> scopes;
    std::vector<Entry> entries;
    std::uint64_t collectedVersion = 0;
    bool collected = false;
    std::uint64_t collections = 0;
    size_t nodesWalked = 0;
    // The nodes with children that the collections walked, by instance id, with the lists that the last one made.
    std::unordered_map<int, CollectedNode> collectedNodes;
    std::vector<Scope> lastScopes;
    std::vector<Entry> lastEntries;
};

/// Makes the outermost canvas measure the same on every screen: the reference size always fits, and a screen of
/// another shape has room to spare in one direction. Without it a unit is a pixel.
class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution{540, 960};
    /// Instead of always fitting: 0 keeps the reference width, 1 the height, and a value between blends the two.
    std::optional<float> matchWidthOrHeight;

    void Describe(Archive& archive) override;
    float ScaleFor(const Vector2& pixels) const;
};

/// Where a point of the screen lies on the plane of a node, in the node's space. Nothing when the view misses that
/// plane.
std::optional<Vector2> ScreenToLocalPoint(const Node& node, const Vector2& screenPoint, const Camera& camera);

/// The upright rectangle of the world's x and y around a node's rectangle.
Rect WorldRectOf(const RectTransform& rect);
/// The same around a rectangle of the node's own space, such as the lines of its text.
Rect WorldRectOf(const Node& node, const Rect& local);

}  // namespace grix::engine

namespace grix {
using engine::Canvas;
}
