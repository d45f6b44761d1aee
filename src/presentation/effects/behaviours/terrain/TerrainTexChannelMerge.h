#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {
class Texture;
}

namespace grix {

/// Packs the red channels of three textures into one colour texture and gives it to the ground material.
class TerrainTexChannelMerge : public Component {
public:
    std::shared_ptr<engine::Texture> redChannel;
    std::shared_ptr<engine::Texture> greenChannel;
    std::shared_ptr<engine::Texture> blueChannel;
    /// Editor aid: merge again.
    bool refresh = false;

    void Describe(Archive& archive) override;

    const std::shared_ptr<engine::Texture>& Merged() const { return tex; }

private:
    void OnStart() override;

    bool IsValid() const;
    void Merge();

    std::shared_ptr<engine::Texture> tex;
};

}  // namespace grix
