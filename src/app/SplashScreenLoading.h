#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// A splash scene without splash screens: it goes on to the loader after a moment, once the first frames are drawn.
class SplashScreenLoading : public Component {
public:
    void Describe(Archive& archive) override;

protected:
    void OnFrame() override;

private:
    float timer = 0.12f;
    bool done = false;
};

}  // namespace grix
