#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AdsManager;
class GameConfig;
class GameServices;
class GameTrackingServices;
class MenuSystems;
class SoundPlayer;
class SoundSetup;
class UserProgressionData;
struct MenuReference;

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
    /// Reloads a newer game config first.
    void ToMap();
    void ToGuild(std::function<void()> onNavigate = {}) { ToGuild(false, std::move(onNavigate)); }
    void ToGuildLeaderboard(std::function<void()> onNavigate = {}) { ToGuild(true, std::move(onNavigate)); }
    /// Offers the hero gear that the hero's level calls for first, and comes back here once it is downloaded.
    void ToHeroProfile();
    /// Runs `onValid` at once, or once the hero profile has agreed to close.
    void ValidateNavigation(std::function<void()> onValid);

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
};

}  // namespace grix
