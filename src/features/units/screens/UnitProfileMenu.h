#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSystems;
struct Encounter;
struct RewardResult;
struct UnitTypeConfig;

/// The one screen that shows a single unit in full: its model on its rank's plate before a rendered background, its
/// header, power, stats, abilities, gem slots, idol slots and shard bar, and the actions on it (fill a gem slot, rank
/// up, summon, find more shards, open an ability). Made once by the menu registry and reused for every unit.
///
///     menuSystems.GetUnitProfileMenu()->Show(unit, &sortedUnits, [this] { OnProfileClosed(); }, false, nullptr);
class UnitProfileMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;
    using UnitList = std::vector<const UnitTypeConfig*>;

    GRIX_NESTED_ENUM(MenuState, ShowFullMenu = 0, ShowUnitOnly = 1, ShowUnitOnlyWithUi = 2);

    static constexpr std::string_view kTrackingId = "UnitProfileMenu";
    static constexpr int kModalDepth = 2000;

    /// Shows the unit in full; the arrows page through `sortedUnitsForNavigation` (in the caller's order) when it
    /// holds more than one unit. `onClose` runs once when the player leaves the screen; `waitForAbility` starts the
    /// ability tutorial; `encounter` shows stats and configs with that encounter's modifiers.
    void Show(const UnitTypeConfig* unit, const UnitList* sortedUnitsForNavigation, std::function<void()> onClose,
              bool waitForAbility, const Encounter* encounter);
    /// As above, keeping the list to page through.
    void Show(const UnitTypeConfig* unit, std::function<void()> onClose, bool waitForAbility,
              const Encounter* encounter);
    /// Over the current screen: stores a snapshot of the stack, which closing restores.
    void ShowOnSnapshot(const UnitTypeConfig* unit, const UnitList* sortedUnitsForNavigation,
                        const Encounter* encounter);
    /// Only the unit with its header, stats and shard bar, as a reward is presented; `chestResult` is the chest that
    /// brought its shards. The presenter calls `Back` when it is done.
    void ShowUnitOnly(const UnitTypeConfig* unit, std::shared_ptr<RewardResult> chestResult);

    /// Calls the close callbacks, then closes.
    void Back();
    void Close() override;
    bool IsOpen() const override;
    void OnMenuRelease() override;
};

}  // namespace grix
