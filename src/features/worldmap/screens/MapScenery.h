#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/components/Renderer.h"

namespace grix {

/// The still pictures of one world of the campaign map, drawn as one batch. At its first picture it takes over every
/// active sprite renderer below its node, switches them off and keeps their quads, the farthest first, so that the
/// hundreds of things that stand on the map cost one submission a world, and none while the world is out of view.
class MapScenery : public engine::Renderer {
public:
    engine::Bounds WorldBounds() override;

protected:
    void Submit(engine::DrawQueue& queue) override;

private:
    void Merge();

    engine::Geometry geometry;
    engine::Bounds localBounds;
    bool merged = false;
};

}  // namespace grix
