#pragma once

namespace grix::engine {

/// Owns one OpenGL object, made on first use. It may outlive the context.
class GlObject {
public:
    enum class Kind { Texture, Buffer, Framebuffer, Renderbuffer, VertexArray, Program, VertexShader, FragmentShader };

    explicit GlObject(Kind kind) : kind(kind) {}
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Release(); }

    /// Needs the context.
    unsigned Name();
    bool Exists() const { return name != 0; }
    void Release();

    static int LiveTextureCount();

private:
    Kind kind;
    unsigned name = 0;
};

}  // namespace grix::engine
