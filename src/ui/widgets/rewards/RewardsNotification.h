#pragma once

#include <vector>

#include "base/Event.h"
#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/ANotificationElement.h"

namespace grix {

class MenuSetup;
class ModalComponent;
class StingerPopUp;
struct RewardResult;

/// Lists the items of a claimed reward for a moment beside the button that claimed it, pointing at that button. It
/// fades in, stays for its designed time and fades out; a tap, or anyone through the two class-wide triggers, dismisses
/// it sooner. The quest claim button shows it and the quests tab dismisses it.
class RewardsNotification : public ANotificationElement, public IMenuView {
public:
    /// Raised by DismissNotification and DismissDelayedNotification for whichever notification is shown.
    static inline Event<> onDismissNotification;
    static inline Event<> onDismissDelayedNotification;
    static constexpr const char* kAssetBundleGroup = "RewardsNotification";

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup);
    /// Does nothing for a missing reward or one without items.
    void Show(const RewardResult* reward, engine::RectTransform* stingerTarget);
    void PopulateItemRewards(const std::vector<ItemAmountConfig>& items);
    /// Dismisses this notification half a second from now.
    void DelayedDismiss();
    void OnClick() { Dismiss(); }
    bool IsOpen() const override;
    /// Closing the notification is dismissing it.
    void Close() override { Dismiss(); }

    static void DismissNotification() { onDismissNotification(); }
    static void DismissDelayedNotification() { onDismissDelayedNotification(); }

    Ref<Node> rewardsRoot;
    Ref<StingerPopUp> stingerPop;
    OptionalRef<Node> popupTextContainer;
    float secondsShown = 3;

protected:
    void Reset() override;

private:
    const MenuSetup* menuSetup = nullptr;
    OptionalRef<ModalComponent> modalComponent;
};

/// Dismisses the shown rewards notification shortly after a control's event, such as a tap on a tab.
class DismissRewardNotificationHandle : public Component {
public:
    void Describe(Archive& archive) override;
    void OnDismiss() { RewardsNotification::DismissDelayedNotification(); }
};

}  // namespace grix
