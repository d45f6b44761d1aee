/*
 * Shows one unit as a card: face, texts, gems, plate, lock, shard bar, exhaustion and a model that
 * loads on its own time. Init takes the data and the config and sets up the parts, and must run
 * before the methods that read them. The static look is rebuilt only when its inputs change, while
 * OnFrame builds a waiting model and follows attempts and shards. SetupUnitView finishes the card
 * once the model is there. Clicks go to the listener, and a long press goes to the shared ring
 * widget.
 */
#include "features/units/screens/UnitCard.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/units/screens/LongPressToUnitProfileMenuWidget.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardDlcEffect.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "features/units/screens/UnitCardLock.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// An element's card face, darkened for a unit the player does not own or that is worn out.
constexpr float kDimmedBrightness = 0.45f;

void Show(OptionalRef<Node>& node, bool show) {
    if (node) {
        node->SetActive(show);
    }
}

/// The heights of the gems of a row, by the number of rune slots less one, then by place.
constexpr std::array<std::array<float, 5>, 5> kGemOffsets = {
    {{0, 0, 0, 0, 0}, {0.2f, 0.2f, 0, 0, 0}, {0.5f, 0, 0.5f, 0, 0}, {1, 0.2f, 0.2f, 1, 0}, {2, 0.5f, 0, 0.5f, 2}}};

// For other elements UpdateGems uses the empty colour for filled gems too.
bool HasOwnGemColour(UnitElement element) {
    return element == UnitElement::RED || element == UnitElement::GREEN || element == UnitElement::YELLOW ||
           element == UnitElement::PURPLE;
}

}  // namespace

void UnitCard::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, face, unitView, nameText, powerText, lockRoot, glow, boostedBadge, invalidMarker,
                exhaustedGroup, attemptsText, lineupGroup, lineupText, button, raceText, redDot, gems, gemHolders,
                emptyGemColor, gemOffsetHeight, miniProgressBar, maxedGroup, idolSlotGroup, sunIdolSlot, moonIdolSlot,
                basePlateLocator, unitLockedRoot, exhaustedOverlay, unitScaleInDuration, dlcRoot, unitDlcBlueprint,
                lookRoot);
}

void UnitCard::OnCreate() {
    if (button) {
        button->onClick.Subscribe(this, &UnitCard::OnClicked);
    }
}

// The progression, the game config and the menu setup are kept by address and must outlive the
// card's use of them; the card config is copied.
void UnitCard::Init(const UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                    const MenuSetup& newMenuSetup, const UnitCardConfig& newConfig) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    // Has to be worked out before the new config overwrites the old one. RefreshUnit clears the
    // old unit beforehand to make this false and so force a new model.
    const bool sameUnit = config.unit == newConfig.unit && config.assetGroup == newConfig.assetGroup;
    config = newConfig;
    if (config.unit == nullptr) {
        return;
    }
    viewReleased = false;
    doUpdate = true;
    // A config brought by the caller is kept; otherwise one is built from the player's progress.
    // Only the card's own copy is filled in.
    if (!config.unitConfig) {
        config.unitConfig = UnitConfigFactory::CreateFromProgression(config.unit, *userProgressionData, *gameConfig,
                                                                     config.encounter, true);
    }
    showExhaustedAsDark =
        config.getCreatureAttemptsLeft && config.getCreatureAttemptsLeft() < 1 && !config.playWithExhaustedUnitCost;
    // The second test brings the model back after ReleaseUnitView, when the unit is the same but
    // no model stands.
    if (!sameUnit || unitView->GetUnit() == nullptr) {
        RequestUnitView();
    }
    // An owned unit turns a little towards the list.
    unitView->unitModelRoot->SetLocalRotation(engine::FromEuler(Vector3(0, config.collected ? -10.0f : 0.0f, 0)));
    if (invalidMarker && invalid) {
        SetCreatureInvalid(false);
    }
    const ItemConfig* stone = config.unit->gem;
    // Owned, or its gem is unlocked in the loot, or at least one such gem is held. UpdateProgress
    // uses this to hide the bar of a unit not yet met.
    isDiscovered = config.collected || (stone != nullptr && (userProgressionData->loot.IsItemDiscoveredAndUnlocked(
                                                                 stone, TimeManager::ServerTimeUtc()) ||
                                                             userProgressionData->items.GetAmountOf(stone) >= 1));
    if (redDot) {
        redDot->GetNode().SetActive(!config.hideRedDot);
        if (!config.hideRedDot) {
            redDot->InitUnit(config.unit);
            redDot->UpdateAmount();
        }
    }
    // A card given the unit it showed, unchanged, keeps what it set up: a list shown again sets up only the cards
    // whose units changed meanwhile.
    if (Look look = LookOf(); !shownLook || *shownLook != look) {
        shownLook = std::move(look);
        SetUpLook();
    }
    UpdatePlate();
    UpdateProgress();
    if (exhaustedOverlay) {
        exhaustedOverlay->Init(*menuSetup, config.assetGroup);
        exhaustedOverlay->SetupPlayCost(config.playWithExhaustedUnitCost);
    }
    if (button) {
        button->SetInteractable(config.raycastTarget);
    }
    // Forced, because the attempt counts may equal those of the last unit while the model's dark
    // state still has to be set anew.
    SetupExhausted(true);
}

// Collects the inputs that SetUpLook depends on, for Init to compare with those last shown. A new
// input of the look has to be added here too, or a change in it alone would leave the old look
// standing. The texts version is among them so that a change of texts redraws the labels.
UnitCard::Look UnitCard::LookOf() const {
    const UnitTypeConfig& unit = *config.unit;
    Look look{.unit = &unit,
              .menuSetup = menuSetup,
              .collected = config.collected,
              .selectMode = config.selectMode,
              .showHeader = config.showHeader,
              .showGlow = config.showGlow,
              .whiteGlow = config.whiteGlow,
              .showPower = config.showPower,
              .showRace = config.showRace,
              .showRole = config.showRole,
              .boosted = config.boosted,
              .showIdolSlots = config.showIdolSlots,
              .lineupNumber = config.getLineupIndex ? config.getLineupIndex() + 1 : 0,
              .textsVersion = Localization::TextsVersion()};
    if (const std::optional<UnitConfig>& unitConfig = config.unitConfig) {
        look.rank = unitConfig->rank;
        look.filledRuneSlots = unitConfig->filledRuneSlots;
        look.idols = unitConfig->idols;
        if (powerText) {
            // An equipment level of -1 means none was given, and the player's total hero gear
            // level counts instead. Without a power label this is skipped and the power is not
            // worked out.
            const int level = config.equipmentLevel != -1 ? config.equipmentLevel
                                                          : userProgressionData->items.GetTotalHeroGearLevel(false);
            look.power = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, level, *gameConfig);
        }
    }
    return look;
}

void UnitCard::SetUpLook() {
    ++setUps;
    const bool owned = config.collected;
    Color color = menuSetup->GetUnitColor(config.unit->element);
    if (!owned) {
        color = color * kDimmedBrightness;
        // The alpha is fixed at 1 whatever the scaling did to it, so the face gets darker but not
        // see-through.
        color.a = 1;
    }
    face->SetColor(color);
    Show(lockRoot, !owned);
    UpdateLock();
    Show(glow, owned && config.showGlow);
    Show(boostedBadge, config.boosted);
    if (glow && config.whiteGlow) {
        if (auto* glowImage = glow->GetComponent<engine::UiImage>()) {
            glowImage->SetColor(Color(1, 1, 1, 1));
        }
    }
    ShowTexts();
    UpdateGems();
    UpdateIdolSlots();
    // LookOf stored the index plus one: index 0 shows as lineup 1, while a missing callback or an
    // index of -1 gives 0 and hides the group.
    const int lineupNumber = shownLook->lineupNumber;
    Show(lineupGroup, lineupNumber > 0);
    if (lineupText && lineupNumber > 0) {
        StringReplaceParameters parameters;
        parameters.AddParameter("index", lineupNumber);
        lineupText->SetText(LocalizationUtil::GetString("term:guild_challenge/lineup_with_index", parameters));
    }
}

void UnitCard::ShowTexts() {
    const UnitTypeConfig& unit = *config.unit;
    if (nameText) {
        const UnitType* asset = unit.GetUnitAsset();
        nameText->GetNode().SetActive(config.showHeader);
        // A unit without an asset shows its id instead of a name.
        nameText->SetText(asset != nullptr ? asset->GetDisplayNameUpper() : unit.id);
        nameText->SetColor(menuSetup->GetUnitHeaderTextColor(unit.element));
    }
    if (raceText) {
        // One label serves both: the race wins when both are asked for. The race also needs the
        // header, the role does not.
        const bool race = config.showHeader && config.showRace;
        raceText->GetNode().SetActive(race || config.showRole);
        if (race) {
            raceText->SetText(menuSetup->GetUnitRaceDisplayName(unit.race));
        } else if (config.showRole) {
            raceText->SetText(menuSetup->GetUnitRoleDisplayName(unit.role));
        }
    }
    if (powerText) {
        // Reads the stored look, which Init therefore assigns before it calls SetUpLook.
        shownPower = shownLook->power;
        powerText->GetNode().SetActive(config.showHeader && config.showPower && config.collected);
        powerText->SetText(LocalizationUtil::GetString("term:ui/creature_attribute_power") + " " +
                           std::to_string(shownPower));
    }
}

// Picks the row by slot count and the column by place: 5 slots and place 0 give row 4 and a height
// of 2; 2 slots and place 1 give 0.2. More than 5 slots use the last row, and places outside the
// table or a count below 1 give 0.
float UnitCard::GemOffset(int runeSlots, int position) {
    if (runeSlots < 1 || position < 0 || position >= static_cast<int>(kGemOffsets.front().size())) {
        return 0;
    }
    const int row = std::min(runeSlots, static_cast<int>(kGemOffsets.size())) - 1;
    return kGemOffsets[static_cast<size_t>(row)][static_cast<size_t>(position)];
}

// Common units with three or more slots swap the two images at 1 and 2: slot 1 uses image 2 and
// slot 2 uses image 1. Other slots and rarities keep their own number.
int UnitCard::GemImageForSlot(Rarity rarity, int runeSlots, int slot) {
    if (rarity == Rarity::Common && runeSlots >= 3 && (slot == 1 || slot == 2)) {
        return 3 - slot;
    }
    return slot;
}

// The lock lives only while the unit is not owned. It is made on first need, kept for later units
// and destroyed once the card shows an owned one.
void UnitCard::UpdateLock() {
    if (config.collected) {
        if (unitCardLock) {
            unitCardLock->GetNode().Destroy();
            unitCardLock = nullptr;
        }
        return;
    }
    if (!unitCardLock) {
        Node* parent = unitLockedRoot ? unitLockedRoot.Get() : &GetNode();
        unitCardLock = RenderUtil::InstantiateBlueprint<UnitCardLock>(menuSetup->lockedUnit.Get(), parent);
        if (UnitCardLock* lock = unitCardLock.Get()) {
            lock->GetNode().SetAsFirstSibling();
            UIUtils::InheritSortingLayer(lock->GetNode(), true);
            ApplyLookClip();
        }
    }
    // Runs for a lock made earlier as well, since the card may have moved to another unit.
    if (UnitCardLock* lock = unitCardLock.Get()) {
        lock->unitContainer = unitView->unitModelRoot.Get();
        lock->Init(*menuSetup, config.unit, false);
    }
}

void UnitCard::UpdatePlate() {
    const UnitTypeConfig& unit = *config.unit;
    // The plate shows no less than the unit's start rank: with no unit config and a start rank of
    // 3, the plate gets 3.
    const int index = std::max(config.unitConfig ? config.unitConfig->rank : 0, unit.startRank);
    const Node* blueprint = menuSetup->GetBasePlateBlueprint(unit.rarity);
    // A plate of the same template is set again where it stands; the plate leaves a rank it shows as it is.
    bool taken = false;
    // Compares blueprints rather than rarities, so two rarities that share a template also share
    // the plate. A negative rarity means that none is recorded yet.
    if (!unitCardBasePlate || basePlateRarity < 0 ||
        menuSetup->GetBasePlateBlueprint(static_cast<Rarity>(basePlateRarity)) != blueprint) {
        TryReleaseBasePlate();
        if (basePlateLocator) {
            unitCardBasePlate = UnitCardBasePlatePool::Get(blueprint, basePlateLocator.Get(), lastBasePlate.Get());
            taken = true;
        }
    }
    // Recorded only after the release above, which needs the old rarity to give the old plate back
    // under its own blueprint.
    basePlateRarity = static_cast<int>(unit.rarity);
    if (UnitCardBasePlate* plate = unitCardBasePlate.Get()) {
        // The effects are noted before SetRank, to tell afterwards whether the rank brought new
        // ones that still need the card's sorting layer and clip.
        const Node* rankEffect = plate->GetRankEffect();
        const Node* idleEffect = plate->GetIdleEffect();
        plate->SetRank(index, !config.collected);
        // A plate taken, or an effect that the rank brought, draws and is cut as the card is.
        if (taken || plate->GetRankEffect() != rankEffect || plate->GetIdleEffect() != idleEffect) {
            UIUtils::InheritSortingLayer(plate->GetNode(), true);
            ApplyLookClip();
        }
    }
}

// Gives the plate back to the pool under the blueprint of the recorded rarity and remembers it as
// the last one, which UpdatePlate passes along when it next takes a plate. The card's reference is
// cleared on every path.
void UnitCard::TryReleaseBasePlate() {
    UnitCardBasePlate* plate = unitCardBasePlate.Get();
    if (plate == nullptr || menuSetup == nullptr || basePlateRarity < 0) {
        unitCardBasePlate = nullptr;
        return;
    }
    if (const Node* blueprint = menuSetup->GetBasePlateBlueprint(static_cast<Rarity>(basePlateRarity))) {
        UnitCardBasePlatePool::Release(plate, blueprint);
        lastBasePlate = plate;
    }
    unitCardBasePlate = nullptr;
}

bool UnitCard::IsReleased() const {
    return unitView->GetUnit() == nullptr && !unitView->IsLoading();
}

void UnitCard::UpdateGems() {
    const UnitTypeConfig& unit = *config.unit;
    const int rank = config.unitConfig ? config.unitConfig->rank : 0;
    // The number of slots comes from the unit's upgrades at its current rank; without an upgrade
    // table it is 0.
    const int slots = unit.upgradeTable ? static_cast<int>(unit.upgradeTable->GetUpgradesForRank(rank).size()) : 0;
    const Color filledColor = HasOwnGemColour(unit.element) ? menuSetup->GetUnitColor(unit.element) : emptyGemColor;
    const UnitProgress* progress = userProgressionData->units.GetUnitProgress(unit.id);
    for (int position = 0; position < static_cast<int>(gems.size()); ++position) {
        // The unit config decides which slots are filled; the player's saved progress is asked
        // only when the card has no config.
        const bool filled = config.unitConfig ? std::ranges::find(config.unitConfig->filledRuneSlots, position) !=
                                                    config.unitConfig->filledRuneSlots.end()
                                              : progress != nullptr && progress->HasUpgradedSlot(position);
        // The slot decides whether a gem is filled, the image decides where it stands. A common
        // unit with 3 slots shows its slot 1 in image 2, at a height of 0.5 times gemOffsetHeight.
        const int image = GemImageForSlot(unit.rarity, slots, position);
        if (image >= static_cast<int>(gems.size())) {
            continue;
        }
        if (image < static_cast<int>(gemHolders.size())) {
            gemHolders[static_cast<size_t>(image)]->SetActive(image < slots && config.collected);
        }
        engine::UiImage& gem = *gems[static_cast<size_t>(image)];
        if (position < slots) {
            if (auto* rect = gem.GetNode().GetComponent<RectTransform>()) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, GemOffset(slots, image) * gemOffsetHeight});
            }
        }
        gem.SetColor(filled ? filledColor : emptyGemColor);
    }
}

void UnitCard::UpdateIdolSlots() {
    if (!idolSlotGroup) {
        return;
    }
    bool sun = false;
    bool moon = false;
    if (config.showIdolSlots && config.unitConfig) {
        // Empty entries and items that are not idols are passed over; a left idol lights the sun
        // and a right one the moon. With neither, the whole group hides.
        for (const ItemConfig* idol : config.unitConfig->idols) {
            if (idol != nullptr && idol->idol) {
                sun = sun || idol->idol->slot == IdolSlot::Left;
                moon = moon || idol->idol->slot == IdolSlot::Right;
            }
        }
    }
    idolSlotGroup->SetActive(sun || moon);
    Show(sunIdolSlot, sun);
    Show(moonIdolSlot, moon);
}

// A unit that is missing or has no gem counts as 0 shards. Otherwise the progression is read, so
// Init must have run.
int UnitCard::OwnedShards() const {
    return config.unit != nullptr && config.unit->gem != nullptr
               ? userProgressionData->items.GetAmountOf(config.unit->gem)
               : 0;
}

void UnitCard::UpdateProgress() {
    if (!miniProgressBar || config.unit == nullptr) {
        return;
    }
    const UnitTypeConfig* unit = config.unit;
    bool showBar = false;
    bool maxed = false;
    if (config.showShardProgress && unit->gem != nullptr) {
        maxed = userProgressionData->units.IsCreatureMaxedOut(unit);
        const int needed = userProgressionData->units.GetShardsNeededForUpgrade(unit, unit->gem);
        const int owned = OwnedShards();
        // The bar needs a next upgrade to count towards, and hides in select mode and for maxed
        // units. Since isDiscovered is worked out only in Init, the test on owned lets the bar
        // appear when the first shard arrives later.
        showBar = needed >= 1 && !config.selectMode && !maxed && !(!isDiscovered && owned < 1);
        if (showBar) {
            miniProgressBar->Init(*menuSetup, unit->element, "");
            miniProgressBar->SetProgress(static_cast<float>(owned), needed, true, 0);
        }
        // Stored even when the bar stays hidden, so OnFrame calls again only after the amount has
        // changed.
        shownGemAmount = owned;
    }
    miniProgressBar->GetNode().SetActive(showBar);
    Show(maxedGroup, maxed && !config.selectMode);
}

void UnitCard::InstantiateUnitView(const std::string& assetGroup) {
    if (assetGroup.empty()) {
        GrixLogger::LogError("UnitCard.InstantiateUnitView: assetGroup is null or empty. This won't end well.'");
    }
    // Without an asset the old model is taken down, so the card does not go on showing the unit
    // before it.
    const UnitType* asset = config.unit->GetUnitAsset();
    if (asset == nullptr) {
        unitView->AbortLoadingAndDestroyUnit();
        return;
    }
    const std::string bundle = asset->GetUnitBlueprint(Rarity::Poor).AssetBundleName();
    // A unit of downloadable content whose bundle is not here yet gets the download effect in
    // place of its model. The effect is made once and shown again in the next unit's element
    // colour. An empty bundle name counts as nothing to wait for.
    if (asset->fullDlc && !bundle.empty() && !AssetBundleDownloader::AssetBundleIsDownloaded(bundle)) {
        unitView->AbortLoadingAndDestroyUnit();
        if (!dlcEffect && dlcRoot && unitDlcBlueprint) {
            dlcEffect = RenderUtil::InstantiateBlueprint<UnitCardDlcEffect>(unitDlcBlueprint.Get(), dlcRoot.Get());
        }
        if (dlcEffect && menuSetup != nullptr) {
            dlcEffect->Show(*menuSetup, config.unit->element);
        }
        Show(dlcRoot, true);
        return;
    }
    Show(dlcRoot, false);
    // The model draws with the canvas that the card is on, so a card on a popup is not hidden behind its panel.
    unitView->Init(asset, assetGroup, true, false, Bind(this, &UnitCard::SetupUnitView));
}

// Called by the view once the model is ready. The model's parts did not exist when the card was
// set up, so the sorting layer, the clip and the menu state are applied here.
void UnitCard::SetupUnitView() {
    UIUtils::InheritSortingLayer(unitView->GetNode(), true);
    if (UnitCardBasePlate* plate = unitCardBasePlate.Get()) {
        UIUtils::InheritSortingLayer(plate->GetNode(), true);
    }
    if (UnitCardLock* lock = unitCardLock.Get()) {
        UIUtils::InheritSortingLayer(lock->GetNode(), true);
    }
    ApplyLookClip();
    UpdateAnimationState();
    // The view gives the model its menu scale; the root grows from nothing to it.
    Node& root = *unitView->unitModelRoot;
    const Vector3 size = root.LocalScale();
    // The target size was read just before; read after this line, it would be the tiny one and the
    // model would not grow.
    root.SetLocalScale(0.001f);
    scaleIn = engine::Tweens::Scale(root, size, unitScaleInDuration);
}

// The area is kept as well as applied, so that a lock, plate or model that arrives later is cut in
// the same way.
void UnitCard::ClipLook(engine::RectTransform* area) {
    lookClip = area;
    ApplyLookClip();
}

void UnitCard::ApplyLookClip() {
    Node* look = lookRoot.Get();
    if (look == nullptr) {
        return;
    }
    for (engine::Renderer* renderer : look->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->clipArea = lookClip;
    }
}

int UnitCard::GetMaxCreatureAttempts() const {
    return config.getMaxCreatureAttempts ? config.getMaxCreatureAttempts() : 1;
}

// Without callbacks both counts are 1, so a card that tracks no attempts counts as ready, with one
// attempt of one left.
int UnitCard::GetCreatureAttemptsLeft() const {
    return config.getCreatureAttemptsLeft ? config.getCreatureAttemptsLeft() : 1;
}

// Called with force from Init and without it from OnFrame, so it has to leave the model alone when
// the counts stand still.
void UnitCard::SetupExhausted(bool forceUpdate) {
    const int maxAttempts = GetMaxCreatureAttempts();
    const int attemptsLeft = GetCreatureAttemptsLeft();
    const bool changed =
        forceUpdate || maxAttempts != lastMaxCreatureAttempts || attemptsLeft != lastCreatureAttemptsLeft;
    lastMaxCreatureAttempts = maxAttempts;
    lastCreatureAttemptsLeft = attemptsLeft;
    // Shows for an owned unit with no attempts left, unless it can still be played at a cost: 0 of
    // 1 and 0 of 3 both show it, while 0 of 0 does not.
    Show(exhaustedGroup, (maxAttempts > 1 || maxAttempts != attemptsLeft) && config.collected && attemptsLeft < 1 &&
                             !config.playWithExhaustedUnitCost);
    if (attemptsText) {
        attemptsText->GetNode().SetActive(maxAttempts > 1);
        attemptsText->SetText(std::to_string(attemptsLeft) + "/" + std::to_string(maxAttempts));
    }
    if (exhaustedOverlay) {
        std::optional<TimeUntilTimerReady> timeLeft;
        // The remaining time is passed on only for units with a single attempt; with more, the
        // overlay gets the counts alone.
        if (maxAttempts == 1 && config.getRemainingExhaustTime) {
            timeLeft = config.getRemainingExhaustTime();
        }
        exhaustedOverlay->Setup(attemptsLeft, maxAttempts, timeLeft);
    }
    if (changed) {
        UpdateAnimationState();
    }
}

// The statics make this one budget for all cards together, started again when the frame number
// changes. A true answer uses up one build, so it should be asked only when a model is about to be
// built.
bool UnitCard::TakeModelBuild() {
    static std::int64_t budgetFrame = -1;
    static int buildsThisFrame = 0;
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame != budgetFrame) {
        budgetFrame = frame;
        buildsThisFrame = 0;
    }
    if (buildsThisFrame >= kModelBuildsPerFrame) {
        return false;
    }
    ++buildsThisFrame;
    return true;
}

void UnitCard::RequestUnitView() {
    // A cached bundle answers at once, so the cards that a list shows together would all build their models in
    // one frame: a few are built each frame, the rest in the frames after.
    modelWaiting = config.modelInLaterFrame || !TakeModelBuild();
    // With modelInLaterFrame set, the budget is not touched here, and OnFrame asks for a build
    // later. Meanwhile the old model is taken down.
    if (!modelWaiting) {
        InstantiateUnitView(config.assetGroup);
    } else {
        unitView->AbortLoadingAndDestroyUnit();
    }
}

void UnitCard::OnFrame() {
    // After ReleaseUnitView the card stays idle until the next Init with a unit clears the flag.
    if (viewReleased || config.unit == nullptr) {
        return;
    }
    // The waiting flag is tested first, so that a card with nothing to build takes no share of the
    // frame's budget.
    if (modelWaiting && TakeModelBuild()) {
        modelWaiting = false;
        InstantiateUnitView(config.assetGroup);
    }
    if (!doUpdate || userProgressionData == nullptr) {
        return;
    }
    if (autoUpdateExhaust) {
        SetupExhausted(false);
    }
    // Compares the owned shards with those last shown, so the bar is set again only when the
    // number moves.
    if (config.showShardProgress && config.updateShardProgressAutomatically && OwnedShards() != shownGemAmount) {
        UpdateProgress();
    }
}

// Shows the same unit again from current progress. With onlyIfDlcStatusChanged it acts only when
// no model stands, loads or waits.
void UnitCard::RefreshUnit(const GameConfig& newGameConfig, bool onlyIfDlcStatusChanged) {
    if (GetUnit() == nullptr || userProgressionData == nullptr) {
        return;
    }
    // A model that stands already has nothing to gain from a download.
    if (onlyIfDlcStatusChanged && (unitView->GetUnit() != nullptr || unitView->IsLoading() || modelWaiting)) {
        return;
    }
    // Works on a copy, because Init compares its argument with the config that is cleared below.
    // Dropping the unit config makes Init build one from current progress.
    UnitCardConfig fresh = config;
    fresh.unitConfig.reset();
    // Can turn a card to owned, but not back.
    fresh.collected = config.collected || userProgressionData->units.GetUnitProgress(config.unit->id) != nullptr;
    // Clearing the unit makes Init treat this one as new and ask for its model again.
    config.unit = nullptr;
    Init(*userProgressionData, newGameConfig, *menuSetup, fresh);
}

void UnitCard::SetCreatureInvalid(bool newInvalid) {
    if (invalid == newInvalid) {
        return;
    }
    invalid = newInvalid;
    Show(invalidMarker, invalid);
}

void UnitCard::ReleaseUnitView() {
    modelWaiting = false;
    unitView->AbortLoadingAndDestroyUnit();
    viewReleased = true;
}

// Gives the plate back and forgets the click listeners; the model is left to ReleaseUnitView.
void UnitCard::Clear() {
    TryReleaseBasePlate();
    onUnitClicked.Clear();
    ignoreNextClick = false;
}

// A card has one such listener at a time: a new one replaces the old, and an empty one just
// removes it.
void UnitCard::SetUnitClickedListener(std::function<void(UnitCard*)> handler) {
    onUnitClicked.Clear();
    if (handler) {
        onUnitClicked.Subscribe(this, [handler = std::move(handler)](UnitCard* card) { handler(card); });
    }
}

void UnitCard::SubscribeToUnitRefreshListeners(UnitProgressionData& units, const GameConfig& newGameConfig) {
    // Leaving the old source first keeps the card from being subscribed twice, or to two sources
    // at once.
    UnSubscribeToUnitRefreshListeners();
    gameConfig = &newGameConfig;
    units.onUnitChanged.Subscribe(this, &UnitCard::OnUnitRefresh);
    refreshSource = &units;
}

void UnitCard::UnSubscribeToUnitRefreshListeners() {
    if (refreshSource != nullptr) {
        refreshSource->onUnitChanged.Unsubscribe(this, &UnitCard::OnUnitRefresh);
    }
    refreshSource = nullptr;
}

void UnitCard::OnUnitRefresh(const UnitTypeConfig* changed) {
    // Compares by id, and passes over changes to units that this card does not show.
    if (changed != nullptr && GetUnit() != nullptr && changed->id == config.unit->id && gameConfig != nullptr) {
        RefreshUnit(*gameConfig, false);
    }
}

void UnitCard::UpdateAnimationState() {
    // Until the model is there this does nothing; SetupUnitView calls it again when it arrives.
    if (UnitViewDefinition* view = unitView->GetUnit(); view != nullptr && menuSetup != nullptr) {
        view->SetMenu(config.collected, IsExhausted() && showExhaustedAsDark, menuSetup->exhaustedColor);
    }
}

void UnitCard::OnClicked() {
    // Swallows a single click and then resets, so the next one reaches the listener again.
    if (ignoreNextClick) {
        ignoreNextClick = false;
        return;
    }
    onUnitClicked(this);
}

void UnitCard::OnPointerDown() {
    if (!config.longPressToOpenUnitProfile || GetUnit() == nullptr) {
        return;
    }
    // Without globals or menus, the press simply has no long-press ring.
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    LongPressToUnitProfileMenuWidget* widget =
        menus != nullptr ? menus->GetLongPressToUnitProfileMenuWidget() : nullptr;
    if (widget == nullptr) {
        return;
    }
    // The card holds its encounter only by address; the profile opened by a long press shows the unit as owned.
    widget->Show(GetNode(), config.unit, nullptr, Bind(this, &UnitCard::OnUnitViewOpenedFromLongPress));
}

// A release before the ring is full closes it, which also drops the card's handler, so no profile
// opens. If the profile did open, the ring has closed itself and nothing is left to do.
void UnitCard::OnPointerUp() {
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    LongPressToUnitProfileMenuWidget* widget =
        menus != nullptr ? menus->GetLongPressToUnitProfileMenuWidget(false) : nullptr;
    if (widget != nullptr && widget->IsOpen()) {
        widget->Close();
    }
}

}  // namespace grix
