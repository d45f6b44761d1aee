#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "messages/state/GuildStateDto.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GuildInfoMemberList;
class GuildInfoPanel;
class HeroGearManager;
class SwipeToClose;
struct GuildState;
struct MenuReference;

namespace engine {
class Button;
class Label;
}  // namespace engine

/// Another guild as a visitor sees it, sliding up over the screen: its summary and members, loaded from the back end,
/// and the button that joins it. Opened from a search row, or by a guild's id from elsewhere (a leaderboard, a
/// profile). Declared in the registry, made on first use.
class GuildInfoSlideUp : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "GuildInfoSlideUp";
    static constexpr std::string_view assetBundleGroup = "GuildInfoSlideUp";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);
    void Show(const GuildSearchResultDto& searchResult, std::function<void()> onGuildStateChanged);
    void Show(const std::string& guildId, std::function<void()> onGuildStateChanged);
    void ShowDirect(const std::shared_ptr<GuildState>& guildState, const std::string& guildId);
    void UpdateGuild(const std::shared_ptr<GuildState>& guildState, const std::string& guildId);
    void OnJoinGuildButton();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnBackButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    /// Developers' buttons: a guild challenge between the player's guild and this one, in minutes or in days.
    void OnChallengeThisGuild() { ChallengeThisGuild(false); }
    void OnChallengeThisGuildSlow() { ChallengeThisGuild(true); }

    const std::string& GuildId() const { return guildId; }
    bool IsWaitingToJoin() const { return waitingToJoin; }
    GuildInfoMemberList& MemberList() const { return *guildInfoMemberList; }

    Ref<engine::Label> guildNameText;
    Ref<GuildInfoPanel> guildInfoPanel;
    Ref<GuildInfoMemberList> guildInfoMemberList;
    Ref<SwipeToClose> swipeToClose;
    Ref<engine::Button> joinButton;
    OptionalRef<Node> joinButtonSpinner;
    OptionalRef<Node> noConnectionIcon;
    OptionalRef<Node> memberListSpinner;
    Ref<Node> infoGroup;
    Ref<Node> pendingGroup;
    Ref<Node> errorGroup;
    OptionalRef<Node> developerButtons;

protected:
    void OnFrame() override;

private:
    void Open();
    void OnClose();
    void ShowGroup(Node* shown);
    bool IsClosed(int minLevel) const;
    void Refuse(std::string_view term);
    void ChallengeThisGuild(bool slow);

    const MenuReference* menuReference = nullptr;
    std::string guildId;
    bool waitingToJoin = false;
    int joinCriteria = 0;
    bool isGuildFull = false;
    int64_t lastViewGuildRequestId = 0;
    bool startingGuildChallenge = false;
    std::function<void()> onGuildStateChanged;
    /// The guild shown, kept for the member rows that point at it.
    std::shared_ptr<GuildState> shownGuild;
};

}  // namespace grix
