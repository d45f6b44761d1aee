#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/units/logic/ItemFinder.h"

namespace grix::engine {
class UiImage;
}  // namespace grix::engine

namespace grix {

/// A small button with a location's level icon, for a place where an item can be found; a press reports it.
class LocationIcon : public Component {
public:
    using Callback = std::function<void(const FindItemResult&)>;

    void Describe(Archive& archive) override;

    /// The icon shows the location's first level's icon when it has one.
    void Init(FindItemResult result, Callback onClickCallback);
    void OnClick();

    const FindItemResult& Result() const { return findItemResult; }

    Ref<engine::UiImage> icon;

private:
    FindItemResult findItemResult;
    Callback onClick;
};

}  // namespace grix
