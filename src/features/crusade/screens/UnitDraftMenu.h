#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitFilter.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

namespace engine {
class Animator;
class Label;
class UiImage;
}  // namespace engine

class CrusadeCollectionStatusWidget;
class Effects;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PickableItem;
class SequenceBoard;
class Settings;
class SoundPlayer;
class UnitCard;
class UnitSlot;
class UserProgression;
class UserProgressionData;
struct CrusadeProgressionData;
struct UnitDraftMenuSetup;
struct UnitSlotData;
struct UnitTypeConfig;

/// The full-screen stage of every crusade creature draft: the line-up drafted element by element, creature boxes
/// opened to free prisoners one by one, and the rarity change of a lane. It changes no record: it hands the picks,
/// as battle-ready unit configs, to its caller and closes. Its back key does nothing. Declared in the menu registry.
class UnitDraftMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    /// What a draft hands its caller: the creatures picked, in order.
    using UnitConfigListFunction = std::function<void(const std::vector<UnitConfig>&)>;
    /// The triggers of a creature box's animator, and the effect that plays on it while it holds a prisoner.
    static constexpr std::string_view animParamFallSpawn = "FallSpawn";
    static constexpr std::string_view animParamDissapear = "Disappear";
    static constexpr std::string_view animParamClicked = "Clicked";
    static constexpr std::string_view capturedUnitEffect = "CT_CapturedUnit";

    static constexpr const char* menuAssetBundleGroup = "unit-draft-menu";
    static constexpr const char* uiTrackingId = "UnitDraftMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const GameConfig& gameConfig, Settings* settings, SoundPlayer* soundPlayer);

    void ShowDraftToLineup(std::vector<UnitElement> elementsToDraft, int maxChoices,
                           UnitConfigListFunction onDraftCompleted, std::vector<UnitConfig> lineup,
                           std::vector<std::string> sacrificed, std::shared_ptr<CrusadeProgressionData> crusade,
                           std::vector<std::string> recentlySacrificed,
                           std::optional<std::vector<UnitConfig>> fixedUnitProgression);
    void ShowDraftToCollection(int numUnitsToDraft, int maxChoices, UnitConfigListFunction onDraftCompleted,
                               std::vector<UnitConfig> lineup, std::vector<std::string> sacrificedUnits,
                               std::shared_ptr<CrusadeProgressionData> crusade, UnitElement fromElements,
                               bool resetBackdropColors, bool canReplace);
    void ShowRarityChangeSequence(Rarity fromRarity, Rarity toRarity, std::shared_ptr<CrusadeProgressionData> crusade);

    /// The ids of a draft's picks, as the crusade's progression takes them; a pick without a creature is left out.
    static std::vector<std::string> DraftedIds(const std::vector<UnitConfig>& drafted);

    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }
    void OnFullScreenButton();
    /// Picks the first card of a waiting offer, or taps past a message that waits for its tap.
    bool DebugNavigate_Proceed();
    /// From the fixed unit configs when there are some, else from the player's progress.
    std::optional<UnitConfig> GetUnitConfig(const UnitTypeConfig& chosen) const;
    /// The creature's entry in the fixed configs, or without one a config made from the player's progress, so that a
    /// pick or a line-up creature is never left out.
    std::optional<UnitConfig> GetUnitConfigOrFromProgress(const UnitTypeConfig& chosen) const;

    int CurrentDraftIndex() const { return currentDraftIndex; }
    bool IsWaitingForPick() const { return !autoProceedPickableItems.empty(); }
    bool IsWaitingForTap() const { return static_cast<bool>(onFullScreenButton); }

    Ref<SequenceBoard> sequenceBoard;
    const UnitDraftMenuSetup* setup = nullptr;
    Ref<Node> unitSlotBlueprint;
    Ref<Node> crusadeCollectionStatusViewLocator;
    Ref<Node> rarityCrusadeCollectionStatusViewBlueprint;
    OptionalRef<Node> collectionStatusViewBlueprint;
    OptionalRef<Node> creatureBoxBlueprint;
    OptionalRef<Node> creatureBoxInteriorEffect;
    OptionalRef<Node> creatureBoxInteriorEffectPosition;
    /// Top, middle and bottom.
    std::vector<Color> draftBackdropColors{Color(0.06f, 0.08f, 0.22f, 1), Color(0.11f, 0.14f, 0.34f, 1),
                                           Color(0.04f, 0.06f, 0.14f, 1)};
    std::vector<Color> creatureBoxBackdropColors{Color(0.10f, 0.06f, 0.22f, 1), Color(0.16f, 0.09f, 0.31f, 1),
                                                 Color(0.04f, 0.06f, 0.14f, 1)};
    Ref<engine::Label> topHeaderText;
    Ref<Node> collectionAlreadyFullGroup;
    Ref<engine::Label> rarityChangeText;
    Ref<Node> tapToContinueGroup;
    Ref<Node> topHeaderGroup;
    Ref<Node> teamPowerGroup;
    Ref<engine::Label> teamPowerText;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<Node> hiddenForCreatureBoxDrafting;
    OptionalRef<Node> rarityFrame;
    Ref<Node> rarityContainer;

private:
    engine::Routine PickSequence(UnitFilter filter, bool isCreatureBoxOpening, std::function<void(UnitConfig)> onPick,
                                 std::function<void()> onNoUnitsToPick);
    engine::Routine DraftToLineupSequence(std::vector<UnitConfig> lineup, std::vector<std::string> allSacrificedUnits,
                                          std::vector<std::string> replacedUnits);
    engine::Routine DraftUnitSequence(std::vector<std::string> sacrificed);
    engine::Routine SacrificedCreaturesSequence(std::vector<std::string> allSacrificedUnits,
                                                std::vector<UnitSlot*> recentSlots,
                                                std::vector<std::string> recentlySacrificed,
                                                std::vector<std::string> recentOfRarity, int total);
    engine::Routine RemoveCreatureInWidgetSequence(std::vector<std::string> recentOfRarity, int total,
                                                   std::string unitId);
    engine::Routine CurrentVisibleLinupScalingSequence();
    engine::Routine DraftToCollectionSequence(std::vector<UnitElement> elements, std::vector<UnitConfig> lineup,
                                              std::vector<std::string> sacrificedUnits, bool canReplace);
    // The steps of one creature box, in their order; the box and the draft's state are `creatureBox` and
    // `collectionDraft`.
    engine::Routine DraftToCollection_InitCreatureBox(UnitElement element);
    engine::Routine DraftToCollection_ZoomInCreatureBox();
    engine::Routine DraftToCollection_InsideBox();
    engine::Routine DraftToCollection_UnitPicked();
    engine::Routine DraftToCollection_UnitCheer();
    engine::Routine DraftToCollection_InitCollection();
    /// A freed creature whose element has an empty place in the line-up takes it, when the draft may replace;
    /// otherwise it and the collection widget shrink away.
    engine::Routine SlotInOrDismissRevived();
    /// The collection widget grows in, and the sequence waits for it.
    engine::Routine ShowCollectionStatusWidgetSequence();
    /// The collection widget shrinks away and is removed.
    engine::Routine HideCollectionWidgetSequence();
    engine::Routine RarityChangeSequence(Rarity fromRarity, Rarity toRarity);
    engine::Routine TapToContinueSequence();

    void ShowBackdrop(const std::vector<Color>& colors, bool resetColors, ModalGroup group, int depth);
    void CloseTopBar();
    void ShowCurrentRarity(Rarity rarity);
    void ResetRarityFramePosition();
    /// A medium card of the creature in a pickable item: with its header and glow when it is offered, bare when it
    /// rises from a box. The card's own button stays off: the item takes the tap.
    UnitCard* InitUnitCard(PickableItem& item, const UnitTypeConfig& unit, bool offered);
    static void DisableUnitCardButton(UnitCard& card);
    /// The line-up a draft to the line-up starts from: the one given and the creatures just sacrificed from it.
    std::vector<UnitConfig> CreateStartLineup(const std::vector<UnitConfig>& lineup,
                                              const std::vector<std::string>& replacedUnits) const;
    std::vector<std::string> GetReplacedCreaturesOfCurrentRarity(const std::vector<std::string>& replacedUnits) const;
    /// The collection's creatures of the rarity that are not among the sacrificed.
    int GetAvailableCreatureCountForRarity(Rarity rarity, const std::vector<std::string>& sacrificed) const;
    /// A display-only slot of the element, showing the creature when there is one.
    static UnitSlotData GetUnitSlotData(UnitElement element, const UnitTypeConfig* unit);
    /// The line-up's four slots, RED, YELLOW, GREEN, PURPLE; answers those that show a creature just sacrificed.
    std::vector<UnitSlot*> UpdateLineupView(const std::vector<UnitConfig>& lineup,
                                            const std::vector<std::string>* replacedUnits);
    CrusadeCollectionStatusWidget* MakeCollectionWidget();
    void UpdateTeamPowerLabelFromCurrentLineUp();
    int CalculateCurrentLineUpTeamPower(const std::vector<UnitConfig>& lineup) const;
    bool IsAllUnitsOfElementSacrificed(UnitElement element, const std::vector<std::string>& sacrificed) const;
    int CountOfRarity(Rarity rarity) const;
    void Finish();

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;

    std::vector<UnitElement> elementsToDraftToLineup;
    std::vector<UnitConfig> draftedUnits;
    int currentDraftIndex = 0;
    int maxChoices = 2;
    UnitConfigListFunction onDraftCompleted;
    bool reShowTopBar = false;
    int unitsToDraftToCollection = 0;
    std::vector<UnitSlot*> currentVisibleLineup;
    std::function<void()> onFullScreenButton;
    std::optional<std::vector<UnitConfig>> fixedUnitProgression;
    CrusadeCollectionStatusWidget* crusadeCollectionStatusWidget = nullptr;
    std::shared_ptr<CrusadeProgressionData> crusade;
    std::vector<UnitConfig> currentLineUp;
    int tmpAvailableCreatures = 0;
    int imprisonedCreaturesCount = 0;
    std::vector<PickableItem*> autoProceedPickableItems;

    /// The box being opened, from its arrival to its end.
    struct CreatureBox {
        UnitElement element = UnitElement::NONE;
        Node* box = nullptr;
        engine::Animator* animator = nullptr;
        Effects* effects = nullptr;
        Node* interior = nullptr;
        std::optional<UnitConfig> picked;
        bool noCandidate = false;
        /// The freed creature risen from the box.
        PickableItem* risen = nullptr;
    };
    CreatureBox creatureBox;
    /// What a draft to the collection keeps from box to box.
    struct CollectionDraft {
        Rarity rarity = Rarity::Common;
        int total = 0;
        int available = 0;
        std::vector<UnitConfig> lineup;
        std::vector<std::string> sacrificed;
        std::vector<std::string> recentlyRevived;
        /// A box found no prisoner of the crusade's rarity: from then on one of any rarity, never into the line-up.
        bool otherRarity = false;
        bool canReplace = false;
    };
    CollectionDraft collectionDraft;
    /// Set by a pick; -1 while none.
    int pickedIndex = -1;
    bool tappedToContinue = false;
};

}  // namespace grix
