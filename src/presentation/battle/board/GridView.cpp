/*
 * Draws a board's lines from solid and fading templates and fits an animated turn frame to its
 * left and right edge lines. The lines are laid first, since the frame takes its place from their
 * world positions. After that the frame runs on the battle's turn events: its handlers pass over
 * those of the other side and set the animator's parameters. Destroy ends the subscriptions and
 * removes the lines, and the destructors call it too.
 */
#include "presentation/battle/board/GridView.h"

#include "base/Archive.h"
#include "battle/definitions/TweakValues.h"
#include "battle/flow/GameEvents.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"

namespace grix {

namespace {

// A line template is one world unit long at this scale.
constexpr float kLineLengthScale = 6.2517f;

}  // namespace

void GridHighlightComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animator, frontLine, leftGroup, rightGroup, texts, zOffset, sidePadding, midLineScaleDiff,
                midLineZOffset, textsZOffset);
}

// ---- The turn frame

GridHighlight::GridHighlight(Node& parentTransform, const GameViewSetup& gameViewSetup, Side frameSide,
                             const Node& leftLine, const Node& rightLine, GameEvents& events)
    : side(frameSide), gameEvents(&events) {
    const Node* blueprint =
        side == Side::Player ? gameViewSetup.gridHighlightPlayer.Get() : gameViewSetup.gridHighlightEnemy.Get();
    if (Node* instance = RenderUtil::InstantiateBlueprint(blueprint, &parentTransform)) {
        comp = instance->GetComponentInChildren<GridHighlightComponent>(true);
    }
    if (comp) {
        if (side == Side::Enemy && comp->animator) {
            comp->animator->SetBool("Enemy", true);
        }
        const Vector3 left = leftLine.Position();
        const Vector3 right = rightLine.Position();
        if (comp->leftGroup) {
            comp->leftGroup->SetPosition(left + Vector3(-comp->sidePadding, 0, comp->zOffset));
        }
        if (comp->rightGroup) {
            comp->rightGroup->SetPosition(right + Vector3(comp->sidePadding, 0, comp->zOffset));
        }
        // The right group has been moved by now, so its z already includes zOffset. Without that
        // group the plain z of the right line is used.
        const float frontZ = (comp->rightGroup ? comp->rightGroup->Position().z : right.z) + comp->midLineZOffset;
        if (comp->frontLine) {
            // With edges 5 apart and a padding of 0.5 the width is 5 + 2 * 0.5 = 6, which gives 6
            // * 100 * 0.5 = 300 before midLineScaleDiff is added.
            comp->frontLine->SetLocalScale(
                Vector3(comp->midLineScaleDiff + (right.x - left.x + 2 * comp->sidePadding) * 100 * 0.5f, 4, 2));
            const Vector3 position = comp->frontLine->Position();
            comp->frontLine->SetPosition(Vector3(position.x, position.y, frontZ));
        }
        for (const Ref<Node>& text : comp->texts) {
            const Vector3 position = text->Position();
            text->SetPosition(Vector3(position.x, position.y, frontZ + comp->textsZOffset));
        }
    }
    // Subscribed even when no frame was made; the handlers then find no animator and return.
    gameEvents->onStartTurn.Subscribe(this, &GridHighlight::OnStartTurn);
    gameEvents->onMove.Subscribe(this, &GridHighlight::OnMove);
    gameEvents->onStartAttacks.Subscribe(this, &GridHighlight::OnStartAttacks);
    gameEvents->onEndTurn.Subscribe(this, &GridHighlight::OnEndTurn);
}

GridHighlight::~GridHighlight() {
    Destroy();
}

engine::Animator* GridHighlight::Animator() const {
    return comp && comp->animator ? comp->animator.Get() : nullptr;
}

void GridHighlight::OnStartTurn(Side turnSide, int /*turn*/, int movesLeft) {
    engine::Animator* animator = Animator();
    if (turnSide != side || animator == nullptr) {
        return;
    }
    // The count goes in before the trigger, so that a transition reading it sees this turn's
    // value. Triggers left from the previous turn are cleared so that they cannot act in the new
    // one.
    animator->SetInteger(movesLeftHash, movesLeft);
    animator->ResetTrigger(startMoveHash);
    animator->ResetTrigger(startAttackHash);
    animator->ResetTrigger(endTurnHash);
    animator->SetTrigger(startTurnHash);
}

void GridHighlight::OnMove(Side moveSide, int movesLeft) {
    engine::Animator* animator = Animator();
    // With 3 or more moves left nothing reaches the animator, not even the count; a move that
    // leaves 2 is shown.
    if (moveSide != side || animator == nullptr || movesLeft > 2) {
        return;
    }
    animator->SetInteger(movesLeftHash, movesLeft);
    animator->SetTrigger(startMoveHash);
}

void GridHighlight::OnStartAttacks(Side attackSide, int /*turn*/, Board& /*board*/) {
    engine::Animator* animator = Animator();
    if (attackSide != side || animator == nullptr) {
        return;
    }
    // A move or turn start that is still pending must not play once the attacks begin.
    animator->ResetTrigger(startMoveHash);
    animator->ResetTrigger(startTurnHash);
    animator->SetTrigger(startAttackHash);
}

void GridHighlight::OnEndTurn(Side turnSide, int /*turn*/) {
    engine::Animator* animator = Animator();
    if (turnSide != side || animator == nullptr) {
        return;
    }
    animator->ResetTrigger(startTurnHash);
    animator->SetTrigger(endTurnHash);
}

void GridHighlight::Destroy() {
    // Null means the subscriptions are already gone, so the destructor may follow an explicit
    // call. On the first call the events must still be alive.
    if (gameEvents == nullptr) {
        return;
    }
    gameEvents->onStartTurn.Unsubscribe(this, &GridHighlight::OnStartTurn);
    gameEvents->onMove.Unsubscribe(this, &GridHighlight::OnMove);
    gameEvents->onStartAttacks.Unsubscribe(this, &GridHighlight::OnStartAttacks);
    gameEvents->onEndTurn.Unsubscribe(this, &GridHighlight::OnEndTurn);
    gameEvents = nullptr;
}

// ---- The grid lines

GridView::GridView(Node& parentTransform, const GameViewSetup& gameViewSetup, Vector2i gridSize, Side gridSide,
                   const CoordinateConverter& converter, const TweakValues& tweaks, GameEvents& gameEvents,
                   bool hideTiles, bool hideHighlights)
    : sceneNode(&Node::Create("GridTiles", &parentTransform)),
      side(gridSide),
      coordinateConverter(converter),
      tweakValues(tweaks) {
    const bool player = side == Side::Player;
    const Node* solid = player ? gameViewSetup.gridLine.Get() : gameViewSetup.gridLineEnemy.Get();
    const Node* fade = player ? gameViewSetup.gridLineFade.Get() : gameViewSetup.gridLineFadeEnemy.Get();
    const int width = gridSize.x;
    const int height = gridSize.y;
    const float sx = tweakValues.gridSpacingX;
    const float sy = tweakValues.gridSpacingY;

    // The solid side edges stop one row short and a fading piece of one cell finishes them: with 4
    // rows, 3 spacings are solid and the last starts at row 3.
    AddLine(solid, {0, 0}, sx * static_cast<float>(width), 0);
    leftLine = AddLine(solid, {0, 0}, sy * static_cast<float>(height - 1), 90);
    AddLine(fade, {0, height - 1}, sy, 90);
    // Column `width` is one past the last, so its left corner is the board's right edge.
    rightLine = AddLine(solid, {width, 0}, sy * static_cast<float>(height - 1), 90);
    AddLine(fade, {width, height - 1}, sy, 90);
    if (height >= 2) {
        // Row borders are only hinted at by pieces one cell long, from the left edge and, turned
        // by 180 degrees, from the right.
        for (int i = 1; i <= height - 1; ++i) {
            AddLine(fade, {0, i}, sx, 0);
        }
        for (int i = 1; i <= height - 1; ++i) {
            AddLine(fade, {width, i}, sx, 180);
        }
    }
    // Column borders start at row 0 and are one cell long; 5 columns give 4 of them.
    for (int i = 1; i <= width - 1; ++i) {
        AddLine(fade, {i, 0}, sy, 90);
    }

    // Hidden lines are still built, because the frame below is placed by two of them.
    if (hideTiles) {
        for (const Ref<Node>& line : gridTiles) {
            line->SetActive(false);
        }
    }
    if (!hideHighlights && leftLine && rightLine) {
        highlight = std::make_unique<GridHighlight>(*sceneNode, gameViewSetup, side, *leftLine, *rightLine, gameEvents);
    }
}

GridView::~GridView() {
    Destroy();
}

// Lays a line of `length` world units from a corner of the cell at `position`. Without a template
// it returns null and records nothing, so callers must expect a missing line.
Node* GridView::AddLine(const Node* blueprint, Vector2i position, float length, float rotY) {
    Node* line = RenderUtil::InstantiateBlueprint(blueprint);
    if (line == nullptr) {
        return nullptr;
    }
    const bool player = side == Side::Player;
    line->SetPosition(Vector3(0));
    // Set before the parent and kept in world space, so a turned parent does not turn the line.
    // The enemy's angle is negated to mirror the line, as its corner offset in z is below.
    line->SetRotation(engine::FromEuler(Vector3(90, player ? rotY : -rotY, 0)));
    line->SetParent(sceneNode.Get(), Keep::World);
    // The cell corner on the left and towards the middle of the battlefield.
    const Vector3 corner(-tweakValues.gridSpacingX / 2, 0,
                         player ? tweakValues.gridSpacingY / 2 : -tweakValues.gridSpacingY / 2);
    line->SetLocalPosition(coordinateConverter.BoardToWorld(position, side) + corner);
    line->SetLocalScale(Vector3(length * kLineLengthScale, 5, 1));
    gridTiles.emplace_back(line);
    return line;
}

void GridView::Destroy() {
    if (highlight) {
        highlight->Destroy();
    }
    for (const Ref<Node>& line : gridTiles) {
        if (line) {
            line->Destroy();
        }
    }
    gridTiles.clear();
}

}  // namespace grix
