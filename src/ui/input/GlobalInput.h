#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "core/engine/BlockerList.h"
#include "settings/BuildSettings.h"

namespace grix {

class GameConfig;
class GameEventService;
class GameServices;
class MenuSystems;
class UserProgression;
struct Universe;
class Settings;

/// The input that every screen shares: the global navigation blocker that holds menus still while something
/// important is in flight, the keyboard switch that text entry turns off, and the developer keyboard shortcuts, which
/// work only in developer builds on a desktop. One, owned by the composition root.
class GlobalInput : public Tracked {
public:
    static constexpr std::string_view NAV_BLOCKER_ID_ENCOUNTER_STARTING = "start encounter";
    static constexpr float kEncounterStartingTimeout = 5;
    static constexpr float kShortcutNotificationSeconds = 2;
    static constexpr float kDroppableUnitsSeconds = 10;
    static constexpr int kCheatCreatureStones = 1236;
    static constexpr int kCheatTickets = 10;
    static constexpr int kTestRewardMostDraftItems = 6;
    static constexpr int kTestRewardElflingDraftGems = 361;
    static constexpr int kTestRewardThirdDraftGems = 416;
    static constexpr int kTestRewardThirdGems = 319;
    static constexpr int kTestRewardElflingGems = 537;
    static constexpr int kTestRewardMaxedOutGems = 120;

    /// Keeps the services that the shortcuts need (each may be null) and follows the starts of encounters.
    void Init(Settings& gameSettings, MenuSystems& registry, BuildType buildType, GameServices* gameServices = nullptr,
              UserProgression* userProgression = nullptr, const GameConfig* gameConfig = nullptr,
              const Universe* universe = nullptr);

    /// Once a frame, right after the crash reporter's step.
    void Update();

    bool IsNavigationBlocked() const { return globalNavigationBlocker.IsBlocked(); }
    bool IsNavigationBlocked(const std::string& id) const { return globalNavigationBlocker.IsBlocked(id); }
    std::optional<std::string> GetActiveNavigationBlockerId() const;
    /// A time-out of zero or less lasts until the blocker is removed.
    void BlockNavigation(const std::string& id, float timeout);
    /// True when the id no longer blocks, or never did.
    bool EnableNavigation(const std::string& id);
    void OnEncounterStarting();
    void OnEncounterStarted();

    bool IsKeyboardInputEnabled() const { return keyboardInputEnabled; }
    /// Text entry calls this every frame it is open, so that typing fires no shortcut.
    void DisableKeyboardInput() { blockKeyboardInputNextFrame = true; }

    /// Shows the message box with only an OK answer; with no message, answers at once.
    static void ShowPopup(MenuSystems& menuSystems, const std::string& message, std::function<void()> callback);
    /// The three texts one after the other, skipping empty ones.
    static void ShowSegmentsPopups(MenuSystems& menuSystems, const std::string& segments, const std::string& parameters,
                                   const std::string& spendEvents);

private:
    void HandleDeveloperShortcuts();
    void ShowDevNotification(const std::string& text);
    /// A test toast of an active quest, for the look of quest notifications.
    void ShowRandomQuestNotification();
    /// The root's game-event service, when there is a root.
    static GameEventService* GameEvents();
    void ToggleReloadGameConfigs();
    /// A delayed reward of gems in the default chest, for the reward screens; with five one-pick drafts when asked.
    void AddTestReward(bool withDrafts);

    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    BuildType buildType = BuildType::Live;
    bool keyboardInputEnabled = true;
    bool blockKeyboardInputNextFrame = false;
    BlockerList globalNavigationBlocker{"GlobalNavigation"};
};

}  // namespace grix
