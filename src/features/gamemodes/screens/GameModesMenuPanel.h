/*
 * Declares a scene component for one live-event poster, driven wholly from outside. A caller picks
 * one of the Setup overloads, then adds what the event needs through the narrower Setup and Set
 * calls. The one-argument Setup hides the clocks, so calls that show a time or a cooldown belong
 * after it. Most references to parts of the template are optional, which lets one class serve
 * posters of different make-up. The private members keep the tap's action, two flags, the bundle
 * group, the clock widgets and the owned composer between calls.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/store/UiComposerCommands.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClock;
class CooldownClockLock;
class CountDownTextBehavior;
class GameConfig;
class GameModeUnlockSequence;
class IStringReplaceParameters;
class MenuSetup;
class MenuSystems;
class TimerWidget;
class UiComposer;
class UnitViewChanging;
class UserProgression;
class UserProgressionData;
// A forward declaration is enough here although TimeSpan is passed by value below, since a
// function may be declared with an incomplete parameter type. Code that calls SetTimeUntilStart or
// SetTimeUntilEnd needs the full definition.
class TimeSpan;
struct ItemConfig;
struct LiveEventProgressionData;
struct TimeUntilTimerReady;
struct UnitType;
struct Universe;

/// The poster of one live event in the strip of the game-modes screen: the event's promotional asset, its countdown,
/// whether it starts soon or runs, whether the player may take part, its cooldown, and what the bounty, treasure-hunt
/// and hero-challenge posters add. The poster section makes it and decides what it shows; a tap runs its action.
class GameModesMenuPanel : public Component {
public:
    GRIX_NESTED_ENUM(State, StartSoon, Active);

    // Constructor and destructor are only declared here because UiComposer is incomplete in this
    // header. The unique_ptr to it can be destroyed only where the full type is known, so
    // defaulting them inline would not compile for code that lacks it.
    GameModesMenuPanel();
    ~GameModesMenuPanel() override;

    void Describe(Archive& archive) override;

    /// A poster drawn by the product visualisation that the event's poster configuration names.
    void Setup(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const GameConfig& gameConfig,
               MenuSystems& menuSystems, UserProgressionData& userProgressionData, const std::string& assetBundleGroup);
    /// A poster of an event's own promotional asset.
    void Setup(const std::string& promotionalAssetId, const std::vector<UiComposerTargetCommand>* slots,
               const IStringReplaceParameters* parameters, std::function<void()> onClicked,
               const std::shared_ptr<LiveEventProgressionData>& liveEvent, const MenuSetup& menuSetup,
               MenuSystems& menuSystems, const std::string& assetBundleGroup, const GameConfig& gameConfig);
    /// What every poster does: its tap, and its clocks hidden.
    void Setup(std::function<void()> onClicked);
    // Takes a function in place of a fixed span, so the time left can be asked for again as it
    // shrinks. Whatever the function captures has to live as long as the poster may call it.
    void SetupCountDownText(std::function<TimeSpan()> getTimeLeft, const std::string& term);
    void SetupFeaturedItems(const std::vector<const ItemConfig*>* items, MenuSystems& menuSystems,
                            const MenuSetup& menuSetup);
    void SetState(State state);
    void SetEligible(bool eligible);
    void UpdateCooldown(bool isOnCooldown, const TimeUntilTimerReady& timeUntilTimerReady);
    void SetTimeUntilStart(TimeSpan time);
    void SetTimeUntilEnd(TimeSpan time);
    void SetupBounty(const LiveEventProgressionData& liveEvent, UserProgression& userProgression,
                     const MenuSetup& menuSetup, const Universe& universe, const GameConfig& gameConfig);
    void SetupTreasureHunt(const LiveEventProgressionData& liveEvent, const MenuSetup& menuSetup,
                           UserProgressionData& userProgressionData, const GameConfig& gameConfig);
    void SetupExtraRewards(const LiveEventProgressionData& liveEvent, const MenuSetup& menuSetup,
                           const Universe& universe, const GameConfig& gameConfig);
    void SetFeaturedCreature(const UnitType* unit, const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    // Stores the flag and nothing more: setting it changes nothing on the poster by itself.
    void SetHasCollectionLock(bool value) { hasCollectionLock = value; }
    bool HasCollectionLock() const { return hasCollectionLock; }
    bool HasLineup() const { return hasLineup; }
    void OnPanelClicked();

    // A Ref is used without a test, while an OptionalRef may be empty in a given template and has
    // to be tested before use.
    Ref<Node> promotionalAssetRoot;
    OptionalRef<Node> lockedGroup;
    OptionalRef<Node> activeGroup;
    OptionalRef<Node> nonEligibleGroup;
    OptionalRef<BlueprintPlaceholderUtil> cooldownClockHolder;
    OptionalRef<BlueprintPlaceholderUtil> cooldownClockLockHolder;
    OptionalRef<engine::Button> button;
    OptionalRef<engine::Label> startSoonTimerText;
    OptionalRef<engine::Label> remainingTimeText;
    OptionalRef<TimerWidget> startSoonTimerWidget;
    OptionalRef<TimerWidget> remainingTimeWidget;
    OptionalRef<GameModeUnlockSequence> unlockSequence;
    OptionalRef<Node> extraRewards;
    OptionalRef<Node> customContent;
    std::vector<Ref<engine::UiImage>> rarityImages;
    OptionalRef<engine::Label> message;
    OptionalRef<engine::Label> header;
    OptionalRef<CountDownTextBehavior> countDownText;
    OptionalRef<Node> timerLipGroup;
    OptionalRef<engine::Label> bountyGangName;
    OptionalRef<Node> bountyBoss;
    OptionalRef<Node> bountyBossFrame;
    OptionalRef<Node> bountySmallBoss1;
    OptionalRef<Node> bountySmallBoss1Frame;
    OptionalRef<Node> bountySmallBoss2;
    OptionalRef<Node> bountySmallBoss2Frame;
    OptionalRef<Node> bountyRewards;
    OptionalRef<Node> bountyRewardGroup;
    OptionalRef<Node> bountyCapturedGroup;
    OptionalRef<engine::Label> treasureHuntHeader;
    OptionalRef<Node> featuredCreatureRoot;
    OptionalRef<Node> featuredItemsRoot;
    OptionalRef<UnitViewChanging> featuredItems;

private:
    void Compose(MenuSystems& menuSystems, const std::string& promotionalAssetId,
                 const std::vector<UiComposerTargetCommand>* slots, const IStringReplaceParameters* parameters);
    void ShowTotals(const LiveEventProgressionData& liveEvent, const MenuSetup& menuSetup, const Universe& universe,
                    const GameConfig& gameConfig, Node& root, bool leaveOutGold);

    bool hasCollectionLock = false;
    // Starts true, unlike the collection lock, so a poster counts as having a line-up until the
    // class itself clears this; there is no public setter.
    bool hasLineup = true;
    std::string assetBundleGroup;
    // Empty until an action is stored. Calling an empty std::function throws
    // std::bad_function_call, so a call has to come after setup or behind a test.
    std::function<void()> onClicked;
    OptionalRef<CooldownClock> cooldownClock;
    OptionalRef<CooldownClockLock> cooldownClockLock;
    // Owned by the poster alone: assigning a new composer destroys the previous one, and the
    // poster itself can't be copied.
    std::unique_ptr<UiComposer> composer;
};

}  // namespace grix
