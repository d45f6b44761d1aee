#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CostButton;
class HeroGearManager;
class MenuSystems;
class PlayerListElement;
class UserProgression;
struct GuildMember;
struct Universe;

/// Asks a leader who still has members to hand the guild to one of them before leaving: it shows the member chosen
/// and leaves once that member leads. Part of the info tab's template.
class GuildLeavePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view assetBundleGroup = "GuildLeavePopup";

    void Describe(Archive& archive) override;

    void Show(std::function<void()> onOk, const std::shared_ptr<GuildMember>& newLeader, const Universe& universe,
              UserProgression& userProgression, MenuSystems& menuSystems, HeroGearManager* heroGearManager);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnCancel();
    void OnOk();

    Ref<PlayerListElement> playerListElement;
    Ref<CostButton> leaveButton;

private:
    std::function<void()> onOk;
};

}  // namespace grix
