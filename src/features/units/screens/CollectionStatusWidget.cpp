/*
 * Shows the player's unlocked creatures as icons in four colour sections of a horizontal list,
 * with a marker standing in for each excluded one. Refresh rebuilds the sections and fills the map
 * from unit id to icon; focusing, excluding and reviving then work on that map, so they need a
 * Refresh after Init. Excluding swaps an icon for a marker at the same place and reviving swaps a
 * marker back, both as routines that scroll first and animate afterwards. A further routine walks
 * a list of creatures one by one and reports each through a callback. Scrolling and the arrows
 * share the current section, which drives the pagination markers.
 */
#include "features/units/screens/CollectionStatusWidget.h"

#include <cmath>
#include <limits>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

// Length of the scroll animation and also of the wait that the exclude and revive routines make
// after starting it, so an icon begins to shrink only once the list has arrived.
constexpr float kFocusSeconds = 0.5f;
constexpr float kAfterStepSeconds = 0.25f;

}  // namespace

void CollectionStatusWidgetSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, loop, excludedIconBlueprint, redExcludedColor, yellowExcludedColor, greenExcludedColor,
                purpleExcludedColor, unitIconExcludeScaleCurve, unitIconExcludeDuration, unitIconExcludeEffect,
                excludedIconAppearScaleCurve, excludedIconAppearDuration, excludedIconAppearEffect, initialExcludeDelay,
                excludeToCloseSlotDelay, closeSlotToExcludeDelay);
}

void CollectionStatusWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, redRoot, yellowRoot, greenRoot, purpleRoot, cullableIconContainerBlueprint,
                fallbackUnitIconBlueprint, numCreaturesLeftText, scrollRect, currentSectionReferencePoint, setup,
                hidePagination, paginationGroup, activeSectionMarkers, inactiveSectionMarkers, arrows);
    GRIX_METHODS(archive, OnLeftArrowPressed, OnRightArrowPressed);
}

// The order red, yellow, green, purple is the section index used throughout: SectionOf,
// ExcludedColor and both lists of section markers must keep to it. An entry is null when its root
// is not set, so callers check before use.
std::array<Node*, 4> CollectionStatusWidget::Sections() const {
    return {redRoot.Get(), yellowRoot.Get(), greenRoot.Get(), purpleRoot.Get()};
}

// Keeps the addresses of the progression and the config, so both must outlive their use here.
// Refresh fills nothing until this has run.
void CollectionStatusWidget::Init(UserProgression& newUserProgression, const GameConfig& newGameConfig,
                                  SoundPlayer* newSoundPlayer) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    soundPlayer = newSoundPlayer;
    if (paginationGroup) {
        paginationGroup->SetActive(!hidePagination);
    }
    hasScroll = scrollRect.Get() != nullptr;
    if (hasScroll) {
        // Unsubscribing first keeps a single subscription when Init is called again; otherwise one
        // scroll would update the section several times.
        scrollRect->onValueChanged.Unsubscribe(this);
        scrollRect->onValueChanged.Subscribe(this, [this](Vector2 value) { OnScroll(value); });
    }
}

// Gives -1 for an element without a section. Refresh leaves such a unit out, so the result must be
// tested before it is used as an index.
int CollectionStatusWidget::SectionOf(const UnitTypeConfig& unit) {
    switch (unit.element) {
        case UnitElement::RED:
            return 0;
        case UnitElement::YELLOW:
            return 1;
        case UnitElement::GREEN:
            return 2;
        case UnitElement::PURPLE:
            return 3;
        default:
            return -1;
    }
}

Color CollectionStatusWidget::ExcludedColor(int section) const {
    if (setup == nullptr) {
        return Color(1, 1, 1, 1);
    }
    switch (section) {
        case 0:
            return setup->redExcludedColor;
        case 1:
            return setup->yellowExcludedColor;
        case 2:
            return setup->greenExcludedColor;
        case 3:
            return setup->purpleExcludedColor;
        default:
            return Color(1, 1, 1, 1);
    }
}

// Rebuilds every section from scratch. The two "recently" lists describe changes still to be
// animated, so their units are drawn in the state before the change: a recently excluded one as an
// icon for ExcludeUnit to shrink, a recently revived one as a marker for ReviveSequence to
// replace.
void CollectionStatusWidget::Refresh(const std::vector<std::string>& excludedUnits,
                                     const std::vector<std::string>& recentlyExcluded,
                                     const std::vector<std::string>& recentlyRevived,
                                     const std::vector<Rarity>* rarities) {
    // Stopped before the icons go, since the sequence would otherwise carry on with creatures of
    // the old list.
    excludeRoutine.Stop();
    for (Node* section : Sections()) {
        RenderUtil::DestroyChildren(section);
    }
    if (userProgression == nullptr || gameConfig == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    std::vector<const UnitTypeConfig*> units;
    if (rarities != nullptr) {
        units = UnitUtils::GetUnlockedUnitsForRarities(*rarities, *gameConfig, player);
    } else {
        for (const auto& [id, owned] : player.units.GetAllUnlockedUnits()) {
            (void)owned;
            // An unlocked id that the content does not know is dropped here.
            if (const UnitTypeConfig* unit = gameConfig->GetUnit(id)) {
                units.push_back(unit);
            }
        }
    }
    const auto contains = [](const std::vector<std::string>& ids, const std::string& id) {
        return std::ranges::find(ids, id) != ids.end();
    };
    // The entries point at icons destroyed above, and a unit that now gets a marker must have no
    // entry, because the presence of one is what marks a unit as not excluded.
    unitIcons.clear();
    // Icons and markers are added to their sections in this order, so sorting the one list also
    // sorts each section.
    UnitUtils::SortByPower(units, player, *gameConfig, nullptr, true);
    const std::array<Node*, 4> sections = Sections();
    for (const UnitTypeConfig* unit : units) {
        const int section = SectionOf(*unit);
        if (section < 0 || sections[section] == nullptr) {
            continue;
        }
        // Recently excluded wins over both other lists. A unit in excludedUnits and
        // recentlyExcluded gives (false || true) && !true, which is false, so it still gets its
        // icon; a unit only in recentlyRevived gives (true || false) && !false, which is true, so
        // it gets a marker.
        const bool excluded = (contains(recentlyRevived, unit->id) || contains(excludedUnits, unit->id)) &&
                              !contains(recentlyExcluded, unit->id);
        if (excluded) {
            AddExcludedIcon(*sections[section], section, -1);
        } else {
            AddUnitIcon(*unit, *sections[section]);
        }
    }
    // Stopping the routine from outside skips its own reset of this flag, and a flag left on would
    // let ContinueExcludeSequence restart the old list.
    inExhaustSequence = false;
    UpdateCurrentSection();
}

// Returns a new cell at the index, or the section itself when no cell could be made. Callers
// compare the result with the section to learn which case they have, because with a cell the
// sibling index belongs to the cell and not to what is put inside it.
Node* CollectionStatusWidget::CellFor(Node& section, int index) {
    if (Node* cell = RenderUtil::InstantiateBlueprint(cullableIconContainerBlueprint.Get(), &section, index)) {
        return cell;
    }
    return &section;
}

// Prefers the icon that the unit's own asset names. The fallback is one shared blueprint, so its
// view has to be told which unit to show. The result can be null.
Node* CollectionStatusWidget::InstantiateUnitIcon(const UnitTypeConfig& unit, Node* parent, int index) {
    const UnitType* asset = unit.GetUnitAsset();
    if (asset != nullptr && asset->unitIcon.HasReference()) {
        return RenderUtil::InstantiateBlueprint(asset->unitIcon, GrixAssets::GroupFor(false), parent, index);
    }
    Node* icon = RenderUtil::InstantiateBlueprint(fallbackUnitIconBlueprint.Get(), parent, index);
    if (icon != nullptr && asset != nullptr) {
        if (auto* view = icon->GetComponentInChildren<MenuUnitView>(true)) {
            view->Init(asset, GrixAssets::GroupFor(false));
        }
    }
    return icon;
}

// The map holds the direct child of the section: the cell when there is one, otherwise the icon.
// ExcludeUnitSequence reads its sibling index as a place in the section, and ReviveSequence
// compares it with the section's children, so storing an icon nested in a cell would break both.
void CollectionStatusWidget::AddUnitIcon(const UnitTypeConfig& unit, Node& section) {
    Node* parent = CellFor(section, -1);
    Node* icon = InstantiateUnitIcon(unit, parent, -1);
    if (parent != &section) {
        unitIcons[unit.id] = parent;
    } else if (icon != nullptr) {
        unitIcons[unit.id] = icon;
    }
}

void CollectionStatusWidget::AddExcludedIcon(Node& section, int sectionIndex, int index) {
    Node* parent = CellFor(section, index);
    // The index has already been used up by the cell if one was made; only a marker placed
    // straight in the section needs it.
    Node* marker = RenderUtil::InstantiateBlueprint(setup != nullptr ? setup->excludedIconBlueprint.Get() : nullptr,
                                                    parent, parent == &section ? index : -1);
    if (marker == nullptr) {
        return;
    }
    if (auto* image = marker->GetComponentInChildren<engine::UiImage>(true)) {
        image->SetColor(ExcludedColor(sectionIndex));
    }
}

// A unit without an icon, such as one already shown as a marker, starts nothing.
void CollectionStatusWidget::ExcludeUnit(const std::string& unitId) {
    if (unitIcons.contains(unitId)) {
        StartRoutine(ExcludeUnitSequence(unitId));
    }
}

// Takes the id by value because the routine lives on after the caller's string may be gone.
engine::Routine CollectionStatusWidget::ExcludeUnitSequence(std::string unitId) {
    const auto found = unitIcons.find(unitId);
    if (found == unitIcons.end() || found->second.Get() == nullptr) {
        co_return;
    }
    // Copied out of the map, since the map can change during the waits and the iterator would no
    // longer hold. The icon is checked again after each wait because a Refresh in between destroys
    // it.
    OptionalRef<Node> icon = found->second;
    ScrollTo(icon.Get(), true);
    co_await Wait::Seconds(kFocusSeconds);
    if (icon.Get() == nullptr) {
        co_return;
    }
    const float excludeSeconds = setup != nullptr ? setup->unitIconExcludeDuration : 0;
    engine::Tween shrink = engine::Tweens::Scale(*icon, Vector3(0), excludeSeconds);
    if (setup != nullptr) {
        shrink.Eased(setup->unitIconExcludeScaleCurve);
        // Placed beside the icon and not under it, so that the effect neither shrinks nor is
        // destroyed with it.
        RenderUtil::InstantiateBlueprint(setup->unitIconExcludeEffect.Get(), icon->Parent());
    }
    co_await Wait::Seconds(excludeSeconds);
    if (icon.Get() == nullptr) {
        co_return;
    }
    const std::array<Node*, 4> sections = Sections();
    const UnitTypeConfig* unit = gameConfig != nullptr ? gameConfig->GetUnit(unitId) : nullptr;
    const int unitSection = unit != nullptr ? SectionOf(*unit) : -1;
    // An element without a section of its own leaves its marker in the red one.
    const int sectionIndex = unitSection >= 0 ? unitSection : 0;
    // Read before the icon is destroyed, so that the marker takes over its place: an icon at index
    // 2 is followed by a marker or cell at index 2.
    const int position = icon->SiblingIndex();
    icon->Destroy();
    // Without an entry the unit counts as excluded: a second ExcludeUnit does nothing, and
    // ReviveSequence recognises the marker as a child that no entry points at.
    unitIcons.erase(unitId);
    Node* target = sections[sectionIndex];
    if (target == nullptr) {
        co_return;
    }
    Node* parent = CellFor(*target, position);
    Node* marker = RenderUtil::InstantiateBlueprint(setup != nullptr ? setup->excludedIconBlueprint.Get() : nullptr,
                                                    parent, parent == target ? position : -1);
    if (marker == nullptr) {
        co_return;
    }
    if (auto* image = marker->GetComponentInChildren<engine::UiImage>(true)) {
        image->SetColor(unitSection >= 0 ? ExcludedColor(unitSection) : Color(1, 1, 1, 1));
    }
    // Starts from nothing so that the marker grows in and does not show at full size first.
    marker->SetLocalScale(Vector3(0));
    engine::Tweens::Scale(*marker, Vector3(1), setup->excludedIconAppearDuration)
        .Eased(setup->excludedIconAppearScaleCurve);
    RenderUtil::InstantiateBlueprint(setup->excludedIconAppearEffect.Get(), marker);
}

void CollectionStatusWidget::Revive(const std::string& unitId) {
    StartRoutine(ReviveSequence(unitId));
}

// Markers do not record which unit they stand for, so the revived unit takes the place of the
// first marker in its colour section. Without a marker there, nothing happens.
engine::Routine CollectionStatusWidget::ReviveSequence(std::string unitId) {
    const UnitTypeConfig* unit = gameConfig != nullptr ? gameConfig->GetUnit(unitId) : nullptr;
    if (unit == nullptr) {
        co_return;
    }
    const std::array<Node*, 4> sections = Sections();
    const int sectionIndex = unit->element == UnitElement::RED      ? 0
                             : unit->element == UnitElement::YELLOW ? 1
                             : unit->element == UnitElement::GREEN  ? 2
                                                                    : 3;
    Node* section = sections[sectionIndex];
    if (section == nullptr) {
        co_return;
    }
    OptionalRef<Node> marker;
    for (Node* child : section->Children()) {
        // A child of the section is a unit's icon exactly when the map points at it; the first one
        // that is not is taken as the marker.
        const bool isIcon =
            std::ranges::any_of(unitIcons, [child](const auto& entry) { return entry.second.Get() == child; });
        if (!isIcon) {
            marker = child;
            break;
        }
    }
    if (marker.Get() == nullptr) {
        co_return;
    }
    ScrollTo(marker.Get(), true);
    co_await Wait::Seconds(kFocusSeconds);
    if (soundPlayer != nullptr) {
        // Sounds after the scroll has ended, as the marker starts to shrink.
        soundPlayer->OnCrusadeCreatureIconRevived();
    }
    const float seconds = setup != nullptr ? setup->unitIconExcludeDuration : 0;
    if (marker.Get() != nullptr) {
        engine::Tween shrink = engine::Tweens::Scale(*marker, Vector3(0), seconds);
        if (setup != nullptr) {
            shrink.Eased(setup->unitIconExcludeScaleCurve);
        }
    }
    co_await Wait::Seconds(seconds);
    if (marker.Get() == nullptr) {
        co_return;
    }
    const int position = marker->SiblingIndex();
    marker->Destroy();
    Node* parent = CellFor(*section, position);
    // Inside a fresh cell the icon is the first child; straight in the section it takes the
    // marker's old index.
    Node* icon = InstantiateUnitIcon(*unit, parent, parent == section ? position : 0);
    if (icon != nullptr) {
        icon->SetLocalScale(Vector3(0));
        engine::Tween grow =
            engine::Tweens::Scale(*icon, Vector3(1), setup != nullptr ? setup->excludedIconAppearDuration : 0);
        if (setup != nullptr) {
            grow.Eased(setup->excludedIconAppearScaleCurve);
        }
    }
    // Entered again so that the unit can be focused or excluded later, and so that the next revive
    // does not take this icon for a marker.
    if (parent != section) {
        unitIcons[unitId] = parent;
    } else if (icon != nullptr) {
        unitIcons[unitId] = icon;
    }
}

void CollectionStatusWidget::FocusUnit(const std::string& unitId) {
    FocusOn(unitId);
}

void CollectionStatusWidget::FocusOn(const std::string& unitId) {
    const auto found = unitIcons.find(unitId);
    if (found != unitIcons.end() && found->second.Get() != nullptr) {
        ScrollTo(found->second.Get(), true);
    }
}

// Animates from the present position to the target, its middle or its top left corner. A null
// target scrolls to the far end, 1.
void CollectionStatusWidget::ScrollTo(const Node* target, bool middle) {
    engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) {
        return;
    }
    const float end = target != nullptr
                          ? UIUtils::GetNormalizedHorizontalScrollValue2(
                                view, target, middle ? UIUtils::FocusOn::Middle : UIUtils::FocusOn::TopLeft, true)
                          : 1.0f;
    engine::Tweens::Value(*view, view->HorizontalPosition(), end, kFocusSeconds, [view](float value) {
        view->SetHorizontalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

// Replaces a sequence still running. The two lists run in parallel: a creature flagged as
// exhausted is excluded, the others are only scrolled to.
void CollectionStatusWidget::ShowExcludeSequence(std::vector<std::string> creatures, std::vector<bool> gotExhausted,
                                                 std::function<void(const std::string&)> onExcluded, float delay,
                                                 std::function<void()> reset) {
    excludeCreatures = std::move(creatures);
    creatureGotExhausted = std::move(gotExhausted);
    onCreatureExcluded = std::move(onExcluded);
    debugReset = std::move(reset);
    excludedCreaturesIndex = 0;
    excludeRoutine.Stop();
    excludeRoutine = StartRoutine(ExcludeSequence(delay));
}

// Cuts the current wait short and goes on with the next creature; does nothing when no sequence is
// running.
void CollectionStatusWidget::ContinueExcludeSequence() {
    if (!inExhaustSequence) {
        return;
    }
    excludeRoutine.Stop();
    excludeRoutine = StartRoutine(ExcludeSequence(0));
}

engine::Routine CollectionStatusWidget::ExcludeSequence(float delay) {
    // Set before the initial delay, so that ContinueExcludeSequence can skip that delay too.
    inExhaustSequence = true;
    if (delay > 0) {
        co_await Wait::Seconds(delay);
    }
    // An empty list must leave here: in the looping mode below the outer loop would otherwise turn
    // forever without reaching a wait.
    if (excludeCreatures.empty()) {
        inExhaustSequence = false;
        co_return;
    }
    const float slotDelay = setup != nullptr ? setup->excludeToCloseSlotDelay : 0;
    while (true) {
        while (excludedCreaturesIndex < excludeCreatures.size()) {
            const size_t index = excludedCreaturesIndex;
            const std::string id = excludeCreatures[index];
            // A flag list shorter than the creatures counts as false for the rest.
            if (index < creatureGotExhausted.size() && creatureGotExhausted[index]) {
                ExcludeUnit(id);
            } else {
                FocusOn(id);
            }
            // Advanced before the wait, so a restart through ContinueExcludeSequence takes up the
            // following creature and does not repeat this one.
            ++excludedCreaturesIndex;
            // ExcludeUnit runs as its own routine and is not awaited, so this wait alone sets the
            // pace. With a slot delay of 1 second the callback comes after 1.5 seconds and the
            // next creature after 1.75.
            co_await Wait::Seconds(slotDelay + kFocusSeconds);
            if (onCreatureExcluded) {
                onCreatureExcluded(id);
            }
            co_await Wait::Seconds(kAfterStepSeconds);
        }
        const bool cheats = userProgression != nullptr && userProgression->settings.IsCheatMode();
        // Repeats only in cheat mode, with the setup's loop on and a reset given. The reset runs
        // before the index returns to 0, so that the creatures can be put back first.
        if (!cheats || setup == nullptr || !setup->loop || !debugReset) {
            break;
        }
        debugReset();
        excludedCreaturesIndex = 0;
    }
    inExhaustSequence = false;
}

void CollectionStatusWidget::SetNumExhaustedHeader(int numExhausted, int total) {
    if (numCreaturesLeftText) {
        numCreaturesLeftText->SetText(
            LocalizationUtil::GetString("term:tournament/tournament_exhausted_subheder_colon") + " " +
            std::to_string(numExhausted) + "/" + std::to_string(total));
    }
}

bool CollectionStatusWidget::SectionHasIcons(int section) const {
    const std::array<Node*, 4> sections = Sections();
    return section >= 0 && section < 4 && sections[section] != nullptr && sections[section]->ChildCount() > 0;
}

// Picks the section whose first child lies nearest to the reference point. With first children at
// x -300, 40 and 500 and the reference at 0, the distances are 300, 40 and 500, so index 1 is
// chosen; on a tie the lower index stays. Without a reference point it is the first section with
// children, and -1 when all are empty.
void CollectionStatusWidget::UpdateCurrentSection() {
    const std::array<Node*, 4> sections = Sections();
    currentSection = -1;
    if (currentSectionReferencePoint) {
        const float reference = currentSectionReferencePoint->Position().x;
        float nearest = std::numeric_limits<float>::max();
        for (int index = 0; index < 4; ++index) {
            if (!SectionHasIcons(index)) {
                continue;
            }
            const float distance = std::abs(sections[index]->GetChild(0).Position().x - reference);
            if (distance < nearest) {
                nearest = distance;
                currentSection = index;
            }
        }
    } else {
        for (int index = 0; index < 4 && currentSection < 0; ++index) {
            if (SectionHasIcons(index)) {
                currentSection = index;
            }
        }
    }
    // Left only after the section is worked out, since the arrow handlers need it even when the
    // markers are hidden.
    if (hidePagination) {
        return;
    }
    for (size_t index = 0; index < activeSectionMarkers.size(); ++index) {
        activeSectionMarkers[index]->SetActive(static_cast<int>(index) == currentSection);
    }
    for (size_t index = 0; index < inactiveSectionMarkers.size(); ++index) {
        inactiveSectionMarkers[index]->SetActive(static_cast<int>(index) != currentSection);
    }
}

void CollectionStatusWidget::OnScroll(Vector2 /*value*/) {
    UpdateCurrentSection();
}

// Steps over empty sections to the nearest filled one on the left and brings its first child to
// the left edge. At the first filled section nothing happens.
void CollectionStatusWidget::OnLeftArrowPressed() {
    for (int index = currentSection - 1; index >= 0; --index) {
        if (SectionHasIcons(index)) {
            currentSection = index;
            ScrollTo(&Sections()[index]->GetChild(0), false);
            return;
        }
    }
}

void CollectionStatusWidget::OnRightArrowPressed() {
    // With no current section, -1, the search begins at 0.
    for (int index = currentSection + 1; index < 4; ++index) {
        if (SectionHasIcons(index)) {
            currentSection = index;
            ScrollTo(&Sections()[index]->GetChild(0), false);
            return;
        }
    }
}

// Shows the arrows only while the content is wider than the viewport. This is checked each frame
// but applied only when the content's width, cut to whole units, has changed; a change of the
// viewport alone does not trigger it.
void CollectionStatusWidget::OnLateFrame() {
    engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) {
        return;
    }
    const int width = static_cast<int>(view->Content().Width());
    if (width == lastContentWidth) {
        return;
    }
    const bool wider = static_cast<float>(width) > view->Viewport().Width();
    for (const Ref<Node>& arrow : arrows) {
        arrow->SetActive(wider);
    }
    lastContentWidth = width;
}

}  // namespace grix
