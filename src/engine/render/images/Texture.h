#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/images/Image.h"

namespace grix::engine {

/// A picture that shaders sample; (0, 0) is its bottom-left corner. It is decoded when first needed and goes to the GPU
/// when first drawn. A damaged file logs an error then, and shows as magenta.
class Texture : public Asset, public Shareable {
public:
    /// Otherwise the nearest pixel is taken.
    bool smooth = true;
    /// Otherwise the edge pixels continue outwards.
    bool repeat = false;

    explicit Texture(Image image);
    explicit Texture(std::function<Image()> decoder);

    int Width() const { return KnownSize().x; }
    int Height() const { return KnownSize().y; }
    Vector2 Size() const { return KnownSize(); }

    /// With straight alpha; shaders get the colours premultiplied.
    virtual Image ReadPixels() const;
    void SetPixels(Image image);

    void ReleaseMemory() override { handle.Release(); }

    /// Binds it to the active texture unit; needs the GL context.
    virtual void Bind() const;

    /// What `decoder` gives, or else a logged error and the magenta stand-in.
    static Image DecodeOrReport(const std::function<Image()>& decoder);

protected:
    /// For a texture whose pixels live on the GPU only.
    Texture(int width, int height);

    void ApplySampling(bool hasMipLevels) const;

    mutable GlObject handle{GlObject::Kind::Texture};

private:
    glm::ivec2 KnownSize() const;

    std::function<Image()> source;
    mutable std::optional<glm::ivec2> size;
};

}  // namespace grix::engine
