#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitConfig.h"
#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/units/UnitCardBg.h"

namespace grix {

namespace engine {
class Button;
class UiImage;
class Label;
class RectTransform;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuUnitView;
class RedDot;
class UnitCardBasePlate;
class UnitCardExhaustOverlay;
class UnitCardDlcEffect;
class UnitCardLock;
class UnitProgressBar;
struct Encounter;
struct ItemConfig;
struct UnitTypeConfig;
struct UnitProgressionData;
class UserProgressionData;

/// What a caller wants one unit card to show. Filled per card; a view that completes the options of many cards
/// copies one and sets the fields of each.
struct UnitCardConfig {
    const UnitTypeConfig* unit = nullptr;
    /// Owned: no lock, and the power may show.
    bool collected = false;
    /// Picker use, where a card is a choice rather than a collection entry.
    bool selectMode = false;
    /// Built from the player's progress when none is given, and then kept here.
    std::optional<UnitConfig> unitConfig;
    bool showHeader = true;
    bool showGlow = true;
    bool showPower = true;
    /// A stat that the encounter boosts for this unit; the card then wears the boosted badge.
    bool boosted = false;
    /// How many fights a game mode allows a unit, and how many are left; none means 1 of 1.
    std::function<int()> getMaxCreatureAttempts;
    std::function<int()> getCreatureAttemptsLeft;
    /// The cooldown until an exhausted unit may fight again.
    std::function<std::optional<TimeUntilTimerReady>()> getRemainingExhaustTime;
    /// No seasonal promotion on the card.
    bool hideSeasonalItem = false;
    /// The price of fighting with an exhausted unit; with one the unit is not darkened.
    std::optional<ItemAmountConfig> playWithExhaustedUnitCost;
    /// The bundle group that the unit's model is loaded under.
    std::string assetGroup;
    /// Whose unit modifiers apply to the power shown.
    const Encounter* encounter = nullptr;
    bool raycastTarget = true;
    /// The unit's zero-based place in a line-up; the card shows place + 1.
    std::function<int()> getLineupIndex;
    /// A long press shows the ring that opens the unit's profile.
    bool longPressToOpenUnitProfile = false;
    /// Its badge is neither counted nor shown.
    bool hideRedDot = false;
    /// The shard bar where it applies; with `updateShardProgressAutomatically` it follows the shard count each frame.
    bool showShardProgress = true;
    bool updateShardProgressAutomatically = false;
    /// The glow of an owned unit is opaque white rather than its own colour.
    bool whiteGlow = false;
    /// The race under the name (with `showHeader`); else, with `showRole`, the role, with a header or without.
    bool showRace = false;
    bool showRole = false;
    /// Marks for the idol slots that the unit wears.
    bool showIdolSlots = false;
    /// The hero gear level that the power counts; -1 for the player's own.
    int equipmentLevel = -1;
    /// Which units around the card's cell the player owns: read by the collection's cells for their background.
    std::optional<UnitCardBg::NeighborsUnlocked> neighborsCollected;
    /// The model is built in a frame after the one that shows the card, within the frames' budget: for a list that
    /// brings its cards in as it scrolls, where a row of cards arrives in one frame.
    bool modelInLaterFrame = false;
};

/// One unit wherever the game lists units: its battle look in the colour of its element, its name and power, a lock
/// for a unit the player does not own, and marks for a unit that the encounter boosts, does not allow or has worn
/// out. It reads the player's records and never changes them; a tap raises `onUnitClicked`.
class UnitCard : public Component, public IClearable {
public:
    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              const UnitCardConfig& config);
    /// Reads the unit's progress again; with `onlyIfDlcStatusChanged`, only when its model could not load before.
    void RefreshUnit(const GameConfig& gameConfig, bool onlyIfDlcStatusChanged);
    /// Marks a unit that the line-up's restriction does not allow.
    void SetCreatureInvalid(bool invalid);
    void SetInvalid(bool invalid) { SetCreatureInvalid(invalid); }
    /// The attempts of a mode that limits fights per unit: the marks follow a change, or every call with `forceUpdate`.
    void SetupExhausted(bool forceUpdate);
    bool IsExhausted() const { return lastCreatureAttemptsLeft < 1; }
    int GetMaxCreatureAttempts() const;
    int GetCreatureAttemptsLeft() const;
    /// Lets go of the unit's model, so its bundle group can be unloaded. The card then shows no unit until its next
    /// `Init`, but keeps the look it set up, so that an `Init` for the same unit, unchanged, sets nothing up again.
    void ReleaseUnitView();
    /// Whether the card holds no model.
    bool IsReleased() const;
    /// Gives the plate back to its pool; a card always does before it goes back to a pool of its own, or goes. The
    /// card takes that plate back at its next `Init` when no other card took it meanwhile.
    void TryReleaseBasePlate();
    UnitCardBasePlate* GetBasePlate() const { return unitCardBasePlate.Get(); }
    UnitCardLock* GetLock() const { return unitCardLock.Get(); }
    /// Drops every click handler and gives the plate back: a card given back to a pool carries none of its last
    /// owner's.
    void Clear() override;
    /// Makes `handler` the one handler of a tap.
    void SetUnitClickedListener(std::function<void(UnitCard*)> handler);
    /// Follows changes of the unit in the player's records, subscribed once however often it is asked.
    void SubscribeToUnitRefreshListeners(UnitProgressionData& units, const GameConfig& gameConfig);
    void UnSubscribeToUnitRefreshListeners();
    /// Puts the model in its menu pose again.
    void UpdateAnimationState();
    /// Cuts the model, plate and crystal at the edges of `area`, as a list's mask cuts the card's graphics; null lets
    /// them stand whole again. What arrives later (a model loaded, a plate of another rank) is cut too.
    void ClipLook(engine::RectTransform* area);
    /// Swallows the next click: a drag or a long press that ends on the card is no tap.
    void IgnoreNextClick() { ignoreNextClick = true; }
    /// From the long press of the list the card is on: with `longPressToOpenUnitProfile`, the press shows the ring
    /// that opens the unit's profile, and letting go closes it.
    void OnPointerDown();
    void OnPointerUp();

    /// The unit shown; none once the card let go of its view.
    const UnitTypeConfig* GetUnit() const { return viewReleased ? nullptr : config.unit; }
    bool IsCollected() const { return config.collected; }
    const std::optional<UnitConfig>& GetUnitConfig() const { return config.unitConfig; }
    const std::string& GetAssetBundleGroup() const { return config.assetGroup; }
    engine::Button* GetButton() const { return button.Get(); }
    bool IsInvalid() const { return invalid; }
    int ShownPower() const { return shownPower; }
    /// Owned, or its creature stone found or held.
    bool IsDiscovered() const { return isDiscovered; }
    /// Redraws the shard bar.
    void UpdateProgress();
    /// How often the card has set up its look (face, lock, texts, gems, idol slots): once for each unit it is given
    /// and again whenever what it shows of that unit changes, not for an `Init` that would show the same.
    int SetUps() const { return setUps; }

    /// How high each gem of a row stands, by the number of rune slots (five or more share the last row) and place.
    static float GemOffset(int runeSlots, int position);
    /// The gem image that shows rune slot `slot`: a Common unit of three slots or more shows its second and third
    /// slots swapped.
    static int GemImageForSlot(Rarity rarity, int runeSlots, int slot);

    /// Whether the card follows the player's records while it shows; off for cards about to go.
    bool doUpdate = true;
    /// Whether the exhaust marks follow the mode's attempts by themselves.
    bool autoUpdateExhaust = false;

    Event<UnitCard*> onUnitClicked;
    /// The most models that the cards build in one frame.
    static constexpr int kModelBuildsPerFrame = 2;

    Ref<engine::UiImage> face;
    Ref<MenuUnitView> unitView;
    /// How long a model that arrives takes to grow to its size.
    float unitScaleInDuration = 0.1f;
    OptionalRef<engine::Label> nameText;
    OptionalRef<engine::Label> powerText;
    OptionalRef<Node> lockRoot;
    OptionalRef<Node> glow;
    OptionalRef<Node> boostedBadge;
    OptionalRef<Node> invalidMarker;
    OptionalRef<Node> exhaustedGroup;
    /// The pips, clock and price of the attempts, where the card has them.
    OptionalRef<UnitCardExhaustOverlay> exhaustedOverlay;
    OptionalRef<engine::Label> attemptsText;
    OptionalRef<Node> lineupGroup;
    OptionalRef<engine::Label> lineupText;
    OptionalRef<engine::Button> button;
    OptionalRef<engine::Label> raceText;
    OptionalRef<RedDot> redDot;
    /// The rune slots of the unit's rank, filled ones in its element's colour; at most five, the widest row.
    std::vector<Ref<engine::UiImage>> gems;
    std::vector<Ref<Node>> gemHolders;
    Color emptyGemColor = Color(0.08f, 0.1f, 0.2f, 1);
    /// The pixels of one step of the gems' arc.
    float gemOffsetHeight = 3;
    OptionalRef<UnitProgressBar> miniProgressBar;
    OptionalRef<Node> maxedGroup;
    OptionalRef<Node> idolSlotGroup;
    /// The left idol slot's mark, and the right's.
    OptionalRef<Node> sunIdolSlot;
    OptionalRef<Node> moonIdolSlot;
    /// Where the pooled plate of the unit's rank stands under the model.
    OptionalRef<Node> basePlateLocator;
    /// Where the crystal of a unit not owned stands around the model.
    OptionalRef<Node> unitLockedRoot;
    /// For a model that is not downloaded yet: the group that stands in its place, and the effect made in it.
    OptionalRef<Node> dlcRoot;
    OptionalRef<Node> unitDlcBlueprint;
    /// What stands in 3-D over the card: its model, plate and crystal, which no mask of a list cuts by itself.
    OptionalRef<Node> lookRoot;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// What the card's look is made from: an `Init` that comes to the same look sets nothing up again.
    struct Look {
        const UnitTypeConfig* unit = nullptr;
        const MenuSetup* menuSetup = nullptr;
        bool collected = false;
        bool selectMode = false;
        bool showHeader = false;
        bool showGlow = false;
        bool whiteGlow = false;
        bool showPower = false;
        bool showRace = false;
        bool showRole = false;
        bool boosted = false;
        bool showIdolSlots = false;
        int rank = 0;
        std::vector<int> filledRuneSlots;
        std::vector<const ItemConfig*> idols;
        int power = 0;
        int lineupNumber = 0;
        /// The texts of the language as they were: another language, or translations downloaded, write them anew.
        std::uint64_t textsVersion = 0;

        bool operator==(const Look&) const = default;
    };

    Look LookOf() const;
    /// Face, lock, glow, badge, texts, gems and idol slots, from the config.
    void SetUpLook();
    void OnClicked();
    void OnUnitRefresh(const UnitTypeConfig* changed);
    void OnUnitViewOpenedFromLongPress() { ignoreNextClick = true; }
    /// One of this frame's model builds, when some are left.
    static bool TakeModelBuild();
    /// Builds the unit's model now, or in a later frame once this frame's builds are taken.
    void RequestUnitView();
    /// Loads the unit's model into the bundle group.
    void InstantiateUnitView(const std::string& assetGroup);
    /// Poses a model that arrived and lets it grow to its menu size.
    void SetupUnitView();
    void ShowTexts();
    /// The plate of the rank, taken again from its pool when the card gave it back.
    void UpdatePlate();
    void UpdateGems();
    void UpdateIdolSlots();
    void UpdateLock();
    /// Gives every renderer of the look the clip of `ClipLook`.
    void ApplyLookClip();
    int OwnedShards() const;

    UnitCardConfig config;
    const UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    bool invalid = false;
    int shownPower = 0;
    int lastMaxCreatureAttempts = -1;
    int lastCreatureAttemptsLeft = -1;
    bool showExhaustedAsDark = false;
    engine::Tween scaleIn;
    bool ignoreNextClick = false;
    bool isDiscovered = false;
    /// The model waits for a frame with a build left.
    bool modelWaiting = false;
    int shownGemAmount = -1;
    /// The rarity whose template the plate in use came from; -1 without one.
    int basePlateRarity = -1;
    UnitProgressionData* refreshSource = nullptr;
    /// The look last set up; none before the first.
    std::optional<Look> shownLook;
    int setUps = 0;
    /// The model is let go and the card shows no unit until its next `Init`.
    bool viewReleased = false;
    OptionalRef<UnitCardBasePlate> unitCardBasePlate;
    /// The plate that the card gave back last, which it asks its pool for again.
    OptionalRef<UnitCardBasePlate> lastBasePlate;
    OptionalRef<UnitCardLock> unitCardLock;
    OptionalRef<UnitCardDlcEffect> dlcEffect;
    OptionalRef<engine::RectTransform> lookClip;
};

}  // namespace grix
