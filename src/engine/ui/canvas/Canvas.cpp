/*
 * Flattens the UI tree below each outermost canvas into a list of graphics and a list of scopes,
 * then draws and hit-tests from those lists. Draw and AppendHits both call Refresh, which collects
 * again when the subtree's version has moved and then derives each scope's sorting, alpha, raycast
 * blocking and clip from its parent's. Collect walks what changed, while TakeOver copies the rest
 * from the previous lists by the places kept in collectedNodes. Inner canvases leave drawing,
 * fitting and hits to the outermost one, whose lists hold their graphics too. The cull records are
 * one table shared by all canvases.
 */
#include "engine/ui/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/render/Screen.h"
#include "engine/scene/SubtreeVersion.h"
#include "engine/ui/canvas/CanvasCull.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiTree.h"

namespace grix::engine {
namespace {

// The search starts at the parent, as one from the node itself would find this canvas again. Null
// marks the outermost canvas.
Canvas* CanvasAbove(const Canvas& canvas) {
    const Node* parent = canvas.GetNode().Parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}

/// A rectangle of the node's own space in the world's.
Rect ToWorld(const Node& node, const Rect& local) {
    const Matrix4& toWorld = node.LocalToWorld();
    const Vector2 right(toWorld[0]);
    const Vector2 up(toWorld[1]);
    const Vector2 center = Vector2(toWorld[3]) + right * local.Center().x + up * local.Center().y;
    // Summing the absolute axes gives the upright box around a turned rectangle: 4 by 2 turned by
    // 90 degrees has half extents (0 + 2, 4 + 0) / 2 = (1, 2), so 2 by 4.
    const Vector2 half = (glm::abs(right * local.width) + glm::abs(up * local.height)) / 2.0f;
    return Rect::FromMinMax(center - half, center + half);
}

/// Letters, outlines and shadows may reach past their rectangle, so only what lies well outside is passed over. A
/// label's lines count where they run, past its rectangle too: a text field's long line is scrolled by moving its
/// label aside, which took the label's rectangle out of the field's mask while its end still showed in it.
bool IsFarOutside(const Graphic& graphic, const Rect& clip) {
    constexpr float kOverhang = 40;
    const RectTransform& rect = graphic.GetRect();
    // The overhang is in the graphic's own units; the length of its x axis brings it to the
    // world's. At a scale of 0.01 the margin is 0.4.
    const Vector2 margin(kOverhang * glm::length(Vector3(rect.GetNode().LocalToWorld()[0])));
    Rect local = rect.LocalRect();
    if (const auto* label = dynamic_cast<const Label*>(&graphic)) {
        const Rect lines = label->Block().Arrange(local).bounds;
        local = Rect::FromMinMax(glm::min(local.Min(), lines.Min()), glm::max(local.Max(), lines.Max()));
    }
    const Rect bounds = ToWorld(rect.GetNode(), local);
    return !Rect::FromMinMax(bounds.Min() - margin, bounds.Max() + margin).Overlaps(clip);
}

// While forced holds a value it wins over culled, which Draw keeps up to date.
struct CullRecord {
    std::optional<bool> forced;
    bool culled = false;
};

/// The watched graphics by instance id.
std::unordered_map<int, CullRecord>& CullRecords() {
    static std::unordered_map<int, CullRecord> records;
    return records;
}

CullRecord* CullRecordOf(const Graphic& graphic) {
    auto& records = CullRecords();
    const auto found = records.find(graphic.InstanceId());
    return found != records.end() ? &found->second : nullptr;
}

}  // namespace

void CanvasCull::Watch(const Graphic& graphic) {
    // Watching again leaves an existing record, and any force in it, as it was. Watches are not
    // counted, so one Unwatch ends them all.
    CullRecords().try_emplace(graphic.InstanceId());
}

void CanvasCull::Unwatch(int graphicInstanceId) {
    CullRecords().erase(graphicInstanceId);
}

void CanvasCull::Force(const Graphic& graphic, std::optional<bool> cull) {
    // Without a record the call does nothing, so Watch has to come first. An empty value releases
    // the force.
    if (CullRecord* record = CullRecordOf(graphic)) {
        record->forced = cull;
    }
}

bool CanvasCull::IsCulled(const Graphic& graphic) {
    const CullRecord* record = CullRecordOf(graphic);
    // Reading forced here as well makes a force show at once, before the next draw.
    return record != nullptr && record->forced.value_or(record->culled);
}

size_t CanvasCull::WatchedCount() {
    return CullRecords().size();
}

void Canvas::Describe(Archive& archive) {
    GRIX_FIELDS(archive, camera, planeDistance, worldSpace, sortingLayer, sortingOrder, overrideSorting);
}

Canvas& Canvas::Root() {
    Canvas* above = CanvasAbove(*this);
    return above != nullptr ? above->Root() : *this;
}

// Climbs until a canvas overrides the sorting or has none above it, the same answer that Refresh
// reaches for scope.sorting.
Canvas& Canvas::SortingCanvas() {
    Canvas* above = overrideSorting ? nullptr : CanvasAbove(*this);
    return above != nullptr ? above->SortingCanvas() : *this;
}

Camera* Canvas::FindCamera() {
    const Canvas& root = Root();
    Camera* found = root.camera;
    if (found == nullptr) {
        // The loop runs on after a match, so the last fitting camera wins. Cameras that draw to a
        // texture are passed over here, but the root's own camera field may still name one.
        for (Camera* candidate : Camera::All()) {
            if (candidate->targetTexture == nullptr && candidate->cullingMask.Contains(root.GetNode().Layer())) {
                found = candidate;
            }
        }
    }
    return found;
}

float Canvas::ScaleFactor() {
    const Camera* view = FindCamera();
    const CanvasScaler* scaler = Root().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFor(view != nullptr ? view->PixelRect().Size() : Screen::Size()) : 1;
}

void Canvas::FitAll() {
    // A new size runs hooks, which may enable and disable canvases.
    const auto all = Roster<Canvas>::All();
    for (const Ref<Canvas>& canvas : std::vector<Ref<Canvas>>(all.begin(), all.end())) {
        if (canvas) {
            canvas->FitToCamera();
        }
    }
}

std::vector<UiHit> Canvas::Raycast(const Vector2& screenPoint) {
    std::vector<UiHit> hits;
    for (Canvas* canvas : Roster<Canvas>::All()) {
        canvas->AppendHits(screenPoint, hits);
    }
    // The stable sort keeps drawing order among equals and the reversal then puts the later drawn
    // first: A and B with equal keys come out as B, A. A descending stable sort would leave A on
    // top.
    std::ranges::stable_sort(
        hits, {}, [](const UiHit& hit) { return std::tuple(hit.camera->depth, hit.sortingLayer, hit.sortingOrder); });
    std::ranges::reverse(hits);
    return hits;
}

void Canvas::Draw(DrawQueue& queue) {
    if (CanvasAbove(*this) != nullptr) {
        return;
    }
    // A canvas on the screen stands in front of its camera. Another camera on the screen that sees its layer, as a
    // world's camera that sees every layer does, would only draw it again out of its place.
    if (const Camera* drawing = queue.View().camera;
        !worldSpace && drawing != nullptr && drawing->targetTexture == nullptr) {
        if (const Camera* own = FindCamera(); own != nullptr && own != drawing) {
            return;
        }
    }
    Refresh();

    const Canvas* sorting = nullptr;
    // With nothing watched, the lookup for each graphic is saved.
    const bool anyWatched = !CullRecords().empty();
    for (const auto& [graphic, scopeIndex] : entries) {
        const Scope& scope = scopes[scopeIndex];
        const Color color = graphic->DrawColor() * Color(1, 1, 1, scope.alpha);
        const bool transparent = color.a <= 0;
        bool culled = false;
        if (CullRecord* record = anyWatched ? CullRecordOf(*graphic) : nullptr) {
            // A watched graphic is tested even when it is transparent, so that its flag stays
            // current; an unwatched one that shows nothing skips the test.
            record->culled = record->forced.value_or(scope.clip && IsFarOutside(*graphic, *scope.clip));
            culled = record->culled;
        } else if (!transparent) {
            culled = scope.clip && IsFarOutside(*graphic, *scope.clip);
        }
        if (transparent || culled) {
            continue;
        }
        // The order is set again only when the sorting canvas differs from that of the last
        // graphic queued. Starting from null makes the first graphic set it, and skipped graphics
        // do not reach this point.
        if (std::exchange(sorting, scope.sorting) != scope.sorting) {
            queue.SetOrder({sorting->sortingLayer.Rank(), sorting->sortingOrder, GetNode().Position(), true});
        }
        queue.Add(graphic->GetGeometry(), graphic->GetNode().LocalToWorld(),
                  {.material = graphic->GetMaterial().get(), .tint = color, .clip = scope.clip});
    }
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    Roster<Canvas>::Add(*this);
    UiTree::Touch(GetNode());
    // Fitted at once, so that the canvas has its size before the next FitAll comes round.
    FitToCamera();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    Roster<Canvas>::Remove(*this);
    UiTree::Touch(GetNode());
}

void Canvas::FitToCamera() {
    if (worldSpace || CanvasAbove(*this) != nullptr) {
        return;
    }

    const Camera* view = FindCamera();
    // With a view of 1080 by 1920 pixels and a scale factor of 2, the canvas measures 540 by 960
    // units.
    const Vector2 size = (view != nullptr ? view->PixelRect().Size() : Screen::Size()) / ScaleFactor();
    Node& node = GetNode();
    RectTransform& rect = node.GetOrAddComponent<RectTransform>();
    if (rect.Size() != size) {
        rect.SetSize(size);
    }
    // The size is set even without a camera, but there is then no place to stand in front of. A
    // height of 0 would divide by zero below.
    if (view == nullptr || size.y <= 0) {
        return;
    }

    // Only on a change: moving the root makes every node below work out its place again.
    const Vector3 center = view->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
    // From the middle of the view to its top is half its height at planeDistance. If that is 5 and
    // the canvas is 960 units high, a unit becomes 2 * 5 / 960, about 0.0104, and the canvas fills
    // the view from top to bottom.
    const float scale = 2 * glm::distance(center, view->ViewportToWorldPoint({0.5f, 1, planeDistance})) / size.y;
    const Quaternion rotation = view->GetNode().Rotation();
    if (node.Position() != center || node.LocalScale() != Vector3(scale) || node.Rotation() != rotation) {
        node.SetRotation(rotation);
        node.SetPosition(center);
        node.SetLocalScale(scale);
    }
}

// Has two halves: the lists are rebuilt when the tree's version moved, but the values derived from
// groups and masks are worked out on each call. That is how a fade or a moved mask shows without a
// new collection.
void Canvas::Refresh() {
    // Only a change below this canvas makes it collect its graphics again: a card made in one list costs no other
    // canvas its draw list.
    const std::uint64_t version = SubtreeVersion(GetNode());
    if (!collected || std::exchange(collectedVersion, version) != version) {
        collected = true;
        collectedVersion = version;
        // The parts of the tree that stayed as they were are copied from the last lists rather than walked again,
        // however deep within a part taken over before the change lies.
        std::swap(lastScopes, scopes);
        std::swap(lastEntries, entries);
        // Scope 0 stands for the outermost canvas itself. It keeps its starting values, and the
        // loop over the scopes leaves it out.
        scopes = {{.sorting = this}};
        entries.clear();
        CollectedNode* root = RecordOf(GetNode());
        std::optional<Place> last;
        // Compared before the counter moves on: a root placed by the latest collection has its
        // tree in the lists just swapped out. Its parentBegin is empty, so fromParent is its
        // absolute place.
        if (root != nullptr && root->placedIn == collections) {
            last = root->fromParent;
        }
        // The first collection is thus number 1, which leaves 0 free to mean none.
        ++collections;
        nodesWalked = 0;
        const size_t live = Collect(GetNode(), 0, {}, last, root);
        // Nodes destroyed since leave their records behind: once they outnumber the live ones, the next collection
        // walks the whole tree afresh.
        constexpr size_t kSpareRecords = 1024;
        // With 300 live nodes the records are dropped once there are more than 1624.
        if (collectedNodes.size() > 2 * live + kSpareRecords) {
            collectedNodes.clear();
        }
    }

    // A scope is added before those below it, so the parent's values are ready when a child reads
    // them and one pass forward is enough. Adding scopes in another order would read stale values.
    for (Scope& scope : scopes | std::views::drop(1)) {
        const Scope& parent = scopes[scope.parent];
        const bool sortsItself = scope.canvas != nullptr && scope.canvas->overrideSorting;
        const bool inheritsGroups = scope.group == nullptr || !scope.group->IgnoresParentGroups();
        scope.sorting = sortsItself ? scope.canvas : parent.sorting;
        // Alphas multiply down the tree: a group at 0.5 within one at 0.5 gives 0.25, or 0.5 if
        // the inner one ignores its parents.
        scope.alpha = (inheritsGroups ? parent.alpha : 1) * (scope.group != nullptr ? scope.group->Alpha() : 1);
        scope.blocksRaycasts =
            (!inheritsGroups || parent.blocksRaycasts) && (scope.group == nullptr || scope.group->BlocksRaycasts());

        // What has its own place in the picture, such as a drop-down's list, also escapes the masks around it.
        scope.clip = sortsItself ? std::nullopt : parent.clip;
        if (scope.mask != nullptr) {
            const Rect mask = WorldRectOf(*scope.mask);
            // With no clip from above, the mask is intersected with itself and stays whole.
            scope.clip = scope.clip.value_or(mask).Intersection(mask);
        }
    }
}

// The id alone is not enough: the address must match too. The stored pointer is compared but not
// followed, since a record may outlast its node.
Canvas::CollectedNode* Canvas::RecordOf(const Node& node) {
    const auto found = collectedNodes.find(node.InstanceId());
    return found != collectedNodes.end() && found->second.node == &node ? &found->second : nullptr;
}

void Canvas::TakeOver(CollectedNode& record, Place last, size_t scope, Place parentBegin) {
    const Place now{entries.size(), scopes.size()};
    // Its scopes hang from the one it stood in or from each other; only the place of the list moved.
    const auto moved = [&](size_t index) {
        // If the part's 3 scopes began at 5 and now begin at 9, index 6 becomes 10. An index
        // outside 5 to 7 belonged to the scope around the part and becomes the one it stands in
        // now.
        return index >= last.scopes && index < last.scopes + record.scopeCount ? index - last.scopes + now.scopes
                                                                               : scope;
    };
    for (size_t index = last.scopes; index < last.scopes + record.scopeCount; ++index) {
        Scope copy = lastScopes[index];
        copy.parent = moved(copy.parent);
        scopes.push_back(copy);
    }
    for (size_t index = last.entries; index < last.entries + record.entryCount; ++index) {
        entries.push_back({lastEntries[index].graphic, moved(lastEntries[index].scope)});
    }
    record.fromParent = {now.entries - parentBegin.entries, now.scopes - parentBegin.scopes};
    // walkedIn stays as it was. The children's placedIn still matches it, so a later walk of this
    // node can find them in the lists.
    record.placedIn = collections;
}

// Adds a node's own graphics before those of its children, which yields the drawing order. Nodes
// without children get no record and are looked at whenever their parent is walked.
size_t Canvas::Collect(Node& node, size_t scope, Place parentBegin, std::optional<Place> last, CollectedNode* record) {
    const bool hasChildren = node.ChildCount() > 0;
    const std::uint64_t version = hasChildren ? SubtreeVersion(node) : 0;
    // An unchanged version is not enough: without a known place in the last lists there is nothing
    // to copy from, and the tree is walked.
    if (record != nullptr && hasChildren && last && record->version == version) {
        TakeOver(*record, *last, scope, parentBegin);
        return record->records;
    }
    ++nodesWalked;
    Scope own = {.parent = scope};
    const Place begin{entries.size(), scopes.size()};
    for (int index = 0; index < node.ComponentCount(); ++index) {
        Component& component = node.GetComponentAt(index);
        // Looked at before the enabled test, because a disabled canvas has to be noticed: it hides
        // the whole tree below it.
        if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
            own.canvas = canvas;
        } else if (!component.IsActiveAndEnabled()) {
            continue;
        } else if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
            // The scope is filled in later, as a group or mask further along on this node may
            // still open a new one. The order of the components therefore does not matter.
            entries.push_back({graphic});
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
            own.group = group;
        } else if (dynamic_cast<RectMask*>(&component) != nullptr) {
            own.mask = node.FindRect();
        }
    }
    if (own.canvas != nullptr && !own.canvas->IsEnabled()) {
        // Takes back the graphics of this node; no scope has been added yet. An earlier record may
        // remain, but its placedIn falls behind the parent's walkedIn, so it is not copied from
        // when the canvas returns.
        entries.resize(begin.entries);
        return 0;
    }

    // A node with none of the three shares the scope it stands in.
    if (own.canvas != nullptr || own.group != nullptr || own.mask != nullptr) {
        scope = scopes.size();
        scopes.push_back(own);
    }
    for (size_t index = begin.entries; index < entries.size(); ++index) {
        entries[index].scope = scope;
    }
    // A child stands in the last lists where the last walk of this node put it, when that walk is where this node
    // stood in them.
    const std::uint64_t lastWalk = record != nullptr && last ? record->walkedIn : 0;
    size_t records = hasChildren ? 1 : 0;
    for (int index = 0; index < node.ChildCount(); ++index) {
        Node& child = node.GetChild(index);
        if (!child.IsActive()) {
            continue;
        }
        CollectedNode* childRecord = child.ChildCount() > 0 ? RecordOf(child) : nullptr;
        std::optional<Place> childLast;
        if (childRecord != nullptr && lastWalk != 0 && childRecord->placedIn == lastWalk) {
            // Offsets add up: a node at entry 40 whose child began 6 entries further on finds that
            // child at 46.
            childLast =
                Place{last->entries + childRecord->fromParent.entries, last->scopes + childRecord->fromParent.scopes};
        }
        records += Collect(child, scope, begin, childLast, childRecord);
    }
    if (hasChildren) {
        // Written after the children, when the counts cover the whole tree. The offsets are
        // relative to the parent's beginning, so they hold when the parent is moved as one.
        collectedNodes[node.InstanceId()] = {
            .node = &node,
            .version = version,
            .fromParent = {begin.entries - parentBegin.entries, begin.scopes - parentBegin.scopes},
            .entryCount = entries.size() - begin.entries,
            .scopeCount = scopes.size() - begin.scopes,
            .placedIn = collections,
            .walkedIn = collections,
            .records = records};
    }
    return records;
}

void Canvas::AppendHits(const Vector2& screenPoint, std::vector<UiHit>& hits) {
    // An inner canvas gets no view and returns below; its graphics are in the outermost canvas's
    // lists and would be hit twice.
    Camera* view = CanvasAbove(*this) == nullptr ? FindCamera() : nullptr;
    const std::optional<Vector2> onCanvas =
        view != nullptr ? ScreenToLocalPoint(GetNode(), screenPoint, *view) : std::nullopt;
    if (!onCanvas) {
        return;
    }
    // The tree may have changed since the last draw, so the hits do not rely on what that draw
    // left.
    Refresh();

    const Vector2 inWorld(GetNode().TransformPoint({*onCanvas, 0}));
    for (const auto& [graphic, scopeIndex] : entries) {
        // Neither scope.alpha nor the cull flag is looked at here, so a group faded to 0 does not
        // by itself stop touches.
        const Scope& scope = scopes[scopeIndex];
        if (!graphic->IsRaycastTarget() || !scope.blocksRaycasts || (scope.clip && !scope.clip->Contains(inWorld)) ||
            (view->orthographic && !worldSpace && !WorldRectOf(graphic->GetRect()).Contains(inWorld))) {
            continue;
        }
        // The point is taken on the graphic's own plane, which may be tilted or stand off the
        // canvas's.
        const std::optional<Vector2> local = ScreenToLocalPoint(graphic->GetNode(), screenPoint, *view);
        if (local && graphic->GetRect().LocalRect().Contains(*local)) {
            hits.push_back({graphic, view, scope.sorting->sortingLayer, scope.sorting->sortingOrder});
        }
    }
}

void CanvasScaler::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(const Vector2& pixels) const {
    // The floor of one pixel keeps the scale above 0 for an empty view, as FitToCamera divides by
    // it.
    const Vector2 scales = glm::max(pixels, 1.0f) / referenceResolution;
    if (!matchWidthOrHeight) {
        // 1080 by 2400 pixels over 540 by 960 gives 2 and 2.5; the smaller fits both ways and
        // leaves room in height.
        return std::min(scales.x, scales.y);
    }
    // Blends by ratio: 2 and 2.5 at 0.5 give the root of 5, about 2.24.
    return std::pow(scales.x, 1 - *matchWidthOrHeight) * std::pow(scales.y, *matchWidthOrHeight);
}

std::optional<Vector2> ScreenToLocalPoint(const Node& node, const Vector2& screenPoint, const Camera& camera) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    const std::optional<float> distance = Plane::Through(node.Position(), node.Forward()).Raycast(ray);
    return distance ? std::optional(Vector2(node.InverseTransformPoint(ray.PointAt(*distance)))) : std::nullopt;
}

Rect WorldRectOf(const RectTransform& rect) {
    return ToWorld(rect.GetNode(), rect.LocalRect());
}

Rect WorldRectOf(const Node& node, const Rect& local) {
    return ToWorld(node, local);
}

}  // namespace grix::engine
