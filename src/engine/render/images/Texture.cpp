/*
 * Turns a decoder or a ready image into a GL texture when it is first bound. The source function
 * stays after the upload, so the pixels can be made again once SetPixels or ReleaseMemory has let
 * go of the handle. ReadPixels notes the size as it goes, so asking an undecoded texture for its
 * size runs the decoder and drops the picture.
 */
#include "engine/render/images/Texture.h"

#include <GLES3/gl3.h>

#include "engine/scene/EngineLog.h"

namespace grix::engine {

Texture::Texture(Image image) {
    SetPixels(std::move(image));
}

Texture::Texture(std::function<Image()> decoder) : source(std::move(decoder)) {}

Texture::Texture(int width, int height) : size(glm::ivec2(width, height)) {}

Image Texture::DecodeOrReport(const std::function<Image()>& decoder) {
    try {
        return decoder();
    } catch (const std::exception& error) {
        EngineLog::Error(error.what());
        return {1, 1, {255, 0, 255, 255}};
    }
}

glm::ivec2 Texture::KnownSize() const {
    if (!size) {
        Texture::ReadPixels();
    }
    return *size;
}

Image Texture::ReadPixels() const {
    // Without a source the size is already set, by the constructor that takes width and height,
    // and the answer is a fresh image of that size.
    Image image = source ? DecodeOrReport(source) : Image(size->x, size->y);
    size.emplace(image.Width(), image.Height());
    return image;
}

void Texture::SetPixels(Image image) {
    size.emplace(image.Width(), image.Height());
    source = [kept = std::move(image)] { return kept; };
    // With the handle gone, the next Bind sees a new texture and uploads the new pixels.
    handle.Release();
}

void Texture::Bind() const {
    const bool isNew = !handle.Exists();
    glBindTexture(GL_TEXTURE_2D, handle.Name());
    if (isNew) {
        Image image = ReadPixels();
        image.Premultiply();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    ApplySampling(true);
}

void Texture::ApplySampling(bool hasMipLevels) const {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth && hasMipLevels ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace grix::engine
