/*
 * Keeps the process-wide shader values, keywords, fog and ambient light in one State, handed out
 * by reference so that callers write to it directly.
 */
#include "engine/render/materials/ShaderGlobals.h"

#include <set>
#include <string>

namespace grix::engine::ShaderGlobals {
namespace {

struct State {
    MaterialProperties values;
    std::set<std::string, std::less<>> keywords;
    Fog fog;
    Color ambientLight{0.55f, 0.55f, 0.6f};
};

// Built at the first call, so static initialisers elsewhere may already use it.
State& GetState() {
    static State state;
    return state;
}

}  // namespace

MaterialProperties& Values() {
    return GetState().values;
}

void SetKeyword(std::string_view keyword, bool enabled) {
    if (enabled) {
        GetState().keywords.emplace(keyword);
    } else {
        GetState().keywords.erase(std::string(keyword));
    }
}

bool IsKeywordEnabled(std::string_view keyword) {
    return GetState().keywords.contains(keyword);
}

Fog& GetFog() {
    return GetState().fog;
}

Color& AmbientLight() {
    return GetState().ambientLight;
}

void Reset() {
    // Assigns in place, so references handed out earlier stay valid and see the defaults.
    GetState() = {};
}

}  // namespace grix::engine::ShaderGlobals
