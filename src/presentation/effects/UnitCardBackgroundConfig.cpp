/*
 * Sets up and tears down the render texture behind a unit card. Init closes any earlier texture
 * first, connects the new one to the camera and the raw image, and then sets the camera pivot's
 * height from the rank. Close can be called repeatedly.
 */
#include "presentation/effects/UnitCardBackgroundConfig.h"

#include <algorithm>

#include "engine/render/components/Camera.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/GlobalMaterialControl.h"

namespace grix {

void UnitCardBackgroundConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, contentRoot, unitCardBgLayer, layerContent, cam, cameraRotationRoot, backgroundTexResolution,
                cameraRotation, cameraHeight, cameraDistance, cameraTiltAngle, cameraFov, referenceRoot,
                cameraPosMaxRank, gmc);
}

void UnitCardBackgroundConfig::Init(int rank, engine::RawImage* backgroundRawimage) {
    if (gmc != nullptr) {
        gmc->BatchSceneNodes({contentRoot});
    }

    Close();
    renderTexture = std::make_shared<engine::RenderTexture>(backgroundTexResolution, backgroundTexResolution, true);
    renderTexture->SetName("cc_rendertexture");
    if (cam != nullptr) {
        cam->targetTexture = renderTexture;
    }
    if (backgroundRawimage != nullptr) {
        backgroundRawimage->SetTexture(cam != nullptr ? cam->targetTexture : renderTexture);
    }

    if (gmc != nullptr) {
        gmc->UnitCardBackgroundInit();
    }

    if (cameraRotationRoot != nullptr) {
        // The cast keeps the division from truncating. Rank 5 gives 5 / 11, about 0.45, and with
        // the default heights a pivot at about 3.04; rank 11 and above give 2.55.
        const float share = std::clamp(static_cast<float>(rank) / kMaxRank, 0.0f, 1.0f);
        Vector3 pivot = cameraRotationRoot->Position();
        pivot.y = cameraHeight + share * (cameraPosMaxRank - cameraHeight);
        cameraRotationRoot->SetPosition(pivot);
    }
}

void UnitCardBackgroundConfig::Close() {
    // The camera lets go of the texture before its memory is released.
    if (cam != nullptr) {
        cam->targetTexture = nullptr;
    }
    if (renderTexture != nullptr) {
        renderTexture->ReleaseMemory();
        renderTexture = nullptr;
    }
}

}  // namespace grix
