#pragma once

#include <string>

#include "content/ZTContentAsset.h"

namespace grix {

/// A recorded battle that ships with the game, such as the intro.
struct ReplayDataAsset : ZTContentAsset {
    std::string replayJsonData;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, replayJsonData); }
};

}  // namespace grix
