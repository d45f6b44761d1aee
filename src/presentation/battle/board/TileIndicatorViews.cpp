/*
 * Keeps the nodes that mark board cells under one BoardTargets node and feeds them from
 * ViewEvents, which the constructor subscribes to and Destroy leaves. Target markers are stored
 * per side and cell, permanent highlights per id, and success marks are not tracked. All of them
 * come from EffectPool; target markers are released here, while highlight cells are only told to
 * hide and release themselves after fading. Delayed work runs in routines that first check whether
 * the views or the node still exist.
 */
#include "presentation/battle/board/TileIndicatorViews.h"

#include <algorithm>

#include "core/engine/IRoutineStarter.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/TileHighlightComponent.h"
#include "presentation/battle/board/UnitGridViewUtils.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"

namespace grix {

namespace {

// Compares positions only, so a weak and a strong cell side by side count as neighbours and get no
// border between them.
bool Has(const std::vector<TileHighlightConfig>& configs, Vector2i cell) {
    return std::ranges::any_of(configs, [cell](const TileHighlightConfig& config) { return config.pos == cell; });
}

// Runs on the application's routine starter, so it may outlive the views.
Routine RemoveHighlightLater(TileIndicatorViews* views, LifeToken life, int id, float delay) {
    co_await Wait::Seconds(delay);
    // The raw pointer is only usable while the token is alive. The zero delay makes this call
    // remove the highlight at once instead of starting another routine.
    if (life.IsAlive()) {
        views->RemoveHighlight(id, 0);
    }
}

// Takes world positions and a checked reference instead of the views, so it needs neither the
// converter nor a life token after the wait.
Routine AddSuccessLater(OptionalRef<Node> root, const Node* blueprint, std::vector<Vector3> positions, float delay) {
    co_await Wait::Seconds(delay);
    if (!root) {
        co_return;
    }
    for (const Vector3& position : positions) {
        Node* effect = EffectPool::Get(blueprint, false, true);
        EffectUtils::Parent(effect, root.Get(), true);
        EffectUtils::Position(effect, position);
    }
}

}  // namespace

TileIndicatorViews::TileIndicatorViews(const GameViewSetup& setup, const CoordinateConverter& converter)
    : sceneNode(&Node::Create("BoardTargets")), coordinateConverter(converter), gameViewSetup(setup) {
    ViewEvents::onAddTarget.Subscribe(this, &TileIndicatorViews::AddTarget);
    ViewEvents::onRemoveTarget.Subscribe(this, &TileIndicatorViews::RemoveTarget);
    ViewEvents::onTileHighlightAdded.Subscribe(this, &TileIndicatorViews::AddHighlight);
    ViewEvents::onTileHighlightRemoved.Subscribe(this, &TileIndicatorViews::RemoveHighlight);
    ViewEvents::onTileSuccess.Subscribe(this, &TileIndicatorViews::AddSuccess);
}

TileIndicatorViews::~TileIndicatorViews() {
    Destroy();
}

// Runs from the destructor too, so it may come a second time; the cleared sceneNode then keeps the
// node from being destroyed twice.
void TileIndicatorViews::Destroy() {
    ViewEvents::onAddTarget.Unsubscribe(this, &TileIndicatorViews::AddTarget);
    ViewEvents::onRemoveTarget.Unsubscribe(this, &TileIndicatorViews::RemoveTarget);
    ViewEvents::onTileHighlightAdded.Unsubscribe(this, &TileIndicatorViews::AddHighlight);
    ViewEvents::onTileHighlightRemoved.Unsubscribe(this, &TileIndicatorViews::RemoveHighlight);
    ViewEvents::onTileSuccess.Unsubscribe(this, &TileIndicatorViews::AddSuccess);
    if (sceneNode) {
        sceneNode->Destroy();
    }
    sceneNode = nullptr;
}

std::unordered_map<Vector2i, Ref<Node>>& TileIndicatorViews::HintsOf(Side side) {
    return side == Side::Player ? playerSideHints : enemySideHints;
}

Node* TileIndicatorViews::GetTarget(Vector2i point, Side boardSide) const {
    const auto& hints = boardSide == Side::Player ? playerSideHints : enemySideHints;
    const auto found = hints.find(point);
    return found != hints.end() ? found->second.Get() : nullptr;
}

void TileIndicatorViews::AddTarget(TargetType targetType, Vector2i point, Vector2i size, Side boardSide) {
    auto& hints = HintsOf(boardSide);
    // The first marker of a cell wins: a second request, even of another type, is dropped until
    // RemoveTarget frees the cell.
    if (hints.contains(point) || !sceneNode) {
        return;
    }
    const Node* blueprint = targetType == TargetType::MoveTarget     ? gameViewSetup.gridMoveTarget.Get()
                            : targetType == TargetType::AttackTarget ? gameViewSetup.gridAttackTarget.Get()
                                                                     : gameViewSetup.gridResurrectTarget.Get();
    Node* marker = EffectPool::Get(blueprint, false, true);
    if (marker == nullptr) {
        return;
    }
    marker->SetParent(sceneNode.Get(), Keep::World);
    // Comes after SetParent because it writes a local scale, which counts relative to the parent.
    UnitGridViewUtils::PlaceOverFootprint(*marker, coordinateConverter, point, size, boardSide);
    // Only the anchor cell is a key: a 2 by 2 marker added at (1, 1) is not found through (2, 1).
    hints[point] = marker;
}

void TileIndicatorViews::RemoveTarget(Vector2i point, Side boardSide) {
    auto& hints = HintsOf(boardSide);
    const auto found = hints.find(point);
    if (found == hints.end()) {
        return;
    }
    EffectPool::Release(found->second.Get(), false);
    hints.erase(found);
}

void TileIndicatorViews::AddHighlight(UnitElement color, const std::vector<TileHighlightConfig>& configs,
                                      Side boardSide, bool permanent, int& resultingId) {
    TileHighlight highlight;
    if (permanent) {
        // Ids count up from 0 and are not handed out again, so a late removal does not hit a newer
        // highlight.
        highlight.id = counter++;
        resultingId = highlight.id;
    }
    const bool player = boardSide == Side::Player;
    for (const TileHighlightConfig& config : configs) {
        Node* instance = EffectPool::Get(gameViewSetup.tileHighlight.Get(), false, false);
        if (instance == nullptr || !sceneNode) {
            continue;
        }
        instance->SetParent(sceneNode.Get(), Keep::World);
        auto* component = instance->GetComponentInChildren<TileHighlightComponent>(true);
        if (component == nullptr) {
            continue;
        }
        // The component may sit below the pooled root, and it is the component's own node that is
        // placed.
        component->GetNode().SetPosition(coordinateConverter.BoardToWorld(config.pos, boardSide));
        const Vector2i p = config.pos;
        // Top is towards +z on both boards: the enemy's rows run the other way.
        const int up = player ? -1 : 1;
        // For a player cell (2, 1), up is -1 and t asks for (2, 0); for the same cell on the enemy
        // board it asks for (2, 2). Left and right use the same x offsets on both boards.
        const bool l = Has(configs, {p.x - 1, p.y});
        const bool r = Has(configs, {p.x + 1, p.y});
        const bool tl = Has(configs, {p.x - 1, p.y + up});
        const bool t = Has(configs, {p.x, p.y + up});
        const bool tr = Has(configs, {p.x + 1, p.y + up});
        const bool bl = Has(configs, {p.x - 1, p.y - up});
        const bool b = Has(configs, {p.x, p.y - up});
        const bool br = Has(configs, {p.x + 1, p.y - up});
        component->InitWithNeighbours(permanent, color, config.weak, tl, t, tr, l, r, bl, b, br);
        if (permanent) {
            highlight.components.emplace_back(component);
        }
    }
    if (permanent) {
        // Stored even if no cell could be made, so the id handed out can still be removed.
        tileHighlights.push_back(std::move(highlight));
    }
}

void TileIndicatorViews::RemoveHighlight(int id, float delay) {
    if (delay > 0) {
        RoutineStarter::Shared().StartChildRoutine(RemoveHighlightLater(this, Life(), id, delay));
        return;
    }
    const auto found =
        std::ranges::find_if(tileHighlights, [id](const TileHighlight& highlight) { return highlight.id == id; });
    if (found == tileHighlights.end()) {
        return;
    }
    for (const Ref<TileHighlightComponent>& component : found->components) {
        if (component) {
            component->Hide();
        }
    }
    // The entry goes at once while its cells play their fade-out on their own, and a second
    // removal of this id finds nothing.
    tileHighlights.erase(found);
}

void TileIndicatorViews::AddSuccess(UnitElement /*color*/, const std::vector<Vector2i>& points, Side boardSide,
                                    float delay) {
    std::vector<Vector3> positions;
    positions.reserve(points.size());
    for (const Vector2i point : points) {
        positions.push_back(coordinateConverter.BoardToWorld(point, boardSide));
    }
    RoutineStarter::Shared().StartChildRoutine(
        AddSuccessLater(sceneNode, gameViewSetup.tileSuccessEffect.Get(), std::move(positions), delay));
}

void TileIndicatorViews::Swap(bool& a, bool& b) {
    std::swap(a, b);
}

}  // namespace grix
