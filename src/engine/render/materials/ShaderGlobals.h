#pragma once

#include <string_view>

#include "engine/render/materials/MaterialProperties.h"

/// What every shader can read, whatever its material. The values outlive scenes; the last writer wins.
namespace grix::engine::ShaderGlobals {

/// Used for each uniform that neither the renderer nor the material has.
MaterialProperties& Values();

void SetKeyword(std::string_view keyword, bool enabled);
bool IsKeywordEnabled(std::string_view keyword);

/// Linear fog by distance from the camera, for shaders that call Fogged.
struct Fog {
    bool enabled = false;
    Color color = Color::Gray();
    float start = 0;
    float end = 300;
};

Fog& GetFog();

/// The light that reaches every side, for shaders that call Lighting.
Color& AmbientLight();

void Reset();

}  // namespace grix::engine::ShaderGlobals
