#pragma once

#include "features/energy/logic/IEnergySynchronizer.h"

namespace grix {

class GameEventService;

/// Sends developer energy changes as game events.
class EnergySynchronizer : public IEnergySynchronizer {
public:
    explicit EnergySynchronizer(GameEventService& gameEventService) : gameEventService(gameEventService) {}

    void Cheat_Energy(int energyAmount) override;

private:
    GameEventService& gameEventService;
};

/// Stands in for the server when playing without one: the change stays local.
class FakeEnergySynchronizer : public IEnergySynchronizer {
public:
    void Cheat_Energy(int /*energyAmount*/) override {}
};

}  // namespace grix
