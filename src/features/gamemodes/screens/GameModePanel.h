#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/store/UiComposerCommands.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class UiComposer;
class UserProgressionData;
struct FestivalEvent;
struct LiveEventProgressionData;
struct Product;
struct CostAmount;

/// What a wide game-mode panel shows: its promotional asset when open and when locked, its header and the places
/// and parameters of the composition.
struct GameModePanelVisual {
    std::string widgetSlotsComponentPromotionalAssetId;
    std::string lockedWidgetSlotsComponentPromotionalAssetId;
    /// Localised already.
    std::string header;
    std::vector<UiComposerTargetCommand> promotionalAssetSlots;
    std::shared_ptr<StringReplaceParameters> parameters;

    /// With a live event, its name as the header, its first promoted creature at "creature" and for a bounty event
    /// the portrait of its boss at "villain".
    static GameModePanelVisual GetGameModePanelVisual(const std::string& promotionalAssetId,
                                                      const std::string& lockedPromotionalAssetId,
                                                      const LiveEventProgressionData* liveEvent,
                                                      const Universe& universe, UserProgression& userProgression,
                                                      const std::vector<UiComposerTargetCommand>* slots,
                                                      std::shared_ptr<StringReplaceParameters> parameters,
                                                      const std::string& assetBundleGroup);
};

/// A wide panel of the game-modes screen's panel rows, composed from a promotional asset, open or locked with the hero
/// level that opens it. A tap runs its action.
class GameModePanel : public Component {
public:
    GameModePanel();
    ~GameModePanel() override;

    void Describe(Archive& archive) override;

    void Setup(const GameModePanelVisual& visual, bool unlocked, int unlockOnHeroLevel,
               const MenuReference& menuReference, const std::string& assetBundleGroup,
               std::function<void()> onPressed);
    void OnPressed();

    OptionalRef<engine::Label> header;
    Ref<Node> promotionalAssetRoot;
    OptionalRef<Node> lockedRoot;
    OptionalRef<Node> unlockedRoot;
    OptionalRef<engine::Label> lockedText;

private:
    std::function<void()> onPressed;
    std::unique_ptr<UiComposer> composer;
};

/// The festival's part of its wide panel: the creatures it promotes, and the way to its main chest, which follows the
/// player's currency and the chest of the moment by itself.
class GameModePanelFestivalEvent : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const std::shared_ptr<LiveEventProgressionData>& festivalEvent, const MenuReference& menuReference,
               const std::string& assetBundleGroup);
    void SetupCreatures(const LiveEventProgressionData& festivalEvent, const MenuSetup& menuSetup);
    void SetupChestProduct(const std::shared_ptr<const Product>& product, UserProgressionData& userProgressionData,
                           const MenuSetup& menuSetup);
    void UpdateProgress(const UserProgressionData& userProgressionData, const CostAmount& cost);

    Ref<Node> featuredCreaturesRoot;
    OptionalRef<Node> chestContainer;
    OptionalRef<Node> currencyContainer;
    OptionalRef<engine::UiImage> progressImage;
    OptionalRef<engine::Label> progressText;

private:
    void OnFrame() override;
    std::shared_ptr<const Product> CurrentMainChest() const;

    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::weak_ptr<LiveEventProgressionData> festival;
    std::shared_ptr<const Product> chestProduct;
    int lastShownCrownAmount = -1;
    std::string assetBundleGroup;
};

}  // namespace grix
