#pragma once

#include <memory>

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "sdk/web/Error.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class AModal;
class GameConfig;
class MenuSystems;
class SoundPlayer;
struct Product;

/// The small overlay that every purchasing screen holds: "purchasing" (or "opening" for the free chest), then
/// "connecting" while the answer is late, and success or failure, over its owner until the player taps it or two
/// seconds pass. Twenty seconds without an answer count as a failure; a later answer no longer changes it.
class PurchaseStatusView : public Component {
public:
    GRIX_NESTED_ENUM(PurchaseState, None, InProgress, Success, Fail);

    static constexpr float kPurchasingSeconds = 10;
    static constexpr float kConnectingSeconds = 10;
    static constexpr float kResultSeconds = 2;

    void Describe(Archive& archive) override;

    /// Hides the view. `ownerModal` is the screen that the view is a layer of.
    void Init(const GameConfig& gameConfig, MenuSystems& menuSystems, SoundPlayer* soundPlayer, AModal* ownerModal);
    /// Starts the status of a purchase of `product`; `purchaseStatusLocator`, when given, places the view at its
    /// height and the stinger at its horizontal place.
    void Show(const Node* purchaseStatusLocator, const std::shared_ptr<const Product>& product, bool showStinger);
    /// The answer: success without error, failure with one. Nothing while no status shows.
    void OnPurchaseComplete(const MaybeError& error);
    void Hide();
    void OnPurchaseStatusPressed() { dismissPurchaseStatus = true; }

    PurchaseState GetPurchaseState() const { return purchaseState; }
    bool IsShowing() const;

    Ref<engine::Label> infoText;
    Ref<engine::UiImage> purchaseStatusBackground;
    OptionalRef<engine::UiImage> purchaseStatusStinger;
    Ref<Node> purchaseStatusSpinner;
    Ref<Node> inputBlocker;
    Color purchaseInProgressColor = Color(0.2f, 0.35f, 0.6f);
    Color purchaseSuccessfulColor = Color(0.2f, 0.55f, 0.3f);
    Color purchaseFailedColor = Color(0.65f, 0.2f, 0.2f);

protected:
    void OnDisable() override;

private:
    Routine StatusSequence();
    /// Waits up to `seconds`, ending as soon as the state leaves InProgress.
    Wait WhileInProgress(float seconds);
    void SetColor(const Color& color);
    bool IsFreeChest() const;

    PurchaseState purchaseState = PurchaseState::None;
    std::shared_ptr<const Product> purchasedProduct;
    bool dismissPurchaseStatus = false;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    AModal* ownerModal = nullptr;
};

}  // namespace grix
