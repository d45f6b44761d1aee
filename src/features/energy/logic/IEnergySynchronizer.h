#pragma once

namespace grix {

/// How developer changes of energy reach the server.
class IEnergySynchronizer {
public:
    virtual ~IEnergySynchronizer() = default;

    /// Changes the server's energy by the amount; negative amounts remove.
    virtual void Cheat_Energy(int energyAmount) = 0;
};

}  // namespace grix
