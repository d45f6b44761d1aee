#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class AModal;
class CostButton;
class GuildEditPopup;
class GuildInfoMemberList;
class GuildInfoPanel;
class GuildLeavePopup;
class HeroGearManager;
class OptionPopupMenu;
struct GuildState;
struct MenuReference;

namespace engine {
class Label;
}

/// The info tab of the guild screen: the player's guild with its summary, members and challenge level, and an options
/// popup with edit (for officers and the leader) and leave, guarded by confirmations; a leader with members hands the
/// guild on first.
class GuildMenuInfo : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::function<void(const MaybeError&)> kickCallback,
              Node& overlayLocator, std::function<void()> onGuildStateChanged, AModal& guildMenuModal,
              HeroGearManager* heroGearManager, const std::string& assetBundleGroup);
    void Setup(const GuildState* guildState);

    void OnGuildOptionsButton();
    void OnEditGuildInfoButton(CostButton& /*button*/) { OpenEditPopup(); }
    /// The edit popup of the guild, made on first use; the bulletin's edit button opens it too.
    void OpenEditPopup();
    void OnLeaveGuildButton(CostButton& button);
    void ShowLeaveGuildWithGuildChallengeQuestionPopup(CostButton& button);
    void ShowLeaveGuildQuestionPopup(CostButton& button);
    void ShowGuildLeavePopup(CostButton& button, const GuildState& guildState);
    void LeaveGuild(CostButton& button);
    /// The player is out of the guild (left, kicked or the guild disbanded): the options, the edit popup and a leave
    /// question that stood open for the guild go, so that nothing is offered for a guild the player is no longer in.
    void OnLeftGuild();
    /// The player's own leave waits for the back end's answer.
    bool IsLeaving() const { return leaving; }

    GuildEditPopup* EditPopup() const { return editGuildEditPopup.Get(); }
    OptionPopupMenu* Options() const { return optionPopupMenu.Get(); }

    Ref<GuildInfoPanel> guildInfoPanel;
    Ref<GuildInfoMemberList> guildInfoMemberList;
    OptionalRef<Node> guildChallengeLevelInfoGroup;
    OptionalRef<engine::Label> guildChallengeLevelInfo;
    Ref<GuildLeavePopup> guildLeavePopup;
    Ref<Node> editPopupTemplate;
    Ref<Node> optionPopupTemplate;

private:
    const MenuReference* menuReference = nullptr;
    Ref<GuildEditPopup> editGuildEditPopup;
    Ref<OptionPopupMenu> optionPopupMenu;
    std::function<void(const MaybeError&)> userKickedCallback;
    Ref<Node> overlayLocator;
    std::function<void()> onGuildStateChanged;
    AModal* guildMenuModal = nullptr;
    std::string assetBundleGroup;
    HeroGearManager* heroGearManager = nullptr;
    /// A leave question of this tab stands in the shared message popup, not yet answered.
    bool askingToLeave = false;
    bool leaving = false;
};

}  // namespace grix
