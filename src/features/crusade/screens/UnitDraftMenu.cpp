/*
 * Drives a full-screen creature draft in three modes: picks that refill a battle line-up, creature
 * boxes that free prisoners, and an animation from one rarity to the next. A mode starts with its
 * own Show call, which stops running routines, resets the shared draft state, puts up the backdrop
 * and modal, and starts one coroutine that plays the steps in order. The line-up and box modes
 * both get their cards from PickSequence, which waits for a pick and hands the resulting config to
 * a callback that adds to the drafted units. Anchors on the sequence board give the positions and
 * the setup object gives the timings and curves. The two drafts end in Finish, which closes the
 * menu and then passes the picks to the caller's callback, while the rarity change just closes.
 * Init has to run before a Show call, because the Show calls use the pointers it stores.
 */
#include "features/crusade/screens/UnitDraftMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/modes/CrusadeUtils.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/UnitDraftMenuSetup.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/screens/UnitCard.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/SequenceBoard.h"
#include "ui/widgets/picking/PickableItem.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

/// The line-up's slots on screen, in their order.
constexpr UnitElement kSlotElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
// Backdrop and modal of one mode share a depth, so the Show methods pass the same constant to
// both. The rarity change reuses the line-up depth.
constexpr int kDraftToLineupDepth = 450;
constexpr int kDraftToCollectionDepth = 800;
/// The strongest creatures of an element that a line-up pick is drawn from, and how many of them are offered.
constexpr int kLineupMostPowerful = 4;
constexpr int kLineupOffered = 2;

// Fits a colour list of free length to the backdrop's three entries. Missing entries stay white
// and extra ones are dropped: two colours leave the third white, five colours use the first three.
PostGameBackdrop::Colors ToColors(const std::vector<Color>& colors) {
    PostGameBackdrop::Colors result{Color::White(), Color::White(), Color::White()};
    for (size_t index = 0; index < result.size() && index < colors.size(); ++index) {
        result[index] = colors[index];
    }
    return result;
}

// Turns an unset anchor into a null pointer, so that anchors can be kept in plain pairs and tested
// later instead of being dereferenced while unset.
Node* AnchorNode(const OptionalRef<Node>& anchor) {
    return anchor ? anchor.Get() : nullptr;
}

}  // namespace

void UnitDraftMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, sequenceBoard, setup, unitSlotBlueprint, crusadeCollectionStatusViewLocator,
                rarityCrusadeCollectionStatusViewBlueprint, collectionStatusViewBlueprint, creatureBoxBlueprint,
                creatureBoxInteriorEffect, creatureBoxInteriorEffectPosition, draftBackdropColors,
                creatureBoxBackdropColors, topHeaderText, collectionAlreadyFullGroup, rarityChangeText);
    GRIX_FIELDS(archive, tapToContinueGroup, topHeaderGroup, teamPowerGroup, teamPowerText, lutImages,
                hiddenForCreatureBoxDrafting, rarityFrame, rarityContainer);
    GRIX_METHODS(archive, OnFullScreenButton);
}

// Keeps the addresses of the arguments and copies none of them, so the objects passed here have to
// outlive the menu. The sound player may be null and is tested before use.
void UnitDraftMenu::Init(MenuSystems& menus, const MenuSetup& newMenuSetup, UserProgression& progression,
                         const GameConfig& config, Settings* newSettings, SoundPlayer* newSoundPlayer) {
    menuSystems = &menus;
    menuSetup = &newMenuSetup;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    gameConfig = &config;
    settings = newSettings;
    soundPlayer = newSoundPlayer;
    collectionAlreadyFullGroup->SetActive(false);
    tapToContinueGroup->SetActive(false);
    // Leftover children of the board's container would otherwise stay on screen under the first
    // draft.
    if (sequenceBoard->container) {
        RenderUtil::DestroyChildren(sequenceBoard->container.Get(), true);
    }
}

// Showing

void UnitDraftMenu::ShowBackdrop(const std::vector<Color>& colors, bool resetColors, ModalGroup group, int depth) {
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop()) {
        backdrop->ShowModal(false, nullptr, ToColors(colors), resetColors, group, depth);
    }
}

// Remembers that the bar was open, so that Close can bring it back. A bar that was already closed
// leaves the flag as it is: when a second Show call follows the first without a Close between
// them, the bar still returns at the end.
void UnitDraftMenu::CloseTopBar() {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar != nullptr && topBar->IsOpen()) {
        reShowTopBar = true;
        topBar->Close();
    }
}

// The rarity change moves and hides this container through the sequence board, so each mode puts
// it back at the origin and at full size before it begins.
void UnitDraftMenu::ResetRarityFramePosition() {
    rarityContainer->SetLocalPosition(Vector3(0));
    rarityContainer->SetLocalScale(1.0f);
}

// Applies a rarity's look in two places, the LUT images and the frame's material. The rarity
// change calls it twice, first with the old rarity and then with the new one while the frame is
// moved away.
void UnitDraftMenu::ShowCurrentRarity(Rarity rarity) {
    UIUtils::RarityLUT(lutImages, rarity, *menuSetup, false);
    if (rarityFrame) {
        if (auto* image = rarityFrame->GetComponent<engine::UiImage>()) {
            image->SetMaterial(menuSetup->GetRarityMaterial(rarity, false));
        }
    }
}

// Counts the unlocked creatures of the rarity, sacrificed ones included. This is the total in the
// panel's count; GetAvailableCreatureCountForRarity subtracts the prisoners.
int UnitDraftMenu::CountOfRarity(Rarity rarity) const {
    return static_cast<int>(UnitUtils::GetUnlockedUnitsForRarity(rarity, *gameConfig, *userProgressionData).size());
}

void UnitDraftMenu::ShowDraftToLineup(std::vector<UnitElement> elementsToDraft, int newMaxChoices,
                                      UnitConfigListFunction onCompleted, std::vector<UnitConfig> lineup,
                                      std::vector<std::string> sacrificed, std::shared_ptr<CrusadeProgressionData> lane,
                                      std::vector<std::string> recentlySacrificed,
                                      std::optional<std::vector<UnitConfig>> fixedUnits) {
    // A sequence still suspended from an earlier Show call would resume on the state that is reset
    // below, so it has to stop first.
    StopAllRoutines();
    // The refreshed progression is preferred and the one passed in is the fallback. When both are
    // null the crusade stays null, and the rarity reads below fall back to Common.
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    elementsToDraftToLineup = std::move(elementsToDraft);
    maxChoices = newMaxChoices;
    onDraftCompleted = std::move(onCompleted);
    fixedUnitProgression = std::move(fixedUnits);
    // The index and the picks start over together: the draft loop runs on the index, and Finish
    // reports whatever the list holds.
    draftedUnits.clear();
    currentDraftIndex = 0;
    unitsToDraftToCollection = 0;
    ResetRarityFramePosition();
    ShowBackdrop(draftBackdropColors, true, ModalGroup::SlideUps, kDraftToLineupDepth);
    CloseTopBar();
    menuSystems->modalManager.Show(*this, "UnitDraftMenu_DraftToLineup", kDraftToLineupDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    ShowCurrentRarity(rarity);
    hiddenForCreatureBoxDrafting->SetActive(true);
    teamPowerGroup->SetActive(true);
    // Destroying the children also destroys the panel, so the pointer to it is cleared in the same
    // step.
    RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
    crusadeCollectionStatusWidget = nullptr;
    // SacrificedCreaturesSequence shrinks the header to nothing when the panel takes its place, so
    // a new draft has to restore the scale as well as the active flag.
    topHeaderGroup->SetLocalScale(1.0f);
    topHeaderGroup->SetActive(true);
    rarityChangeText->GetNode().SetActive(false);

    // The collection panel is built just when creatures were lost a moment ago. It is placed at
    // its start anchor and hidden there, and the sequence reveals it after the line-up has
    // appeared. A first team pick gets the other header and no panel.
    if (!recentlySacrificed.empty()) {
        crusadeCollectionStatusWidget = MakeCollectionWidget();
        if (crusadeCollectionStatusWidget != nullptr && sequenceBoard->creatureCollectionStart) {
            sequenceBoard->Connect(crusadeCollectionStatusWidget->GetNode(), *sequenceBoard->creatureCollectionStart);
            sequenceBoard->Hide(crusadeCollectionStatusWidget->GetNode());
        }
        topHeaderText->SetText(LocalizationUtil::GetString("term:crusade/crusade_drafting_header_replace_creature"));
    } else {
        topHeaderText->SetText(LocalizationUtil::GetString("term:crusade/crusade_drafting_header_pick_team"));
    }
    // The coroutine takes its lists by value, so its frame owns them for as long as it stays
    // suspended, after this method has returned.
    StartRoutine(DraftToLineupSequence(std::move(lineup), std::move(sacrificed), std::move(recentlySacrificed)));
}

// Builds the panel under its locator and initialises it, without showing any content yet. The
// result is null if the blueprint gives no such component, which is why callers test it. The
// nested status view is optional and is passed as null when unset.
CrusadeCollectionStatusWidget* UnitDraftMenu::MakeCollectionWidget() {
    auto* widget = RenderUtil::InstantiateBlueprint<CrusadeCollectionStatusWidget>(
        rarityCrusadeCollectionStatusViewBlueprint.Get(), crusadeCollectionStatusViewLocator.Get());
    if (widget != nullptr) {
        widget->Init(*userProgression, *gameConfig, soundPlayer, *menuSetup,
                     collectionStatusViewBlueprint ? collectionStatusViewBlueprint.Get() : nullptr);
    }
    return widget;
}

// The offer

engine::Routine UnitDraftMenu::PickSequence(UnitFilter filter, bool isCreatureBoxOpening,
                                            std::function<void(UnitConfig)> onPick,
                                            std::function<void()> onNoUnitsToPick) {
    // The filter decides which creatures can be offered and in what order. That order matters from
    // here on, because the picked index refers both to a card on screen and to an entry of this
    // list.
    const std::vector<const UnitTypeConfig*> candidates =
        UnitUtils::GetUnitTypes(filter, *gameConfig, *userProgressionData, crusade.get());
    // With nothing to offer, the sequence ends without a wait and without calling onPick. The box
    // draft passes a callback to learn of this; the line-up draft passes null and moves on to its
    // next element.
    if (candidates.empty()) {
        if (onNoUnitsToPick) {
            onNoUnitsToPick();
        }
        co_return;
    }
    SequenceBoard& board = *sequenceBoard;
    Node* container = AnchorNode(board.container);
    // Only one- and two-card rows exist.
    const size_t shown = std::min<size_t>(candidates.size(), 2);
    // Each pair holds the place a card enters from and the place it rests. Dismissed cards return
    // to the first, and the pick and dismiss effects appear at the second.
    const std::vector<std::pair<Node*, Node*>> anchors =
        shown == 1
            ? std::vector<std::pair<Node*, Node*>>{{AnchorNode(board.pickFrom1start), AnchorNode(board.pickFrom1stop)}}
            : std::vector<std::pair<Node*, Node*>>{
                  {AnchorNode(board.pickFrom2start1), AnchorNode(board.pickFrom2stop1)},
                  {AnchorNode(board.pickFrom2start2), AnchorNode(board.pickFrom2stop2)}};
    std::vector<PickableItem*> items;
    // The value -1 stands for no pick yet. It is set before the cards exist, so a choice from the
    // previous offer can't end the wait below.
    pickedIndex = -1;
    for (size_t index = 0; index < shown; ++index) {
        auto* item = RenderUtil::InstantiateBlueprint<PickableItem>(menuSetup->pickableItemBlueprint.Get(), container);
        if (item == nullptr) {
            continue;
        }
        // The index is captured by value, so each card reports its own place in the candidate list
        // after the loop has moved on.
        item->Init([this, index] { pickedIndex = static_cast<int>(index); });
        InitUnitCard(*item, *candidates[index], true);
        const auto& [start, stop] = anchors[index];
        // A card flies in just when both of its anchors are set. Without them it stays where it
        // was created and can still be picked.
        if (start != nullptr && stop != nullptr) {
            board.Connect(item->GetNode(), *start);
            if (setup->spawnEffect) {
                RenderUtil::InstantiateBlueprint(setup->spawnEffect.Get(), start);
            }
            board.BlendTo(item->GetNode(), *stop, setup->spawnDuration, setup->spawnPositionCurve,
                          setup->spawnScaleCurve);
        }
        items.push_back(item);
    }
    // Picking is enabled after the fly-in time, so a tap during the movement can't choose a card
    // that is still on its way.
    co_await engine::Wait::Seconds(setup->spawnDuration);
    for (PickableItem* item : items) {
        item->SetPickable(true);
    }
    // This shared list lets DebugNavigate_Proceed press a card from outside the coroutine.
    // Emptying it also ends the wait below.
    autoProceedPickableItems = items;
    // Two things end this wait: a card's callback setting the index, or an empty list. If no card
    // could be created the list is empty from the start, and the wait falls straight through.
    co_await engine::Wait::Until([this] { return pickedIndex >= 0 || autoProceedPickableItems.empty(); });
    // When the wait ended without a pick, the first candidate is taken, so the rest of the
    // sequence has a valid index.
    if (pickedIndex < 0) {
        pickedIndex = 0;
    }
    autoProceedPickableItems.clear();
    for (PickableItem* item : items) {
        item->SetPickable(false);
    }

    // In a line-up draft this is the element being filled, with the index held inside the list:
    // for two elements, an index of 1 reads the second and an index of 5 would also read the
    // second. A box draft has cleared the list and gets NONE.
    const UnitElement drafting = elementsToDraftToLineup.empty()
                                     ? UnitElement::NONE
                                     : elementsToDraftToLineup[static_cast<size_t>(
                                           std::min<int>(currentDraftIndex, std::ssize(elementsToDraftToLineup) - 1))];
    for (size_t index = 0; index < items.size(); ++index) {
        Node& node = items[index]->GetNode();
        const bool picked = static_cast<int>(index) == pickedIndex;
        // In a line-up draft the picked card flies to its slot and skips the dismissal. In a box
        // draft the picked card is sent away like the other one, because
        // DraftToCollection_UnitCheer makes a new card that rises from the opened box.
        if (picked && !isCreatureBoxOpening) {
            const int slot = elementsToDraftToLineup.empty() ? currentDraftIndex : LineupUtil::GetLineupIndex(drafting);
            if (slot >= 0 && slot < std::ssize(board.lineupUnitAnchors)) {
                if (setup->pickEffectClicked && anchors[index].second != nullptr) {
                    RenderUtil::InstantiateBlueprint(setup->pickEffectClicked.Get(), anchors[index].second);
                }
                Node& target = *board.lineupUnitAnchors[static_cast<size_t>(slot)];
                board.BlendTo(node, target, setup->pickDuration, setup->pickPositionCurve, setup->pickScaleCurve);
                if (setup->pickEffectApplied) {
                    RenderUtil::InstantiateBlueprint(setup->pickEffectApplied.Get(), &target);
                }
            }
            // The picked card is left in the container, where it stands in its slot until Close
            // clears the board.
            continue;
        }
        if (anchors[index].first != nullptr) {
            board.BlendTo(node, *anchors[index].first, setup->dismissDuration, setup->dismissPositionCurve,
                          setup->dismissScaleCurve);
        }
        if (setup->dismissEffect && anchors[index].second != nullptr) {
            RenderUtil::InstantiateBlueprint(setup->dismissEffect.Get(), anchors[index].second);
        }
    }
    if (isCreatureBoxOpening && soundPlayer != nullptr) {
        soundPlayer->OnCrusadeCreatureBoxUnitPicked();
    }
    // The index is in range: the list isn't empty here, and the index is either 0 or that of a
    // shown card, of which there are no more than candidates.
    const UnitTypeConfig* chosen = candidates[static_cast<size_t>(pickedIndex)];
    // If no config can be made for the chosen creature, the callback is skipped and the draft
    // continues as though nothing had been picked.
    const std::optional<UnitConfig> config = GetUnitConfigOrFromProgress(*chosen);
    if (config && onPick) {
        onPick(*config);
    }
}

// Gives the ids in draft order and leaves out entries without a unit, so the result can be shorter
// than the input.
std::vector<std::string> UnitDraftMenu::DraftedIds(const std::vector<UnitConfig>& drafted) {
    std::vector<std::string> ids;
    for (const UnitConfig& unit : drafted) {
        if (unit.unit != nullptr) {
            ids.push_back(unit.unit->id);
        }
    }
    return ids;
}

// With a fixed list, a creature's config comes from that list or not at all, and entries are
// matched by the address of the unit type rather than by id. Without a fixed list the config is
// built from the player's progress.
std::optional<UnitConfig> UnitDraftMenu::GetUnitConfig(const UnitTypeConfig& chosen) const {
    if (fixedUnitProgression) {
        const auto found = std::ranges::find_if(*fixedUnitProgression,
                                                [&chosen](const UnitConfig& config) { return config.unit == &chosen; });
        if (found != fixedUnitProgression->end()) {
            return *found;
        }
        return std::nullopt;
    }
    return UnitConfigFactory::CreateFromProgression(&chosen, *userProgressionData, *gameConfig, nullptr, true);
}

// Drops the strictness of GetUnitConfig. If the fixed list holds two creatures and a third is
// asked for, GetUnitConfig gives nothing, while this builds the third from the player's progress.
std::optional<UnitConfig> UnitDraftMenu::GetUnitConfigOrFromProgress(const UnitTypeConfig& chosen) const {
    if (std::optional<UnitConfig> config = GetUnitConfig(chosen)) {
        return config;
    }
    return UnitConfigFactory::CreateFromProgression(&chosen, *userProgressionData, *gameConfig, nullptr, true);
}

// Puts a creature card inside the pickable item. The offered flag turns on the header and glow for
// cards up for choice; the creature rising from a box is shown without them. Returns null if the
// card can't be created, and the item then stays without a card.
UnitCard* UnitDraftMenu::InitUnitCard(PickableItem& item, const UnitTypeConfig& unit, bool offered) {
    auto* card = RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(), item.itemContainer.Get());
    if (card == nullptr) {
        return nullptr;
    }
    UnitCardConfig config;
    config.unit = &unit;
    config.collected = true;
    config.showHeader = offered;
    config.showGlow = offered;
    config.hideRedDot = true;
    config.showShardProgress = false;
    config.assetGroup = menuAssetBundleGroup;
    card->Init(*userProgressionData, *gameConfig, *menuSetup, config);
    // With the card's own click handlers cleared, the callback given to the PickableItem is the
    // one route by which this menu learns of a pick.
    DisableUnitCardButton(*card);
    return card;
}

void UnitDraftMenu::DisableUnitCardButton(UnitCard& card) {
    card.onUnitClicked.Clear();
}

// Rebuilds the team as it stood before the losses by adding the replaced creatures to the
// survivors. Team power therefore starts at the old value, and SacrificedCreaturesSequence takes
// the lost creatures out one at a time. Ids unknown to the config are skipped.
std::vector<UnitConfig> UnitDraftMenu::CreateStartLineup(const std::vector<UnitConfig>& lineup,
                                                         const std::vector<std::string>& replacedUnits) const {
    std::vector<UnitConfig> start = lineup;
    for (const std::string& id : replacedUnits) {
        if (const UnitTypeConfig* unit = gameConfig->GetUnit(id, false)) {
            // A creature sacrificed just now may be missing from a battle's prepared configs; it still counts.
            if (std::optional<UnitConfig> config = GetUnitConfigOrFromProgress(*unit)) {
                start.push_back(*config);
            }
        }
    }
    return start;
}

// Keeps the lost creatures that belong to the crusade's current rarity. The others still go to the
// prison counter, but they must not lower a count that covers this rarity alone.
std::vector<std::string> UnitDraftMenu::GetReplacedCreaturesOfCurrentRarity(
    const std::vector<std::string>& replacedUnits) const {
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    std::vector<std::string> ofRarity;
    std::ranges::copy_if(replacedUnits, std::back_inserter(ofRarity), [this, rarity](const std::string& id) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(id, false);
        return unit != nullptr && unit->rarity == rarity;
    });
    return ofRarity;
}

// Unlocked creatures of the rarity minus the sacrificed ones of that rarity. With 10 unlocked and
// 5 sacrificed, of which 3 are of this rarity, the result is 7.
int UnitDraftMenu::GetAvailableCreatureCountForRarity(Rarity rarity, const std::vector<std::string>& sacrificed) const {
    const auto sacrificedOfRarity = std::ranges::count_if(sacrificed, [this, rarity](const std::string& id) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(id, false);
        return unit != nullptr && unit->rarity == rarity;
    });
    return CountOfRarity(rarity) - static_cast<int>(sacrificedOfRarity);
}

// Describes a slot that is just for display: switching, clicks and long presses are off. A null
// unit gives an empty slot that still carries its element.
UnitSlotData UnitDraftMenu::GetUnitSlotData(UnitElement element, const UnitTypeConfig* unit) {
    return UnitSlotData{.unitElement = element,
                        .enabled = true,
                        .unit = unit,
                        .numberOfUnits = 1,
                        .isAllowedToSwitchUnit = false,
                        .isEligibleCreature = true,
                        .hidePlus = true,
                        .showSkull = false,
                        .showIdolSlots = false,
                        .hideHeader = false,
                        .hideGlow = true,
                        .allowClickOnUnit = false,
                        .allowLongPressUnit = false};
}

// Moves the menu one step on without a player's input and returns whether there was anything to
// do. False means that the menu is between steps, for example during an animation.
bool UnitDraftMenu::DebugNavigate_Proceed() {
    if (autoProceedPickableItems.empty()) {
        // A message that waits for its tap (a box with no prisoner to free) is tapped past as the player taps it.
        if (IsWaitingForTap()) {
            OnFullScreenButton();
            return true;
        }
        return false;
    }
    // The press comes before the clearing, so the card's callback can set the index first. The
    // emptied list then ends the wait in PickSequence in either case.
    autoProceedPickableItems.front()->OnPickButton();
    autoProceedPickableItems.clear();
    return true;
}

// The line-up

std::vector<UnitSlot*> UnitDraftMenu::UpdateLineupView(const std::vector<UnitConfig>& lineup,
                                                       const std::vector<std::string>* replacedUnits) {
    // Rebuilds the slots from nothing. The old ones are destroyed first and their pointers
    // dropped, since callers and later steps go through currentVisibleLineup.
    for (UnitSlot* slot : currentVisibleLineup) {
        RenderUtil::DestroyAndUnparent(&slot->GetNode());
    }
    currentVisibleLineup.clear();
    std::vector<UnitSlot*> recentSlots;
    SequenceBoard& board = *sequenceBoard;
    for (const UnitElement element : kSlotElements) {
        const UnitTypeConfig* unit = nullptr;
        bool recent = false;
        // A creature still in the line-up has priority for its element, and the first match wins.
        for (const UnitConfig& config : lineup) {
            if (config.unit != nullptr && config.unit->element == element) {
                unit = config.unit;
                break;
            }
        }
        // A lost creature fills the slot just when nobody in the line-up has its element. Such a
        // slot is returned to the caller, which then animates the loss. The box draft passes null
        // here, so its empty slots stay empty.
        if (unit == nullptr && replacedUnits != nullptr) {
            for (const std::string& id : *replacedUnits) {
                const UnitTypeConfig* replaced = gameConfig->GetUnit(id, false);
                if (replaced != nullptr && replaced->element == element) {
                    unit = replaced;
                    recent = true;
                    break;
                }
            }
        }
        auto* slot = RenderUtil::InstantiateBlueprint<UnitSlot>(unitSlotBlueprint.Get(), AnchorNode(board.container));
        if (slot == nullptr) {
            continue;
        }
        slot->Data() = GetUnitSlotData(element, unit);
        slot->Init(*menuSetup, *userProgression, *gameConfig, false, false, false, false, menuAssetBundleGroup, false,
                   nullptr, nullptr, std::nullopt, CrestType::Normal, nullptr, nullptr, true);
        // The place on screen comes from the line-up index of the element, not from the loop
        // position.
        const int index = LineupUtil::GetLineupIndex(element);
        if (index < std::ssize(board.lineupAnchors)) {
            board.Connect(slot->GetNode(), *board.lineupAnchors[static_cast<size_t>(index)]);
        }
        currentVisibleLineup.push_back(slot);
        if (recent) {
            recentSlots.push_back(slot);
        }
    }
    return recentSlots;
}

int UnitDraftMenu::CalculateCurrentLineUpTeamPower(const std::vector<UnitConfig>& lineup) const {
    const HeroStats stats =
        userProgressionData->hero.GetHeroStatsIncludingBuffsEquipmentUnits(GameMode::Crusade, lineup);
    // The last argument is true when the line-up has as many creatures as there are visible slots:
    // 4 configs with 4 slots give true, 3 give false. The result therefore depends on
    // UpdateLineupView having built the slots beforehand.
    return UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(lineup, stats.stats, *gameConfig,
                                                                         lineup.size() == currentVisibleLineup.size());
}

void UnitDraftMenu::UpdateTeamPowerLabelFromCurrentLineUp() {
    teamPowerText->SetText(std::to_string(CalculateCurrentLineUpTeamPower(currentLineUp)));
}

// Looks for one unlocked creature of the element, at the crusade's current rarity, that isn't in
// the list. If there is none the answer is true, which is also the result when the player has no
// such creature unlocked.
bool UnitDraftMenu::IsAllUnitsOfElementSacrificed(UnitElement element,
                                                  const std::vector<std::string>& sacrificed) const {
    for (const UnitTypeConfig* unit :
         UnitUtils::GetUnlockedUnitsForRarity(crusade->GetCurrentRarity(), *gameConfig, *userProgressionData)) {
        if (unit->element == element && std::ranges::find(sacrificed, unit->id) == sacrificed.end()) {
            return false;
        }
    }
    return true;
}

engine::Routine UnitDraftMenu::CurrentVisibleLinupScalingSequence() {
    // The slots are shrunk before the first wait, so they don't flash at full size during the
    // opening delay.
    for (UnitSlot* slot : currentVisibleLineup) {
        slot->GetNode().SetLocalScale(0.001f);
    }
    co_await engine::Wait::Seconds(setup->delayBeforeStart);
    for (UnitSlot* slot : currentVisibleLineup) {
        // The tween isn't awaited. The next slot starts after the fixed gap, so growth overlaps
        // when the gap is shorter than the spawn duration, and the last tween may still run when
        // this routine ends.
        Tweens::Scale(slot->GetNode(), Vector3(1), setup->genericSpawnDuration);
        co_await engine::Wait::Seconds(setup->timeBetweenLineupSpawns);
    }
}

engine::Routine UnitDraftMenu::DraftToLineupSequence(std::vector<UnitConfig> lineup,
                                                     std::vector<std::string> allSacrificedUnits,
                                                     std::vector<std::string> replacedUnits) {
    // Plays the whole line-up draft: the old team appears, the losses are taken out, the open
    // elements are filled one by one, and Finish reports the picks. The rarity is read once, so
    // the counts below refer to the same one.
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    const int total = CountOfRarity(rarity);
    const int available = GetAvailableCreatureCountForRarity(rarity, allSacrificedUnits);
    const std::vector<std::string> replacedOfRarity = GetReplacedCreaturesOfCurrentRarity(replacedUnits);

    // The slots have to exist before the team power is computed, because the calculation compares
    // the line-up with the number of visible slots.
    std::vector<UnitSlot*> recentSlots = UpdateLineupView(lineup, &replacedUnits);
    // The prison counter starts where it stood before the recent losses. With 7 sacrificed in
    // total and 2 of them recent it starts at 5 and is counted up to 7. This relies on the recent
    // ones being part of the full list.
    imprisonedCreaturesCount = static_cast<int>(allSacrificedUnits.size() - replacedUnits.size());
    currentLineUp = CreateStartLineup(lineup, replacedUnits);
    UpdateTeamPowerLabelFromCurrentLineUp();
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeReplaceCreatureScreenEnter();
    }
    co_await CurrentVisibleLinupScalingSequence();

    // The recent losses of this rarity are added back so that the panel can count down to the true
    // value. With 6 available and 2 just lost it starts at 8 and ends at 6.
    tmpAvailableCreatures = available + static_cast<int>(replacedOfRarity.size());
    if (!replacedUnits.empty() && crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, allSacrificedUnits, replacedUnits, {}, rarity);
        crusadeCollectionStatusWidget->SetNumCreatures(tmpAvailableCreatures, total, rarity);
        crusadeCollectionStatusWidget->SetHamoCounter(imprisonedCreaturesCount);
        co_await ShowCollectionStatusWidgetSequence();
    }
    co_await engine::Wait::Seconds(setup->timeAfterLineupSpawns);

    // The loss animation needs a slot that shows a lost creature. When the line-up already covers
    // those elements there is nothing to animate, and the draft goes straight to the picks.
    if (!recentSlots.empty()) {
        co_await SacrificedCreaturesSequence(allSacrificedUnits, recentSlots, replacedUnits, replacedOfRarity, total);
    }
    // DraftUnitSequence advances the index itself, so this loop has no step of its own.
    while (currentDraftIndex < std::ssize(elementsToDraftToLineup)) {
        co_await DraftUnitSequence(allSacrificedUnits);
    }
    if (!recentSlots.empty() && crusadeCollectionStatusWidget != nullptr) {
        co_await HideCollectionWidgetSequence();
    } else {
        co_await engine::Wait::Seconds(0.7f);
    }
    // Runs after the panel has gone or the short pause is over, so the last picked card is seen in
    // its slot before the menu closes.
    Finish();
}

engine::Routine UnitDraftMenu::ShowCollectionStatusWidgetSequence() {
    if (crusadeCollectionStatusWidget == nullptr) {
        co_return;
    }
    sequenceBoard->Show(crusadeCollectionStatusWidget->GetNode(), setup->genericSpawnDuration,
                        setup->genericSpawnScaleCurve);
    // Show starts the animation and returns, so the wait keeps the caller from going on before the
    // panel has its full size.
    co_await engine::Wait::Seconds(setup->genericSpawnDuration);
}

engine::Routine UnitDraftMenu::HideCollectionWidgetSequence() {
    if (crusadeCollectionStatusWidget == nullptr) {
        co_return;
    }
    sequenceBoard->Hide(crusadeCollectionStatusWidget->GetNode(), setup->genericHideDuration,
                        setup->genericHideScaleCurve);
    co_await engine::Wait::Seconds(setup->genericHideDuration);
    // Other code can run during the wait, and Close or a new Show call clears this pointer, so it
    // is tested again before the panel is destroyed.
    if (crusadeCollectionStatusWidget != nullptr) {
        RenderUtil::DestroyAndUnparent(&crusadeCollectionStatusWidget->GetNode());
        crusadeCollectionStatusWidget = nullptr;
    }
}

engine::Routine UnitDraftMenu::DraftUnitSequence(std::vector<std::string> sacrificed) {
    const UnitElement element = elementsToDraftToLineup[static_cast<size_t>(currentDraftIndex)];
    // Offers creatures of one element and of the crusade's current rarity, without any from the
    // sacrificed list. The two limits narrow them to the strongest four and then to two cards
    // drawn from those.
    UnitFilter filter;
    filter.element = element;
    filter.excludeUnits = sacrificed;
    filter.unitRarities = std::vector<Rarity>{crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common};
    filter.mostPowerful = kLineupMostPowerful;
    filter.maxRandomSelection = kLineupOffered;
    // The line-up index is used directly on currentVisibleLineup, which is filled in the order of
    // kSlotElements. The two orders have to agree, or the highlight would land on another
    // element's slot.
    const int slot = LineupUtil::GetLineupIndex(element);
    UnitSlot* target =
        slot < std::ssize(currentVisibleLineup) ? currentVisibleLineup[static_cast<size_t>(slot)] : nullptr;
    if (target != nullptr) {
        target->SetHighlightEnabled(true);
        // The skull marks an element whose creatures are all sacrificed. It is taken off while the
        // slot is the target of a pick.
        if (target->skull) {
            target->skull->SetActive(false);
        }
    }
    co_await PickSequence(
        std::move(filter), false,
        [this](UnitConfig picked) {
            // The pick is copied into the line-up, which feeds the power label, and then moved
            // into the list that Finish reports. The copy has to come first, because the move
            // empties the local config.
            currentLineUp.push_back(picked);
            draftedUnits.push_back(std::move(picked));
            UpdateTeamPowerLabelFromCurrentLineUp();
        },
        nullptr);
    if (target != nullptr) {
        target->SetHighlightEnabled(false);
    }
    // The index advances even if no creature was available for the element. Otherwise the loop in
    // DraftToLineupSequence would try the same element again without end. The reported picks can
    // therefore be fewer than the elements asked for.
    ++currentDraftIndex;
    co_await engine::Wait::Seconds(setup->timeBetweenEachDraft);
}

engine::Routine UnitDraftMenu::SacrificedCreaturesSequence(std::vector<std::string> allSacrificedUnits,
                                                           std::vector<UnitSlot*> recentSlots,
                                                           std::vector<std::string> recentlySacrificed,
                                                           std::vector<std::string> recentOfRarity, int total) {
    // Takes the lost creatures out of the team one at a time: the unit shrinks in its slot, the
    // team power drops, and the panel moves the creature to the prison. The ids handled here are
    // noted so that the second loop can deal with the rest.
    std::vector<std::string> slotted;
    for (UnitSlot* slot : recentSlots) {
        const std::string unitId = slot->GetUnitId();
        slotted.push_back(unitId);
        Tweens::Scale(*slot->unitLocator, Vector3(0), 0.25f);
        // Against every creature of the crusade sacrificed so far: an element may have been emptied over battles.
        if (slot->skull && IsAllUnitsOfElementSacrificed(slot->GetUnitElement(), allSacrificedUnits)) {
            slot->skull->SetActive(true);
        }
        // Undoes what CreateStartLineup added for this creature, so the label below shows the
        // power without it.
        std::erase_if(currentLineUp, [&unitId](const UnitConfig& config) {
            return config.unit != nullptr && config.unit->id == unitId;
        });
        UpdateTeamPowerLabelFromCurrentLineUp();
        if (setup->sacrificedEffect) {
            if (Node* effect = RenderUtil::InstantiateBlueprint(setup->sacrificedEffect.Get(), &slot->GetNode())) {
                RenderUtil::ColorSpriteChildren(effect, menuSetup->GetUnitColor(slot->GetUnitElement()));
            }
        }
        // Awaited in full, so the panel's counters finish with one creature before the next slot
        // starts to change.
        co_await RemoveCreatureInWidgetSequence(recentOfRarity, total, unitId);
        co_await engine::Wait::Seconds(0.25f);
    }
    // Some lost creatures have no slot of their own. When two of the same element are lost, the
    // slot shows the first and the second is counted here, so the prison counter still reaches the
    // full number.
    for (const std::string& unitId : recentlySacrificed) {
        if (std::ranges::find(slotted, unitId) == slotted.end()) {
            co_await RemoveCreatureInWidgetSequence(recentOfRarity, total, unitId);
        }
    }
    // The panel moves from its start anchor to its stop anchor while the header shrinks away over
    // the same time. The picks begin after the move and its pause.
    if (!recentSlots.empty() && crusadeCollectionStatusWidget != nullptr && sequenceBoard->creatureCollectionStop) {
        co_await engine::Wait::Seconds(setup->timeBeforeMovingCollection);
        sequenceBoard->BlendTo(crusadeCollectionStatusWidget->GetNode(), *sequenceBoard->creatureCollectionStop,
                               setup->creatureCollectionMoveDuration, setup->creatureCollectionMoveCurve,
                               setup->creatureCollectionMoveCurve);
        Tweens::Scale(*topHeaderGroup, Vector3(0), setup->creatureCollectionMoveDuration);
        co_await engine::Wait::Seconds(setup->creatureCollectionMoveDuration + setup->timeAfterCollectionMoved);
    }
}

engine::Routine UnitDraftMenu::RemoveCreatureInWidgetSequence(std::vector<std::string> recentOfRarity, int total,
                                                              std::string unitId) {
    if (crusadeCollectionStatusWidget == nullptr) {
        co_return;
    }
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    // The available count covers the current rarity, so it drops just for creatures in that list,
    // while the prison counter rises for each creature passed in. From 8 available and 5
    // imprisoned, a creature of another rarity leads to 8 and 6, one of this rarity to 7 and 6.
    if (std::ranges::find(recentOfRarity, unitId) != recentOfRarity.end()) {
        --tmpAvailableCreatures;
        crusadeCollectionStatusWidget->SetNumCreatures(tmpAvailableCreatures, total, rarity);
    }
    co_await engine::Wait::Seconds(0.5f);
    crusadeCollectionStatusWidget->FocusOn(unitId);
    // The creature leaves the panel's collection before the prison counter goes up, so the viewer
    // sees where the added prisoner came from.
    co_await crusadeCollectionStatusWidget->ExcludeUnitSequence(unitId);
    ++imprisonedCreaturesCount;
    co_await crusadeCollectionStatusWidget->CountUpImprisonedCreaturesCounterSequence(imprisonedCreaturesCount,
                                                                                      setup->creaturePrisonSetup);
}

// Creature boxes

void UnitDraftMenu::ShowDraftToCollection(int numUnitsToDraft, int newMaxChoices, UnitConfigListFunction onCompleted,
                                          std::vector<UnitConfig> lineup, std::vector<std::string> sacrificedUnits,
                                          std::shared_ptr<CrusadeProgressionData> lane, UnitElement fromElements,
                                          bool resetBackdropColors, bool canReplace) {
    StopAllRoutines();
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    // PickSequence reads an empty list as a box draft when it works out the element and slot, so
    // elements from an earlier line-up draft must not remain.
    elementsToDraftToLineup.clear();
    draftedUnits.clear();
    onDraftCompleted = std::move(onCompleted);
    maxChoices = newMaxChoices;
    // A box draft takes no fixed configs from an earlier line-up draft: its picks come from the player's progress.
    fixedUnitProgression.reset();
    RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
    crusadeCollectionStatusWidget = nullptr;
    ResetRarityFramePosition();
    ShowBackdrop(creatureBoxBackdropColors, resetBackdropColors, ModalGroup::Popups, kDraftToCollectionDepth);
    CloseTopBar();
    menuSystems->modalManager.Show(*this, "UnitDraftMenu_DraftToCollection", kDraftToCollectionDepth, false, true,
                                   false, false, ModalGroup::Popups);
    currentDraftIndex = 0;
    topHeaderGroup->SetActive(false);
    hiddenForCreatureBoxDrafting->SetActive(true);
    rarityChangeText->GetNode().SetActive(false);
    teamPowerGroup->SetActive(false);

    // Each entry is the element of one box. The list can be shorter than the number asked for, and
    // it is empty without a crusade.
    std::vector<UnitElement> elements =
        crusade != nullptr
            ? CrusadeUtils::GetRecommendedElementsToRevive(numUnitsToDraft, *crusade, sacrificedUnits, fromElements)
            : std::vector<UnitElement>();
    if (std::ssize(elements) < numUnitsToDraft) {
        // The box after the elements found tells that the collection is full already.
        elements.push_back(UnitElement::ALL);
    }
    // The number of boxes is the smallest of the three counts. If 3 are asked for, one element is
    // found and 5 creatures are imprisoned, the list is that element plus the marker and the limit
    // is 2: one box opens, then the message appears. With a single prisoner the limit is 1 and the
    // draft ends after the box.
    unitsToDraftToCollection = std::min(
        {numUnitsToDraft, static_cast<int>(std::ssize(elements)), static_cast<int>(std::ssize(sacrificedUnits))});
    ShowCurrentRarity(crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common);
    StartRoutine(
        DraftToCollectionSequence(std::move(elements), std::move(lineup), std::move(sacrificedUnits), canReplace));
}

// Shows the prompt and suspends until the full-screen button has run the handler installed here.
// The handler is removed afterwards, so later taps do nothing.
engine::Routine UnitDraftMenu::TapToContinueSequence() {
    tapToContinueGroup->SetActive(true);
    // Reset before the handler is installed, so a tap from an earlier message can't end this wait
    // at once.
    tappedToContinue = false;
    onFullScreenButton = [this] { tappedToContinue = true; };
    co_await engine::Wait::Until([this] { return tappedToContinue; });
    onFullScreenButton = nullptr;
    tapToContinueGroup->SetActive(false);
}

void UnitDraftMenu::OnFullScreenButton() {
    if (onFullScreenButton) {
        // The call goes through a copy, so the handler may clear or replace the member while it
        // runs without destroying the function being executed.
        std::function<void()> tap = onFullScreenButton;
        tap();
    }
}

engine::Routine UnitDraftMenu::DraftToCollectionSequence(std::vector<UnitElement> elements,
                                                         std::vector<UnitConfig> lineup,
                                                         std::vector<std::string> sacrificedUnits, bool canReplace) {
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    // State that lasts over the boxes of one draft. Designated initialisers run in order, so the
    // available count is read from the prisoner list before that list is moved into its own
    // member. The total and the available count stay as they were at the start; later steps add
    // the box index to them.
    collectionDraft = CollectionDraft{.rarity = rarity,
                                      .total = CountOfRarity(rarity),
                                      .available = GetAvailableCreatureCountForRarity(rarity, sacrificedUnits),
                                      .lineup = std::move(lineup),
                                      .sacrificed = std::move(sacrificedUnits),
                                      .recentlyRevived = {},
                                      .otherRarity = false,
                                      .canReplace = canReplace};
    // A list that holds nothing but the full-collection marker still enters the loop, so the
    // message appears even when the number of boxes to open is 0.
    bool finished = elements.empty();

    while (!finished) {
        const UnitElement element =
            elements[static_cast<size_t>(std::min<int>(currentDraftIndex, std::ssize(elements) - 1))];
        // The marker opens no box. It shows the message, waits for a tap and ends the draft,
        // whatever the box limit still allows.
        if (element == UnitElement::ALL) {
            collectionAlreadyFullGroup->SetActive(true);
            co_await TapToContinueSequence();
            collectionAlreadyFullGroup->SetActive(false);
            co_await engine::Wait::Seconds(0.4f);
            break;
        }
        co_await DraftToCollection_InitCreatureBox(element);
        co_await DraftToCollection_ZoomInCreatureBox();
        co_await DraftToCollection_InsideBox();
        co_await DraftToCollection_UnitPicked();
        // The next three steps dereference the picked config, so they run just when there is one.
        // It is missing when the box had no candidate or when no config could be made.
        if (creatureBox.picked) {
            co_await DraftToCollection_UnitCheer();
            co_await DraftToCollection_InitCollection();
            co_await SlotInOrDismissRevived();
        }
        if (creatureBox.animator != nullptr) {
            creatureBox.animator->SetTrigger(animParamDissapear);
        }
        co_await engine::Wait::Seconds(setup->timeBeforeNextBoxOrClose);

        Node* container = AnchorNode(sequenceBoard->container);
        // The container holds the box, the risen card and the line-up slots of this round. With
        // them and the panel destroyed, the pointers to them are cleared below before the next box
        // is set up.
        RenderUtil::DestroyChildren(container, true);
        currentVisibleLineup.clear();
        RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
        crusadeCollectionStatusWidget = nullptr;
        // Read before the box state is replaced, because the fresh state no longer knows that the
        // box was empty.
        const bool noCandidate = creatureBox.noCandidate;
        creatureBox = CreatureBox{};
        ++currentDraftIndex;
        // A box without a candidate ends the draft early, even if the limit would allow more
        // boxes.
        finished = noCandidate || currentDraftIndex >= unitsToDraftToCollection;
    }
    co_await engine::Wait::Seconds(0.4f);
    Finish();
}

engine::Routine UnitDraftMenu::DraftToCollection_InitCreatureBox(UnitElement element) {
    SequenceBoard& board = *sequenceBoard;
    // Starts from a blank box state, so no pick, card or effect of the previous box carries over.
    creatureBox = CreatureBox{.element = element};
    Node* box = creatureBoxBlueprint
                    ? RenderUtil::InstantiateBlueprint(creatureBoxBlueprint.Get(), AnchorNode(board.container))
                    : nullptr;
    creatureBox.box = box;
    if (box != nullptr) {
        RenderUtil::ColorSpriteChildren(box, menuSetup->GetUnitColor(element));
        creatureBox.animator = box->GetComponent<engine::Animator>();
        creatureBox.effects = box->GetComponentInChildren<Effects>(true);
        if (creatureBox.animator != nullptr) {
            creatureBox.animator->SetTrigger(animParamFallSpawn);
        }
        // Connect puts the box at its spawn anchor, and the blend then carries it to its resting
        // place. In the other order the box would be pulled back to the start.
        if (board.creatureBoxSpawn) {
            board.Connect(*box, *board.creatureBoxSpawn);
        }
        if (creatureBox.effects != nullptr) {
            creatureBox.effects->PlayEffectSingleton(capturedUnitEffect);
        }
        if (board.creatureBoxSpawned) {
            board.BlendTo(*box, *board.creatureBoxSpawned, setup->creatureBoxSpawnDuration,
                          setup->creatureBoxSpawnPositionCurve, setup->creatureBoxSpawnScaleCurve,
                          setup->creatureBoxSpawnRotateCurve);
        }
    }
    // The wait runs even when no box was created, so the draft keeps its rhythm and reaches the
    // pick without one.
    co_await engine::Wait::Seconds(setup->creatureBoxSpawnDuration + setup->timeBetweenCreatureBoxSpawnAndZoomIn);
}

engine::Routine UnitDraftMenu::DraftToCollection_ZoomInCreatureBox() {
    const UnitElement element = creatureBox.element;
    if (creatureBox.box != nullptr && sequenceBoard->creatureBoxCloseUp) {
        sequenceBoard->BlendTo(*creatureBox.box, *sequenceBoard->creatureBoxCloseUp, setup->creatureBoxZoomInDuration,
                               setup->creatureBoxZoomInPositionCurve, setup->creatureBoxZoomInScaleCurve,
                               setup->creatureBoxZoomInRotateCurve);
    }
    // The backdrop changes to the element's colours over the same time as the zoom.
    // DraftToCollection_UnitPicked changes it back when the camera leaves the box.
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->SetColors(menuSetup->GetSummonBackgroundBottomColor(element),
                            menuSetup->GetSummonBackgroundMiddleColor(element),
                            menuSetup->GetSummonBackgroundTopColor(element), setup->creatureBoxZoomInDuration);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeCreatureBoxZoomIn();
    }
    co_await engine::Wait::Seconds(setup->creatureBoxZoomInDuration);
}

engine::Routine UnitDraftMenu::DraftToCollection_InsideBox() {
    // The effect played on the box stops while the view is inside it, and starts again on the way
    // out.
    if (creatureBox.effects != nullptr) {
        creatureBox.effects->StopEffect(capturedUnitEffect);
    }
    if (creatureBoxInteriorEffect && creatureBoxInteriorEffectPosition) {
        creatureBox.interior =
            RenderUtil::InstantiateBlueprint(creatureBoxInteriorEffect.Get(), creatureBoxInteriorEffectPosition.Get());
        if (creatureBox.interior != nullptr) {
            RenderUtil::ColorSpriteChildren(creatureBox.interior, menuSetup->GetUnitColor(creatureBox.element));
        }
    }
    // Offers prisoners of the box's element, limited at first to the rarity that the draft began
    // with.
    UnitFilter filter;
    filter.element = creatureBox.element;
    filter.onlyUnits = collectionDraft.sacrificed;
    filter.unitRarities = std::vector<Rarity>{collectionDraft.rarity};
    filter.maxRandomSelection = maxChoices;
    // A trial query finds out whether this rarity has a candidate left. Once it has none, the
    // draft stays in the other-rarity mode for its later boxes too, since nothing sets the flag
    // back before a new draft.
    if (!collectionDraft.otherRarity &&
        UnitUtils::GetUnitTypes(filter, *gameConfig, *userProgressionData, nullptr).empty()) {
        // A box of another rarity: one prisoner of any rarity, who never takes a line-up slot.
        collectionDraft.otherRarity = true;
        collectionDraft.canReplace = false;
    }
    // Lifting the rarity limit keeps the element and the prisoner list in the filter, so the one
    // creature offered still matches the colour of the box.
    if (collectionDraft.otherRarity) {
        filter.unitRarities.reset();
        filter.maxRandomSelection = 1;
    }
    // One of the two callbacks records the outcome in the box state, which the loop in
    // DraftToCollectionSequence reads once the box steps are over.
    co_await PickSequence(
        filter, true, [this](UnitConfig config) { creatureBox.picked = std::move(config); },
        [this] { creatureBox.noCandidate = true; });
}

engine::Routine UnitDraftMenu::DraftToCollection_UnitPicked() {
    // The freed creature leaves the prisoner list at once. Later boxes can't offer it again, and
    // from here on the length of the list is the number of prisoners still held, which the panel's
    // counter uses.
    if (creatureBox.picked) {
        draftedUnits.push_back(*creatureBox.picked);
        collectionDraft.recentlyRevived = {creatureBox.picked->unit->id};
        std::erase(collectionDraft.sacrificed, creatureBox.picked->unit->id);
    }
    // The steps from here on also run without a pick, so an empty box still zooms out and opens.
    co_await engine::Wait::Seconds(setup->timeBetweenCreaturePickAndZoomOut);

    SequenceBoard& board = *sequenceBoard;
    if (creatureBox.box != nullptr && board.creatureBoxOpen) {
        board.BlendTo(*creatureBox.box, *board.creatureBoxOpen, setup->creatureBoxZoomOutDuration,
                      setup->creatureBoxZoomOutPositionCurve, setup->creatureBoxZoomOutScaleCurve,
                      setup->creatureBoxZoomOutRotateCurve);
    }
    // The stage goes back to the draft's own colours as the box opens, the creature rising over them.
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->SetColors(ToColors(creatureBoxBackdropColors), setup->creatureBoxZoomOutDuration);
    }
    if (creatureBox.effects != nullptr) {
        creatureBox.effects->PlayEffectSingleton(capturedUnitEffect);
    }
    co_await engine::Wait::Seconds(setup->creatureBoxZoomOutDuration);

    // The interior is removed once the zoom-out is over, as it would otherwise vanish while the
    // view is still inside the box.
    if (creatureBox.interior != nullptr) {
        RenderUtil::DestroyAndUnparent(creatureBox.interior);
        creatureBox.interior = nullptr;
    }
    if (creatureBox.box != nullptr && board.creatureBoxOpened) {
        board.BlendTo(*creatureBox.box, *board.creatureBoxOpened, setup->creatureBoxOpenDuration,
                      setup->creatureBoxOpenPositionCurve, setup->creatureBoxOpenScaleCurve,
                      setup->creatureBoxOpenRotateCurve);
        if (creatureBox.animator != nullptr) {
            creatureBox.animator->SetTrigger(animParamClicked);
        }
    }
    co_await engine::Wait::Seconds(setup->timeBetweenStartOpenAndCreatureSpawn);
    if (creatureBox.effects != nullptr) {
        creatureBox.effects->StopEffect(capturedUnitEffect);
    }
}

engine::Routine UnitDraftMenu::DraftToCollection_UnitCheer() {
    SequenceBoard& board = *sequenceBoard;
    // Makes the card of the freed creature that rises from the box. It is remembered in the box
    // state because SlotInOrDismissRevived later moves it to a slot or hides it.
    auto* item = RenderUtil::InstantiateBlueprint<PickableItem>(menuSetup->pickableItemBlueprint.Get(),
                                                                AnchorNode(board.container));
    creatureBox.risen = item;
    if (item != nullptr) {
        // No pick callback is given, because the choice has already been made and this card is
        // just shown.
        item->Init(nullptr);
        UnitCard* card = InitUnitCard(*item, *creatureBox.picked->unit, false);
        if (card != nullptr && card->unitView && card->unitView->GetUnit() != nullptr) {
            card->unitView->GetUnit()->TriggerCheer();
        }
        if (board.creatureBoxCreatureSpawn && board.creatureBoxCreatureEnd) {
            board.Connect(item->GetNode(), *board.creatureBoxCreatureSpawn);
            board.BlendTo(item->GetNode(), *board.creatureBoxCreatureEnd, setup->creatureBoxSpawnDuration,
                          setup->creatureBoxCreatureSpawnPositionCurve, setup->creatureBoxCreatureSpawnScaleCurve,
                          setup->creatureBoxCreatureSpawnRotateCurve);
        }
    }
    co_await engine::Wait::Seconds(setup->creatureBoxSpawnDuration);
}

engine::Routine UnitDraftMenu::DraftToCollection_InitCollection() {
    const CollectionDraft& draft = collectionDraft;
    // Copied out, so the id used in the panel calls after the waits doesn't depend on the box
    // state staying unchanged.
    const std::string revived = creatureBox.picked->unit->id;
    crusadeCollectionStatusWidget = MakeCollectionWidget();
    if (crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, draft.sacrificed, draft.sacrificed, draft.recentlyRevived,
                                            draft.rarity);
        // The panel first shows the state before this creature was freed, with the box index as
        // the number freed earlier. With 6 available at the start, the first box shows 6 and then
        // 7, the second 7 and then 8. A creature of another rarity doesn't belong in this count,
        // so it is left out.
        if (!draft.otherRarity) {
            crusadeCollectionStatusWidget->SetNumCreatures(draft.available + currentDraftIndex, draft.total,
                                                           draft.rarity);
        }
        // The freed creature is already gone from the list, so one is added to show the old
        // number. With 4 prisoners before the pick, the list holds 3, the counter starts at 4 and
        // then goes to 3.
        crusadeCollectionStatusWidget->SetHamoCounter(static_cast<int>(draft.sacrificed.size()) + 1);
        if (sequenceBoard->creatureCollectionDecoratedStop) {
            sequenceBoard->Connect(crusadeCollectionStatusWidget->GetNode(),
                                   *sequenceBoard->creatureCollectionDecoratedStop);
            // Hidden first, so that the Show that follows has a start to grow from instead of
            // beginning at full size.
            sequenceBoard->Hide(crusadeCollectionStatusWidget->GetNode());
            sequenceBoard->Show(crusadeCollectionStatusWidget->GetNode(), setup->genericSpawnDuration,
                                setup->genericSpawnScaleCurve);
        }
    }
    co_await engine::Wait::Seconds(setup->timeBeforeRevive);
    if (crusadeCollectionStatusWidget != nullptr) {
        crusadeCollectionStatusWidget->FocusOn(revived);
        crusadeCollectionStatusWidget->Revive(revived);
        if (!draft.otherRarity) {
            crusadeCollectionStatusWidget->SetNumCreatures(draft.available + currentDraftIndex + 1, draft.total,
                                                           draft.rarity);
        }
        co_await crusadeCollectionStatusWidget->CountUpImprisonedCreaturesCounterSequence(
            static_cast<int>(draft.sacrificed.size()), setup->creaturePrisonSetup);
    }
    co_await engine::Wait::Seconds(setup->timeAfterRevive + 0.5f);
}

engine::Routine UnitDraftMenu::SlotInOrDismissRevived() {
    SequenceBoard& board = *sequenceBoard;
    const UnitElement element = creatureBox.element;
    // Looks for a creature of the box's element in the draft's line-up. Creatures slotted in by
    // earlier boxes count too, as they are added to the same list.
    const bool slotEmpty = std::ranges::none_of(collectionDraft.lineup, [element](const UnitConfig& config) {
        return config.unit != nullptr && config.unit->element == element;
    });
    PickableItem* item = creatureBox.risen;
    if (collectionDraft.canReplace && slotEmpty) {
        // The slots are drawn before the creature joins the list, so its slot looks empty while
        // the card flies in. Adding it afterwards stops a later box of the same element from
        // taking the slot again.
        UpdateLineupView(collectionDraft.lineup, nullptr);
        co_await engine::Wait::Seconds(setup->timeBetweenShowLineupAndSlotIn);
        collectionDraft.lineup.push_back(*creatureBox.picked);
        const int slot = LineupUtil::GetLineupIndex(element);
        if (item != nullptr && slot < std::ssize(board.lineupUnitAnchors)) {
            board.BlendTo(item->GetNode(), *board.lineupUnitAnchors[static_cast<size_t>(slot)], setup->pickDuration,
                          setup->pickPositionCurve, setup->pickScaleCurve);
        }
        // The panel and the card stay on screen here. The loop in DraftToCollectionSequence
        // destroys both at the end of the round.
        co_return;
    }
    // Without a free slot, or when slotting in isn't allowed, the panel and the card leave
    // together. The creature is still among the drafted units that go to the caller.
    if (crusadeCollectionStatusWidget != nullptr) {
        board.Hide(crusadeCollectionStatusWidget->GetNode(), setup->genericHideDuration, setup->genericHideScaleCurve);
    }
    if (item != nullptr) {
        board.Hide(item->GetNode(), setup->genericHideDuration, setup->genericHideScaleCurve);
    }
}

// The rarity change

void UnitDraftMenu::ShowRarityChangeSequence(Rarity fromRarity, Rarity toRarity,
                                             std::shared_ptr<CrusadeProgressionData> lane) {
    StopAllRoutines();
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    // This mode picks nothing, so a callback left from an interrupted draft is dropped.
    onDraftCompleted = nullptr;
    ResetRarityFramePosition();
    ShowBackdrop(creatureBoxBackdropColors, false, ModalGroup::SlideUps, kDraftToLineupDepth);
    CloseTopBar();
    menuSystems->modalManager.Show(*this, "UnitDraftMenu_RarityChange", kDraftToLineupDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    topHeaderGroup->SetActive(false);
    hiddenForCreatureBoxDrafting->SetActive(true);
    StringReplaceParameters parameters;
    parameters.AddParameter("rarity", MenuSetup::GetRarityDisplayNameLowercase(toRarity));
    rarityChangeText->SetText(LocalizationUtil::GetString("term:crusade/crusade_rarity_change_header", parameters));
    rarityChangeText->GetNode().SetActive(true);
    teamPowerGroup->SetActive(false);

    RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
    crusadeCollectionStatusWidget = MakeCollectionWidget();
    if (crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        // The panel and the frame are both prepared with the old rarity and hidden at their start
        // anchors. RarityChangeSequence reveals them and later swaps their content.
        crusadeCollectionStatusWidget->Show(crusade, fromRarity);
        if (sequenceBoard->creatureCollectionRarityChangeStart) {
            sequenceBoard->Connect(crusadeCollectionStatusWidget->GetNode(),
                                   *sequenceBoard->creatureCollectionRarityChangeStart);
            sequenceBoard->Hide(crusadeCollectionStatusWidget->GetNode());
        }
    }
    ShowCurrentRarity(fromRarity);
    if (sequenceBoard->rarityFramesRarityChangeStart) {
        sequenceBoard->Connect(*rarityContainer, *sequenceBoard->rarityFramesRarityChangeStart);
        sequenceBoard->Hide(*rarityContainer);
    }
    StartRoutine(RarityChangeSequence(fromRarity, toRarity));
}

engine::Routine UnitDraftMenu::RarityChangeSequence(Rarity fromRarity, Rarity toRarity) {
    static_cast<void>(fromRarity);
    SequenceBoard& board = *sequenceBoard;
    // The node is fetched once, because the panel object stays the same through the sequence and
    // just its content changes. It is null if no panel could be built, and the steps below then
    // move the frame alone.
    Node* widget = crusadeCollectionStatusWidget != nullptr ? &crusadeCollectionStatusWidget->GetNode() : nullptr;
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeRarityUp();
    }
    co_await engine::Wait::Seconds(1);
    for (Node* each : {widget, rarityContainer.Get()}) {
        if (each != nullptr) {
            board.Show(*each, setup->genericSpawnDuration, setup->genericSpawnScaleCurve);
        }
    }
    co_await engine::Wait::Seconds(setup->genericSpawnDuration + 1);
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeRarityUpTransition();
    }
    // The panel and the frame move out over the same duration, so one wait covers both.
    if (widget != nullptr && board.creatureCollectionRarityChangeOutTo) {
        board.BlendTo(*widget, *board.creatureCollectionRarityChangeOutTo, setup->creatureCollectionMoveDuration,
                      setup->creatureCollectionMoveCurve, setup->creatureCollectionMoveCurve);
    }
    if (board.rarityFramesRarityChangeOutTo) {
        board.BlendTo(*rarityContainer, *board.rarityFramesRarityChangeOutTo, setup->creatureCollectionMoveDuration,
                      setup->creatureCollectionMoveCurve, setup->creatureCollectionMoveCurve);
    }
    co_await engine::Wait::Seconds(setup->creatureCollectionMoveDuration);
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeRarityUpTransition();
    }
    // The content changes between the move out and the move in, so the viewer sees the old rarity
    // leave and the new one arrive rather than a sudden swap.
    if (crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, toRarity);
    }
    ShowCurrentRarity(toRarity);
    if (widget != nullptr && board.creatureCollectionRarityChangeInFrom && board.creatureCollectionRarityChangeStart) {
        // Connect jumps to the entry anchor, and the blend brings the panel back to the place
        // where it stood at the beginning. The frame does the same below with its own anchors.
        board.Connect(*widget, *board.creatureCollectionRarityChangeInFrom);
        board.BlendTo(*widget, *board.creatureCollectionRarityChangeStart, setup->creatureCollectionMoveDuration,
                      setup->creatureCollectionMoveCurve, setup->creatureCollectionMoveCurve);
    }
    if (board.rarityFramesRarityChangeInFrom && board.rarityFramesRarityChangeStart) {
        board.Connect(*rarityContainer, *board.rarityFramesRarityChangeInFrom);
        board.BlendTo(*rarityContainer, *board.rarityFramesRarityChangeStart, setup->creatureCollectionMoveDuration,
                      setup->creatureCollectionMoveCurve, setup->creatureCollectionMoveCurve);
    }
    co_await engine::Wait::Seconds(2.5f);
    // Close is called directly instead of Finish, as there are no picks to report.
    Close();
}

// Ending

void UnitDraftMenu::Finish() {
    // The callback and the picks are taken out before the menu closes, and the callback runs last.
    // It may therefore open this menu again with a new draft, whose state and callback nothing
    // here would overwrite. The explicit null is needed because a moved-from std::function has no
    // defined content.
    UnitConfigListFunction completed = std::move(onDraftCompleted);
    onDraftCompleted = nullptr;
    const std::vector<UnitConfig> picks = draftedUnits;
    Close();
    if (completed) {
        completed(picks);
    }
}

// Tears the screen down without calling the completion callback, which is left to Finish.
void UnitDraftMenu::Close() {
    if (sequenceBoard->container) {
        RenderUtil::DestroyChildren(sequenceBoard->container.Get(), true);
    }
    // These point at objects on the board or belong to a wait that is over. Code that runs later
    // finds them empty or null and passes over them.
    currentVisibleLineup.clear();
    crusadeCollectionStatusWidget = nullptr;
    autoProceedPickableItems.clear();
    onFullScreenButton = nullptr;
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
    // The flag is cleared before the bar is shown, so one closing of the bar leads to one
    // reopening.
    if (reShowTopBar) {
        reShowTopBar = false;
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->Show();
        }
    }
    // The cards and slots were created with this asset group, so it is unloaded after the
    // container has been cleared of them.
    GrixAssets::UnloadAssetBundleGroup(menuAssetBundleGroup);
    GetNode().SetActive(false);
}

}  // namespace grix
