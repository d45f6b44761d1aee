#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gl/GlObject.h"
#include "engine/render/materials/MaterialProperties.h"

namespace grix::engine {

/// One compiled variant of a Shader.
class GlProgram {
public:
    /// `find` answers null for a uniform that nobody has set.
    using Lookup = std::function<const MaterialProperties::Entry*(PropertyId)>;

    /// Wraps the code of a shader file in the engine's own. Throws with the compiler's words.
    GlProgram(const std::string& code, std::span<const std::string> keywords);

    /// Makes the program current and fills its uniforms. `mainTexture` stands in for "_MainTex" when given.
    void Use(const Matrix4& model, const Matrix4& viewProjection, const Texture* mainTexture, const Lookup& find);

private:
    struct Uniform {
        PropertyId id;
        int location = 0;
        unsigned type = 0;
    };

    void Compile(GlObject::Kind stage, const std::string& source);
    void ListUniforms();

    GlObject program{GlObject::Kind::Program};
    std::vector<Uniform> uniforms;
    int modelLocation = -1;
    int normalLocation = -1;
    int viewProjectionLocation = -1;
};

}  // namespace grix::engine
