#pragma once

#include "content/GameMode.h"

namespace grix {

/// A screen that stands for one game mode at a time, such as the pre-game screen of the encounter it shows.
class IHasCurrentGameMode {
public:
    virtual GameMode currentGameMode() const = 0;

protected:
    ~IHasCurrentGameMode() = default;
};

}  // namespace grix
