/*
 * Wraps small SVG fragments in a 100 by 100 document and passes them to Sprite::FromSvgFile as if
 * they had been read from a file.
 */
#include "engine/render/images/BuiltinSprites.h"

#include <fmt/format.h>

namespace grix::engine::BuiltinSprites {
namespace {

// The white rectangle reaches 10 units past the canvas on each side, so its border pixels are
// fully covered; the circle stays half a unit inside.
constexpr std::pair<std::string_view, std::string_view> kShapes[] = {
    {"white", R"(<rect x="-10" y="-10" width="120" height="120" fill="#fff"/>)"},
    {"circle", R"(<circle cx="50" cy="50" r="49.5" fill="#fff"/>)"},
    {"glow", R"svg(<defs><radialGradient id="fade" gradientUnits="userSpaceOnUse" cx="50" cy="50" r="50">
                  <stop offset="0" stop-color="#fff"/><stop offset="0.3" stop-color="#fff" stop-opacity="0.75"/>
                  <stop offset="0.65" stop-color="#fff" stop-opacity="0.2"/>
                  <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
                  <rect width="100" height="100" fill="url(#fade)"/>)svg"},
};

}  // namespace

std::unique_ptr<Sprite> Make(std::string_view name) {
    for (const auto& [shapeName, shape] : kShapes) {
        if (shapeName == name) {
            const std::string document = fmt::format(R"(<svg width="100" height="100">{}</svg>)", shape);
            return Sprite::FromSvgFile({fmt::format("builtin:{}", name), std::make_shared<std::string>(document)});
        }
    }
    return nullptr;
}

const Sprite& Glow() {
    // Made on the first call and shared by later ones. The name is in kShapes, so Make does not
    // answer null here.
    static const std::unique_ptr<Sprite> glow = Make("glow");
    return *glow;
}

}  // namespace grix::engine::BuiltinSprites
