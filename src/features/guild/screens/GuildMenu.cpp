/*
 * Runs the guild screen, choosing from the unlock state and the membership which root shows, and
 * which tab within it. Init has to come first, as it stores the systems and builds the tabs.
 * Opening goes through Appear to UpdateShow, which the tabs and the guild refresh event also call
 * after a change. UpdateShow compares inGuild with wasInGuild to tell joining or leaving from a
 * plain refresh, while ShowTab sets currentTab and brings toggles and contents into line. OnFrame
 * polls for guild changes, hides covered roots and offers the season reset popup and store
 * tutorial.
 */
#include "features/guild/screens/GuildMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/chat/screens/ChatElement.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildChat.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildChatWidthToggleHandler.h"
#include "features/guild/screens/GuildCreateMenu.h"
#include "features/guild/screens/GuildEditPopup.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guild/screens/GuildMenuInfo.h"
#include "features/guild/screens/GuildMenuLeaderboardSection.h"
#include "features/guild/screens/GuildMenuMain.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossClaims.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/ShowMenuSequence.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {
namespace {

constexpr float kGuildLostNoticeSeconds = 5;

// Empties the container, then prefers the entry's blueprint over its sprite. The sprite goes on an
// image component of the container itself, added if it has none, while a blueprint becomes a
// child. An entry with neither adds nothing.
void ShowIcon(Node& container, const AvatarEntry& icon) {
    RenderUtil::DestroyChildren(&container);
    if (const Node* blueprint = icon.blueprint.Get()) {
        RenderUtil::InstantiateBlueprint(blueprint, &container);
    } else if (const engine::Sprite* sprite = icon.sprite.Get()) {
        container.GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
    }
}

/// A tab's caption, from its term.
void Caption(engine::Toggle* toggle, std::string_view term) {
    // The leaderboard toggles are optional, so Init may pass null here.
    if (toggle == nullptr) {
        return;
    }
    if (TextToggle* text = toggle->GetNode().GetComponent<TextToggle>()) {
        text->SetLabel(LocalizationUtil::GetString(term));
    }
}

// Clears the container before building, so whatever the template had placed there does not stay
// beside the new instance.
template <class T>
T* Instantiate(Ref<Node>& blueprint, Ref<Node>& container) {
    RenderUtil::DestroyChildren(container.Get(), true);
    return RenderUtil::InstantiateBlueprint<T>(blueprint.Get(), container.Get());
}

}  // namespace

GuildMenu::GuildMenu() = default;

// Defined where GuildChat is a complete type, which deleting guildChat through a unique pointer
// needs.
GuildMenu::~GuildMenu() = default;

void GuildMenu::BulletinUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, message, editButton);
}

void GuildMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, inGuildRoot, noGuildRoot, guildLockedRoot, guildLockedText, noGuildStateOverlay, guildSpinner,
                guildNameText, guildTagText, guildIconContainer, infoContainer, findGuildsContainer,
                findGuildsInGuildsContainer, createGuildContainer, leaderboardsRoot, leaderboardsInGuildRoot,
                leaderboardsContainer, leaderboardsInGuildContainer, leaderboardTemplate, guildMainToggle,
                guildInfoToggle, guildFindToggle, guildLeaderboardToggle, noGuildFindToggle, noGuildCreateToggle,
                noGuildLeaderboardsToggle, guildToolTip, guildToolTipStinger, guildToolTipButtonInGuild,
                guildToolTipButton, copyTagToClipboard, overlayLocator, mainTabRoot, main, chatView, activityView,
                infoTemplate, findTemplate, createTemplate, bulletin, leaderboardSection, shopButton);
    GRIX_METHODS(archive, OnShowFindTab, OnShowCreateTab, OnShowMainTab, OnShowInfoTab, OnShowFindInGuildTab,
                 OnShowLeaderboardsTab, OnShowLeaderboardsInGuildTab, OnShowToolTipButton, OnBackButtonPressed,
                 OnEditBulletinClicked, OnResetBosses, OnHideToolTipButton);
}

// Stores raw pointers into the reference and builds the tabs that the other methods dereference
// without a check, so it has to run before the menu is shown. The reference and what it points to
// must outlive the menu.
void GuildMenu::Init(const MenuReference& reference, HeroGearManager* gear) {
    menuReference = &reference;
    menuSystems = reference.menuSystems;
    userProgression = reference.userProgression;
    userProgressionData = &reference.userProgression->userProgressionData;
    universe = reference.universe;
    menuSetup = reference.menuSetup;
    gameConfig = reference.gameConfig;
    settings = reference.settings;
    heroGearManager = gear;
    // Holds the toggles of the guild member's tabs alone; OnShowInfoTab walks this list to switch
    // the others off. The leaderboard toggle joins it only if the template has one.
    tabToggles = {guildMainToggle, guildInfoToggle, guildFindToggle};
    if (engine::Toggle* leaderboards = guildLeaderboardToggle.Get()) {
        tabToggles.emplace_back(leaderboards);
    }

    // The chat keeps a callback that captures this menu, and also references to the two views, so
    // it must not outlive them.
    guildChat = std::make_unique<GuildChat>(
        *userProgression, *gameConfig, *universe, *chatView, *activityView, *menuSystems, *menuSetup, gear,
        [this] { return ShouldShowChatKeyboard(); }, false, std::string(assetBundleGroup));
    for (GuildChatWidthToggleHandler* widths : GetNode().GetComponentsInChildren<GuildChatWidthToggleHandler>(true)) {
        widths->Init(settings);
    }

    info = Instantiate<GuildMenuInfo>(infoTemplate, infoContainer);
    findMenu = Instantiate<GuildFindMenu>(findTemplate, findGuildsContainer);
    createMenu = Instantiate<GuildCreateMenu>(createTemplate, createGuildContainer);
    // Leaderboards are optional: without the template or the container leaderboardMenu stays
    // empty, which is why later uses of it test for null. A single instance is built in the
    // member's container and moved to the other one by MoveLeaderboardMenu.
    if (leaderboardTemplate && leaderboardsInGuildContainer) {
        RenderUtil::DestroyChildren(leaderboardsInGuildContainer.Get(), true);
        leaderboardMenu = RenderUtil::InstantiateBlueprint<GuildLeaderboardMenu>(leaderboardTemplate.Get(),
                                                                                 leaderboardsInGuildContainer.Get());
    }
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        leaderboards->Init(*userProgression, *menuSystems, *menuSetup, *gameConfig, [this] { UpdateShow(); });
    }

    // The locked notice is written once, here. Without unlock data it names hero level 0.
    const Unlocks* unlocks = universe->GetUnlocks();
    guildLockedText->SetText(LocalizationUtil::GetString2("term:ui/gamemode_unlocks_at_hero_level")
                                 .Replace("hero_level", unlocks != nullptr ? unlocks->unlockGuilds.heroLevel : 0)
                                 .ToString());

    // The tabs call this after a change of their own, so joining, creating or leaving a guild
    // passes through the same comparison in UpdateShow as a refresh from outside.
    const auto updateShow = [this] { UpdateShow(); };
    info->Init(
        reference, [this](const MaybeError& error) { UserKickedCallback(error); }, *overlayLocator, updateShow, *this,
        gear, std::string(assetBundleGroup));
    main->Init(reference, std::string(assetBundleGroup));
    createMenu->Init(reference, updateShow);
    findMenu->Init(reference, updateShow);
    if (leaderboardSection) {
        leaderboardSection->Init(*userProgression, *menuSetup);
    }

    Caption(guildMainToggle.Get(), "guild/tab_main");
    Caption(guildInfoToggle.Get(), "guild/tab_info");
    Caption(guildFindToggle.Get(), "guild/tab_find");
    Caption(guildLeaderboardToggle.Get(), "guild/tab_leaderboards");
    Caption(noGuildFindToggle.Get(), "guild/tab_find");
    Caption(noGuildCreateToggle.Get(), "guild/tab_create");
    Caption(noGuildLeaderboardsToggle.Get(), "guild/tab_leaderboards");
    guildNameText->SetText(LocalizationUtil::GetString("term:ui/sub_header_guild"));
    // Icon and bulletin stay hidden until UpdateGuildState has a guild state to fill them from;
    // the name label shows a general heading until then.
    guildIconContainer->SetActive(false);
    bulletin.message->Init(gear, userProgressionData, std::string(assetBundleGroup), settings);
    bulletin.message->GetNode().SetActive(false);
}

void GuildMenu::OnEnable() {
    AModal::OnEnable();
    // Enabling before Init finds no progression to subscribe to, so the subscription waits for the
    // next enable after it. The flag keeps a repeated enable from adding a second subscription,
    // which would run UpdateShow twice for one refresh.
    if (userProgression != nullptr && !subscribed) {
        subscribed = true;
        userProgression->guildProgression->onRefreshGuildState.Subscribe(this, &GuildMenu::UpdateShow);
    }
}

void GuildMenu::OnDisable() {
    // Mirrors OnEnable: only a subscription really made is taken back, and clearing the flag lets
    // the next enable subscribe again.
    if (subscribed && userProgression != nullptr) {
        subscribed = false;
        userProgression->guildProgression->onRefreshGuildState.Unsubscribe(this);
    }
}

void GuildMenu::Show() {
    // Appear chooses the root and tab before Populate fills it, since Populate acts on the
    // currentTab that Appear may have changed.
    ShowMenuSequence::StartSequence({[this] { Appear(); }, [] {}, [this] { Populate(); }});
}

// Opens the menu directly on the leaderboards. The tab has to be chosen after Appear, because
// UpdateShow inside it may pick the main or the find tab and would override an earlier choice. A
// player whose guilds are still locked counts as no member, as in UpdateShow.
void GuildMenu::ShowLeaderboards() {
    const bool member = userProgression->ftueProgression->HasUnlockedGuilds() && userProgressionData->guild.IsInGuild();
    ShowMenuSequence::StartSequence(
        {[this] { Appear(); }, [] {},
         [this, member] { ShowTab(member ? TAB_INGUILD_LEADERBOARDS : TAB_NOGUILD_LEADERBOARDS); }});
}

void GuildMenu::Appear() {
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Guild, Rarity::Common);
    }
    // The roots and the tab are settled before the modal manager is asked to show the menu.
    RefreshGuildState();
    if (GameModeStoreButton* store = shopButton.Get()) {
        store->Show(GameMode::GuildBoss, *gameConfig, *userProgressionData, *menuSetup, *menuSystems,
                    std::string(assetBundleGroup), Rarity::Poor);
    }
    menuSystems->modalManager.Show(*this, "GuildMenu", kModalDepth, false, true, false, false, ModalGroup::GameModes);
}

void GuildMenu::Populate() {
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager()) {
            tutorials->TryShowGuildTutorial();
        }
    }
    PopulateTab();
}

// Only the leaderboard tabs have anything to fill at this point. Populate rebuilds the lists and
// scrolls to position, so this belongs to opening or switching a tab and not to a plain refresh.
void GuildMenu::PopulateTab() {
    GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get();
    if (leaderboards != nullptr && (currentTab == TAB_NOGUILD_LEADERBOARDS || currentTab == TAB_INGUILD_LEADERBOARDS)) {
        leaderboards->Populate();
    }
}

void GuildMenu::Debug_RefreshLeaderboardMenu() {
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        // Passes false, unlike Populate, so the rebuild does not ask for a scroll to position.
        leaderboards->UpdateLeaderboard(false);
    }
}

void GuildMenu::SetupInGuild() {
    MoveLeaderboardMenu(leaderboardsInGuildContainer.Get());
}

void GuildMenu::SetupNoGuild() {
    MoveLeaderboardMenu(leaderboardsContainer.Get());
}

// Members and players without a guild see the same leaderboard instance, so it moves between the
// two containers instead of existing twice. Nothing happens if it is already in place, or if the
// template lacks the target container, in which case it stays where it was.
void GuildMenu::MoveLeaderboardMenu(Node* container) {
    GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get();
    if (leaderboards != nullptr && container != nullptr && leaderboards->GetNode().Parent() != container) {
        leaderboards->GetNode().SetParent(container, engine::Keep::Local);
    }
}

// Popups opened from this screen are closed first, then the tabs are told to stop, and only then
// is the node switched off. The asset group goes last, once nothing of the menu shows. The getters
// are passed false and their results tested, as a popup may not exist. currentTab and wasInGuild
// are kept for the next opening.
void GuildMenu::Close() {
    if (GuildBossSeasonResetPopup* popup = menuSystems->GetGuildBossSeasonResetPopup(false);
        popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    // The leaderboards' overview of a season's rewards goes with the screen that opened it.
    for (PvpTournamentRewardsPopup* rewards : {menuSystems->GetPvpTournamentRewardsPopup(false),
                                               menuSystems->GetPvpTournamentRewardsScrollablePopup(false)}) {
        if (rewards != nullptr && rewards->IsOpen()) {
            rewards->Back();
        }
    }
    if (GuildFindMenu* find = findMenu.Get()) {
        find->OnHide();
    }
    if (GuildMenuInfo* tab = info.Get(); tab != nullptr && tab->EditPopup() != nullptr) {
        tab->EditPopup()->Hide();
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        leaderboards->Hide();
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void GuildMenu::OnMenuRelease() {
    // The chat exists only after Init, so a release before that has nothing to pass on.
    if (guildChat != nullptr) {
        guildChat->OnMenuRelease();
    }
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        leaderboards->OnMenuRelease();
    }
}

void GuildMenu::ReleaseData() {
    if (GuildFindMenu* find = findMenu.Get()) {
        find->ReleaseData();
    }
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        leaderboards->ReleaseData();
    }
}

// Part 5 goes to the leaderboards; any other number is handed on to the find menu.
void GuildMenu::TestAllocations(int part) {
    if (part == 5) {
        if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
            leaderboards->TestAllocations();
        }
    } else if (GuildFindMenu* find = findMenu.Get()) {
        find->TestAllocations(part);
    }
}

void GuildMenu::RefreshGuildState() {
    guildSpinner->SetActive(true);
    inGuildRoot->SetActive(false);
    noGuildRoot->SetActive(false);
    UpdateShow();
}

// Brings the whole screen into line with the guild data held, and may be called at any time after
// Init. Exactly one of the three roots ends up active: a locked player gets the locked root even
// if the data names a guild, an unlocked one gets the root for members or for players without a
// guild.
void GuildMenu::UpdateShow() {
    guildSpinner->SetActive(false);
    const bool unlocked = userProgression->ftueProgression->HasUnlockedGuilds();
    inGuild = unlocked && userProgressionData->guild.IsInGuild();
    inGuildRoot->SetActive(inGuild);
    noGuildRoot->SetActive(unlocked && !inGuild);
    guildLockedRoot->SetActive(!unlocked);
    if (inGuild) {
        UpdateGuildState();
        // Only entering a guild selects the main tab. A refresh while already a member keeps the
        // tab the player is on, and because Close leaves wasInGuild alone, a member who reopens
        // the menu returns to the tab last used.
        if (!wasInGuild) {
            SetupInGuild();
            ShowTab(TAB_MAIN);
        }
    } else {
        // The loss is handled just once, on the change from member to non-member. The find tab is
        // chosen on each call without a guild, also while guilds are locked.
        if (wasInGuild) {
            OnGuildLost();
        }
        SetupNoGuild();
        ShowTab(TAB_NOGUILD_FIND);
    }
    // Written last, since both branches compare it with the new membership.
    wasInGuild = inGuild;
}

void GuildMenu::OnGuildLost() {
    // Kicked, or found outside the guild by a refresh: the player is told, as its own leave tells it.
    GuildMenuInfo* tab = info.Get();
    // A leave the player asked for gives its own message, so the notice is held back then. With no
    // info tab to ask, the loss counts as unexpected and is announced.
    if (tab == nullptr || !tab->IsLeaving()) {
        menuSystems->NotificationView()->ShowNotification(LocalizationUtil::GetString("term:notification/guild_lost"),
                                                          kGuildLostNoticeSeconds);
    }
    if (tab != nullptr) {
        tab->OnLeftGuild();
    }
}

// Fills the member's view. Membership can be known before the guild state is there: then the
// overlay shows, the main tab is still set up, and the method returns before anything that reads
// the state.
void GuildMenu::UpdateGuildState() {
    main->Setup();
    const GuildProgressionData& guild = userProgressionData->guild;
    noGuildStateOverlay->SetActive(!guild.HasGuildState());
    // The recommended guilds are listed anew only while the find tab is selected and its search
    // field is empty, so a refresh does not replace the results of a search the player has typed.
    if (guildFindToggle->IsOn() && findMenu->tagNameSearchField != nullptr &&
        findMenu->tagNameSearchField->Text().empty()) {
        findMenu->RelistRecommended();
    }
    const GuildState* state = guild.GetGuildState();
    if (state == nullptr) {
        return;
    }
    info->Setup(state);
    guildNameText->SetTextAsTyped(state->guildName);
    guildTagText->SetText(
        LocalizationUtil::GetString2("term:ui/guild_tag").Replace("guild_tag", state->guildTag).ToString());
    if (CopyTextToClipboard* copy = copyTagToClipboard.Get()) {
        copy->Show(state->guildTag);
    }
    guildIconContainer->SetActive(true);
    ShowIcon(*guildIconContainer, menuSetup->GetGuildIcon(state->guildIcon));
    std::string tierVisuals = userProgression->guildBossProgression->GetCurrentGuildBossTierVisualId();
    // An empty id means no tier visuals are known for the guild, so the default set colours the
    // screen.
    if (tierVisuals.empty()) {
        tierVisuals = menuSetup->defaultGuildBossTierVisualsId;
    }
    GuildBossTierColor::UpdateTierColors(tierVisuals, GetNode(), *menuSetup);
    ShowBulletin();
    // ShowTab sets this icon too, but a state may arrive or change while the main tab is already
    // open, and then no tab switch would update it.
    if (currentTab == TAB_MAIN) {
        ShowSeasonBoxIcon();
    }
}

void GuildMenu::ShowSeasonBoxIcon() {
    const GuildState* state = userProgressionData->guild.GetGuildState();
    Node* locator = leaderboardSection ? leaderboardSection->avatarLocator.Get() : nullptr;
    // The section and its locator are optional, and ShowTab can get here before a guild state
    // exists.
    if (state == nullptr || locator == nullptr) {
        return;
    }
    ShowIcon(*locator, menuSetup->GetGuildIcon(state->guildIcon));
}

// Chooses between three displays. A bulletin that has been written is shown to every member;
// without one, those allowed to edit see an explanation under their own avatar, and the rest see
// no bubble. The edit button follows the role in each case, and is hidden if the player's own
// member entry is missing.
void GuildMenu::ShowBulletin() {
    const GuildProgressionData& guild = userProgressionData->guild;
    const GuildState* state = guild.GetGuildState();
    const GuildMember* me = guild.GetMyGuildMember();
    const bool mayEdit = me != nullptr && GuildMemberRoleExtensions::AllowedToEditGuild(me->role);
    ChatElement& bubble = *bulletin.message;
    if (state != nullptr && state->bulletin) {
        // Tells GetAvatarEntry whether the author is the player; without an own member entry the
        // bulletin counts as someone else's.
        const bool mine = me != nullptr && state->bulletin->userId == me->user->userId;
        bubble.GetNode().SetActive(true);
        bubble.ShowForBulletin(std::nullopt, state->bulletin->displayName, state->bulletin->message,
                               universe->GetAvatarEntry(state->bulletin->avatarUnitId, mine), {});
        bulletin.editButton->SetActive(mayEdit);
        return;
    }
    bulletin.editButton->SetActive(mayEdit);
    // Past this return `me` cannot be null, since mayEdit is true only with a member entry; the
    // avatar lookup below relies on that.
    if (!mayEdit) {
        bubble.GetNode().SetActive(false);
        return;
    }
    bubble.GetNode().SetActive(true);
    bubble.ShowForBulletin(std::nullopt, "", LocalizationUtil::GetString("term:guild_ui/bulletin_explanation"),
                           universe->GetAvatarEntry(me->user->avatarId, true), {});
}

// Makes one tab current without asking whether the player is in a guild, so the caller has to pass
// a tab that belongs to the active root. All toggles of both roots are set, as each tab id matches
// one toggle at most: TAB_INFO turns guildInfoToggle on and the others off.
void GuildMenu::ShowTab(int tab) {
    currentTab = tab;
    // Set silently because the toggles' handlers call SwitchTab, which comes back here; a
    // notifying change would start another switch from within this one.
    guildFindToggle->SetOnSilently(tab == TAB_INGUILD_FIND);
    guildInfoToggle->SetOnSilently(tab == TAB_INFO);
    guildMainToggle->SetOnSilently(tab == TAB_MAIN);
    if (engine::Toggle* toggle = guildLeaderboardToggle.Get()) {
        toggle->SetOnSilently(tab == TAB_INGUILD_LEADERBOARDS);
    }
    noGuildCreateToggle->SetOnSilently(tab == TAB_NOGUILD_CREATE);
    noGuildFindToggle->SetOnSilently(tab == TAB_NOGUILD_FIND);
    if (engine::Toggle* toggle = noGuildLeaderboardsToggle.Get()) {
        toggle->SetOnSilently(tab == TAB_NOGUILD_LEADERBOARDS);
    }

    const bool finding = tab == TAB_NOGUILD_FIND || tab == TAB_INGUILD_FIND;
    // Both roots share one find menu. It is moved only when a find tab is about to show and it
    // sits under the other root; for other tabs it stays where it is and is just hidden.
    Node& findParent = tab == TAB_INGUILD_FIND ? *findGuildsInGuildsContainer : *findGuildsContainer;
    if (finding && findMenu->GetNode().Parent() != &findParent) {
        findMenu->GetNode().SetParent(&findParent);
    }
    findMenu->SetVisible(finding);
    createMenu->SetVisible(tab == TAB_NOGUILD_CREATE);
    mainTabRoot->SetActive(tab == TAB_MAIN);
    info->GetNode().SetActive(tab == TAB_INFO);
    if (Node* root = leaderboardsRoot.Get()) {
        root->SetActive(tab == TAB_NOGUILD_LEADERBOARDS);
    }
    if (Node* root = leaderboardsInGuildRoot.Get()) {
        root->SetActive(tab == TAB_INGUILD_LEADERBOARDS);
    }
    // A leaderboard tab follows every answer of the season's leaderboard while it shows.
    if (GuildLeaderboardMenu* leaderboards = leaderboardMenu.Get()) {
        if (tab == TAB_NOGUILD_LEADERBOARDS || tab == TAB_INGUILD_LEADERBOARDS) {
            leaderboards->Show();
        } else {
            leaderboards->Hide();
        }
    }
    if (tab == TAB_MAIN) {
        ShowSeasonBoxIcon();
    }
}

// The tab becomes visible in the first step and its rows are filled in the second, because
// PopulateTab reads the currentTab that ShowTab sets.
void GuildMenu::SwitchTab(int tab) {
    ShowMenuSequence::StartSequence({[this, tab] { ShowTab(tab); }, [this] { PopulateTab(); }});
}

void GuildMenu::OnShowFindTab(bool on) {
    // A toggle also reports being switched off when another takes over; only the one switched on
    // may start a change of tab.
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_NOGUILD_FIND); });
    }
}

void GuildMenu::OnShowCreateTab(bool on) {
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_NOGUILD_CREATE); });
    }
}

void GuildMenu::OnShowMainTab(bool on) {
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_MAIN); });
    }
}

void GuildMenu::OnShowInfoTab(bool on) {
    if (!on) {
        return;
    }
    // The member's other toggles are turned off here with notification. Their handlers receive
    // false and return at once, so no second switch starts. The info toggle is skipped, as it is
    // the one just pressed.
    for (const Ref<engine::Toggle>& toggle : tabToggles) {
        if (engine::Toggle* alive = toggle.Get(); alive != nullptr && alive != guildInfoToggle.Get()) {
            alive->SetOn(false);
        }
    }
    UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_INFO); });
}

void GuildMenu::OnShowFindInGuildTab(bool on) {
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_INGUILD_FIND); });
    }
}

void GuildMenu::OnShowLeaderboardsTab(bool on) {
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_NOGUILD_LEADERBOARDS); });
    }
}

void GuildMenu::OnShowLeaderboardsInGuildTab(bool on) {
    if (on) {
        UIUtils::HandleButtonPressed(*this, [this] { SwitchTab(TAB_INGUILD_LEADERBOARDS); });
    }
}

// Per-frame work, possible only after Init: the menu reference stands for all that Init sets, and
// the calls below rely on it. Guild changes found by the refresh reach the screen through the
// event that OnEnable subscribes to.
void GuildMenu::OnFrame() {
    if (menuReference == nullptr) {
        return;
    }
    if (menuReference->viewSemaphore != nullptr) {
        menuReference->viewSemaphore->Update(engine::Time::Delta());
    }
    if (settings != nullptr && settings->IsCheatMode()) {
        HandleCheatKeys();
    }
    guildChat->Update();
    userProgression->guildProgression->RefreshGuildStateIfNeeded();
    userProgression->guildProgression->SetGuildEventsSeen();
    if (guildToolTip && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        guildToolTip->SetActive(false);
    }
    // The roots are hidden while another modal covers the menu and come back once it is gone.
    // UpdateShow activates them without regard to covering, so a refresh under a modal is
    // corrected here. Comparing first avoids setting an unchanged state each frame.
    const bool covered = menuSystems->modalManager.IsModalCovered();
    const bool unlocked = userProgression->ftueProgression->HasUnlockedGuilds();
    if (inGuildRoot->IsActive() != (inGuild && !covered)) {
        inGuildRoot->SetActive(inGuild && !covered);
    }
    if (noGuildRoot->IsActive() != (unlocked && !covered && !inGuild)) {
        noGuildRoot->SetActive(unlocked && !covered && !inGuild);
    }
    ShowSeasonResetPopup();
    // The store tutorial waits until an open loot screen has closed.
    const LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false);
    if (loot == nullptr || !loot->IsOpen()) {
        if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
            if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager()) {
                // The store's lesson lights the button that opens the guild's coin store.
                if (const GameModeStoreButton* store = shopButton.Get()) {
                    // The anchor is set before the tutorial is tried, so that the lesson has the
                    // button to point at. Without a store button the anchor is left alone.
                    tutorials->SetNamedAnchor(kStoreTutorialAnchor, &store->GetNode());
                }
                tutorials->TryShowGuildStoreTutorial(menuReference->viewSemaphore);
            }
        }
    }
}

void GuildMenu::HandleCheatKeys() {
    using engine::KeyCode;
    if (engine::Input::GetKeyUp(KeyCode::Home)) {
        RefreshGuildState();
    }
    if (engine::Input::GetKeyUp(KeyCode::Delete)) {
        SetGuildBossState(0, 0);
    }
    const bool up = engine::Input::GetKeyUp(KeyCode::PageUp);
    const bool down = engine::Input::GetKeyUp(KeyCode::PageDown);
    // Home and Delete work without a current boss set, but stepping needs one to start from. If
    // both page keys are released in the same frame, up wins.
    const CurrentGuildBossSet* current = userProgressionData->guild.GetCurrentGuildBossSet();
    if ((!up && !down) || current == nullptr) {
        return;
    }
    // With Shift a step moves between the sets of the tier, without it between tiers.
    const int step = up ? 1 : -1;
    // From tier 2, set 3, PageUp goes to tier 3, set 0, while Shift with PageUp goes to tier 2,
    // set 4. A change of tier starts at its first set.
    if (engine::Input::GetKey(KeyCode::LeftShift) || engine::Input::GetKey(KeyCode::RightShift)) {
        SetGuildBossState(current->tier, current->set + step);
    } else {
        SetGuildBossState(current->tier + step, 0);
    }
}

void GuildMenu::SetGuildBossState(int tier, int set) {
    // Steps below the first tier or set are dropped: PageDown at tier 0 asks for tier -1 and
    // changes nothing. No upper limit is applied here.
    if (tier >= 0 && set >= 0) {
        userProgression->guildBossProgression->Cheat_SetGuildBossState(tier, set);
    }
}

void GuildMenu::OnResetBosses() {
    SetGuildBossState(0, 0);
}

// Runs each frame, so an unclaimed reset is offered as soon as nothing stands in its way. While
// the popup is open, the call only passes on whether a claim is under way.
void GuildMenu::ShowSeasonResetPopup() {
    GuildBossProgression& guildBoss = *userProgression->guildBossProgression;
    GuildBossSeasonResetPopup* popup = menuSystems->GetGuildBossSeasonResetPopup(false);
    if (popup != nullptr && popup->IsOpen()) {
        popup->SetClaiming(guildBoss.IsClaimingSeasonReset());
        return;
    }
    ViewSemaphore* semaphore = menuReference->viewSemaphore;
    // A locked semaphore or another visible modal puts the popup off to a later frame; nothing is
    // lost, as the unclaimed reset is asked about again.
    if ((semaphore != nullptr && semaphore->IsLocked()) || menuSystems->modalManager.IsModalVisible(this) ||
        !guildBoss.HasUnclaimedSeasonReset()) {
        return;
    }
    const std::optional<GuildSeasonResults> results = guildBoss.GetUnclaimedSeasonResults();
    // The popup is requested without `false` only when there are results to show. The lock is
    // taken last, after every other reason to give up, so no early return can leave it held; the
    // popup is then given the semaphore.
    popup = results ? menuSystems->GetGuildBossSeasonResetPopup() : nullptr;
    if (popup == nullptr || (semaphore != nullptr && !semaphore->Lock())) {
        return;
    }
    popup->Show(Bind(this, [this] { OnClaimSeasonReset(); }), results->GetSeasonNumber(), results->GetPosition(),
                results->bossDamageDone, results->crystalDamageDone, results->finalSet, results->numSetsInTier,
                results->finalTierVisualId, results->reward, nullptr, semaphore);
}

void GuildMenu::OnClaimSeasonReset() {
    // The callback captures the menu systems and not this menu, so showing the loot does not
    // depend on the guild menu still being there when the result arrives.
    GuildBossClaims::ClaimSeasonReset(*userProgression->guildBossProgression, *menuSystems,
                                      [&menus = *menuSystems](const std::shared_ptr<RewardResult>& result) {
                                          GuildBossClaims::ShowLoot(menus, result, true);
                                      });
}

void GuildMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    // Back closes an edit popup that is showing and stays on the screen; only the next press
    // leaves the guild menu.
    if (GuildMenuInfo* tab = info.Get();
        tab != nullptr && tab->EditPopup() != nullptr && tab->EditPopup()->IsShowing()) {
        tab->EditPopup()->Hide();
        return;
    }
    OnBackButtonPressed();
}

// Leaving is left to the world menu's play button handler. Without a world menu the press has no
// effect.
void GuildMenu::OnBackButtonPressed() {
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->OnPlayButton();
    }
}

void GuildMenu::OnEditBulletinClicked() {
    // The bulletin has no editor of its own here; it is edited in the popup that belongs to the
    // info tab.
    if (GuildMenuInfo* tab = info.Get()) {
        tab->OpenEditPopup();
    }
}

// More than a query: it opens the chat slide-up if there is one, and answers false in every case,
// so the chat embedded in this menu never gets a yes from it.
bool GuildMenu::ShouldShowChatKeyboard() {
    if (GuildChatSlideUp* slideUp = menuSystems->GetGuildChatSlideUp()) {
        slideUp->Show(false);
    }
    return false;
}

void GuildMenu::OnShowToolTipButton() {
    Node* tooltip = guildToolTip.Get();
    if (tooltip == nullptr) {
        return;
    }
    tooltip->SetActive(true);
    // Each root has its own tooltip button, so the stinger has to line up with the one the player
    // can see.
    const OptionalRef<Node>& button =
        userProgressionData->guild.IsInGuild() ? guildToolTipButtonInGuild : guildToolTipButton;
    if (guildToolTipStinger && button) {
        // Only x is taken from the button. With the stinger at (100, 50, 0) and the button at x
        // 420, it moves to (420, 50, 0) and keeps its height.
        Vector3 position = guildToolTipStinger->Position();
        position.x = button->Position().x;
        guildToolTipStinger->SetPosition(position);
    }
}

void GuildMenu::OnHideToolTipButton() {
    if (Node* tooltip = guildToolTip.Get()) {
        tooltip->SetActive(false);
    }
}

void GuildMenu::UserKickedCallback(const MaybeError& /*error*/) {
    // A refused kick is mostly one of a member who has left already, whom the list still shows.
    RefreshGuildState();
}

}  // namespace grix
