#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
class Canvas;
class Material;
class RawImage;
class RenderTexture;
class Texture;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// Where the camera of a hero-gear slot's picture stands, relative to the image.
struct PartsCameras {
    Vector3 position;
    /// Local Euler angles in degrees.
    Vector3 rotation;
    /// Above 0 asks for a perspective camera with that vertical field of view.
    float fov = 0;
    /// When set, the model's animation is frozen.
    std::string stateName;
    float fixedTime = 0;
    /// Fires the animator trigger "Icon" before freezing.
    bool iconState = false;

    void Describe(Archive& archive);
};

/// Shows the 3-D model below it inside the UI: a camera of its own renders the model, moved onto a render layer of
/// its own, into a texture that a raw image shows, live or as one still picture.
class ModelToUIImage : public Component {
public:
    /// The first render layer handed out, and the one after the last.
    static constexpr int kFirstLayer = 15;
    static constexpr int kLayerAfterLast = 26;

    /// The root of the model; the own node when empty.
    OptionalRef<Node> assetContainer;
    /// A placeholder: its node is shown, the image itself switched off, and the raw image made under it.
    OptionalRef<engine::UiImage> uiImage;
    std::shared_ptr<engine::Material> rawImageMaterial;
    OptionalRef<engine::RawImage> rawImage;
    /// Grabs one frame, then drops the camera and the render texture.
    bool stillImage = false;
    std::string stateName;
    float fixedTime = 0;
    /// From 1 up, the render texture's size in both directions.
    int fixedImageSize = 0;
    /// Otherwise every enabling refreshes.
    bool startManually = false;
    /// Clears to a transparent background.
    bool forceAlpha = false;
    std::optional<PartsCameras> cameraAngle;

    void Describe(Archive& archive) override;

    /// Builds the picture again; the argument is not used.
    void Refresh(Node* animator = nullptr);

    int LayerNumber() const { return myLayerNumber; }
    engine::Camera* RenderCamera() const { return rt_cam; }
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return rt; }
    const std::shared_ptr<engine::Texture>& Picture() const { return tex; }

    /// Shared by every instance for the whole run.
    static int NextLayerNumber() { return layernumber; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    static int TakeLayer();

    void Init();
    void UpdateLayers();
    void MakeRenderTarget();
    void MakeRawImage();
    void FitCamera();
    void FollowPlaceholderSize();
    void PlaceCamera();
    void ReleaseRenderTarget();
    Routine Freeze();
    Routine GrabStillImage();

    static inline int layernumber = kFirstLayer;

    Ref<engine::Camera> ui_cam;
    Ref<engine::Camera> rt_cam;
    std::shared_ptr<engine::RenderTexture> rt;
    Ref<engine::Canvas> rootCanvas;
    RectTransform* canvasRectT = nullptr;
    std::shared_ptr<engine::Texture> tex;
    float rawHeight = 0;
    float scrHeight = 0;
    RectTransform* rectTransform = nullptr;
    bool needsUpdateLayer = false;
    /// The raw image is this component's own, made beside the placeholder.
    bool madeRawImage = false;
    int myLayerNumber = kFirstLayer;
};

}  // namespace grix
