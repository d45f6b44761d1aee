#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSystems;

/// A short notice that a reward comes later: the player left a battle's result before its loot was in, or an ad's
/// reward is late. It shows itself for a fixed time and then calls back. A second instance shows a chest with it.
class DelayedRewardPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "DelayedRewardPopup";
    static constexpr int kModalDepth = 5000;
    /// The popup is on the stack but shows nothing for this long, then its notice for `kVisibleSeconds`.
    static constexpr float kOpeningPauseSeconds = 0.25f;
    static constexpr float kVisibleSeconds = 3;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry) { menuSystems = &registry; }
    void Show(std::function<void()> onClose);
    /// With the chest made from `chestBlueprint` in place of the last one.
    void Show(std::function<void()> onClose, const Node* chestBlueprint);

    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return IsOpen(false); }
    /// The notice runs its course.
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

private:
    engine::Routine Present(std::function<void()> onClose);

    Ref<Node> fullBackground;
    Ref<Node> content;
    OptionalRef<Node> chestContainer;
    MenuSystems* menuSystems = nullptr;
};

}  // namespace grix
