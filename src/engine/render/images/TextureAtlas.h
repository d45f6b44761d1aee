#pragma once

#include <functional>
#include <string>

#include "engine/render/Geometry.h"
#include "engine/render/images/Image.h"

/// The large textures that glyphs, emoji and small sprites share, so that a whole screen draws in a few calls. A
/// picture is added on first use and stays for the run. Needs no GL context.
namespace grix::engine::TextureAtlas {

/// Larger pictures get a texture of their own.
inline constexpr int kMaxPictureSide = 512;

TextureRegion Add(Image picture);

/// The picture known by `key`, made by `draw` when it is new. An asset that is loaded again so keeps its place.
TextureRegion FindOrAdd(const std::string& key, const std::function<Image()>& draw);

/// Adds a glyph's distance field, held in the alpha channel.
TextureRegion AddDistanceField(const Image& field);

/// A region of plain white.
const TextureRegion& White();

}  // namespace grix::engine::TextureAtlas
