/*
 * Renders a 3-D model with a camera of its own into a texture and shows that texture on a raw
 * image in the UI. Refresh drives the build: it takes a render layer, lets Init find the canvas
 * and move the model onto that layer, makes the texture and camera, then sizes and places them
 * through MakeRawImage. The frame callbacks afterwards follow size changes and repeat the layer
 * change once. A still picture takes another path: a routine copies the rendered pixels at the end
 * of the frame and drops the camera and render texture. The layer counter is shared by all
 * instances.
 */
#include "presentation/effects/ModelToUIImage.h"

#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiImage.h"
#include "progression/Globals.h"
#include "ui/framework/MenuCanvas.h"

namespace grix {
namespace {

// Any missing link in the chain gives null, which Init takes as the signal to search the
// component's own parents instead.
engine::Canvas* RootScreenCanvas() {
    const Globals* globals = Globals::GetDontCreate();
    const MenuCanvas* menuCanvas = globals != nullptr ? globals->menuCanvas.Get() : nullptr;
    Node* screen = menuCanvas != nullptr ? menuCanvas->screenCanvas.Get() : nullptr;
    return screen != nullptr ? screen->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace
namespace {

// Local z of the camera node below the image. The camera starts orthographic, so this distance
// does not change the model's size in the picture.
constexpr float kCameraDistance = -100;
constexpr float kPerspectiveNear = 0.01f;
constexpr float kPerspectiveFar = 250;
const char* const kIconTrigger = "Icon";

}  // namespace

void PartsCameras::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, rotation, fov, stateName, fixedTime, iconState);
}

void ModelToUIImage::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assetContainer, uiImage, rawImageMaterial, rawImage, stillImage, stateName, fixedTime,
                fixedImageSize, startManually, forceAlpha, cameraAngle);
}

// Hands out the current layer and advances the shared counter. Taking 25 moves the counter to 26,
// which wraps to 16, so the layers then repeat from 16 to 25. Layers are not given back, so
// instances can share one after a wrap.
int ModelToUIImage::TakeLayer() {
    const int taken = layernumber;
    ++layernumber;
    if (layernumber >= kLayerAfterLast) {
        layernumber -= 10;
    }
    return taken;
}

void ModelToUIImage::OnEnable() {
    if (!startManually) {
        Refresh();
    }
}

void ModelToUIImage::Refresh(Node* /*animator*/) {
    // The layer must be taken before Init, which puts the model on it, and before the camera's
    // mask is built from it.
    myLayerNumber = TakeLayer();
    Init();
    if (rt == nullptr) {
        MakeRenderTarget();
    } else if (rt_cam != nullptr) {
        // The texture and camera of an earlier refresh are kept, but the model has just moved to a
        // new layer, and the old mask would no longer show it.
        rt_cam->cullingMask = engine::LayerMask{}.With(myLayerNumber);
    }
    // The routine first waits for the end of the frame, so MakeRawImage below still runs before
    // the grab.
    if (stillImage) {
        StartRoutine(GrabStillImage());
    }
    MakeRawImage();
}

void ModelToUIImage::Init() {
    if (uiImage != nullptr) {
        uiImage->GetNode().SetActive(true);
        uiImage->SetEnabled(false);
    }
    rectTransform = uiImage != nullptr    ? uiImage->GetNode().FindRect()
                    : rawImage != nullptr ? rawImage->GetNode().FindRect()
                                          : nullptr;
    ui_cam = RenderUtil::GetUiCamera(true);
    // The screen canvas of the root's menu canvas; without a root, the canvas that the image is on.
    engine::Canvas* canvas = RootScreenCanvas();
    if (canvas == nullptr) {
        canvas = GetComponentInParent<engine::Canvas>(true);
    }
    rootCanvas = canvas != nullptr ? &canvas->Root() : nullptr;
    canvasRectT = rootCanvas != nullptr ? rootCanvas->GetNode().FindRect() : nullptr;
    UpdateLayers();
    // Asks OnLateFrame for a second pass, which catches renderers added to the model after this
    // call.
    needsUpdateLayer = true;
}

void ModelToUIImage::UpdateLayers() {
    Node& root = assetContainer != nullptr ? *assetContainer : GetNode();
    root.SetLayer(myLayerNumber);
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        renderer->GetNode().SetLayer(myLayerNumber);
    }
}

void ModelToUIImage::MakeRenderTarget() {
    int width = fixedImageSize;
    int height = fixedImageSize;
    if (fixedImageSize < 1) {
        const bool measurable = rectTransform != nullptr && canvasRectT != nullptr && ui_cam != nullptr;
        // Turns the image's share of the canvas into screen pixels: a 200 wide image on a 1000
        // wide canvas with a 1920 pixel camera gives 384. A canvas without size gives 0 instead of
        // a division by zero.
        const auto share = [](float part, float whole) { return whole > 0 ? part / whole : 0; };
        width = measurable ? static_cast<int>(share(rectTransform->Width(), canvasRectT->Width()) *
                                              static_cast<float>(ui_cam->PixelWidth()))
                           : 1;
        height = measurable ? static_cast<int>(share(rectTransform->Height(), canvasRectT->Height()) *
                                               static_cast<float>(ui_cam->PixelHeight()))
                            : 1;
    }
    rt = engine::RenderTexture::Temporary(width, height, true);
    rt->SetName(Name() + "_RenderTexture");

    // An existing camera is kept and only gets the new texture, which is what a resize from
    // FollowPlaceholderSize relies on.
    if (rt_cam == nullptr) {
        Node& cameraNode =
            Node::Create(Name() + "_RTCam", rectTransform != nullptr ? &rectTransform->GetNode() : nullptr);
        cameraNode.SetLocalPosition({0, 0, kCameraDistance});
        rt_cam = &cameraNode.AddComponent<engine::Camera>();
        rt_cam->orthographic = true;
        rt_cam->cullingMask = engine::LayerMask{}.With(myLayerNumber);
        rt_cam->clear = engine::CameraClear::Color;
        if (forceAlpha) {
            rt_cam->backgroundColor.a = 0;
        }
    }
    rt_cam->targetTexture = rt;
}

void ModelToUIImage::MakeRawImage() {
    if (rawImage == nullptr) {
        Node& imageNode = Node::Create(Name() + "_RawImage", uiImage != nullptr ? &uiImage->GetNode() : &GetNode());
        imageNode.SetLocalPosition({});
        imageNode.SetLocalScale(1);
        rawImage = &imageNode.AddComponent<engine::RawImage>();
        // Marks the raw image as owned here: only then does it follow the placeholder's size and
        // get destroyed in OnDestroy.
        madeRawImage = true;
        RectTransform& rect = imageNode.GetRect();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        if (uiImage != nullptr) {
            rect.SetSize(uiImage->GetRect().Size());
        }
    }
    rawImage->SetEnabled(true);
    rawImage->GetNode().SetRotation(Quaternion());
    rawImage->GetNode().SetActive(true);
    FitCamera();
    // For a still picture the raw image gets its texture and material later, from GrabStillImage.
    if (!stillImage) {
        rawImage->SetTexture(rt);
        if (rawImageMaterial != nullptr) {
            rawImage->SetMaterial(rawImageMaterial);
        }
    }
    PlaceCamera();
}

// Without a camera angle the camera just turns towards the image. With one, position and rotation
// are local to the camera's parent, and a field of view above 0 switches to perspective; nothing
// here switches back.
void ModelToUIImage::PlaceCamera() {
    if (rt_cam == nullptr || rawImage == nullptr) {
        return;
    }
    Node& cameraNode = rt_cam->GetNode();
    if (!cameraAngle) {
        cameraNode.LookAt(rawImage->GetNode().Position());
        return;
    }
    cameraNode.SetLocalPosition(cameraAngle->position);
    cameraNode.SetLocalEulerAngles(cameraAngle->rotation);
    if (cameraAngle->fov > 0) {
        rt_cam->orthographic = false;
        rt_cam->fieldOfView = cameraAngle->fov;
        rt_cam->nearClip = kPerspectiveNear;
        rt_cam->farClip = kPerspectiveFar;
    }
}

// Matches the orthographic size to the image's share of the canvas height, so the model keeps its
// UI scale. An image 270 high on a 1080 high canvas, with a UI camera of size 5, gives 270 / 1080
// * 5 = 1.25.
void ModelToUIImage::FitCamera() {
    if (rt_cam == nullptr || ui_cam == nullptr || canvasRectT == nullptr || rawImage == nullptr) {
        return;
    }
    Node& imageNode = rawImage->GetNode();
    imageNode.SetLocalScale(1);
    const float canvasScale = canvasRectT->GetNode().WorldScale().y;
    rawHeight = canvasScale != 0 ? imageNode.WorldScale().y / canvasScale * imageNode.GetRect().Height() : 0;
    scrHeight = canvasRectT->Height();
    if (scrHeight > 0) {
        rt_cam->orthographicSize = rawHeight / scrHeight * ui_cam->orthographicSize;
    }
}

void ModelToUIImage::OnFrame() {
    // Resizing comes first, so that FitCamera already measures the new height.
    FollowPlaceholderSize();
    FitCamera();
}

void ModelToUIImage::FollowPlaceholderSize() {
    // A placeholder that its layout or its holder sizes after the picture was made (a template instantiated, then
    // fitted into its slot) would leave the picture at the template's size, spilling out of the slot.
    if (!madeRawImage || rawImage == nullptr || uiImage == nullptr || stillImage) {
        return;
    }
    const Vector2 wanted = uiImage->GetRect().Size();
    RectTransform& rect = rawImage->GetNode().GetRect();
    // A placeholder not yet laid out is ignored, and an unchanged size ends here, so the texture
    // is not rebuilt every frame.
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == rect.Size()) {
        return;
    }
    rect.SetSize(wanted);
    // A fixed-size texture stays as it is and only the rectangle changes. Otherwise a new texture
    // is made, and the raw image must be pointed at it.
    if (rt != nullptr && fixedImageSize < 1) {
        ReleaseRenderTarget();
        MakeRenderTarget();
        rawImage->SetTexture(rt);
    }
}

void ModelToUIImage::OnLateFrame() {
    if (!needsUpdateLayer) {
        return;
    }
    UpdateLayers();
    if (cameraAngle && !cameraAngle->stateName.empty()) {
        stateName = cameraAngle->stateName;
        fixedTime = cameraAngle->fixedTime;
        StartRoutine(Freeze());
    }
    needsUpdateLayer = false;
}

// Stops the model's animator once it is initialized. If none was found, or it went away during the
// wait, one more search is made before giving up.
Routine ModelToUIImage::Freeze() {
    Ref<engine::Animator> animator = GetComponentInChildren<engine::Animator>(true);
    co_await Wait::Until([&animator] { return animator == nullptr || animator->IsInitialized(); });
    if (animator == nullptr) {
        animator = GetComponentInChildren<engine::Animator>(true);
        co_await Wait::Until([&animator] { return animator == nullptr || animator->IsInitialized(); });
    }
    if (animator == nullptr) {
        co_return;
    }
    if (cameraAngle && cameraAngle->iconState) {
        animator->SetTrigger(kIconTrigger);
        animator->SetKeepsStateWhenInactive(true);
        animator->SetUnscaled(true);
    }
    animator->SetSpeed(0);
}

Routine ModelToUIImage::GrabStillImage() {
    co_await Wait::EndOfFrame();
    // The target may be gone after the wait, for example when two refreshes in one frame started
    // two grabs and the first has already finished.
    if (rt == nullptr || rt_cam == nullptr) {
        co_return;
    }
    rt_cam->Render();
    engine::Image picture = rt->ReadPixels();
    // The picture has no alpha: what the camera left transparent shows its background colour.
    for (engine::Color32& pixel : picture.Pixels()) {
        pixel.a = 255;
    }
    tex = std::make_shared<engine::Texture>(std::move(picture));
    tex->SetName(Name() + "_Texture");
    if (rawImage != nullptr) {
        rawImage->SetTexture(tex);
        if (rawImageMaterial != nullptr) {
            rawImage->SetMaterial(rawImageMaterial);
        }
    }
    // The pixels now live in `tex`, so the camera is detached from its target and then destroyed;
    // a later refresh builds both again.
    ReleaseRenderTarget();
    rt_cam->GetNode().Destroy();
    rt_cam = nullptr;
}

void ModelToUIImage::ReleaseRenderTarget() {
    if (rt_cam != nullptr) {
        rt_cam->targetTexture = nullptr;
    }
    rt = nullptr;
}

void ModelToUIImage::OnDestroy() {
    if (rt != nullptr) {
        ReleaseRenderTarget();
    }
    tex = nullptr;
    // The camera and the raw image are made beside the placeholder, which may outlive this component: they go with
    // it, and so does the texture that the raw image shows.
    const auto outside = [this](const Node& node) { return !node.IsChildOf(GetNode()); };
    if (rt_cam != nullptr && outside(rt_cam->GetNode())) {
        rt_cam->GetNode().Destroy();
    }
    rt_cam = nullptr;
    if (rawImage != nullptr) {
        rawImage->SetTexture(nullptr);
        if (madeRawImage && outside(rawImage->GetNode())) {
            rawImage->GetNode().Destroy();
        }
    }
}

}  // namespace grix
