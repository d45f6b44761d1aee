#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

namespace engine {
class Camera;
class UiImage;
}  // namespace engine

class MenuSystems;

/// The full-screen gradient behind post-game, loot and reward screens: it fades in over the battle or the world,
/// blends between sets of three colours (top, middle, bottom), fades out, and can switch the game camera off while
/// it covers everything. One shared instance made by the menu registry; whoever shows it closes it.
class PostGameBackdrop : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Colors = std::array<Color, 3>;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kDefaultModalDepth = 300;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems);

    /// Does nothing while the backdrop is active, even while it fades out. Without colours, the template's own.
    void Show(bool instant, std::function<void()> onShow, const std::optional<Colors>& colors, bool resetColorFirst);
    /// Always fades in anew from the three colours at alpha 0.
    void Show(Color topColor, Color midColor, Color bottomColor, bool instant, std::function<void()> onShow);
    void ShowModal(bool instant, std::function<void()> onShow, const std::optional<Colors>& colors,
                   bool resetColorsFirst, ModalGroup modalGroup, int modalDepth);
    void ShowModal(Color topColor, Color midColor, Color bottomColor, bool instant, std::function<void()> onShow,
                   ModalGroup modalGroup, Node* insertAfterModalLayer);

    /// A zero duration sets the colours at once and ends a running blend. `overrideAlpha` replaces each alpha.
    void SetColors(const Colors& colors, float duration, std::optional<float> overrideAlpha = std::nullopt);
    void SetColors(Color topColor, Color midColor, Color bottomColor, float duration,
                   std::optional<float> overrideAlpha = std::nullopt);
    void ResetColors(float duration);

    /// Fades out once; the node goes inactive when the fade is over.
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    OpenState GetOpenState() const override;
    ModalType GetModalType() const override { return ModalType::FullScreen; }
    /// The backdrop leaves the back key to the screen below.
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

    void DisableGameCamera();
    void EnableGameCamera();

    const Colors& CurrentColors() const { return currentColors; }
    bool IsShowing() const { return isShowing; }

protected:
    void OnFrame() override;

private:
    void FadeIn(const Colors& colors, bool instant, bool resetFirst);
    void WriteColors();

    /// Its material draws the gradient of "_ColorTop", "_ColorMid" and "_ColorBot".
    Ref<engine::UiImage> backdrop;

    MenuSystems* menuSystems = nullptr;
    bool isShowing = false;
    engine::Camera* currentCamera = nullptr;
    std::function<void()> onShow;
    Colors defaultColors{Color::White(), Color::White(), Color::White()};
    Colors currentColors{Color::White(), Color::White(), Color::White()};
    Colors startColors{Color::White(), Color::White(), Color::White()};
    Colors targetColors{Color::White(), Color::White(), Color::White()};
    bool isBlendingColors = false;
    float blendStartTime = 0;
    float blendStopTime = 0;
};

}  // namespace grix
