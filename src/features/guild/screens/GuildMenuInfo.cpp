/*
 * Runs the info tab of the guild screen: the guild's panel, its member list, the options popup,
 * and editing or leaving the guild. Init comes first, since Setup and the button handlers
 * dereference the pointers it stores. Leaving takes one of two paths, chosen in
 * OnLeaveGuildButton: two questions in a row, or, for a leader with other members, a hand-over of
 * the leadership. Both end in LeaveGuild, which sends the request and reports the answer. Popups
 * and requests answer later, so the callbacks hold the pressed button by Ref and check it before
 * use.
 */
#include "features/guild/screens/GuildMenuInfo.h"

#include "base/Archive.h"
#include "base/Enum.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/text/RichText.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildEditPopup.h"
#include "features/guild/screens/GuildInfoMemberList.h"
#include "features/guild/screens/GuildInfoPanel.h"
#include "features/guild/screens/GuildLeavePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

// The enumerator's name in lower case is the tail of the localization key, so renaming an
// enumerator also changes the key that is looked up.
std::string ChallengeLevelTerm(GuildChallengeLevel level) {
    return LocalizationUtil::GetString(fmt::format("term:guild_challenge/level_{}", ToLower(EnumName(level))));
}

}  // namespace

void GuildMenuInfo::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, guildInfoPanel, guildInfoMemberList, guildChallengeLevelInfoGroup, guildChallengeLevelInfo,
                guildLeavePopup, editPopupTemplate, optionPopupTemplate);
}

// Keeps the addresses of the reference, the locator and the owning modal instead of copies, so
// they must outlive this tab's use of them. The popups are created with the locator, not with this
// tab's own node.
void GuildMenuInfo::Init(const MenuReference& reference, std::function<void(const MaybeError&)> kickCallback,
                         Node& locator, std::function<void()> onChanged, AModal& owner, HeroGearManager* gear,
                         const std::string& group) {
    menuReference = &reference;
    userKickedCallback = std::move(kickCallback);
    overlayLocator = &locator;
    onGuildStateChanged = std::move(onChanged);
    guildMenuModal = &owner;
    heroGearManager = gear;
    assetBundleGroup = group;
    // Made before the member list's Init below, which is handed the same popup: the list and this
    // tab's options button share one instance. It may come out null, so its users check it.
    optionPopupMenu = RenderUtil::InstantiateBlueprint<OptionPopupMenu>(optionPopupTemplate.Get(), &locator);
    if (OptionPopupMenu* options = optionPopupMenu.Get()) {
        options->Init(*reference.menuSystems, owner);
    }
    GetNode().SetActive(false);
    guildInfoPanel->Init(*reference.userProgression, *reference.gameConfig);
    guildInfoMemberList->Init(reference, optionPopupMenu.Get(), gear);
}

// Can be called again whenever the guild changes. A null state is passed on to the panel and the
// list, while the challenge level label then keeps its earlier text. Whether the level group shows
// depends on the game config alone, not on the guild.
void GuildMenuInfo::Setup(const GuildState* guildState) {
    guildInfoPanel->Setup(*menuReference->menuSetup, guildState, [this] { OnGuildOptionsButton(); });
    guildInfoMemberList->Setup(guildState, userKickedCallback, true, assetBundleGroup);
    if (engine::Label* level = guildChallengeLevelInfo.Get(); level != nullptr && guildState != nullptr) {
        level->SetText(ChallengeLevelTerm(guildState->guildChallengeLevel));
    }
    if (Node* group = guildChallengeLevelInfoGroup.Get()) {
        group->SetActive(menuReference->gameConfig->guildChallengeLevelVisible);
    }
}

// Builds the button list anew on each press, so a changed role counts the next time the options
// open. A leader or an officer gets Edit and Leave, a plain member only Leave.
void GuildMenuInfo::OnGuildOptionsButton() {
    OptionPopupMenu* options = optionPopupMenu.Get();
    if (options == nullptr) {
        return;
    }
    const GuildMember* me = menuReference->userProgression->userProgressionData.guild.GetMyGuildMember();
    using Color = OptionPopupMenu::ButtonColor;
    std::vector<OptionPopupMenu::ButtonDefinition> buttons;
    // Cheat mode stands in for the role but not for the membership: without a member record of the
    // player there is no Edit, even with cheats on.
    if (me != nullptr && (menuReference->settings->IsCheatMode() || me->role == GuildMemberRole::Leader ||
                          me->role == GuildMemberRole::Officer)) {
        buttons.push_back({LocalizationUtil::GetString("term:ui/guild_option_edit"),
                           [this](CostButton& button) { OnEditGuildInfoButton(button); }, Color::Yellow});
    }
    buttons.push_back({LocalizationUtil::GetString("term:ui/guild_option_leave"),
                       [this](CostButton& button) { OnLeaveGuildButton(button); }, Color::Red});
    // The popup opens at the options button, or at the panel itself when the panel has no such
    // button.
    const Vector3 at = guildInfoPanel->guildOptionsButton.Get() != nullptr
                           ? guildInfoPanel->guildOptionsButton->Position()
                           : guildInfoPanel->GetNode().Position();
    options->Setup(buttons, at);
    options->Show();
}

void GuildMenuInfo::OpenEditPopup() {
    if (OptionPopupMenu* options = optionPopupMenu.Get()) {
        options->Hide();
    }
    // The popup is made on first use and kept for later openings, so Init runs once per instance
    // while Show gets the current state and role each time.
    if (!editGuildEditPopup) {
        editGuildEditPopup =
            RenderUtil::InstantiateBlueprint<GuildEditPopup>(editPopupTemplate.Get(), overlayLocator.Get());
        if (GuildEditPopup* popup = editGuildEditPopup.Get()) {
            popup->Init(*menuReference, *guildMenuModal);
        }
    }
    const GuildProgressionData& guild = menuReference->userProgression->userProgressionData.guild;
    const GuildMember* me = guild.GetMyGuildMember();
    if (GuildEditPopup* popup = editGuildEditPopup.Get(); popup != nullptr && me != nullptr) {
        popup->Show(guild.GetGuildState(), me->role);
    }
}

// Decides how the player leaves. Without a guild state or a member record nothing happens, and the
// options stay open.
void GuildMenuInfo::OnLeaveGuildButton(CostButton& button) {
    const GuildProgressionData& guild = menuReference->userProgression->userProgressionData.guild;
    const GuildState* guildState = guild.GetGuildState();
    const GuildMember* me = guild.GetMyGuildMember();
    if (guildState == nullptr || me == nullptr) {
        return;
    }
    // The options give way to the question that their Leave opens: one popup at a time.
    if (OptionPopupMenu* options = optionPopupMenu.Get()) {
        options->Hide();
    }
    // A leader can't go while others remain, so only that case needs a successor. An officer among
    // 30 members, or a leader alone (size 1), goes to the questions; a leader of 2 or more goes to
    // the hand-over.
    if (me->role != GuildMemberRole::Leader || guildState->guildMembers.size() < 2) {
        ShowLeaveGuildWithGuildChallengeQuestionPopup(button);
        return;
    }
    ShowGuildLeavePopup(button, *guildState);
}

// First of the two questions. Accepting it leads to the second one, and cancelling ends the
// attempt.
void GuildMenuInfo::ShowLeaveGuildWithGuildChallengeQuestionPopup(CostButton& button) {
    Ref<CostButton> pressed(&button);
    askingToLeave = true;
    menuReference->menuSystems->GetMessagePopup()->Show(
        LocalizationUtil::GetString("guild_challenge/leave_guild_question_popup"), true,
        Bind(this,
             [this, pressed] {
                 // Cleared before the second question opens, because that one sets the flag again;
                 // the other way round, OnLeftGuild would not know that a question is still open.
                 askingToLeave = false;
                 // If the button has gone by the time of the answer, the attempt ends here without
                 // a request.
                 if (CostButton* alive = pressed.Get()) {
                     ShowLeaveGuildQuestionPopup(*alive);
                 }
             }),
        Bind(this,
             [this] {
                 askingToLeave = false;
                 if (OptionPopupMenu* options = optionPopupMenu.Get()) {
                     options->Hide();
                 }
             }),
        true, "buttons/accept", "buttons/cancel");
}

// Second question, whose acceptance sends the request. It uses the same message popup as the
// first, and askingToLeave marks that the popup is in use for leaving.
void GuildMenuInfo::ShowLeaveGuildQuestionPopup(CostButton& button) {
    Ref<CostButton> pressed(&button);
    askingToLeave = true;
    // The last member's leave ends the guild, and the question says so.
    const GuildState* guildState = menuReference->userProgression->userProgressionData.guild.GetGuildState();
    // With no guild state this is false, and the plain leave wording is used.
    const bool last = guildState != nullptr && guildState->guildMembers.size() <= 1;
    menuReference->menuSystems->GetMessagePopup()->Show(
        LocalizationUtil::GetString(last ? "term:ui/guild_disband_question_popup"
                                         : "term:ui/guild_leave_question_popup"),
        true,
        Bind(this,
             [this, pressed] {
                 askingToLeave = false;
                 if (CostButton* alive = pressed.Get()) {
                     LeaveGuild(*alive);
                 }
             }),
        Bind(this,
             [this] {
                 askingToLeave = false;
                 if (OptionPopupMenu* options = optionPopupMenu.Get()) {
                     options->Hide();
                 }
             }),
        true, last ? "button/disband_guild" : "button/leave_guild", "buttons/cancel");
}

// Picks the successor and asks the leader to confirm. Officers come before level: with officers at
// hero levels 12 and 20 and a plain member at 35, the officer at 20 is chosen. Without officers
// the member at 35 would be.
void GuildMenuInfo::ShowGuildLeavePopup(CostButton& button, const GuildState& guildState) {
    const bool hasOfficers = std::ranges::any_of(
        guildState.guildMembers, [](const auto& member) { return member->role == GuildMemberRole::Officer; });
    std::shared_ptr<GuildMember> newLeader;
    for (const std::shared_ptr<GuildMember>& member : guildState.guildMembers) {
        if (member->user->me || (hasOfficers && member->role != GuildMemberRole::Officer)) {
            continue;
        }
        // The earlier of two of one level stays chosen.
        if (newLeader == nullptr || member->user->heroLevel > newLeader->user->heroLevel) {
            newLeader = member;
        }
    }
    if (newLeader == nullptr) {
        return;
    }
    Ref<CostButton> pressed(&button);
    // The id and name are copied, so the later callbacks don't depend on the member record still
    // being there.
    const std::string userId = newLeader->user->userId;
    const std::string name = newLeader->user->displayName;
    guildLeavePopup->Show(
        Bind(this,
             [this, pressed, userId, name] {
                 // The refusal is told even when the screen has gone by the time it comes.
                 MenuSystems* menus = menuReference->menuSystems;
                 // Taken before the request, since its answer may come after this object is gone.
                 // The answer then uses only the captured menus, and touches members only once the
                 // token says the object is alive.
                 const LifeToken life = Life();
                 menuReference->userProgression->guildProgression->SetGuildMemberRole(
                     userId, GuildMemberRole::Leader, [this, life, menus, pressed, name](const MaybeError& error) {
                         if (error) {
                             menus->NotificationView()->ShowNotification(
                                 LocalizationUtil::GetString2("term:ui/guild_failed_to_promote")
                                     .Replace("player_name", engine::RichText::Escape(name)),
                                 kNoticeSeconds);
                             return;
                         }
                         // Leaving waits for the promotion to succeed, because a leader who is not
                         // the last member is refused by LeaveGuild.
                         if (CostButton* alive = pressed.Get(); alive != nullptr && life.IsAlive()) {
                             LeaveGuild(*alive);
                         }
                     });
             }),
        newLeader, *menuReference->universe, *menuReference->userProgression, *menuReference->menuSystems,
        heroGearManager);
}

// Sends the request and locks the button with a spinner until the outcome is known. The return
// value tells whether the request was accepted at once, and the callback brings the back end's
// answer.
void GuildMenuInfo::LeaveGuild(CostButton& button) {
    button.SetInteractable(false);
    button.EnableSpinner(true);
    Ref<CostButton> pressed(&button);
    // The guild goes with its last member.
    GuildState* guildState = menuReference->userProgression->userProgressionData.guild.GetGuildState();
    const GuildMember* me = guildState != nullptr ? guildState->GetMyGuildMember() : nullptr;
    // Worked out before the request, as the member list may have changed by the time the answer
    // picks its notice. A null guild state also makes me null, so the state is not dereferenced
    // then.
    const bool disbands = me != nullptr && guildState->guildMembers.size() <= 1;
    leaving = true;
    // The answer is told even when the screen has gone by the time it comes; the rest is the screen's own.
    MenuSystems* menus = menuReference->menuSystems;
    const LifeToken life = Life();
    const GuildProgression::LeaveGuildResult result = menuReference->userProgression->guildProgression->LeaveGuild(
        [this, life, menus, pressed, disbands](const MaybeError& error) {
            // The back end may know the guild otherwise than the device: a new member, or a new leader.
            const char* notice = !error
                                     ? (disbands ? "term:notification/guild_disbanded" : "term:notification/guild_left")
                                 : disbands ? "term:notification/guild_disband_refused"
                                            : "term:notification/guild_leave_refused";
            menus->NotificationView()->ShowNotification(LocalizationUtil::GetString(notice), kNoticeSeconds);
            if (!life.IsAlive()) {
                return;
            }
            if (CostButton* alive = pressed.Get()) {
                alive->SetInteractable(true);
                alive->EnableSpinner(false);
            }
            // Runs after a refusal as well as after a success, and while leaving is still true;
            // the flag falls only afterwards.
            if (onGuildStateChanged) {
                onGuildStateChanged();
            }
            leaving = false;
            if (OptionPopupMenu* options = optionPopupMenu.Get()) {
                options->Hide();
            }
        });
    if (result == GuildProgression::LeaveGuildResult::ErrorLeaderNotLastMember) {
        menuReference->menuSystems->NotificationView()->ShowNotification(
            LocalizationUtil::GetString("term:notification/guild_leave_failed_header"),
            LocalizationUtil::GetString("term:notification/guild_leader_cant_leave"), kNoticeSeconds);
    }
    // For every result but Ok the button and the flag are restored here instead of waiting for the
    // answer.
    if (result != GuildProgression::LeaveGuildResult::Ok) {
        leaving = false;
        button.SetInteractable(true);
        button.EnableSpinner(false);
    }
    if (result == GuildProgression::LeaveGuildResult::Error) {
        // Out of the guild already: there is nothing left to leave.
        OnLeftGuild();
    }
}

// Closes whatever this tab may have open about a guild the player is no longer in: the options,
// the edit popup, the hand-over and a pending question.
void GuildMenuInfo::OnLeftGuild() {
    if (OptionPopupMenu* options = optionPopupMenu.Get()) {
        options->Hide();
    }
    if (GuildEditPopup* edit = editGuildEditPopup.Get()) {
        edit->Hide();
    }
    if (GuildLeavePopup* handOver = guildLeavePopup.Get(); handOver != nullptr && handOver->IsOpen()) {
        handOver->Close();
    }
    // The message popup comes from the shared menu systems, so it is closed only when the flag
    // says that its question is about leaving. Otherwise another screen's message could be shut.
    if (askingToLeave) {
        askingToLeave = false;
        if (MessagePopup* question = menuReference->menuSystems->GetMessagePopup(false);
            question != nullptr && question->IsOpen()) {
            question->Close();
        }
    }
}

}  // namespace grix
