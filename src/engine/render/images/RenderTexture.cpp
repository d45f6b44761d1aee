/*
 * Gives textures a framebuffer to draw into, creates their GPU objects on first use and recycles
 * temporary ones through a pool. DrawInto leads from Allocate to binding and, for a new
 * framebuffer, attaching colour and depth. `boundTarget` remembers the current target so that a
 * depth clear put off by GlState is finished or forgotten before that target changes. Reading and
 * Blit go through DrawInto too, and leave this texture bound.
 */
#include "engine/render/images/RenderTexture.h"

#include <algorithm>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlState.h"

namespace grix::engine {
namespace {

constexpr size_t kMaxPooled = 8;

using Pool = std::vector<std::unique_ptr<RenderTexture>>;

/// What is drawn into now; null is the window.
const RenderTexture* boundTarget = nullptr;

// Shared ownership lets the deleter in Temporary notice, through a weak pointer, that the pool is
// already gone at exit.
const std::shared_ptr<Pool>& IdleTextures() {
    static const auto pool = std::make_shared<Pool>();
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool hasDepth)
    : Texture(std::clamp(width, 1, Image::kMaxSide), std::clamp(height, 1, Image::kMaxSide)), hasDepth(hasDepth) {}

std::shared_ptr<RenderTexture> RenderTexture::Temporary(int width, int height, bool hasDepth) {
    Pool& idle = *IdleTextures();
    const auto match = std::ranges::find_if(idle, [&](const std::unique_ptr<RenderTexture>& texture) {
        // Just an exact match is reused, as neither the size nor the depth buffer of a texture
        // changes later.
        return texture->Width() == width && texture->Height() == height && texture->hasDepth == hasDepth;
    });

    std::unique_ptr<RenderTexture> texture;
    if (match != idle.end()) {
        texture = std::move(*match);
        idle.erase(match);
    } else {
        texture = std::make_unique<RenderTexture>(width, height, hasDepth);
    }

    // Runs in place of delete when the last holder lets go. With the pool gone, `owned` simply
    // deletes the texture.
    const auto giveBack = [home = std::weak_ptr(IdleTextures())](RenderTexture* released) {
        std::unique_ptr<RenderTexture> owned(released);
        if (const std::shared_ptr<Pool> pool = home.lock()) {
            pool->insert(pool->begin(), std::move(owned));
            // New arrivals go in front, so a ninth texture pushes out the one that has been idle
            // longest.
            pool->resize(std::min(pool->size(), kMaxPooled));
        }
    };
    return {texture.release(), giveBack};
}

void RenderTexture::EmptyPool() {
    IdleTextures()->clear();
}

void RenderTexture::Allocate() const {
    if (handle.Exists()) {
        return;
    }
    // Given its pixels rather than cleared, because this may happen while another target is being drawn.
    const Image blank(Width(), Height());
    glBindTexture(GL_TEXTURE_2D, handle.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.Pixels().data());
    // An older framebuffer would not have the new texture attached; releasing it makes DrawInto
    // build one again.
    framebuffer.Release();
}

void RenderTexture::Bind() const {
    Allocate();
    glBindTexture(GL_TEXTURE_2D, handle.Name());
    ApplySampling(false);
}

void RenderTexture::DrawInto(const RenderTexture* target) {
    if (target != boundTarget) {
        // Must run while the old framebuffer is still bound, since the clear acts on the bound
        // one. Binding the same target again leaves the clear pending.
        GlState::FinishDepthClear();
        boundTarget = target;
    }
    if (target == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }

    target->Allocate();
    // Read before Name() is used below, because the attachments are set up just once, for a
    // framebuffer that did not exist yet.
    const bool isNew = !target->framebuffer.Exists();
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Name());
    if (!isNew) {
        return;
    }

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->handle.Name(), 0);
    if (target->hasDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->Width(), target->Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target->depthBuffer.Name());
    }
}

Image RenderTexture::ReadPremultipliedPixels() const {
    Image image(Width(), Height());
    // A texture that was never allocated reads as transparent. GL returns the bottom row first, as
    // Image stores it, so nothing is flipped.
    if (handle.Exists()) {
        DrawInto(this);
        glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    }
    return image;
}

Image RenderTexture::ReadPixels() const {
    Image image = ReadPremultipliedPixels();
    image.Unpremultiply();
    return image;
}

void RenderTexture::Blit(const Texture* source, const Material* material) {
    if (!GlContext::Exists()) {
        return;
    }

    Geometry quad;
    // From -1 to 1 on both axes, which fills the target when no transform is applied.
    quad.AddQuad({-1, -1, 2, 2}, {Share(source)});
    DrawQueue queue;
    queue.Add(quad, Matrix4(1), {.material = material});

    DrawInto(this);
    // Comes after DrawInto, because it clears whatever target is bound.
    GlState::BeginViewport(Rect::FromMinMax({}, Size()), Color::Clear(), true);
    queue.Execute({});
}

RenderTexture::~RenderTexture() {
    // Also resets `boundTarget` if it points here, so that it does not dangle.
    ReleaseMemory();
}

void RenderTexture::ReleaseMemory() {
    if (boundTarget == this) {
        // Deleting the bound framebuffer binds the window's.
        GlState::ForgetDepthClear();
        boundTarget = nullptr;
    }
    framebuffer.Release();
    depthBuffer.Release();
    handle.Release();
}

}  // namespace grix::engine
