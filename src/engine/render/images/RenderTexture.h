#pragma once

#include <memory>

#include "engine/render/images/Texture.h"

namespace grix::engine {

class Material;

/// A texture that cameras draw into. It starts transparent, and stays so while the Display is not open.
class RenderTexture : public Texture {
public:
    /// Each side is brought into 1 to Image::kMaxSide.
    RenderTexture(int width, int height, bool hasDepth = true);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    /// One from a small pool, which gets it back when its last holder lets go. Its pixels are undefined.
    static std::shared_ptr<RenderTexture> Temporary(int width, int height, bool hasDepth = true);
    static void EmptyPool();

    Image ReadPixels() const override;
    Image ReadPremultipliedPixels() const;

    /// Replaces the whole picture by `source` drawn through the material, which gets it as "_MainTex".
    void Blit(const Texture* source, const Material* material = nullptr);

    /// Frees the GPU memory and with it the picture.
    void ReleaseMemory() override;
    void Bind() const override;

    /// Makes it the target of what is drawn next; null is the window. Needs the GL context.
    static void DrawInto(const RenderTexture* target);

private:
    void Allocate() const;

    bool hasDepth;
    mutable GlObject framebuffer{GlObject::Kind::Framebuffer};
    mutable GlObject depthBuffer{GlObject::Kind::Renderbuffer};
};

}  // namespace grix::engine
