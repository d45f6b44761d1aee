#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class UserProgression;
struct LiveEventProgressionData;
struct Product;
struct Universe;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// Tells that the festival's chest can be had: the chest, how much of its price the player holds, and the way to the
/// store. The event popups show it when the player holds more than its price.
class FestivalEventChestAvailablePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kAssetBundleGroup = "FestivalEventChestAvailablePopup";
    static constexpr int kDepth = 300;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const MenuSetup& menuSetup,
              const Universe& universe);
    void Show(std::shared_ptr<LiveEventProgressionData> festival, const std::string& uiTrackingId,
              const std::string& promotionalAssetId, std::function<void()> onBack);
    void Back();
    void OnClose() { Back(); }
    void OnShopButtonPressed();
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<Node> chestContainer;
    Ref<engine::UiImage> progressFillImage;
    Ref<engine::Label> progressText;
    Ref<Node> currencyContainer;
    Ref<Node> promotionalAssetRoot;

private:
    void SetupProduct(const std::shared_ptr<const Product>& product);

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    std::shared_ptr<const Product> chestProduct;
    std::function<void()> onBack;
};

}  // namespace grix
