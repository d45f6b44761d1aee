#pragma once

#include <vector>

#include "battle/definitions/IntroSetup.h"
#include "content/ZTContentAsset.h"

namespace grix {

/// The dialog steps of a cut scene, in order.
struct CutSceneDialog : ZTContentAsset {
    std::vector<IntroSetup::Dialog> dialogs;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, dialogs); }
};

}  // namespace grix
