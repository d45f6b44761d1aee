#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/rewards/ItemAmount.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BountyPortrait;
class CollectionLock;
class CooldownClock;
class FilteredUnitView;
class GameConfig;
class MenuSetup;
class MenuSystems;
class RewardList;
class Settings;
class UserProgression;
struct BountyEncounter;
struct Encounter;
struct ItemConfig;
struct LockConfig;
struct UnitTypeConfig;
struct Universe;

/// One villain's card on a bounty lane or in a bounty event's crime family: the villain's portrait, title and power,
/// what beating it gives, its line-up and spell, whether it is caught, next or out of reach, and its play button with
/// the clock to the next bounty time slot. Made by the screen that lists it.
class BountyElement : public Component {
public:
    using OnPlayCallback = std::function<void(std::shared_ptr<Encounter>)>;

    void Describe(Archive& archive) override;

    /// `overrideRewards`, when given, is shown in place of the encounter's reward; `availabilityLock`, when given, puts
    /// the lane's collection lock over the card.
    void Init(std::shared_ptr<Encounter> encounter, UserProgression& userProgression, Settings* settings,
              const MenuSetup& menuSetup, OnPlayCallback onPlayCallback, const Universe& universe,
              const GameConfig& gameConfig, MenuSystems& menuSystems, const std::string& assetBundleGroup, bool isBoss,
              const std::vector<ItemMinMaxAmount>* overrideRewards, const LockConfig* availabilityLock);
    /// The play button and the clock of a regular lane's card.
    void UpdateButton();
    void OnPlayButton();
    void OnUnlockButton();

    const std::shared_ptr<Encounter>& GetEncounter() const { return encounter; }

    OptionalRef<engine::Label> headerInSmallGroup;
    Ref<engine::Label> headerInBigGroup;
    OptionalRef<engine::Label> powerInSmallGroup;
    Ref<engine::Label> powerInBigGroup;
    OptionalRef<RewardList> lootGridCurrent;
    OptionalRef<RewardList> lootGridNotReached;
    Ref<Node> completed;
    Ref<Node> locked;
    OptionalRef<Node> locked_icon;
    Ref<Node> active;
    OptionalRef<BountyPortrait> portraitInSmallGroup;
    Ref<BountyPortrait> portraitInBigGroup;
    OptionalRef<Node> commonSmallGroup;
    Ref<Node> commonBigGroup;
    /// Where the card's clock is; it is made in the template.
    OptionalRef<Node> cooldownClockHolder;
    Ref<engine::Button> playButton;
    /// The villain's line-up, each unit at its own level.
    OptionalRef<FilteredUnitView> unitCards;
    OptionalRef<Node> spellRoot;
    OptionalRef<Node> spellItemContainer;
    /// Where the lines to the encounters above and below meet the card.
    OptionalRef<Node> topLineLocator;
    OptionalRef<Node> bottomLineLocator;
    std::vector<Ref<engine::UiImage>> lutImages;
    OptionalRef<Node> bossCreatureModifierGroup;
    OptionalRef<engine::Label> bossCreatureModifierText;
    OptionalRef<Node> collectionLockRoot;
    OptionalRef<Node> collectionLockGroup;
    OptionalRef<Node> collectionLockFade;
    OptionalRef<engine::UiImage> rarityIcon;
    OptionalRef<engine::Button> unlockButtonBlueprint;

protected:
    void OnFrame() override;

private:
    void UpdateState();
    void SetupUnitCards(const std::string& assetBundleGroup);
    void SetupRewards(const std::vector<ItemMinMaxAmount>* overrideRewards, const std::string& assetBundleGroup);
    void SetupCollectionLock(const LockConfig& availabilityLock);
    void OnCollectionLockUnlocked();
    /// Whether the encounter is caught, and whether it is out of reach now.
    void ReadState(bool& isCompleted, bool& isLocked) const;
    bool IsLiveEventEncounter() const;
    bool CheatMode() const;

    std::shared_ptr<Encounter> encounter;
    const BountyEncounter* bountyEncounter = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    OnPlayCallback onPlayCallback;
    CooldownClock* cooldownClock = nullptr;
    CollectionLock* collectionLock = nullptr;
    engine::Button* unlockButton = nullptr;

    /// What the line-up cards and the reward grids show, so that a card filled again for the same villain, as a
    /// screen reopened is, keeps them.
    struct ShownUnit {
        const UnitTypeConfig* unit = nullptr;
        int rank = 0;
        int attackLevel = 0;
        int spellLevel = 0;
        std::vector<int> filledRuneSlots;
        std::vector<const ItemConfig*> idols;

        bool operator==(const ShownUnit&) const = default;
    };
    std::optional<std::vector<ShownUnit>> shownUnits;
    std::optional<std::vector<ItemMinMaxAmount>> shownRewards;
    std::string shownAssetBundleGroup;
};

}  // namespace grix
