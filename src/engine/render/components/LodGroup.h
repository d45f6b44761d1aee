#pragma once

#include <vector>

#include "engine/render/components/Renderer.h"

namespace grix::engine {

/// Shows one of several versions of a model, chosen by how much of the picture's height it covers.
class LodGroup : public Component {
public:
    struct Level {
        /// The level is used from this share of the height upwards. Below the last level's, nothing is drawn.
        float minHeight = 0;
        std::vector<Ref<Renderer>> renderers;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    /// The finest first. Measures the model as it is now.
    void SetLevels(std::vector<Level> newLevels);
    const std::vector<Level>& Levels() const { return levels; }

    bool Shows(const Renderer& renderer, const CameraView& view) const;

protected:
    void OnCreate() override;

private:
    std::vector<Level> levels;
    Bounds localBounds;
};

}  // namespace grix::engine
