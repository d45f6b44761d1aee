#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class FindItemSection;
class GameConfig;
class ItemIcon;
class MenuSetup;

/// The popup that tells where an item can be got, opened from the unit profile for a unit's creature stones: the
/// item's model over the list of places, each a tap away.
class FindItemMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "FindItemMenu";
    static constexpr const char* kAssetBundleGroup = "FindItemMenu";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    /// `owner`, when given, closes the popup when it leaves the stack.
    void Show(const std::string& itemId, std::function<void()> onBack, const AModal* owner,
              std::function<void()> onPreGamePlay);
    void Close() override;
    void Back();
    void OnBackButtonPressed() { Back(); }
    bool IsOpen() const override { return IsOpen(false); }
    const std::string& ShownItemId() const { return itemId; }

    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    void OnModalClosedInSnapshot() override { Close(); }

    OptionalRef<Node> gemContainer;
    /// The item's icon, for an item without a model.
    OptionalRef<ItemIcon> gemIcon;
    Ref<FindItemSection> findItemSection;

protected:
    bool ReleasesInSnapshot() const override { return true; }

private:
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::function<void()> onBack;
    std::string itemId;
};

}  // namespace grix
