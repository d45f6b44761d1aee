#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/UnitStatModifier.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/pregame/screens/UnitSlot.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"

namespace grix {

class FilteredUnitView;
class GameConfig;
struct Level;
class MenuSetup;
class MenuSystems;
class PreGameMenu;
class Settings;
class SoundPlayer;
class UnitCard;
class UnitSelectMenu;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct ItemConfig;
struct LiveEventProgressionData;
struct LocationConfig;
struct MetaTutorial;
struct UnitConfig;
struct UnitTypeConfig;
struct Universe;

/// The line-up part of the pre-game screen: one slot per line-up element, filled from the player's stored line-up
/// for the encounter (or with what the level forces), swapped through the unit picker, auto-picked, and measured as
/// team power. It tells the screen after every change, and it decides whether a unit the battle needs is missing.
class PreGameMenuUnitSelector : public Component {
public:
    static constexpr int kCardRefreshFrames = 10;
    static constexpr std::array<const char*, 4> kAssetGroups = {"preGameUnitSlot1", "preGameUnitSlot2",
                                                                "preGameUnitSlot3", "preGameUnitSlot4"};

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const GameConfig& gameConfig, Settings& settings, const Universe* universe, SoundPlayer* soundPlayer,
              std::function<void()> onLineupChanged);
    void OnMenuRelease();
    void Prepare(const LocationConfig* location, const std::string& liveEventId, const Level* level,
                 std::optional<std::vector<UnitStatModifier>> unitStatModifiers, LineupRestriction lineupRestriction,
                 const ItemConfig* playPassItem);
    void UpdateShow(bool showPowerChange, std::shared_ptr<Encounter> encounter);

    // The three ways of picking a line-up for the player
    void AutoPick();
    void AutoPickSlightlyMorePowerfulLineup(const std::vector<UnitConfig>& opponentLineup);
    void AutoPickForTargetPower(float targetPower);

    void SetNextTutorial(const MetaTutorial* tutorial, std::string dialogId);
    void SetAutoUpdateExhaust(bool enabled);
    /// While the picker is open the screen neither swipes away nor takes the back key itself.
    bool IsBlocking() const;
    /// Loads the line-up's battle looks into the battle's bundle group before the battle scene loads.
    void TransferLineupToInGameAssetBundleGroup() const;
    void RefreshUnits();

    UnitSelectMenu& GetUnitSelectMenu() const { return *unitSelectMenu; }
    FilteredUnitView& GetUnitCards() const { return *unitCards; }
    const std::vector<const UnitTypeConfig*>& GetPlayerUnits() const { return playerUnits; }
    const std::vector<const UnitTypeConfig*>& GetPlayerUnitsForHeroStatContribution() const {
        return playerUnitsForHeroStatContribution;
    }
    const std::vector<UnitSlotData>& GetPlayerSlots() const { return playerSlots; }
    /// The slot of the element's unit, where a tutorial points.
    UnitSlot* GetSlotForElement(UnitElement element) const;
    bool IsMissingUnit() const { return missingUnit; }
    int GetTeamPower() const { return currentTeamPower; }
    /// The team power that the screen shows for a line-up and hands to the encounter as it starts: the units that the
    /// encounter's restriction allows, with its buffs and modifiers, and the hero at its place with the units that add
    /// to the hero's stats (the line-up's, and for a colour that the level does not use, the best contributor).
    static int TeamPowerOf(const Encounter& encounter, const std::vector<const UnitTypeConfig*>& lineup,
                           const std::vector<const UnitTypeConfig*>& contributors, const UserProgressionData& player,
                           const GameConfig& gameConfig);

    bool ShowUnitSelectMenu(const UnitTypeConfig* unitType, bool allowSingleUnit);
    bool ShowUnitSelectMenu(UnitElement unitElement);
    bool ShowUnitSelectMenu(const UnitTypeConfig* unitType, UnitElement unitElement, bool allowSingleUnit);
    /// Taps the slot of that element as the player would.
    void DebugNavigate_ClickUnitSlot(UnitElement unitElement);

    Ref<PreGameMenu> preGameMenu;
    Ref<UnitSelectMenu> unitSelectMenu;
    Ref<FilteredUnitView> unitCards;
    OptionalRef<Node> popupTextContainer;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void UpdateSlots(bool showPowerChange);
    void UpdateMissingUnits();
    void UpdateTeamPower(bool showChange);
    int GetNumUnitsOfElement(UnitElement element, bool checkSacrifice) const;
    /// The player's units that the picker offers for the element's slot: those that the encounter's line-up
    /// restriction allows there, less the crusade's sacrificed ones.
    int GetNumUnitsForSlot(UnitElement element) const;
    const UnitTypeConfig* FoughtUnitOfElement(UnitElement element) const;
    std::shared_ptr<LiveEventProgressionData> LiveEvent() const;
    void StoreAutoPicked(const std::vector<const UnitTypeConfig*>& lineup);
    std::optional<std::vector<std::string>> ExcludedUnits() const;
    void PopulateCards();

    /// Why a slot stands shut: a few words under its lock, and the sentence that a tap on it shows.
    struct LockedSlot {
        std::string caption;
        std::string sentence;
    };
    LockedSlot LockedSlotReason(UnitElement element) const;
    /// The next place of the campaign ahead of this one whose battle takes creatures of that colour.
    const LocationConfig* GetLocationThatOpens(UnitElement element) const;

    void OnUnitSlotClicked(UnitSlot* slot);
    void OnLockedSlotClicked(UnitSlot* slot);
    void OnUnitClicked(UnitCard* card);
    void OnUnitSwap(const UnitTypeConfig* oldUnit, const UnitTypeConfig* newUnit);
    void OnPickerBack();
    void ShowNextTutorial(UnitElement element);
    bool IsPowerChangeShown() const;

    // The live event's answers about the line-up's units, looked up again at each call; none outside an event.
    std::function<int(const std::string&)> MaxCreatureAttempts() const;
    std::function<int(const std::string&)> CreatureAttemptsLeft() const;
    std::function<std::optional<ItemAmountConfig>(const std::string&)> PlayWithExhaustedUnitCost() const;
    std::function<std::optional<TimeUntilTimerReady>()> GlobalAttemptsResetTime() const;
    /// How long a unit of the live event stays exhausted; none outside an event.
    std::function<TimeUntilTimerReady(const std::string&)> RemainingUnitExhaustTime() const;

    std::vector<const UnitTypeConfig*> playerUnits;
    std::vector<const UnitTypeConfig*> playerUnitsForHeroStatContribution;
    std::vector<UnitSlotData> playerSlots;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    bool missingUnit = false;

    const LocationConfig* location = nullptr;
    std::string liveEventId;
    const Level* level = nullptr;
    LineupRestriction lineupRestriction;
    std::optional<std::vector<UnitStatModifier>> unitStatModifiers;
    const ItemConfig* playPassItem = nullptr;
    std::shared_ptr<Encounter> encounter;

    const MetaTutorial* nextTutorial = nullptr;
    std::string nextDialogId;
    int currentTeamPower = 0;
    std::function<void()> onLineupChanged;
    int unitCardInvisibleFixForFrames = 0;
};

}  // namespace grix
