#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "services/sync/ClientPropertiesExtensions.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgressionData;
struct EquipmentMap;
struct ItemConfig;

/// The one road for changes of the hero's gear, outfits and client properties, and the cheats on its level. Each
/// accepted change is made in the hero record first, then announced and sent to the server, which is not waited for.
/// Owned by UserProgression for the run.
class HeroProgression : public Tracked {
public:
    using OnHeroEquipmentChanged = Event<>;

    HeroProgression(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                    GameEventService& gameEventService);

    /// After every change of gear or outfit made here.
    OnHeroEquipmentChanged onHeroEquipmentChanged;
    /// After expired gear was switched out, a change that the player did not make.
    OnHeroEquipmentChanged onHeroEquipmentForceChanged;

    template <class Owner, class Method>
    void AddOnHeroEquipmentChangedListener(Owner* owner, Method method) {
        onHeroEquipmentChanged.Subscribe(owner, method);
    }
    template <class Method>
    void RemoveOnHeroEquipmentChangedListener(const Tracked* owner, Method method) {
        onHeroEquipmentChanged.Unsubscribe(owner, method);
    }

    bool ApplySingleEquipment(const ItemConfig* item);
    /// Wears one of the player's outfits or a designed set; without appearances the five appearance slots are emptied.
    bool SwitchWardrobeSlot(const std::string& wardrobeSlotId, bool includeAppearances);
    /// Saves an edited outfit into a wardrobe slot, paying in gold for what differs from the source, and wears it.
    bool UpdateWardrobeSlot(const EquipmentMap& equipmentMap, const std::string& saveToWardrobeSlotId,
                            const std::string& sourceWardrobeSlotId);
    bool UnequipItem(const ItemConfig* item);
    /// Only announces.
    void EquipmentChanged();

    void SetClientProperty(HeroClientProperties property, std::optional<int> value);
    void SetClientProperty(HeroClientProperties property, std::optional<bool> value);
    void SetClientProperty(HeroClientProperties property, const std::string& value);
    void SetClientProperty(const std::string& key, const std::string& value);
    void SetClientProperties(const OrderedMap<std::string, std::string>& properties);
    /// Empty when the key is absent.
    std::string GetClientPropertyAsString(const std::string& key) const;
    void RemoveClientProperty(HeroClientProperties property);
    void RemoveClientProperties(const std::vector<std::string>& keys);

    /// The experience from the start to the end of the level.
    int GetPlayerMaxXp(int level) const;

    /// The slow step, once a second.
    void Update();
    void SwitchOutExpiredEquipment();

    void Cheat_ChangeExperience(int experienceDelta);
    void Cheat_LevelUp(bool almostLevelUp);
    void Cheat_LevelUpNextWin();
    void Cheat_LevelDown();
    void Cheat_SetHeroLevel(int heroLevel);

private:
    /// How close to a level-up the almost-level-up cheat stops.
    static constexpr int kAlmostLevelUpXp = 20;
    /// How close the next-win cheat stops: any win that gives experience then levels up, also the early places'
    /// wins of fewer points than the other cheat leaves.
    static constexpr int kNextWinLevelUpXp = 1;

    /// Sent with the text value of an optional: none stays none, which the record stores as an empty text.
    void SetClientProperty(HeroClientProperties property, const std::optional<std::string>& value);

    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    GameEventService& gameEventService;
};

}  // namespace grix
