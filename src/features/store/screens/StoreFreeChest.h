#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ChestContainer;
class CooldownClock;
class CostButton;
class GameConfig;
class MenuSetup;
class RedDot;
class Settings;
class UserProgression;
struct Product;

/// One chest place of the free-chest element.
struct FreeChestGroup {
    Ref<Node> container;
    OptionalRef<Node> availableEffect;
    OptionalRef<Node> cooldownGroup;
    OptionalRef<CooldownClock> cooldownClock;
    /// Made at the first showing.
    ChestContainer* chestContainer = nullptr;
    engine::Animator* chestAnimator = nullptr;
    engine::UiImage* chestRenderer = nullptr;

    void Describe(Archive& archive);
};

/// The store's free chests: one chest per stored chest the player can open now, a clock to the next, the count out
/// of the most that can be stored, and the open button, which hands the free-chest product to the store.
class StoreFreeChest : public Component {
public:
    using OnOpenChest = std::function<void(const std::shared_ptr<const Product>& product, Node* purchaseStatusLocator)>;

    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kStill = "Still";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const Settings* settings,
              const MenuSetup& menuSetup);
    void Show(OnOpenChest onOpen, const std::string& assetBundleGroup);
    std::shared_ptr<const Product> GetProduct() const;
    Node* GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product);
    void Button_OnClick();
    void UpdateState();

    int ShownAvailable() const { return currentAvailable; }

    std::vector<FreeChestGroup> chestsGroups;
    /// The looks of a chest that can be opened, of the others that can, and of one that cannot yet.
    Color chestAvailableMaterial = Color(1, 1, 1);
    Color chestAvailableMaterial2 = Color(1, 1, 1);
    Color chestNotAvailableMaterial = Color(0.3f, 0.3f, 0.35f);
    Ref<CostButton> openButton;
    OptionalRef<engine::Label> chestCountText;
    OptionalRef<Node> noConnection;
    OptionalRef<Node> purchaseStatusLocator;
    OptionalRef<Node> availableRoot;
    OptionalRef<Node> outOfStockRoot;
    OptionalRef<RedDot> redDot;

protected:
    void OnFrame() override { UpdateState(); }

private:
    void UpdateActivations(const Product& product, int available);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    OnOpenChest onOpen;
    int currentAvailable = -1;
    int lastShownBufferedActivations = -1;
    std::optional<bool> buttonInteractable;
};

}  // namespace grix
