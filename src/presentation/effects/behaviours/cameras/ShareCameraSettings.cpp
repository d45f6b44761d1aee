/*
 * Makes a render texture at creation, sets it as the second camera's target and publishes it to
 * shaders as a global, then copies the lens values across in each fixed step. Disabling takes back
 * both uses of the texture. Its size is the first camera's pixel size at creation and does not
 * follow later changes.
 */
#include "presentation/effects/behaviours/cameras/ShareCameraSettings.h"

#include "base/Archive.h"
#include "engine/render/components/Camera.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/materials/ShaderGlobals.h"

namespace grix {
namespace {

const engine::PropertyId kInnerTexture("_InnerTex");

}  // namespace

void ShareCameraSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainCam, transferToCam);
}

void ShareCameraSettings::OnCreate() {
    renderTexture = nullptr;
    if (!mainCam || !transferToCam) {
        return;
    }
    renderTexture = std::make_shared<engine::RenderTexture>(mainCam->PixelWidth(), mainCam->PixelHeight(), true);
    renderTexture->SetName("__Portal" + std::to_string(InstanceId()));
    transferToCam->targetTexture = renderTexture;
    engine::ShaderGlobals::Values().SetTexture(kInnerTexture, renderTexture);
}

void ShareCameraSettings::OnFixedStep() {
    if (!mainCam || !transferToCam) {
        return;
    }
    transferToCam->nearClip = mainCam->nearClip;
    transferToCam->farClip = mainCam->farClip;
    transferToCam->fieldOfView = mainCam->fieldOfView;
}

void ShareCameraSettings::OnDisable() {
    // Also the case when a camera was missing at creation, so nothing was published.
    if (renderTexture == nullptr) {
        return;
    }
    if (transferToCam) {
        transferToCam->targetTexture = nullptr;
    }
    // The global is shared, so another instance may have put its own texture there since; only
    // this one's is cleared.
    if (engine::ShaderGlobals::Values().GetTexture(kInnerTexture) == renderTexture) {
        engine::ShaderGlobals::Values().SetTexture(kInnerTexture, nullptr);
    }
    renderTexture = nullptr;
}

}  // namespace grix
