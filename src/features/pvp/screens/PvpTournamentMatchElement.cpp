/*
 * Fills one duel card from an `Options` value. The option setters build that value part by part,
 * and `Show` compares it with the copy kept from the last call. When the two differ, or the update
 * is forced, it fills the left side, the middle, the right side and the completion mark, then sets
 * the card's height. The height comes last because it is worked out from the widgets the earlier
 * steps left active. `previousOptions` and `shownOnce` carry over between calls, and the health
 * bars are also restored from them when hidden content comes back.
 */
#include "features/pvp/screens/PvpTournamentMatchElement.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/profiles/screens/AvatarElement.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

/// How long a health bar takes to reach a new value.
constexpr float kHealthBarSeconds = 0.5F;

// The card's node references are optional, so a null node is skipped and a layout can leave it
// out.
void ShowIf(Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

// A missing node counts as not shown, so an absent widget cannot ask for the large layout in
// `ShowSize`.
bool Active(const Node* node) {
    return node != nullptr && node->IsActive();
}

}  // namespace

// Options

bool PvpTournamentMatchElement::SideOptions::IsSame(const SideOptions& other) const {
    // Unit types are compared by pointer and in order, so the same creatures listed in another
    // order count as a change.
    return info == other.info && displayName == other.displayName && showSlots == other.showSlots &&
           teamPower == other.teamPower && currentHealth == other.currentHealth && maxHealth == other.maxHealth &&
           unitTypeConfigs == other.unitTypeConfigs;
}

// Puts every field of the side back to its default, asset group and health included. The other
// side, the middle and the completion mark stay as they are.
void PvpTournamentMatchElement::Options::Reset(Direction side) {
    SideOf(side) = SideOptions{};
}

void PvpTournamentMatchElement::Options::Info(Direction side, const std::string& info) {
    Reset(side);
    SideOf(side).info = info;
}

// With `reset` false the side keeps what was set before, which is how an avatar and units share a
// side: call `PlayerAvatar` first, then this with false. The other way round, `PlayerAvatar` would
// wipe the units. The vector is copied but the configurations it points to are not, so they must
// outlive the options.
void PvpTournamentMatchElement::Options::Units(Direction side,
                                               const std::vector<const UnitTypeConfig*>& unitTypeConfigs,
                                               const std::string& assetBundleGroup, bool reset) {
    if (reset) {
        Reset(side);
    }
    SideOf(side).unitTypeConfigs = unitTypeConfigs;
    SideOf(side).unitsAssetBundleGroup = assetBundleGroup;
}

// Here the configurations themselves are copied. With `reset` false, unit types set earlier on
// this side stay and win over these in `ShowSide`.
void PvpTournamentMatchElement::Options::Units(Direction side, const std::vector<UnitConfig>& unitConfigs,
                                               const std::string& assetBundleGroup, bool reset) {
    if (reset) {
        Reset(side);
    }
    SideOf(side).unitConfigs = unitConfigs;
    SideOf(side).unitsAssetBundleGroup = assetBundleGroup;
}

void PvpTournamentMatchElement::Options::UnitsAndHealth(Direction side, const std::vector<UnitConfig>& unitConfigs,
                                                        const std::string& assetBundleGroup, int currentHealth,
                                                        int maxHealth) {
    // The reset inside `Units` clears the whole side, so the health has to be set after it.
    Units(side, unitConfigs, assetBundleGroup, true);
    SideOf(side).currentHealth = currentHealth;
    SideOf(side).maxHealth = maxHealth;
}

void PvpTournamentMatchElement::Options::UnitsAndTeamPower(Direction side, const std::vector<UnitConfig>& unitConfigs,
                                                           const std::string& assetBundleGroup, int teamPower) {
    Units(side, unitConfigs, assetBundleGroup, true);
    SideOf(side).teamPower = teamPower;
}

void PvpTournamentMatchElement::Options::Slots(Direction side) {
    Reset(side);
    SideOf(side).showSlots = true;
}

// Only the pointer is kept, so the avatar entry must live as long as these options and the card's
// copy of them. A null entry leaves the side without an avatar, and its name is then not shown.
void PvpTournamentMatchElement::Options::PlayerAvatar(Direction side, const AvatarEntry* avatarEntry,
                                                      const std::string& displayName) {
    Reset(side);
    SideOf(side).avatar = avatarEntry;
    SideOf(side).displayName = displayName;
}

// The numbers are shown as given, with nothing added: a caller that counts duels from 0 must pass
// the index plus one.
void PvpTournamentMatchElement::Options::Middle_DuelInfo(int currentDuel, int totalDuelCount) {
    ResetMiddle();
    middle_currentDuel = currentDuel;
    middle_totalDuelCount = totalDuelCount;
}

void PvpTournamentMatchElement::Options::Middle_DuelInfoAndRewardPoints(int currentDuel, int totalDuelCount,
                                                                        int rewardPoints) {
    // `Middle_DuelInfo` resets the middle, so the points would be lost if they were set before it.
    Middle_DuelInfo(currentDuel, totalDuelCount);
    middle_rewardPoints = rewardPoints;
}

void PvpTournamentMatchElement::Options::Middle_RewardPoints(int rewardPoints) {
    ResetMiddle();
    middle_rewardPoints = rewardPoints;
}

void PvpTournamentMatchElement::Options::Middle_TeamPowerAndRewardPoints(int teamPower, int rewardPoints) {
    ResetMiddle();
    middle_teamPower = teamPower;
    middle_rewardPoints = rewardPoints;
}

void PvpTournamentMatchElement::Options::Middle_Player(const AvatarEntry* avatarEntry, const std::string& displayName) {
    ResetMiddle();
    middle_avatar = avatarEntry;
    middle_displayName = displayName;
}

// `ShowMiddle` shows the fighters only when both entries are set; with one of them null the middle
// stays empty.
void PvpTournamentMatchElement::Options::Middle_ActiveEncounter(const AvatarEntry* leftAvatar,
                                                                const AvatarEntry* rightAvatar) {
    ResetMiddle();
    middle_leftAvatar = leftAvatar;
    middle_rightAvatar = rightAvatar;
}

// The middle setters all start from here, so a new middle field must be cleared here too, or it
// would linger from an earlier setter and show beside the new content.
void PvpTournamentMatchElement::Options::ResetMiddle() {
    middle_currentDuel.reset();
    middle_totalDuelCount.reset();
    middle_rewardPoints.reset();
    middle_teamPower.reset();
    middle_avatar = nullptr;
    middle_displayName.clear();
    middle_leftAvatar = nullptr;
    middle_rightAvatar = nullptr;
}

// The mark is independent of the sides and the middle: their resets leave it alone, and only
// `ResetAdditional` takes it back.
void PvpTournamentMatchElement::Options::Additional_ShowAsCompleted(CompletedStatus status) {
    additional_showAsCompleted = status;
}

void PvpTournamentMatchElement::Options::ResetAdditional() {
    additional_showAsCompleted.reset();
}

// An unset number differs from one that holds 0, so going from no points to 0 points counts as a
// change.
bool PvpTournamentMatchElement::Options::IsSame(const Options& other) const {
    return left.IsSame(other.left) && right.IsSame(other.right) && middle_currentDuel == other.middle_currentDuel &&
           middle_totalDuelCount == other.middle_totalDuelCount && middle_rewardPoints == other.middle_rewardPoints &&
           middle_teamPower == other.middle_teamPower && middle_avatar == other.middle_avatar &&
           middle_leftAvatar == other.middle_leftAvatar && middle_rightAvatar == other.middle_rightAvatar &&
           middle_displayName == other.middle_displayName;
}

// The card

void PvpTournamentMatchElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, backgroundGroup, completedMatchGroup, completedMatchWonGroup, completedMatchLostGroup,
                leftUnits, leftEmptySlots, leftBelowUnitsText, leftBelowUnitsBar, leftInfoText, leftAvatar, rightUnits,
                rightEmptySlots, rightBelowUnitsText, rightBelowUnitsBar, rightInfoText, rightAvatar);
    GRIX_FIELDS(archive, middleAvatar, middleRewardText, middleDuelInfo, middleDuelInfoAndReward,
                middleDuelInfoAndRewardDuel, middleDuelInfoAndRewardPoints, middleTeamPowerAndReward,
                middleTeamPowerAndRewardPower, middleTeamPowerAndRewardPoints, activeDuelRoot, fightingAvatar1,
                fightingAvatar2, smallLayoutCopy, largeLayoutCopy, unitsRenderingContainer);
}

void PvpTournamentMatchElement::Init(const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                     UserProgression& userProgression, const GameConfig& gameConfig) {
    for (FilteredUnitView* view : {leftUnits.Get(), rightUnits.Get()}) {
        if (view != nullptr) {
            view->Init(menuSetup, userProgression, gameConfig, &menuSystems, false);
        }
    }
}

void PvpTournamentMatchElement::Show(const Options& options, bool forceUpdate) {
    // `shownOnce` matters for a fresh card: its `previousOptions` are defaults and would equal
    // empty options, so the first call would return with the widgets still as the layout left
    // them. Callers that change only a part `IsSame` leaves out, such as the completion mark, must
    // pass `forceUpdate`.
    if (!forceUpdate && shownOnce && options.IsSame(previousOptions)) {
        return;
    }
    // Stored before the content is switched on, because `ChangeRenderingOfContent` reads the
    // health from here and would otherwise put the bars at the old values.
    previousOptions = options;
    shownOnce = true;
    // The container comes on before the sides are filled, since a bar's count does not run on
    // while its content is hidden.
    ChangeRenderingOfContent(true);
    ShowSide(options.left,
             {leftUnits.Get(), leftEmptySlots.Get(), leftBelowUnitsText.Get(), leftBelowUnitsBar.Get(),
              leftInfoText.Get(), leftAvatar.Get()},
             true);
    ShowMiddle(options);
    ShowSide(options.right,
             {rightUnits.Get(), rightEmptySlots.Get(), rightBelowUnitsText.Get(), rightBelowUnitsBar.Get(),
              rightInfoText.Get(), rightAvatar.Get()},
             false);
    ShowCompleted(options);
    ShowSize();
}

void PvpTournamentMatchElement::ChangeRenderingOfContent(bool render) {
    // Must be read before the next line changes it. A card without the container is never counted
    // as hidden, so its bars are not touched here.
    const bool wasHidden = unitsRenderingContainer && !unitsRenderingContainer->IsActive();
    ShowIf(unitsRenderingContainer.Get(), render);
    // Only a step from hidden to shown goes on. Calling this with true on a visible card leaves a
    // running count alone.
    if (!render || !wasHidden || !shownOnce) {
        return;
    }
    // Hiding the content stops a bar's count where it stood: back in sight, each bar shows its side's health.
    for (const auto& [bar, side] : {std::pair{leftBelowUnitsBar.Get(), &previousOptions.left},
                                    std::pair{rightBelowUnitsBar.Get(), &previousOptions.right}}) {
        if (bar != nullptr && side->currentHealth && side->maxHealth && bar->GetNode().IsActiveInHierarchy()) {
            bar->SetProgress(static_cast<float>(*side->currentHealth), *side->maxHealth, false, false);
        }
    }
}

// Compares heights in world space, so the list and the card may sit under different parents.
// `ShowSide` switches the left view by its units alone, so this has to run again after a `Show` in
// a scrolled list.
void PvpTournamentMatchElement::ShowUnitsInside(const engine::RectTransform& viewport) {
    const auto span = [](const engine::RectTransform& rect) {
        const std::array<Vector3, 4> corners = rect.WorldCorners();
        // Corners 0 and 1 are taken as the two ends of one upright edge; min and max give the
        // right order whichever of them is lower.
        return std::pair{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
    };
    const auto [viewLow, viewHigh] = span(viewport);
    // Half a point of slack keeps a card that just fills the view from blinking at its edge.
    constexpr float kSlack = 0.5f;
    for (FilteredUnitView* view : {leftUnits.Get(), rightUnits.Get()}) {
        if (view == nullptr) {
            continue;
        }
        Node& node = view->GetNode();
        const auto [low, high] = span(node.GetRect());
        // With a viewport from 0 to 100, units from -0.3 to 60 stay shown, while units from -0.6
        // to 60 are hidden. Units more than one point taller than the viewport never show.
        const bool inside = low >= viewLow - kSlack && high <= viewHigh + kSlack;
        if (node.IsActive() != inside) {
            node.SetActive(inside);
        }
    }
}

// `collected` is set without looking at what the player owns, so both sides' units get the same
// kind of card.
UnitCardConfig PvpTournamentMatchElement::GetUnitCardConfig(const std::string& assetBundleGroup) {
    UnitCardConfig config;
    config.showShardProgress = false;
    config.showHeader = false;
    config.assetGroup = assetBundleGroup;
    config.raycastTarget = false;
    config.collected = true;
    config.hideRedDot = true;
    return config;
}

// Plain digits without grouping: 12500 reads "12500".
void PvpTournamentMatchElement::SetRewardPoints(engine::Label& text, int points) {
    text.SetText(fmt::format("{}", points));
}

void PvpTournamentMatchElement::SetTeamPower(engine::Label& text, int teamPower) {
    text.SetText(fmt::format("{}", teamPower));
}

// The wording and the order of the two numbers come from the localized text; for duel 2 of 5,
// `number` becomes 2 and `total` becomes 5.
void PvpTournamentMatchElement::SetDuelInfo(engine::Label& text, int currentDuel, int totalDuels) {
    text.SetText(LocalizationUtil::GetString2("term:tournament/tournament_bout_duel_number")
                     .Replace("number", currentDuel)
                     .Replace("total", totalDuels)
                     .ToString());
}

// Switches the side's widgets on or off first and fills them afterwards, so the bar is already
// active when its count starts. Each widget may be missing and is checked on its own.
void PvpTournamentMatchElement::ShowSide(const SideOptions& side, const SideWidgets& widgets, bool isLeft) {
    const bool hasUnits = !side.unitConfigs.empty() || !side.unitTypeConfigs.empty();
    const bool hasHealth = side.currentHealth.has_value() && side.maxHealth.has_value();
    ShowIf(widgets.emptySlots, side.showSlots);
    // The right side's unit view keeps whether it shows; it is only refilled or cleared.
    if (isLeft && widgets.units != nullptr) {
        widgets.units->GetNode().SetActive(hasUnits);
    }
    if (widgets.avatar != nullptr) {
        widgets.avatar->GetNode().SetActive(side.avatar != nullptr);
    }
    if (widgets.infoText != nullptr) {
        widgets.infoText->GetNode().SetActive(!side.info.empty());
    }
    if (widgets.belowUnitsText != nullptr) {
        widgets.belowUnitsText->GetNode().SetActive(side.teamPower.has_value());
    }
    if (widgets.belowUnitsBar != nullptr) {
        widgets.belowUnitsBar->GetNode().SetActive(hasHealth);
    }

    if (widgets.units != nullptr) {
        const UnitCardConfig cards = GetUnitCardConfig(side.unitsAssetBundleGroup);
        if (!side.unitTypeConfigs.empty()) {
            widgets.units->Populate(side.unitTypeConfigs, cards, true, {}, {}, {}, {});
        } else if (!side.unitConfigs.empty()) {
            widgets.units->Populate(side.unitConfigs, cards, true);
        } else {
            // Clears the cards of an earlier `Show`, which matters most on the right, where the
            // view is not hidden. The vector's type is written out because a bare `{}` would not
            // tell the two kinds of unit list apart.
            widgets.units->Populate(std::vector<const UnitTypeConfig*>{}, cards, true, {}, {}, {}, {});
        }
    }
    if (widgets.avatar != nullptr && side.avatar != nullptr) {
        widgets.avatar->Init(*side.avatar, side.displayName);
    }
    if (widgets.infoText != nullptr) {
        widgets.infoText->SetText(side.info);
    }
    if (widgets.belowUnitsText != nullptr && side.teamPower) {
        widgets.belowUnitsText->SetText(
            fmt::format("{} {}", LocalizationUtil::GetString("term:tournament/tournament_team_power_subheader_colon"),
                        *side.teamPower));
    }
    if (widgets.belowUnitsBar != nullptr && hasHealth) {
        // Runs on each full `Show`, so a forced update asks for the count again even when the
        // health is the same.
        widgets.belowUnitsBar->CountUp(*side.currentHealth, *side.maxHealth, kHealthBarSeconds, 0);
    }
}

// Points, duel and team power choose one widget between them. For duel 2 of 5 with 30 points, both
// single labels go off and the joint group shows the two texts. Duel numbers alone use
// `middleDuelInfo`, points alone use `middleRewardText`. Team power has no widget of its own and
// shows only together with points.
void PvpTournamentMatchElement::ShowMiddle(const Options& options) {
    const bool reward = options.middle_rewardPoints.has_value();
    const bool duel = options.middle_currentDuel.has_value() && options.middle_totalDuelCount.has_value();
    const bool power = options.middle_teamPower.has_value();
    const bool active = options.middle_leftAvatar != nullptr && options.middle_rightAvatar != nullptr;

    if (engine::Label* text = middleRewardText.Get()) {
        text->GetNode().SetActive(reward && !active && !duel && !power);
        if (reward) {
            SetRewardPoints(*text, *options.middle_rewardPoints);
        }
    }
    if (engine::Label* text = middleDuelInfo.Get()) {
        text->GetNode().SetActive(duel && !reward);
        if (duel) {
            SetDuelInfo(*text, *options.middle_currentDuel, *options.middle_totalDuelCount);
        }
    }
    if (Node* group = middleDuelInfoAndReward.Get()) {
        group->SetActive(duel && reward);
        if (duel && reward) {
            if (engine::Label* text = middleDuelInfoAndRewardDuel.Get()) {
                SetDuelInfo(*text, *options.middle_currentDuel, *options.middle_totalDuelCount);
            }
            if (engine::Label* text = middleDuelInfoAndRewardPoints.Get()) {
                SetRewardPoints(*text, *options.middle_rewardPoints);
            }
        }
    }
    if (Node* group = middleTeamPowerAndReward.Get()) {
        group->SetActive(power && reward);
        if (power && reward) {
            if (engine::Label* text = middleTeamPowerAndRewardPower.Get()) {
                SetTeamPower(*text, *options.middle_teamPower);
            }
            if (engine::Label* text = middleTeamPowerAndRewardPoints.Get()) {
                SetRewardPoints(*text, *options.middle_rewardPoints);
            }
        }
    }
    // Depends on its own entry alone, not on the flags above; that it does not appear beside other
    // middle content rests on the setters resetting the middle first.
    if (AvatarElement* avatar = middleAvatar.Get()) {
        avatar->GetNode().SetActive(options.middle_avatar != nullptr);
        if (options.middle_avatar != nullptr) {
            avatar->Init(*options.middle_avatar, options.middle_displayName);
        }
    }
    if (Node* root = activeDuelRoot.Get()) {
        root->SetActive(active);
        if (active) {
            if (AvatarElement* fighter = fightingAvatar1.Get()) {
                fighter->Init(*options.middle_leftAvatar);
            }
            if (AvatarElement* fighter = fightingAvatar2.Get()) {
                fighter->Init(*options.middle_rightAvatar);
            }
        }
    }
}

// The background and the completed group are opposites, so one replaces the other. An empty status
// equals neither `Won` nor `Lost`, so without a mark both result groups go off with no extra
// check.
void PvpTournamentMatchElement::ShowCompleted(const Options& options) {
    const std::optional<CompletedStatus>& status = options.additional_showAsCompleted;
    ShowIf(completedMatchGroup.Get(), status.has_value());
    ShowIf(backgroundGroup.Get(), !status.has_value());
    ShowIf(completedMatchWonGroup.Get(), status == CompletedStatus::Won);
    ShowIf(completedMatchLostGroup.Get(), status == CompletedStatus::Lost);
}

void PvpTournamentMatchElement::ShowSize() {
    // The reference is tested before it is followed, since the widget may be missing.
    const auto shown = [](const auto& widget) { return widget.Get() != nullptr && Active(&widget->GetNode()); };
    // One of these widgets is enough for the large layout. A duel number or points alone in the
    // middle keep the small one.
    const bool large = shown(leftBelowUnitsText) || shown(leftBelowUnitsBar) || shown(rightBelowUnitsText) ||
                       shown(rightBelowUnitsBar) || Active(middleDuelInfoAndReward.Get()) ||
                       Active(middleTeamPowerAndReward.Get());
    const engine::LayoutElement* layout = large ? largeLayoutCopy.Get() : smallLayoutCopy.Get();
    // Without the chosen layout the card keeps the height it already has.
    if (layout == nullptr) {
        return;
    }
    // The stored layout is the card's height unless what it shows needs more: a side with an avatar over its
    // creatures and a bar under them is the tallest, and is never cut.
    float height = layout->PreferredHeight();
    if (Node* content = unitsRenderingContainer.Get()) {
        // If the stored height is 120, content that needs 150 makes the card 150, and content that
        // needs 90 leaves it at 120.
        height = std::max(height, engine::Layout::PreferredLength(*content, Axis::Vertical));
    }
    // The result goes to the card's own element while the two stored layouts are only read, so a
    // card that grew for one duel can shrink again at the next `Show`.
    engine::LayoutElement& own = GetNode().GetOrAddComponent<engine::LayoutElement>();
    own.SetPreferredHeight(height);
}

}  // namespace grix
