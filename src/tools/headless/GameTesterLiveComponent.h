#pragma once

#include "base/Tracked.h"
#include "engine/scene/Component.h"

namespace grix {

class GameTester;

/// Carries the balancing simulator's live mode: it holds the simulator whose battles are played on screen and steps
/// it every fixed step, on a node of its own that lasts across scene loads. One at a time, made on first use; it
/// destroys itself once the batch has no run left.
class GameTesterLiveComponent : public Component {
public:
    /// The one there is, made on a new persistent node "GameTesterLive" when there is none.
    static GameTesterLiveComponent& Get();
    /// The one there is, or null.
    static GameTesterLiveComponent* Existing();
    /// Destroys the node of the one there is and forgets it.
    static void DestroyYo();

    /// Keeps the simulator, which its owner keeps alive, and starts its batch.
    void Go(GameTester& tester);
    /// Whether this is the simulator that it steps.
    bool Holds(const GameTester& tester) const;

protected:
    void OnFixedStep() override;
    void OnDestroy() override;

private:
    GameTester* gameTester = nullptr;
    LifeToken gameTesterLife;
};

}  // namespace grix
