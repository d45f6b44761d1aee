/*
 * Turns a material's numeric properties into GL blending, depth, stencil and culling state, and
 * prepares viewports. BeginViewport clears colour at once but only notes a depth and stencil clear
 * in pendingDepthClear, a single box shared by the whole module; Apply with `hasDepth` and
 * ApplyForDepth carry it out before setting their own state. The box belongs to the framebuffer
 * that was bound when it was noted, so FinishDepthClear has to run before another is bound, and
 * ForgetDepthClear when that target goes away.
 */
#include "engine/render/gl/GlState.h"

#include <algorithm>
#include <span>

#include <GLES3/gl3.h>

#include "engine/render/gl/DriverTime.h"

namespace grix::engine::GlState {
namespace {

const PropertyId kSourceBlend("_SrcBlend");
const PropertyId kDestinationBlend("_DstBlend");
const PropertyId kDepthWrite("_ZWrite");
const PropertyId kDepthTest("_ZTest");
const PropertyId kCull("_RenderCull");
const PropertyId kColorMask("_ColorMask");
const PropertyId kStencilTest("_Comp");
const PropertyId kStencilValue("_StencilRef");
const PropertyId kStencilWrite("_StencilWrite");

// Indexed by the numbers in _SrcBlend and _DstBlend, so the order must not change: 5 gives
// GL_SRC_ALPHA and 10 gives GL_ONE_MINUS_SRC_ALPHA.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
// Shared by _ZTest and _Comp: 4 gives GL_LEQUAL, while both ends, 0 and 8, give GL_ALWAYS.
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

/// The part of the current target whose depth and stencil are still to be cleared, as x, y, width and height.
std::optional<glm::ivec4> pendingDepthClear;

GLenum Choose(std::span<const GLenum> table, int number) {
    // A number outside the table takes the nearest end: for blend factors, -3 reads entry 0 and 40
    // reads entry 10.
    return table[std::clamp(number, 0, static_cast<int>(table.size()) - 1)];
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

bool UsesStencil(const MaterialProperties& material) {
    return material.GetInt(kStencilWrite) != 0 || Choose(kComparisons, material.GetInt(kStencilTest)) != GL_ALWAYS;
}

void ApplyBlending(const MaterialProperties& material) {
    GLenum source = Choose(kBlendFactors, material.GetInt(kSourceBlend));
    const GLenum destination = Choose(kBlendFactors, material.GetInt(kDestinationBlend));
    // Shaders have already weighed their colour by its alpha.
    if (source == GL_SRC_ALPHA) {
        source = GL_ONE;
    }
    // One and zero just overwrite the target, so blending can be off for that pair.
    Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Alpha ignores the material's factors and gathers coverage: 0.5 drawn over 0.5 stores 0.5 +
    // 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const int mask = material.GetInt(kColorMask);
    // The highest of the four bits is red and the lowest alpha: 15 writes everything, 14 leaves
    // the target's alpha alone.
    glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
}

bool Encloses(const glm::ivec4& outer, const glm::ivec4& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

void Clear(const glm::ivec4& box, GLbitfield buffers) {
    glScissor(box.x, box.y, box.z, box.w);
    const DriverTime::Scope driver;
    // glClear heeds the scissor box but not the viewport. The test goes off again so that later
    // draws are not cut to this box.
    glEnable(GL_SCISSOR_TEST);
    glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void FinishDepthClear() {
    if (!pendingDepthClear) {
        return;
    }
    const glm::ivec4 box = *pendingDepthClear;
    pendingDepthClear.reset();
    // glClear obeys the write masks, and the last material may have switched depth writes off.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    Clear(box, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ForgetDepthClear() {
    pendingDepthClear.reset();
}

bool UsesDepthOrStencil(const MaterialProperties& material) {
    return material.GetInt(kDepthWrite) != 0 || UsesStencil(material);
}

bool WritesDepth(const MaterialProperties& material) {
    return material.GetInt(kDepthWrite) != 0;
}

void ApplyForDepth(const MaterialProperties& material, bool mirrored) {
    FinishDepthClear();
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(Choose(kComparisons, material.GetInt(kDepthTest)));
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);

    const int cull = material.GetInt(kCull);
    Switch(GL_CULL_FACE, cull != 0);
    glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
    // Clockwise triangles face the front. A mirroring transform reverses their winding, so the
    // rule is reversed with it.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void Apply(const MaterialProperties& material, bool hasDepth, bool mirrored) {
    if (hasDepth) {
        FinishDepthClear();
    }
    ApplyBlending(material);

    Switch(GL_DEPTH_TEST, hasDepth);
    glDepthFunc(Choose(kComparisons, material.GetInt(kDepthTest)));
    // Has to come after FinishDepthClear, which leaves depth writes on.
    glDepthMask(material.GetInt(kDepthWrite) != 0);

    Switch(GL_STENCIL_TEST, hasDepth && UsesStencil(material));
    glStencilFunc(Choose(kComparisons, material.GetInt(kStencilTest)), material.GetInt(kStencilValue), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, material.GetInt(kStencilWrite) != 0 ? GL_REPLACE : GL_KEEP);

    const int cull = material.GetInt(kCull);
    Switch(GL_CULL_FACE, cull != 0);
    glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void BeginViewport(const Rect& pixels, const std::optional<Color>& clearColor, bool clearDepth) {
    const glm::ivec4 box(glm::round(Vector4(pixels.x, pixels.y, pixels.width, pixels.height)));
    glViewport(box.x, box.y, box.z, box.w);

    // Nothing has tested depth since the clear that is put off, so a larger one serves this rectangle too.
    if (clearDepth && !(pendingDepthClear && Encloses(*pendingDepthClear, box))) {
        // Only one box can be noted, so an older one that does not cover this rectangle is cleared
        // now. With (0, 0, 800, 600) pending, (100, 100, 200, 200) lies inside and adds nothing.
        FinishDepthClear();
        pendingDepthClear = box;
    }
    if (clearColor) {
        // Targets hold premultiplied colour: white at alpha 0.5 clears to 0.5 in all four
        // channels.
        const Color color = *clearColor * clearColor->a;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, clearColor->a);
        Clear(box, GL_COLOR_BUFFER_BIT);
    }
}

}  // namespace grix::engine::GlState
