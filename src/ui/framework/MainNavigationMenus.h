#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/WorldMenuScreen.h"

namespace grix {

class AdsManager;
class CollectionMenu;
class GameModesMenu;
class GameConfig;
class GameServices;
class GameTrackingServices;
class MenuSystems;
class SoundPlayer;
class SoundSetup;
class UserProgressionData;
struct LiveEventProgressionData;
struct MenuReference;
struct QuestInstanceConfig;
struct UnitTypeConfig;

/// The main navigation between the top-level areas of the meta game: store, collection, play area, guild, hero
/// profile and quests. Every switch closes whatever area is open (and the registry's miscellaneous menus), opens the
/// one asked for, tells the UI tracker and sets the main menus' sound mix. One per run, made at once by the registry,
/// which owns it as a top-level screen.
class MainNavigationMenus : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    /// `gameServices` and `adsManager` may be null in a client without a back end.
    void Init(const MenuReference& menuReference, GameServices* gameServices, AdsManager* adsManager);

    void ToStore();
    /// The collection; with a unit, that unit's page, and with a quest as well, that quest's details.
    void ToTeam(const UnitTypeConfig* directlyType, std::shared_ptr<QuestInstanceConfig> questInstanceConfig);
    /// The play area in that display mode; nothing when it already shows it.
    void ToPlay(GameModesMenuDisplayMode gameModeScreen);
    /// Reloads a newer game config first.
    void ToMap();
    void ToGuild(std::function<void()> onNavigate = {}) { ToGuild(false, std::move(onNavigate)); }
    void ToGuildLeaderboard(std::function<void()> onNavigate = {}) { ToGuild(true, std::move(onNavigate)); }
    /// Offers the hero gear that the hero's level calls for first, and comes back here once it is downloaded.
    void ToHeroProfile();
    /// Asks the hero profile first when it is open.
    void ToQuestOverviewMenu(std::shared_ptr<LiveEventProgressionData> liveEvent,
                             std::shared_ptr<QuestInstanceConfig> quest);
    void ToQuestOverviewMenuForced(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                   std::shared_ptr<QuestInstanceConfig> quest);
    /// Runs `onValid` at once, or once the hero profile has agreed to close.
    void ValidateNavigation(std::function<void()> onValid);

    /// Whether the screen of that area exists yet. The world menu's buttons leave the player where they are rather
    /// than lead to an empty area.
    static bool HasArea(WorldMenuScreen area);

    bool IsInStore() const;
    /// The play area is open on the campaign map.
    bool IsOnMap() const {
        return IsPlayAreaOpen() && GetPlayAreaDisplayMode() == GameModesMenuDisplayMode::CampaignOverlay;
    }
    /// The play area is open on the list of game modes.
    bool IsInGMS() const {
        return IsPlayAreaOpen() && GetPlayAreaDisplayMode() == GameModesMenuDisplayMode::GameModeScreen;
    }
    bool IsInGuilds() const;
    /// What the play area shows; None while it is closed.
    GameModesMenuDisplayMode GetPlayAreaDisplayMode() const;
    bool IsPlayAreaOpen() const;
    /// The game-modes screen, made from its template by `Init`.
    GameModesMenu* GetPlayArea() const { return playArea.Get(); }

    /// The common first step of every switch.
    void CloseAllOpenMenus();

    void Show() { GetNode().SetActive(true); }
    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return GetNode().IsActive(); }

    /// Under memory pressure: the closed areas let go of their cached data.
    void ReleaseData();
    /// The developer allocation test that the local settings' value picks: 1 to 5 the store, 6 the collection, 7 and
    /// above the guild menu; 0 and below nothing.
    void TestAllocations(int allocTester);

    /// The collection, made from its template by `Init` and owned as a child of this node; null in a client without a
    /// player record.
    CollectionMenu* GetTeamMenu() const { return teamMenu.Get(); }

    /// The templates of the two areas that the navigation owns.
    OptionalRef<Node> playMenuBlueprint;
    OptionalRef<Node> teamMenuBlueprint;

private:
    void ToGuild(bool leaderboard, std::function<void()> onNavigate);
    void OpenGuild(bool leaderboard, std::function<void()> onNavigate);
    void SetMainMenuMixerSnapshot();

    SoundPlayer* soundPlayer = nullptr;
    const SoundSetup* soundSetup = nullptr;
    GameTrackingServices* gameTrackingServices = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    OptionalRef<CollectionMenu> teamMenu;
    OptionalRef<GameModesMenu> playArea;
};

}  // namespace grix
