#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class ChatElement;
class ChatView;
class CopyTextToClipboard;
class GameConfig;
class GameModeStoreButton;
class GuildChat;
class GuildChatView;
class GuildCreateMenu;
class GuildFindMenu;
class GuildLeaderboardMenu;
class GuildMenuInfo;
class GuildMenuLeaderboardSection;
class GuildMenuMain;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
class UserProgressionData;
struct MenuReference;
struct Universe;

namespace engine {
class Label;
class Toggle;
}  // namespace engine

/// The guild screen that the main navigation's guild button opens. With guilds locked it shows the hero level that
/// unlocks them; outside a guild the find, create and leaderboard tabs; in a guild its header and bulletin, the chat
/// and activity feed, and the main (donations and the guild boss), info, find and leaderboard tabs. It reads the
/// player's guild record and changes it only through the guild services. Made by the registry on first use.
class GuildMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr int TAB_NOGUILD_FIND = 0;
    static constexpr int TAB_NOGUILD_CREATE = 1;
    static constexpr int TAB_MAIN = 2;
    static constexpr int TAB_INFO = 3;
    static constexpr int TAB_INGUILD_FIND = 4;
    static constexpr int TAB_NOGUILD_LEADERBOARDS = 5;
    static constexpr int TAB_INGUILD_LEADERBOARDS = 6;
    static constexpr std::string_view assetBundleGroup = "GuildMenu";
    static constexpr int kModalDepth = 1000;

    GuildMenu();
    ~GuildMenu() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);
    void Show();
    void ShowLeaderboards();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnMenuRelease() override;
    void ReleaseData();
    void TestAllocations(int part);
    /// Draws the leaderboard menu again without scrolling.
    void Debug_RefreshLeaderboardMenu();

    void UpdateShow();
    void UpdateGuildState();
    void RefreshGuildState();
    void OnClaimSeasonReset();
    void ShowTab(int tab);

    void OnShowFindTab(bool on);
    void OnShowCreateTab(bool on);
    void OnShowMainTab(bool on);
    void OnShowInfoTab(bool on);
    void OnShowFindInGuildTab(bool on);
    void OnShowLeaderboardsTab(bool on);
    void OnShowLeaderboardsInGuildTab(bool on);
    void OnShowToolTipButton();
    void OnHideToolTipButton();
    /// Developers' button: the guild boss back to its first tier and set.
    void OnResetBosses();
    void OnBackButtonPressed();
    void OnEditBulletinClicked();
    bool ShouldShowChatKeyboard();
    void UserKickedCallback(const MaybeError& error);

    int CurrentTab() const { return currentTab; }
    bool InGuild() const { return inGuild; }
    GuildMenuMain& Main() const { return *main; }
    GuildMenuInfo* Info() const { return info.Get(); }
    GuildFindMenu* FindMenu() const { return findMenu.Get(); }
    GuildLeaderboardMenu* LeaderboardMenu() const { return leaderboardMenu.Get(); }
    GuildCreateMenu* CreateMenu() const { return createMenu.Get(); }

    /// The menu's bulletin: its bubble and the button that edits it.
    struct BulletinUI {
        Ref<ChatElement> message;
        Ref<Node> editButton;

        void Describe(Archive& archive);
    };

    Ref<Node> inGuildRoot;
    Ref<Node> noGuildRoot;
    Ref<Node> guildLockedRoot;
    Ref<engine::Label> guildLockedText;
    Ref<Node> noGuildStateOverlay;
    Ref<Node> guildSpinner;
    Ref<engine::Label> guildNameText;
    Ref<engine::Label> guildTagText;
    Ref<Node> guildIconContainer;
    Ref<Node> infoContainer;
    Ref<Node> findGuildsContainer;
    Ref<Node> findGuildsInGuildsContainer;
    Ref<Node> createGuildContainer;
    OptionalRef<Node> leaderboardsRoot;
    OptionalRef<Node> leaderboardsInGuildRoot;
    /// Where the one leaderboard menu stands outside a guild and in one.
    OptionalRef<Node> leaderboardsContainer;
    OptionalRef<Node> leaderboardsInGuildContainer;
    Ref<engine::Toggle> guildMainToggle;
    Ref<engine::Toggle> guildInfoToggle;
    Ref<engine::Toggle> guildFindToggle;
    OptionalRef<engine::Toggle> guildLeaderboardToggle;
    Ref<engine::Toggle> noGuildFindToggle;
    Ref<engine::Toggle> noGuildCreateToggle;
    OptionalRef<engine::Toggle> noGuildLeaderboardsToggle;
    OptionalRef<Node> guildToolTip;
    /// The tooltip's pointer, moved under the button that opened it.
    OptionalRef<Node> guildToolTipStinger;
    OptionalRef<Node> guildToolTipButtonInGuild;
    OptionalRef<Node> guildToolTipButton;
    /// Copies the guild's tag when tapped.
    OptionalRef<CopyTextToClipboard> copyTagToClipboard;
    /// The guild boss coins' store.
    OptionalRef<GameModeStoreButton> shopButton;
    /// The element that the guild store's lesson points at: the store button.
    static constexpr const char* kStoreTutorialAnchor = "guild-store-button";
    Ref<Node> overlayLocator;
    /// The main tab's content: the donations, the bulletin and the chat.
    Ref<Node> mainTabRoot;
    Ref<GuildMenuMain> main;
    OptionalRef<GuildMenuLeaderboardSection> leaderboardSection;
    Ref<GuildChatView> chatView;
    Ref<ChatView> activityView;
    Ref<Node> infoTemplate;
    Ref<Node> findTemplate;
    Ref<Node> createTemplate;
    OptionalRef<Node> leaderboardTemplate;
    BulletinUI bulletin;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    /// The guild's icon in the guild boss season box of the main tab, once the guild's state is known.
    void ShowSeasonBoxIcon();
    void OnGuildLost();
    void ShowSeasonResetPopup();
    void Appear();
    void Populate();
    void PopulateTab();
    void SwitchTab(int tab);
    void MoveLeaderboardMenu(Node* container);
    /// The one leaderboard menu under the face that shows it.
    void SetupInGuild();
    void SetupNoGuild();
    /// Developers' keys in cheat mode: refresh, and jump the guild boss to another tier or set.
    void HandleCheatKeys();
    void SetGuildBossState(int tier, int set);
    void ShowBulletin();

    const MenuReference* menuReference = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    std::unique_ptr<GuildChat> guildChat;
    Ref<GuildMenuInfo> info;
    Ref<GuildFindMenu> findMenu;
    Ref<GuildCreateMenu> createMenu;
    Ref<GuildLeaderboardMenu> leaderboardMenu;
    std::vector<Ref<engine::Toggle>> tabToggles;
    bool inGuild = false;
    bool wasInGuild = false;
    int currentTab = TAB_NOGUILD_FIND;
    bool subscribed = false;
};

}  // namespace grix
