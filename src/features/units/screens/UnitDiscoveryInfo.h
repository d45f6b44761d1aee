#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;
struct UnitTypeConfig;

/// Where a unit not yet discovered is found: the game mode that drops its creature stone, with a button that goes
/// there once the place is open, or the time until the stone can be found at all.
class UnitDiscoveryInfo : public Component {
public:
    /// Beyond this many days the countdown is not worth showing.
    static constexpr int DISPLAY_UNLOCK_TIMER_THRESHOLD_DAYS = 60;
    static constexpr float kUpdateSeconds = 1;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems* menuSystems, const MenuSetup& menuSetup);
    void Show(bool show, const UnitTypeConfig* unitConfig, const GameConfig& gameConfig, std::function<void()> onGoto);
    /// Whether the item can be found now.
    static bool CanUnitBeDiscovered(const ItemConfig* item);
    /// Whether the place that drops the unit's stone is open to the player.
    bool IsDiscoveryPlaceUnlocked() const;
    void OnGothereButtonClicked();

    /// The name of the place that drops the item, for a campaign at its world.
    std::string PlaceName(const ItemConfig& item) const;
    /// The campaign's world of an item: the number of worlds whose last location comes at or before the item.
    static int CampaignProgressIndex(const ItemConfig& item, const GameConfig& gameConfig);
    bool IsCountdownRunning() const { return unlockTime.has_value(); }

    /// Holds the icon of the game mode.
    OptionalRef<Node> gameModeIcon;
    OptionalRef<engine::Label> text;
    OptionalRef<engine::Label> unlocksInText;
    OptionalRef<engine::Button> gothereButton;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetText(const std::string& value);
    void SetUnlocksInText(const std::string& value);
    void UpdateCountdown();

    std::function<void()> onGoto;
    const ItemConfig* gem = nullptr;
    const UnitTypeConfig* unit = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    /// When the item unlocks, while the countdown runs.
    std::optional<DateTime> unlockTime;
    float updateScheduler = 0;
};

}  // namespace grix
