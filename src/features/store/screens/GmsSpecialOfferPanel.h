#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ScrollRectCullableElement;
class ScrollRectCullableElement2;
class Settings;
class SpecialOfferLayoutTemplate;
class UserProgression;
struct Product;
struct Universe;

/// An offer in the poster column of the game-modes screen: the offer's layout template as the content names it for
/// the poster's display location, a tap that the poster handles, and the visibility that its scroll view reports.
class GmsSpecialOfferPanel : public Component {
public:
    void Describe(Archive& archive) override;

    /// False, with the panel hidden by its caller, when the content shows the product nowhere at that location.
    bool Show(std::shared_ptr<const Product> product, const std::string& productDisplayLocation,
              MenuSystems* menuSystems, const MenuSetup& menuSetup, const Universe& universe,
              const GameConfig& gameConfig, UserProgression& userProgression, std::function<void()> onClick,
              Settings* settings, const std::string& assetBundleGroup);
    /// The product that was asked for.
    const std::shared_ptr<const Product>& GetProduct() const { return originalProduct; }
    /// The product that is shown.
    const std::shared_ptr<const Product>& GetShownProduct() const { return product; }
    SpecialOfferLayoutTemplate* GetLayoutTemplate() const { return layoutTemplate.Get(); }
    /// The poster refreshes a template with a cost inventory itself.
    bool NeedsUpdate() const;
    void ManuelUpdate();
    void OnClicked();
    /// Either reporter's word that the whole panel is in view; tracked every time.
    void OnFullyVisible(bool fullyVisible);

    /// Every enabled panel rebuilds its offer once, on its next frame.
    static void Debug_SetDirty() { dirty += refCount; }

    OptionalRef<engine::Label> debugText;
    Ref<Node> layoutRoot;
    OptionalRef<ScrollRectCullableElement> cullableElement;
    OptionalRef<ScrollRectCullableElement2> cullableElement2;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool ShowTemplate();

    static int refCount;
    static int dirty;

    std::string productDisplayLocation;
    std::shared_ptr<const Product> product;
    std::shared_ptr<const Product> originalProduct;
    std::function<void()> onClick;
    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    OptionalRef<SpecialOfferLayoutTemplate> layoutTemplate;
    bool enabledCounted = false;
};

}  // namespace grix
