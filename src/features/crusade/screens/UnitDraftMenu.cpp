#include "features/crusade/screens/UnitDraftMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/modes/CrusadeUtils.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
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
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

/// The line-up's slots on screen, in their order.
constexpr UnitElement kSlotElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
constexpr int kDraftToLineupDepth = 450;
constexpr int kDraftToCollectionDepth = 800;
/// The strongest creatures of an element that a line-up pick is drawn from, and how many of them are offered.
constexpr int kLineupMostPowerful = 4;
constexpr int kLineupOffered = 2;

PostGameBackdrop::Colors ToColors(const std::vector<Color>& colors) {
    PostGameBackdrop::Colors result{Color::White(), Color::White(), Color::White()};
    for (size_t index = 0; index < result.size() && index < colors.size(); ++index) {
        result[index] = colors[index];
    }
    return result;
}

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

void UnitDraftMenu::CloseTopBar() {
    TopBar* topBar = menuSystems->GetTopBar(false);
    if (topBar != nullptr && topBar->IsOpen()) {
        reShowTopBar = true;
        topBar->Close();
    }
}

void UnitDraftMenu::ResetRarityFramePosition() {
    rarityContainer->SetLocalPosition(Vector3(0));
    rarityContainer->SetLocalScale(1.0f);
}

void UnitDraftMenu::ShowCurrentRarity(Rarity rarity) {
    UIUtils::RarityLUT(lutImages, rarity, *menuSetup, false);
    if (rarityFrame) {
        if (auto* image = rarityFrame->GetComponent<engine::UiImage>()) {
            image->SetMaterial(menuSetup->GetRarityMaterial(rarity, false));
        }
    }
}

int UnitDraftMenu::CountOfRarity(Rarity rarity) const {
    return static_cast<int>(UnitUtils::GetUnlockedUnitsForRarity(rarity, *gameConfig, *userProgressionData).size());
}

void UnitDraftMenu::ShowDraftToLineup(std::vector<UnitElement> elementsToDraft, int newMaxChoices,
                                      OnDraftCompleted onCompleted, std::vector<UnitConfig> lineup,
                                      std::vector<std::string> sacrificed, std::shared_ptr<CrusadeProgressionData> lane,
                                      std::vector<std::string> recentlySacrificed,
                                      std::optional<std::vector<UnitConfig>> fixedUnits) {
    StopAllRoutines();
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    elementsToDraftToLineup = std::move(elementsToDraft);
    maxChoices = newMaxChoices;
    onDraftCompleted = std::move(onCompleted);
    fixedUnitProgression = std::move(fixedUnits);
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
    RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
    crusadeCollectionStatusWidget = nullptr;
    topHeaderGroup->SetLocalScale(1.0f);
    topHeaderGroup->SetActive(true);
    rarityChangeText->GetNode().SetActive(false);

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
    StartRoutine(DraftToLineupSequence(std::move(lineup), std::move(sacrificed), std::move(recentlySacrificed)));
}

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
    const std::vector<const UnitTypeConfig*> candidates =
        UnitUtils::GetUnitTypes(filter, *gameConfig, *userProgressionData, crusade.get());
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
    const std::vector<std::pair<Node*, Node*>> anchors =
        shown == 1
            ? std::vector<std::pair<Node*, Node*>>{{AnchorNode(board.pickFrom1start), AnchorNode(board.pickFrom1stop)}}
            : std::vector<std::pair<Node*, Node*>>{
                  {AnchorNode(board.pickFrom2start1), AnchorNode(board.pickFrom2stop1)},
                  {AnchorNode(board.pickFrom2start2), AnchorNode(board.pickFrom2stop2)}};
    std::vector<PickableItem*> items;
    pickedIndex = -1;
    for (size_t index = 0; index < shown; ++index) {
        auto* item = RenderUtil::InstantiateBlueprint<PickableItem>(menuSetup->pickableItemBlueprint.Get(), container);
        if (item == nullptr) {
            continue;
        }
        item->Init([this, index] { pickedIndex = static_cast<int>(index); });
        if (auto* card = RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(),
                                                                    item->itemContainer.Get())) {
            UnitCardConfig config;
            config.unit = candidates[index];
            config.collected = true;
            config.showHeader = true;
            config.showGlow = true;
            config.hideRedDot = true;
            config.showShardProgress = false;
            config.assetGroup = menuAssetBundleGroup;
            card->Init(*userProgressionData, *gameConfig, *menuSetup, config);
            card->onUnitClicked.Clear();
        }
        const auto& [start, stop] = anchors[index];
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
    co_await engine::Wait::Seconds(setup->spawnDuration);
    for (PickableItem* item : items) {
        item->SetPickable(true);
    }
    autoProceedPickableItems = items;
    co_await engine::Wait::Until([this] { return pickedIndex >= 0 || autoProceedPickableItems.empty(); });
    if (pickedIndex < 0) {
        pickedIndex = 0;
    }
    autoProceedPickableItems.clear();
    for (PickableItem* item : items) {
        item->SetPickable(false);
    }

    const UnitElement drafting = elementsToDraftToLineup.empty()
                                     ? UnitElement::NONE
                                     : elementsToDraftToLineup[static_cast<size_t>(
                                           std::min<int>(currentDraftIndex, std::ssize(elementsToDraftToLineup) - 1))];
    for (size_t index = 0; index < items.size(); ++index) {
        Node& node = items[index]->GetNode();
        const bool picked = static_cast<int>(index) == pickedIndex;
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
    const UnitTypeConfig* chosen = candidates[static_cast<size_t>(pickedIndex)];
    // A creature without an entry in the fixed configs falls back to one made from the player's progress, so a pick is
    // never empty.
    std::optional<UnitConfig> config = GetUnitConfig(*chosen);
    if (!config) {
        config = UnitConfigFactory::CreateFromProgression(chosen, *userProgressionData, *gameConfig, nullptr, true);
    }
    if (config && onPick) {
        onPick(*config);
    }
}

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

bool UnitDraftMenu::DebugNavigate_Proceed() {
    if (autoProceedPickableItems.empty()) {
        return false;
    }
    autoProceedPickableItems.front()->OnPickButton();
    autoProceedPickableItems.clear();
    return true;
}

// The line-up

std::vector<UnitSlot*> UnitDraftMenu::UpdateLineupView(const std::vector<UnitConfig>& lineup,
                                                       const std::vector<std::string>* replacedUnits) {
    for (UnitSlot* slot : currentVisibleLineup) {
        RenderUtil::DestroyAndUnparent(&slot->GetNode());
    }
    currentVisibleLineup.clear();
    std::vector<UnitSlot*> recentSlots;
    SequenceBoard& board = *sequenceBoard;
    for (const UnitElement element : kSlotElements) {
        const UnitTypeConfig* unit = nullptr;
        bool recent = false;
        for (const UnitConfig& config : lineup) {
            if (config.unit != nullptr && config.unit->element == element) {
                unit = config.unit;
                break;
            }
        }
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
        slot->Data() = UnitSlotData{.unitElement = element,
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
        slot->Init(*menuSetup, *userProgression, *gameConfig, false, false, false, false, menuAssetBundleGroup, false,
                   nullptr, nullptr, std::nullopt, CrestType::Normal, nullptr, nullptr, true);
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
    return UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(lineup, stats.stats, *gameConfig,
                                                                         lineup.size() == currentVisibleLineup.size());
}

void UnitDraftMenu::UpdateTeamPowerLabelFromCurrentLineUp() {
    teamPowerText->SetText(std::to_string(CalculateCurrentLineUpTeamPower(currentLineUp)));
}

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
    for (UnitSlot* slot : currentVisibleLineup) {
        slot->GetNode().SetLocalScale(0.001f);
    }
    co_await engine::Wait::Seconds(setup->delayBeforeStart);
    for (UnitSlot* slot : currentVisibleLineup) {
        Tweens::Scale(slot->GetNode(), Vector3(1), setup->genericSpawnDuration);
        co_await engine::Wait::Seconds(setup->timeBetweenLineupSpawns);
    }
}

engine::Routine UnitDraftMenu::DraftToLineupSequence(std::vector<UnitConfig> lineup,
                                                     std::vector<std::string> allSacrificed,
                                                     std::vector<std::string> replacedUnits) {
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    const int total = CountOfRarity(rarity);
    const auto isOfRarity = [this, rarity](const std::string& id) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(id, false);
        return unit != nullptr && unit->rarity == rarity;
    };
    const int sacrificedOfRarity = static_cast<int>(std::ranges::count_if(allSacrificed, isOfRarity));
    const int available = total - sacrificedOfRarity;
    std::vector<std::string> replacedOfRarity;
    std::ranges::copy_if(replacedUnits, std::back_inserter(replacedOfRarity), isOfRarity);

    std::vector<UnitSlot*> recentSlots = UpdateLineupView(lineup, &replacedUnits);
    imprisonedCreaturesCount = static_cast<int>(allSacrificed.size() - replacedUnits.size());
    currentLineUp = lineup;
    for (const std::string& id : replacedUnits) {
        if (const UnitTypeConfig* unit = gameConfig->GetUnit(id, false)) {
            if (std::optional<UnitConfig> config = GetUnitConfig(*unit)) {
                currentLineUp.push_back(*config);
            }
        }
    }
    UpdateTeamPowerLabelFromCurrentLineUp();
    if (soundPlayer != nullptr) {
        soundPlayer->OnCrusadeReplaceCreatureScreenEnter();
    }
    co_await CurrentVisibleLinupScalingSequence();

    tmpAvailableCreatures = available + static_cast<int>(replacedOfRarity.size());
    if (!replacedUnits.empty() && crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, allSacrificed, replacedUnits, {}, rarity);
        crusadeCollectionStatusWidget->SetNumCreatures(tmpAvailableCreatures, total, rarity);
        crusadeCollectionStatusWidget->SetHamoCounter(imprisonedCreaturesCount);
        sequenceBoard->Show(crusadeCollectionStatusWidget->GetNode(), setup->genericSpawnDuration,
                            setup->genericSpawnScaleCurve);
        co_await engine::Wait::Seconds(setup->genericSpawnDuration);
    }
    co_await engine::Wait::Seconds(setup->timeAfterLineupSpawns);

    if (!recentSlots.empty()) {
        co_await SacrificedCreaturesSequence(recentSlots, replacedUnits, replacedOfRarity, total);
    }
    while (currentDraftIndex < std::ssize(elementsToDraftToLineup)) {
        co_await DraftUnitSequence(allSacrificed);
    }
    if (!recentSlots.empty() && crusadeCollectionStatusWidget != nullptr) {
        sequenceBoard->Hide(crusadeCollectionStatusWidget->GetNode(), setup->genericHideDuration,
                            setup->genericHideScaleCurve);
        co_await engine::Wait::Seconds(setup->genericHideDuration);
        RenderUtil::DestroyAndUnparent(&crusadeCollectionStatusWidget->GetNode());
        crusadeCollectionStatusWidget = nullptr;
    } else {
        co_await engine::Wait::Seconds(0.7f);
    }
    Finish();
}

engine::Routine UnitDraftMenu::DraftUnitSequence(std::vector<std::string> sacrificed) {
    const UnitElement element = elementsToDraftToLineup[static_cast<size_t>(currentDraftIndex)];
    UnitFilter filter;
    filter.element = element;
    filter.excludeUnits = sacrificed;
    filter.unitRarities = std::vector<Rarity>{crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common};
    filter.mostPowerful = kLineupMostPowerful;
    filter.maxRandomSelection = kLineupOffered;
    const int slot = LineupUtil::GetLineupIndex(element);
    UnitSlot* target =
        slot < std::ssize(currentVisibleLineup) ? currentVisibleLineup[static_cast<size_t>(slot)] : nullptr;
    if (target != nullptr) {
        target->SetHighlightEnabled(true);
        if (target->skull) {
            target->skull->SetActive(false);
        }
    }
    co_await PickSequence(
        std::move(filter), false,
        [this](UnitConfig picked) {
            currentLineUp.push_back(picked);
            draftedUnits.push_back(std::move(picked));
            UpdateTeamPowerLabelFromCurrentLineUp();
        },
        nullptr);
    if (target != nullptr) {
        target->SetHighlightEnabled(false);
    }
    ++currentDraftIndex;
    co_await engine::Wait::Seconds(setup->timeBetweenEachDraft);
}

engine::Routine UnitDraftMenu::SacrificedCreaturesSequence(std::vector<UnitSlot*> recentSlots,
                                                           std::vector<std::string> recentlySacrificed,
                                                           std::vector<std::string> recentOfRarity, int total) {
    std::vector<std::string> slotted;
    for (UnitSlot* slot : recentSlots) {
        const std::string unitId = slot->GetUnitId();
        slotted.push_back(unitId);
        Tweens::Scale(*slot->unitLocator, Vector3(0), 0.25f);
        if (slot->skull && IsAllUnitsOfElementSacrificed(slot->GetUnitElement(), recentlySacrificed)) {
            slot->skull->SetActive(true);
        }
        std::erase_if(currentLineUp, [&unitId](const UnitConfig& config) {
            return config.unit != nullptr && config.unit->id == unitId;
        });
        UpdateTeamPowerLabelFromCurrentLineUp();
        if (setup->sacrificedEffect) {
            if (Node* effect = RenderUtil::InstantiateBlueprint(setup->sacrificedEffect.Get(), &slot->GetNode())) {
                RenderUtil::ColorSpriteChildren(effect, menuSetup->GetUnitColor(slot->GetUnitElement()));
            }
        }
        co_await RemoveCreatureInWidgetSequence(recentOfRarity, total, unitId);
        co_await engine::Wait::Seconds(0.25f);
    }
    for (const std::string& unitId : recentlySacrificed) {
        if (std::ranges::find(slotted, unitId) == slotted.end()) {
            co_await RemoveCreatureInWidgetSequence(recentOfRarity, total, unitId);
        }
    }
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
    if (std::ranges::find(recentOfRarity, unitId) != recentOfRarity.end()) {
        --tmpAvailableCreatures;
        crusadeCollectionStatusWidget->SetNumCreatures(tmpAvailableCreatures, total, rarity);
    }
    co_await engine::Wait::Seconds(0.5f);
    crusadeCollectionStatusWidget->FocusOn(unitId);
    co_await crusadeCollectionStatusWidget->ExcludeUnitSequence(unitId);
    ++imprisonedCreaturesCount;
    co_await crusadeCollectionStatusWidget->CountUpImprisonedCreaturesCounterSequence(imprisonedCreaturesCount,
                                                                                      setup->creaturePrisonSetup);
}

// Creature boxes

void UnitDraftMenu::ShowDraftToCollection(int numUnitsToDraft, int newMaxChoices, OnDraftCompleted onCompleted,
                                          std::vector<UnitConfig> lineup, std::vector<std::string> sacrificedUnits,
                                          std::shared_ptr<CrusadeProgressionData> lane, UnitElement fromElements,
                                          bool resetBackdropColors, bool canReplace) {
    StopAllRoutines();
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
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

    std::vector<UnitElement> elements =
        crusade != nullptr
            ? CrusadeUtils::GetRecommendedElementsToRevive(numUnitsToDraft, *crusade, sacrificedUnits, fromElements)
            : std::vector<UnitElement>();
    if (std::ssize(elements) < numUnitsToDraft) {
        // The box after the elements found tells that the collection is full already.
        elements.push_back(UnitElement::ALL);
    }
    unitsToDraftToCollection = std::min(
        {numUnitsToDraft, static_cast<int>(std::ssize(elements)), static_cast<int>(std::ssize(sacrificedUnits))});
    ShowCurrentRarity(crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common);
    StartRoutine(
        DraftToCollectionSequence(std::move(elements), std::move(lineup), std::move(sacrificedUnits), canReplace));
}

engine::Routine UnitDraftMenu::TapToContinueSequence() {
    tapToContinueGroup->SetActive(true);
    tappedToContinue = false;
    onFullScreenButton = [this] { tappedToContinue = true; };
    co_await engine::Wait::Until([this] { return tappedToContinue; });
    onFullScreenButton = nullptr;
    tapToContinueGroup->SetActive(false);
}

void UnitDraftMenu::OnFullScreenButton() {
    if (onFullScreenButton) {
        std::function<void()> tap = onFullScreenButton;
        tap();
    }
}

engine::Routine UnitDraftMenu::DraftToCollectionSequence(std::vector<UnitElement> elements,
                                                         std::vector<UnitConfig> lineup,
                                                         std::vector<std::string> sacrificedUnits, bool canReplace) {
    SequenceBoard& board = *sequenceBoard;
    Node* container = AnchorNode(board.container);
    const Rarity rarity = crusade != nullptr ? crusade->GetCurrentRarity() : Rarity::Common;
    const int total = CountOfRarity(rarity);
    const int available =
        total - static_cast<int>(std::ranges::count_if(sacrificedUnits, [this, rarity](const std::string& id) {
            const UnitTypeConfig* unit = gameConfig->GetUnit(id, false);
            return unit != nullptr && unit->rarity == rarity;
        }));
    std::vector<std::string> recentlyRevived;
    std::vector<UnitConfig> localLineup = lineup;
    std::vector<std::string> localSacrificed = sacrificedUnits;
    bool finished = elements.empty();
    bool otherRarity = false;

    while (!finished) {
        const UnitElement element =
            elements[static_cast<size_t>(std::min<int>(currentDraftIndex, std::ssize(elements) - 1))];
        if (element == UnitElement::ALL) {
            collectionAlreadyFullGroup->SetActive(true);
            co_await TapToContinueSequence();
            collectionAlreadyFullGroup->SetActive(false);
            co_await engine::Wait::Seconds(0.4f);
            break;
        }
        const Color elementColor = menuSetup->GetUnitColor(element);

        // The box falls in.
        Node* box =
            creatureBoxBlueprint ? RenderUtil::InstantiateBlueprint(creatureBoxBlueprint.Get(), container) : nullptr;
        engine::Animator* animator = box != nullptr ? box->GetComponent<engine::Animator>() : nullptr;
        if (box != nullptr) {
            RenderUtil::ColorSpriteChildren(box, elementColor);
            if (animator != nullptr) {
                animator->SetTrigger("FallSpawn");
            }
            if (board.creatureBoxSpawn && board.creatureBoxSpawned) {
                board.Connect(*box, *board.creatureBoxSpawn);
                board.BlendTo(*box, *board.creatureBoxSpawned, setup->creatureBoxSpawnDuration,
                              setup->creatureBoxSpawnPositionCurve, setup->creatureBoxSpawnScaleCurve,
                              setup->creatureBoxSpawnRotateCurve);
            }
        }
        co_await engine::Wait::Seconds(setup->creatureBoxSpawnDuration + setup->timeBetweenCreatureBoxSpawnAndZoomIn);

        // Close-up, in the element's colours.
        if (box != nullptr && board.creatureBoxCloseUp) {
            board.BlendTo(*box, *board.creatureBoxCloseUp, setup->creatureBoxZoomInDuration,
                          setup->creatureBoxZoomInPositionCurve, setup->creatureBoxZoomInScaleCurve,
                          setup->creatureBoxZoomInRotateCurve);
        }
        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
            backdrop->SetColors(menuSetup->GetSummonBackgroundBottomColor(element),
                                menuSetup->GetSummonBackgroundMiddleColor(element),
                                menuSetup->GetSummonBackgroundTopColor(element), setup->creatureBoxZoomInDuration);
        }
        if (soundPlayer != nullptr) {
            soundPlayer->OnCrusadeCreatureBoxZoomIn();
        }
        co_await engine::Wait::Seconds(setup->creatureBoxZoomInDuration);

        // Inside the box: the offer among its element's prisoners.
        Node* interior = nullptr;
        if (creatureBoxInteriorEffect && creatureBoxInteriorEffectPosition) {
            interior = RenderUtil::InstantiateBlueprint(creatureBoxInteriorEffect.Get(),
                                                        creatureBoxInteriorEffectPosition.Get());
            if (interior != nullptr) {
                RenderUtil::ColorSpriteChildren(interior, elementColor);
            }
        }
        UnitFilter filter;
        filter.element = element;
        filter.onlyUnits = localSacrificed;
        filter.unitRarities = std::vector<Rarity>{rarity};
        filter.maxRandomSelection = maxChoices;
        if (!otherRarity && UnitUtils::GetUnitTypes(filter, *gameConfig, *userProgressionData, nullptr).empty()) {
            // A box of another rarity: one prisoner of any rarity, who never takes a line-up slot.
            otherRarity = true;
            canReplace = false;
        }
        if (otherRarity) {
            filter.unitRarities.reset();
            filter.maxRandomSelection = 1;
        }
        std::optional<UnitConfig> picked;
        bool noCandidate = false;
        co_await PickSequence(
            filter, true, [&picked](UnitConfig config) { picked = std::move(config); },
            [&noCandidate] { noCandidate = true; });
        if (picked) {
            draftedUnits.push_back(*picked);
            recentlyRevived = {picked->unit->id};
            std::erase(localSacrificed, picked->unit->id);
        }
        co_await engine::Wait::Seconds(setup->timeBetweenCreaturePickAndZoomOut);

        if (box != nullptr && board.creatureBoxOpen) {
            board.BlendTo(*box, *board.creatureBoxOpen, setup->creatureBoxZoomOutDuration,
                          setup->creatureBoxZoomOutPositionCurve, setup->creatureBoxZoomOutScaleCurve,
                          setup->creatureBoxZoomOutRotateCurve);
        }
        if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
            backdrop->SetColors(Color(1, 0, 1, 1), Color(0, 1, 0, 1), Color(0, 0, 0, 1),
                                setup->creatureBoxZoomOutDuration);
        }
        co_await engine::Wait::Seconds(setup->creatureBoxZoomOutDuration);

        if (interior != nullptr) {
            RenderUtil::DestroyAndUnparent(interior);
        }
        if (box != nullptr && board.creatureBoxOpened) {
            board.BlendTo(*box, *board.creatureBoxOpened, setup->creatureBoxOpenDuration,
                          setup->creatureBoxOpenPositionCurve, setup->creatureBoxOpenScaleCurve,
                          setup->creatureBoxOpenRotateCurve);
            if (animator != nullptr) {
                animator->SetTrigger("Clicked");
            }
        }
        co_await engine::Wait::Seconds(setup->timeBetweenStartOpenAndCreatureSpawn);

        if (picked) {
            // The freed creature rises from the box, and the prison lets it go.
            auto* item =
                RenderUtil::InstantiateBlueprint<PickableItem>(menuSetup->pickableItemBlueprint.Get(), container);
            if (item != nullptr) {
                item->Init(nullptr);
                if (auto* card = RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(),
                                                                            item->itemContainer.Get())) {
                    UnitCardConfig config;
                    config.unit = picked->unit;
                    config.collected = true;
                    config.showHeader = false;
                    config.showGlow = false;
                    config.hideRedDot = true;
                    config.showShardProgress = false;
                    config.assetGroup = menuAssetBundleGroup;
                    card->Init(*userProgressionData, *gameConfig, *menuSetup, config);
                }
                if (board.creatureBoxCreatureSpawn && board.creatureBoxCreatureEnd) {
                    board.Connect(item->GetNode(), *board.creatureBoxCreatureSpawn);
                    board.BlendTo(item->GetNode(), *board.creatureBoxCreatureEnd, setup->creatureBoxSpawnDuration,
                                  setup->creatureBoxCreatureSpawnPositionCurve,
                                  setup->creatureBoxCreatureSpawnScaleCurve,
                                  setup->creatureBoxCreatureSpawnRotateCurve);
                }
            }
            co_await engine::Wait::Seconds(setup->creatureBoxSpawnDuration);

            crusadeCollectionStatusWidget = MakeCollectionWidget();
            if (crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
                crusadeCollectionStatusWidget->Show(crusade, localSacrificed, localSacrificed, recentlyRevived, rarity);
                if (!otherRarity) {
                    crusadeCollectionStatusWidget->SetNumCreatures(available + currentDraftIndex, total, rarity);
                }
                crusadeCollectionStatusWidget->SetHamoCounter(static_cast<int>(localSacrificed.size()) + 1);
                if (board.creatureCollectionDecoratedStop) {
                    board.Connect(crusadeCollectionStatusWidget->GetNode(), *board.creatureCollectionDecoratedStop);
                    board.Hide(crusadeCollectionStatusWidget->GetNode());
                    board.Show(crusadeCollectionStatusWidget->GetNode(), setup->genericSpawnDuration,
                               setup->genericSpawnScaleCurve);
                }
            }
            co_await engine::Wait::Seconds(setup->timeBeforeRevive);
            if (crusadeCollectionStatusWidget != nullptr) {
                crusadeCollectionStatusWidget->FocusOn(picked->unit->id);
                crusadeCollectionStatusWidget->Revive(picked->unit->id);
                if (!otherRarity) {
                    crusadeCollectionStatusWidget->SetNumCreatures(available + currentDraftIndex + 1, total, rarity);
                }
                co_await crusadeCollectionStatusWidget->CountUpImprisonedCreaturesCounterSequence(
                    static_cast<int>(localSacrificed.size()), setup->creaturePrisonSetup);
            }
            co_await engine::Wait::Seconds(setup->timeAfterRevive + 0.5f);

            const bool slotEmpty = std::ranges::none_of(localLineup, [element](const UnitConfig& config) {
                return config.unit != nullptr && config.unit->element == element;
            });
            if (canReplace && slotEmpty) {
                UpdateLineupView(localLineup, nullptr);
                co_await engine::Wait::Seconds(setup->timeBetweenShowLineupAndSlotIn);
                localLineup.push_back(*picked);
                const int slot = LineupUtil::GetLineupIndex(element);
                if (item != nullptr && slot < std::ssize(board.lineupUnitAnchors)) {
                    board.BlendTo(item->GetNode(), *board.lineupUnitAnchors[static_cast<size_t>(slot)],
                                  setup->pickDuration, setup->pickPositionCurve, setup->pickScaleCurve);
                }
            } else {
                if (crusadeCollectionStatusWidget != nullptr) {
                    board.Hide(crusadeCollectionStatusWidget->GetNode(), setup->genericHideDuration,
                               setup->genericHideScaleCurve);
                }
                if (item != nullptr) {
                    board.Hide(item->GetNode(), setup->genericHideDuration, setup->genericHideScaleCurve);
                }
            }
        }
        if (animator != nullptr) {
            animator->SetTrigger("Disappear");
        }
        co_await engine::Wait::Seconds(setup->timeBeforeNextBoxOrClose);

        RenderUtil::DestroyChildren(container, true);
        for (UnitSlot*& slot : currentVisibleLineup) {
            slot = nullptr;
        }
        currentVisibleLineup.clear();
        RenderUtil::DestroyChildren(crusadeCollectionStatusViewLocator.Get(), true);
        crusadeCollectionStatusWidget = nullptr;
        ++currentDraftIndex;
        finished = noCandidate || currentDraftIndex >= unitsToDraftToCollection;
    }
    co_await engine::Wait::Seconds(0.4f);
    Finish();
}

// The rarity change

void UnitDraftMenu::ShowRarityChangeSequence(Rarity fromRarity, Rarity toRarity,
                                             std::shared_ptr<CrusadeProgressionData> lane) {
    StopAllRoutines();
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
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
    if (crusadeCollectionStatusWidget != nullptr && crusade != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, toRarity);
    }
    ShowCurrentRarity(toRarity);
    if (widget != nullptr && board.creatureCollectionRarityChangeInFrom && board.creatureCollectionRarityChangeStart) {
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
    Close();
}

// Ending

void UnitDraftMenu::Finish() {
    OnDraftCompleted completed = std::move(onDraftCompleted);
    onDraftCompleted = nullptr;
    const std::vector<UnitConfig> picks = draftedUnits;
    Close();
    if (completed) {
        completed(picks);
    }
}

void UnitDraftMenu::Close() {
    if (sequenceBoard->container) {
        RenderUtil::DestroyChildren(sequenceBoard->container.Get(), true);
    }
    currentVisibleLineup.clear();
    crusadeCollectionStatusWidget = nullptr;
    autoProceedPickableItems.clear();
    onFullScreenButton = nullptr;
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
    if (reShowTopBar) {
        reShowTopBar = false;
        if (TopBar* topBar = menuSystems->GetTopBar(false)) {
            topBar->Show();
        }
    }
    GetNode().SetActive(false);
}

}  // namespace grix
