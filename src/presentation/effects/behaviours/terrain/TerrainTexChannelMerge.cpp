/*
 * Builds one texture on the CPU from the red channels of three source textures, once at the start.
 * OnStart merges only when IsValid finds all three sources present and equal in size, and Merge
 * then sets the result as the main texture of the renderer's first material.
 */
#include "presentation/effects/behaviours/terrain/TerrainTexChannelMerge.h"

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/images/Image.h"
#include "engine/render/images/Texture.h"
#include "engine/render/materials/Material.h"

namespace grix {
namespace {

/// The merged texture's alpha byte: 1 of 255, as the ground shaders were tuned with.
constexpr std::uint8_t kMergedAlpha = 1;

}  // namespace

void TerrainTexChannelMerge::Describe(Archive& archive) {
    GRIX_FIELDS(archive, redChannel, greenChannel, blueChannel, refresh);
}

bool TerrainTexChannelMerge::IsValid() const {
    if (redChannel == nullptr || greenChannel == nullptr || blueChannel == nullptr) {
        return false;
    }
    const int width = redChannel->Width();
    const int height = redChannel->Height();
    // The sizes must agree because Merge pairs the pixels by their index alone.
    return greenChannel->Width() == width && blueChannel->Width() == width && greenChannel->Height() == height &&
           blueChannel->Height() == height;
}

void TerrainTexChannelMerge::OnStart() {
    if (IsValid()) {
        Merge();
    }
    // Cleared even when the sources were not valid.
    refresh = false;
}

void TerrainTexChannelMerge::Merge() {
    const engine::Image red = redChannel->ReadPixels();
    const engine::Image green = greenChannel->ReadPixels();
    const engine::Image blue = blueChannel->ReadPixels();
    engine::Image merged(red.Width(), red.Height());
    const auto redPixels = red.Pixels();
    const auto greenPixels = green.Pixels();
    const auto bluePixels = blue.Pixels();
    auto out = merged.Pixels();
    for (size_t n = 0; n < out.size() && n < greenPixels.size() && n < bluePixels.size(); ++n) {
        // Red values of 200, 100 and 50 in the three sources become the pixel (200, 100, 50, 1).
        out[n] = {redPixels[n].r, greenPixels[n].r, bluePixels[n].r, kMergedAlpha};
    }
    tex = std::make_shared<engine::Texture>(std::move(merged));

    // Without a renderer or a first material, the texture is still available through Merged.
    if (auto* renderer = GetComponent<engine::Renderer>();
        renderer != nullptr && !renderer->materials.empty() && renderer->materials.front() != nullptr) {
        renderer->materials.front()->SetTexture("_MainTex", tex);
    }
}

}  // namespace grix
