#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class UnitViewDefinition;
struct UnitType;

/// Shows one unit's model in a menu: loads its template in the background, puts it in its menu pose and scale, and
/// says when it is there. A newer request throws away a load in progress, so a view that is pointed at one unit after
/// another never shows a stale one.
class MenuUnitView : public Component {
public:
    /// The flag of one load; each load checks its own.
    struct CancellationToken {
        bool IsCancellationRequested = false;
    };

    void Describe(Archive& archive) override;

    /// Loads the unit's model under the model root. The old model goes at once; `onInstantiated` runs once the new
    /// one stands. Without `forceInit`, a request for the unit the view holds already does nothing.
    void Init(const UnitType* unitType, const std::string& assetBundleGroup, bool forceInit = false,
              bool useExtendedUiController = false, std::function<void()> onInstantiated = {});
    /// Throws away the load in progress and the model.
    void AbortLoadingAndDestroyUnit();
    bool IsLoading() const { return loading; }
    UnitViewDefinition* GetUnit() const { return unit.Get(); }

    /// The parent of the model; its scale becomes the unit's menu scale.
    Ref<Node> unitModelRoot;

private:
    void OnLoaded(Node* blueprint, const std::shared_ptr<CancellationToken>& token, const UnitType& type,
                  const std::string& assetBundleGroup, bool useExtendedUiController,
                  const std::function<void()>& onInstantiated);
    void UseExtendedUiController(const UnitType& type, const std::string& assetBundleGroup);
    /// Cuts the model's renderers at the rectangle of the nearest mask around the view.
    void ClipToMask(Node& instance) const;

    /// The instance of the unit's template, and its definition when the template has one.
    OptionalRef<Node> model;
    OptionalRef<UnitViewDefinition> unit;
    const UnitType* unitType = nullptr;
    std::shared_ptr<CancellationToken> cancellationToken;
    bool loading = false;
};

/// Shows a fixed unit in a menu unit view while it is enabled, loading it into a bundle group of its own that it
/// lets go of when disabled.
class MenuUnitViewInstantiator : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<MenuUnitView> menuUnitView;
    const UnitType* unitType = nullptr;

    const std::string& GetAssetBundleGroup() const { return assetBundleGroup; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Counts the instantiators of the run, so that each has a group name of its own.
    static inline int assetBundleGroupId = 0;

    std::string assetBundleGroup;
};

}  // namespace grix
