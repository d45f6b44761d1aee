/*
 * Instantiates the forced move marker from its template and checks that its delete mark stands on
 * the creature's cell and is drawn over the creature's tile. Drawing order is compared through the
 * sorting orders of the sprites below each node.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/tutorial/ForcedMoveComponent.h"

namespace grix {
namespace {

// Starts from 0, so a node without sprites, or with negative orders only, yields 0.
int HighestSortingOrder(const Node& node) {
    int highest = 0;
    for (const engine::SpriteRenderer* sprite : node.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        highest = std::max(highest, sprite->sortingOrder);
    }
    return highest;
}

// Starts from 1 << 30, which is also the result for a node without sprites.
int LowestSortingOrder(const Node& node) {
    int lowest = 1 << 30;
    for (const engine::SpriteRenderer* sprite : node.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        lowest = std::min(lowest, sprite->sortingOrder);
    }
    return lowest;
}

TEST(ForcedMoveMarker, TheMarkOfACreatureToSendAwayStandsOnItAndOverItsTile) {
    GrixAssets::InitHeadless();
    RegisterBattleViewTypes();
    const ForcedMoveComponent& blueprint =
        Required(engine::Assets::Load<ForcedMoveComponent>("battle/tutorial/forced_move.xml"));
    ForcedMoveComponent& marker =
        Required(engine::Instantiate(blueprint.GetNode()).GetComponent<ForcedMoveComponent>());
    Node& mark = Required(marker.DeleteCircle());

    // As the hint shows a deletion: the mark on, the dismiss display at the creature's cell.
    mark.SetActive(true);
    const Vector3 creature{4.5f, 1, -3};
    marker.SetDismiss(creature);

    EXPECT_TRUE(mark.IsActiveInHierarchy());
    // Only x and z are compared; the height of the mark is left open.
    EXPECT_NEAR(mark.Position().x, creature.x, 1e-4f);
    EXPECT_NEAR(mark.Position().z, creature.z, 1e-4f);
    const Node& unit = Required(engine::Assets::Load<Node>("battle/units/unit.xml"));
    // Lowest against highest: the backmost sprite of the mark must still lie in front of the
    // tile's frontmost one, so no part of the ring can sink behind it.
    EXPECT_GT(LowestSortingOrder(mark), HighestSortingOrder(Required(unit.FindDescendant("Tile"))))
        << "a ring smaller than the tile shows only over it";
}

}  // namespace
}  // namespace grix
