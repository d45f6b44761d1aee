#pragma once

#include "core/math/Vector2i.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class GameViewSetup;
class PooledUnitView;
class Unit;

/// The floating numbers of one battle unit: gains, losses, stuns and damage, staggered in time through a small queue
/// so that texts in quick succession do not cover each other.
class UnitCombatText {
public:
    UnitCombatText(const GameViewSetup& gameViewSetup, const Unit& unit);

    void SetPooledView(PooledUnitView* view) { pooledView = view; }
    void OnStrengthAdded(int strengthAdded, bool lucky, bool quick);
    /// Losses arrive as negative numbers.
    void OnStrengthDecreased(int strengthReduced);
    void OnStunned(int increase);
    /// `offset` is in cells, from the unit's cell to where the hit landed.
    void OnDamage(int damage, int blockedDamage, int absorbedDamage, bool crit, bool lucky, bool doubled,
                  Vector2i offset);
    void Update(float deltaTime);

    float QueueDuration() const { return queueDuration; }

private:
    /// Shows the instance once the queue has drained to it, returns it to the pool 3 seconds later, and adds the
    /// text's spacing to the queue.
    void Schedule(Node* instance, float spacing);
    bool HasAnimatedModel() const;

    const GameViewSetup* gameViewSetup;
    PooledUnitView* pooledView = nullptr;
    const Unit* unit;
    bool left;
    float queueDuration = 0;
};

}  // namespace grix
