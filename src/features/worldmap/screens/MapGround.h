#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/components/Renderer.h"

namespace grix {

namespace engine {
class Mesh;
}

/// The ground of one world of the campaign map and the sky around it: a flat grid of `size` units, centred on its node,
/// drawn with its material. The grid is fine over the island and coarse in the sky beyond, so that the material can
/// work out what changes slowly over the ground once for each corner of a cell and leave only what must stay sharp,
/// the shore, to each pixel. Only the strip between `landHalfWidth` and `skyHalfWidth` of the middle, where the shore
/// waves, is drawn with the material as it is; the land within it with the material's keyword "GROUND_LAND" and the
/// sky beyond with "GROUND_SKY", which colour each pixel from its corners alone. It is not drawn while out of view.
class MapGround : public engine::Renderer {
public:
    Vector2 size{240, 140};
    /// The side of a cell over the island, across and along.
    float cell = 2;
    /// How far across from the middle all is land untouched by the shore, and beyond where all is sky.
    float landHalfWidth = 34;
    float skyHalfWidth = 58;
    /// The width of a cell in the sky beyond `skyHalfWidth`; along the depth cells keep `cell`.
    float coarseCell = 12;

    void Describe(Archive& archive) override;
    engine::Bounds WorldBounds() override;

    /// The grid, made at the first picture; null before. Its parts are the shore, the land and the sky.
    const engine::Mesh* Grid() const { return grid.get(); }

protected:
    void Submit(engine::DrawQueue& queue) override;

private:
    void Build();

    std::shared_ptr<engine::Mesh> grid;
    /// The material with "GROUND_LAND" and with "GROUND_SKY", for the second and third parts of the grid.
    std::shared_ptr<engine::Material> land;
    std::shared_ptr<engine::Material> sky;
};

}  // namespace grix
