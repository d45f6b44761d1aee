/*
 * Works out an orthographic size from the screen's shape and a content size, every frame and at
 * once on SetContentSize. While scaling is on, Fit remembers the screen and content sizes it last
 * used and returns early when they are unchanged.
 */
#include "presentation/effects/behaviours/cameras/CameraContentFitter.h"

#include "base/Archive.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"

namespace grix {

void CameraContentFitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetWidth, targetHeight, clip, scaleGrid, contentSize);
}

void CameraContentFitter::SetContentSize(float size, bool scale) {
    contentSize = size;
    scaleGrid = scale;
    Fit();
}

void CameraContentFitter::OnCreate() {
    m_camera = GetComponent<engine::Camera>();
}

void CameraContentFitter::OnFrame() {
    Fit();
}

void CameraContentFitter::Fit() {
    if (!m_camera) {
        return;
    }
    if (!scaleGrid) {
        m_camera->orthographicSize = kFixedOrthographicSize;
        return;
    }
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width == screenWidth && height == screenHeight && contentSize == currentContentSize) {
        return;
    }
    screenWidth = width;
    screenHeight = height;
    currentContentSize = contentSize;
    // Any of these at zero would end up as a divisor below, so the camera keeps what it had.
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return;
    }

    const float screenAspect = static_cast<float>(width) / static_cast<float>(height);
    const float designedAspect = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    const float aspectRatio = screenAspect / designedAspect;
    // The design alone decides the size here, as the viewport is cut to its aspect below: 10 *
    // 1136 / 640 = 17.75.
    if (clip) {
        m_camera->orthographicSize = contentSize * static_cast<float>(targetHeight) / static_cast<float>(targetWidth);
    } else {
        // On a screen wider than the design the factor cancels the screen's own aspect, leaving
        // the design's 17.75. A narrower one, say 640 by 1280, gets 10 * 2 = 20.
        const float size = contentSize * static_cast<float>(height) / static_cast<float>(width);
        m_camera->orthographicSize = aspectRatio > 1 ? size * aspectRatio : size;
    }

    Rect viewport{0, 0, 1, 1};
    // A ratio of 2 gives width 0.5 at x 0.25; a ratio of 0.8 gives height 0.8 at y 0.1.
    if (clip) {
        viewport.width = aspectRatio >= 1 ? 1 / aspectRatio : 1;
        viewport.height = aspectRatio >= 1 ? 1 : aspectRatio;
        viewport.x = (1 - viewport.width) / 2;
        viewport.y = (1 - viewport.height) / 2;
    }
    m_camera->viewport = viewport;
}

}  // namespace grix
