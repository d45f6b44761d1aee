/*
 * Shows one guild on a sheet that slides up and lets the player join it. Both Show overloads ask
 * GuildProgression for the guild's state, and the answer reaches UpdateGuild, directly or through
 * ShowDirect, which fills the name, summary and member list. Init has to run first, because the
 * rest works through menuReference. The join button's appearance is not set where things happen:
 * code changes waitingToJoin, and OnFrame turns it into button and spinner states. Closing takes
 * two steps, Close to ask for the hide and OnClose to cancel, deactivate and unload.
 */
#include "features/guild/screens/GuildInfoSlideUp.h"

#include <cstdlib>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildInfoMemberList.h"
#include "features/guild/screens/GuildInfoPanel.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/UserProgression.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;
constexpr float kDeveloperNoticeSeconds = 10;
constexpr float kStartedNoticeSeconds = 2;

}  // namespace

void GuildInfoSlideUp::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, guildNameText, guildInfoPanel, guildInfoMemberList, swipeToClose, joinButton,
                joinButtonSpinner, noConnectionIcon, memberListSpinner, infoGroup, pendingGroup, errorGroup,
                developerButtons);
    GRIX_METHODS(archive, OnJoinGuildButton, OnBackButton, OnChallengeThisGuild, OnChallengeThisGuildSlow);
}

void GuildInfoSlideUp::Init(const MenuReference& reference, HeroGearManager* heroGearManager) {
    // Only the address is kept, so the reference must outlive this object. OnFrame takes a null
    // here to mean that Init has not run.
    menuReference = &reference;
    if (Node* spinner = memberListSpinner.Get()) {
        spinner->SetActive(false);
    }
    guildInfoPanel->Init(*reference.userProgression, *reference.gameConfig);
    guildInfoMemberList->Init(reference, nullptr, heroGearManager);
    // onClose merely asks for the hide through Close(), while the clean-up in OnClose() hangs on
    // onClosed. Swapping them would deactivate the node as soon as a close is asked for.
    swipeToClose->onClose = [this] { Close(); };
    swipeToClose->onClosed = [this] { OnClose(); };
    // A drag on the member list scrolls it rather than the sheet; the list comes from a template of its own.
    swipeToClose->AddBlockingObjects(guildInfoMemberList->GetNode().GetComponentsInChildren<InputRelay>(true));
}

// Leaves exactly one group active when shown is one of the three; another pointer would hide them
// all. The groups are used without a null test, so all three must be bound.
void GuildInfoSlideUp::ShowGroup(Node* shown) {
    for (Node* group : {infoGroup.Get(), pendingGroup.Get(), errorGroup.Get()}) {
        group->SetActive(group == shown);
    }
}

// A closed guild has no flag of its own here: it is one whose minimum level equals the configured
// maximum. If that maximum were 60, a guild asking for 60 is closed and one asking for 59 is
// merely demanding.
bool GuildInfoSlideUp::IsClosed(int minLevel) const {
    return minLevel == menuReference->gameConfig->guild->joinCriteriaLevelMax;
}

// Fills the sheet from the search row at once and opens it, then loads the full state, so the
// visitor has a summary to read while the members are on their way.
void GuildInfoSlideUp::Show(const GuildSearchResultDto& result, std::function<void()> onChanged) {
    guildId = result.guildId;
    onGuildStateChanged = std::move(onChanged);
    // A result without settings falls back to a default-built GuildSettingsDto, whose values then
    // serve as level rule and member limit.
    const GuildSettingsDto settings = result.guildSettings.value_or(GuildSettingsDto());
    joinCriteria = settings.minLevelCriteria;
    guildNameText->SetTextAsTyped(result.name);
    // Reaching the limit already counts as full: 50 of 50 is full, 49 of 50 is not.
    isGuildFull = result.numMembers >= settings.maxNumMembers;
    const MenuSetup& menuSetup = *menuReference->menuSetup;
    guildInfoPanel->Setup(
        result.guildTag, 0, result.description, menuSetup.GetGuildIcon(result.icon), result.numMembers,
        settings.maxNumMembers, settings.minLevelCriteria, [] {}, menuSetup.GetCountry(result.countryCode).sprite,
        GuildProgressionData::GetBuffLevel(result.totalDonated, *menuReference->gameConfig), result.activityScorePct,
        result.lastSeasonDungeonPlacement, 0);
    // The members come only with the full state, so the list is reset and the spinner runs until
    // UpdateGuild switches it off.
    guildInfoMemberList->Reset();
    waitingToJoin = false;
    ShowGroup(infoGroup.Get());
    if (Node* spinner = memberListSpinner.Get()) {
        spinner->SetActive(true);
    }
    Open();
    lastViewGuildRequestId = menuReference->userProgression->guildProgression->ViewGuild(
        guildId, "",
        Bind(this, [this](std::shared_ptr<GuildState> state, std::optional<std::string> id, const MaybeError& error) {
            // An answer that comes after the sheet was hidden is dropped whole, so neither a
            // notice nor new content appears for a guild the player has left.
            if (!GetNode().IsActiveInHierarchy()) {
                return;
            }
            if (error) {
                menuReference->menuSystems->NotificationView()->ShowNotification(
                    LocalizationUtil::GetString("term:notification/guild_view_failed") + ":\n" + error->Message(),
                    kNoticeSeconds);
                // The summary from the search row stays on screen after a failed load.
                return;
            }
            if (state != nullptr) {
                UpdateGuild(state, id.value_or(guildId));
            }
        }));
}

// With just an id there is nothing to show yet, so the pending group stands in until the answer
// selects the info or the error group. The id is captured by value because the caller's string may
// be gone by then.
void GuildInfoSlideUp::Show(const std::string& id, std::function<void()> onChanged) {
    onGuildStateChanged = std::move(onChanged);
    ShowGroup(pendingGroup.Get());
    lastViewGuildRequestId = menuReference->userProgression->guildProgression->ViewGuild(
        id, "",
        Bind(this,
             [this, id](std::shared_ptr<GuildState> state, std::optional<std::string> shown, const MaybeError& error) {
                 // An answer without an error but with a null state also counts as a failure.
                 if (!error && state != nullptr) {
                     ShowDirect(state, shown.value_or(id));
                 } else {
                     ShowGroup(errorGroup.Get());
                 }
             }));
    Open();
}

// Takes the join rules from the full state, counting the members themselves. UpdateGuild leaves
// joinCriteria and isGuildFull alone, so a caller without a search row has to come through here.
void GuildInfoSlideUp::ShowDirect(const std::shared_ptr<GuildState>& state, const std::string& id) {
    joinCriteria = state->minLevelCriteria;
    isGuildFull = static_cast<int>(state->guildMembers.size()) >= state->maxNumMembers;
    ShowGroup(infoGroup.Get());
    UpdateGuild(state, id);
}

void GuildInfoSlideUp::UpdateGuild(const std::shared_ptr<GuildState>& state, const std::string& id) {
    // Joins and challenges are sent for guildId, so it has to change together with what is
    // displayed.
    guildId = id;
    shownGuild = state;
    guildNameText->SetTextAsTyped(state->guildName);
    guildInfoPanel->Setup(*menuReference->menuSetup, state.get(), {});
    guildInfoMemberList->Setup(state.get(), {}, false, std::string(assetBundleGroup));
    waitingToJoin = false;
    if (Node* spinner = memberListSpinner.Get()) {
        spinner->SetActive(false);
    }
}

void GuildInfoSlideUp::Open() {
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnScreenMove();
    }
    menuReference->menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), 10, false, Direction::Up,
                                                           ModalGroup::SlideUps);
    swipeToClose->Open(true, false);
    const Settings* settings = menuReference->settings;
    // Decided anew at each opening; missing settings count as cheat mode being off.
    SceneNodeExtensions::SetActiveNullSafe(developerButtons.Get(), settings != nullptr && settings->IsCheatMode());
}

void GuildInfoSlideUp::ChallengeThisGuild(bool slow) {
    NotificationView* notifications = menuReference->menuSystems->NotificationView();
    if (startingGuildChallenge) {
        notifications->ShowQaErrorNotification("Can't start guild challenge, already trying to start...",
                                               kDeveloperNoticeSeconds);
        return;
    }
    UserProgression& progression = *menuReference->userProgression;
    // The offset counts in both directions, so -3 blocks the challenge just as 3 does, and 0 lets
    // it through.
    if (std::abs(progression.userProgressionData.debug.offsetBySeconds) >= 1) {
        notifications->ShowQaErrorNotification("Can't start guild challenge, this user has time travelled.",
                                               kDeveloperNoticeSeconds);
        return;
    }
    const std::string& ownGuildId = progression.userProgressionData.guild.guildId;
    // The return value becomes the guard: while it is true, another press stops at the first test,
    // until the callback clears it.
    startingGuildChallenge = progression.gameServices.adminService->CreateGuildChallenge(
        ownGuildId, guildId, slow, Bind(this, [this](const MaybeError& error) {
            startingGuildChallenge = false;
            NotificationView* shown = menuReference->menuSystems->NotificationView();
            if (error) {
                shown->ShowQaErrorNotification("Failed to start guild challenge: " + error->Message(),
                                               kDeveloperNoticeSeconds);
                return;
            }
            shown->ShowQaInfoNotification("Guild challenge started", kStartedNoticeSeconds);
        }));
}

// Not only for refusals: a successful join shows its cooldown notice through here as well.
void GuildInfoSlideUp::Refuse(std::string_view term) {
    menuReference->menuSystems->GetMessagePopup()->Show(LocalizationUtil::GetString(term), false, {}, {}, true,
                                                        "buttons/ok");
}

// Tests what is known locally before asking the back end, fullness first, so a guild that is both
// full and closed is reported as full. The method may run twice for one join, as the name prompt
// calls it again when it is done.
void GuildInfoSlideUp::OnJoinGuildButton() {
    if (isGuildFull) {
        Refuse("ui/guild_is_full_popup");
        return;
    }
    UserProgression& progression = *menuReference->userProgression;
    // The test is strict: level 20 passes a criterion of 20, level 19 does not.
    if (progression.userProgressionData.hero.level < joinCriteria) {
        Refuse(IsClosed(joinCriteria) ? "ui/guild_closed_info_message" : "ui/guild_hero_level_too_low");
        return;
    }
    // The slide-up holds still under the prompt, and the join goes on once the name is set.
    if (EditProfilePopup::ShowPromptIfDue(*menuReference->menuSystems, progression,
                                          EditProfilePopup::EditProfileSource::ForcedGuild,
                                          Bind(this,
                                               [this](const std::string& /*name*/, const std::string& /*avatarId*/) {
                                                   waitingToJoin = true;
                                                   swipeToClose->SetEnabled(true);
                                               }),
                                          Bind(this, [this] {
                                              // Reset before the second pass, because that pass
                                              // may end at one of the tests above, which would
                                              // otherwise leave the button disabled and the
                                              // spinner running.
                                              waitingToJoin = false;
                                              OnJoinGuildButton();
                                          }))) {
        swipeToClose->SetEnabled(false);
        return;
    }
    waitingToJoin = true;
    // Copied because the sheet may show another guild when the answer arrives, and the refusal
    // text depends on the rule of the guild that was asked.
    const int criteria = joinCriteria;
    progression.guildProgression->JoinGuild(
        guildId, Bind(this, [this, criteria](const MaybeError& error) {
            waitingToJoin = false;
            if (error) {
                // The local tests rest on figures that may have aged, so the back end can still
                // refuse for the same reasons; the player then reads the same messages.
                if (EqualsIgnoreCase(error->ErrorCode(), "GUILD_FULL")) {
                    Refuse("ui/guild_is_full_popup");
                } else if (error->ErrorCode() == "HERO_LEVEL_TOO_LOW") {
                    Refuse(IsClosed(criteria) ? "ui/guild_closed_info_message" : "ui/guild_hero_level_too_low");
                } else {
                    menuReference->menuSystems->NotificationView()->ShowNotification(
                        LocalizationUtil::GetString("notification/guild_join_failed") + ":\n" + error->Message(),
                        kNoticeSeconds);
                }
                return;
            }
            Refuse("guild_ui/join_cooldown_info");
            if (menuReference->soundPlayer != nullptr) {
                menuReference->soundPlayer->OnJoinGuild();
            }
            Close();
            // Callers may pass an empty function, and calling that would throw.
            if (onGuildStateChanged) {
                onGuildStateChanged();
            }
        }));
}

void GuildInfoSlideUp::OnFrame() {
    // Frames may arrive before Init has supplied the reference.
    if (menuReference == nullptr) {
        return;
    }
    const bool online = menuReference->userProgression->gameEventService.IsOnline();
    joinButton->SetInteractable(online && !waitingToJoin);
    joinButton->GetNode().SetActive(!menuReference->userProgression->userProgressionData.guild.IsInGuild());
    if (Node* icon = noConnectionIcon.Get()) {
        icon->SetActive(!online);
    }
    if (Node* spinner = joinButtonSpinner.Get()) {
        spinner->SetActive(waitingToJoin);
    }
}

void GuildInfoSlideUp::Close() {
    // Keeps a second close, such as a back press during the hide, from starting the hide again.
    if (!swipeToClose->IsHiding()) {
        swipeToClose->Hide(false);
    }
}

void GuildInfoSlideUp::OnClose() {
    // Zero means that no request was made since the last close. The id is not cleared when an
    // answer arrives, so CancelRequest can also receive one already answered.
    if (lastViewGuildRequestId != 0) {
        menuReference->userProgression->guildProgression->playerEventService.CancelRequest(lastViewGuildRequestId);
        lastViewGuildRequestId = 0;
    }
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnScreenMove();
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void GuildInfoSlideUp::OnModalBackButtonPressed(bool& consume) {
    // The press is consumed even when the sheet is already hiding, so it goes no further.
    consume = true;
    Close();
}

}  // namespace grix
