#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/events/FestivalEvent.h"

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;

/// A carousel of promoted units or items: one at a time, each replaced by the next after a while with a growing
/// animation and a spawn effect in the unit's colour. Festival, event, game-mode and guild-boss screens place one.
class UnitViewChanging : public Component {
public:
    using PromotedItem = FestivalEvent::PromotedItem;

    static constexpr const char* kAssetBundleGroupPrefix = "UnitViewChanging";

    void Describe(Archive& archive) override;

    /// Leaves out units whose model is downloadable content not on the device.
    void Setup(const std::vector<PromotedItem>& promotedItems, MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void Setup(const std::vector<const ItemConfig*>* items, MenuSystems& menuSystems, const MenuSetup& menuSetup);
    /// Ids that the content lacks are logged and left out.
    void Setup(const std::vector<std::string>& unitIds, MenuSystems& menuSystems, const MenuSetup& menuSetup,
               const GameConfig& gameConfig);
    /// Shows the units as unit cards.
    void SetupWithUnitCard(const std::vector<PromotedItem>& promotedUnits, UserProgression& userProgression,
                           const GameConfig& gameConfig, const MenuSetup& menuSetup, MenuSystems& menuSystems);

    int CurrentIndex() const { return currentItem; }
    const std::vector<PromotedItem>& Items() const { return items; }
    Node* CurrentView() const { return currentView; }
    const std::string& AssetBundleGroup() const { return assetBundleGroup; }

    OptionalRef<Node> unitViewBlueprint;
    Ref<Node> unitContainer;
    Ref<Node> itemContainer;
    OptionalRef<Node> newGroup;
    OptionalRef<Node> boostedGroup;
    engine::Curve unitScaleOverTime{{{0, 0, 0, 0}, {2, 1.15f, 0, 0}}};
    engine::Curve unitScaleOverTimeSingleUnit{{{0, 0, 0, 0}, {2, 1.15f, 0, 0}}};
    OptionalRef<Node> spawnEffect;
    float spawnEffectDelay = 0;
    float spawnEffectSmallScale = 0.35f;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void Reset();
    void ShowNext();
    void Discard(Node* view);
    Node* CreateView(const PromotedItem& entry);
    engine::Routine ScaleOverTime(Node* view, const engine::Curve* curve);
    engine::Routine Spawn(Node* container, Color color);

    static inline int instanceCounter = 0;

    int currentItem = -1;
    float time = 0;
    Node* currentView = nullptr;
    Node* previousView = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    std::vector<PromotedItem> items;
    Color unitColor = Color::White();
    float duration = 0;
    engine::RoutineHandle runningScaleRoutine;
    bool useUnitCard = false;
};

}  // namespace grix
