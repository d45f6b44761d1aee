/*
 * Turns a group of encounter indices into cards on screen and joins them with lines. `Setup` looks
 * the indices up in the event's encounters, fills the boss card and two rows, and keeps each card
 * with its index and prerequisites in a wrapper. It also restarts a frame count, which `OnFrame`
 * runs down before `SetupLines` matches those indices to draw the lines. `OnFrame` refreshes the
 * countdown as well. `Init` has to run before `Setup`, which uses the pointers stored there.
 */
#include "features/bounties/screens/BountyMenuLiveEventContent.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/bounties/screens/BountyLineDrawer.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace {

/// The frames that the rows take to lay their cards out after a rebuild.
constexpr int kLinesLayoutFrames = 2;

}  // namespace

void BountyMenuLiveEventContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timerGroup, timerText, liveEventHeader, mobCategoryText, tierInfoText, bossElement,
                underlingElementBlueprint, underlingMiddleRow, underlingBottomRow, lineDrawer);
}

// The arguments are kept as plain pointers and not owned, so they must outlive this component.
void BountyMenuLiveEventContent::Init(UserProgression& progression, const Universe& newUniverse, Settings* newSettings,
                                      const MenuSetup& setup, MenuSystems& menus, const GameConfig& config) {
    userProgression = &progression;
    universe = &newUniverse;
    settings = newSettings;
    menuSetup = &setup;
    menuSystems = &menus;
    gameConfig = &config;
}

// Returns a localization key, not a text to show; `Setup` translates it.
std::string BountyMenuLiveEventContent::GetCategoryHeader(BountyProgression::Group::Category category) {
    switch (category) {
        case BountyProgression::Group::Category::Lieutenants:
            return "term:bounties/header_wanted_lieutenants";
        case BountyProgression::Group::Category::Bosses:
            return "term:bounties/header_wanted_bosses";
        case BountyProgression::Group::Category::HeadOfFamily:
            return "term:bounties/header_wanted_head_of_the_family";
    }
    return {};
}

// The index is a direct position in the event's own list, unlike `FindEncounter`, which searches a
// list that may have gaps. A negative index, one past the end or an empty slot gives no
// requirements, so no line starts from that card. With 5 encounters, 4 is the last index that can
// return anything.
std::vector<int> BountyMenuLiveEventContent::RequiredOf(int encounterIndex) const {
    if (activeEvent == nullptr || encounterIndex < 0 ||
        encounterIndex >= static_cast<int>(activeEvent->encounters.size()) ||
        activeEvent->encounters[encounterIndex] == nullptr) {
        return {};
    }
    return activeEvent->encounters[encounterIndex]->requiredCompletedEncounters;
}

void BountyMenuLiveEventContent::Setup(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                       const BountyProgression::Group& mob, BountyElement::OnPlayCallback onPlay) {
    activeEvent = std::move(liveEvent);
    // `activeEvent` is already replaced here, so a null event also stops the work in `OnFrame`,
    // while the cards on screen stay as they were.
    if (activeEvent == nullptr || userProgression == nullptr || !userProgression->bountyProgression) {
        return;
    }
    liveEventHeader->SetText(activeEvent->GetDisplayName());
    // Looked up by encounter index: encounters whose level or villain is missing are left out of the list.
    const std::vector<std::shared_ptr<Encounter>> encounters =
        userProgression->bountyProgression->GetBountyLiveEventEncounters(activeEvent->liveEventId);
    // Fills the countdown at once instead of leaving the previous text until the scheduler's next
    // turn.
    UpdateTime();

    const std::shared_ptr<Encounter> boss = BountyProgression::FindEncounter(encounters, mob.bossIndex);
    // The boss card belongs to the panel and is reused, not built from a blueprint, so it is
    // hidden when there is no boss to show.
    bossElement->GetNode().SetActive(boss != nullptr);
    // Reset first, because `SetupLines` takes a null element to mean that no line starts from a
    // boss.
    bossWrapper = {};
    if (boss != nullptr) {
        bossElement->Init(boss, *userProgression, settings, *menuSetup, onPlay, *universe, *gameConfig, *menuSystems,
                          menuAssetBundleGroup, true, nullptr, nullptr);
        // `completed` keeps its default of false: a line takes its state from its lower card, and
        // the boss is only ever an upper end.
        bossWrapper = {
            .element = bossElement.Get(), .encounterIndex = mob.bossIndex, .unlockedBy = RequiredOf(mob.bossIndex)};
    }

    // The wrappers hold raw pointers to the cards in these rows, so the rows and both lists are
    // emptied together before `AddRow` fills them again.
    RenderUtil::DestroyChildren(underlingMiddleRow.Get());
    RenderUtil::DestroyChildren(underlingBottomRow.Get());
    middleElements.clear();
    bottomElements.clear();
    AddRow(mob.middleIndices, *underlingMiddleRow, middleElements, encounters, onPlay);
    AddRow(mob.bottomIndices, *underlingBottomRow, bottomElements, encounters, onPlay);

    // The rows lay out again before the lines read their anchors.
    linesLayouted = false;
    framesSinceSetup = 0;
    GetNode().SetActive(false);
    GetNode().SetActive(true);

    const BountyEncounter* bounty = boss != nullptr ? boss->bounty.get() : nullptr;
    // Tiers are stored from 0 and shown from 1: a `bountyTier` of 2 reads as 3. Without a boss the
    // text falls back to 1.
    const int tier = bounty != nullptr ? bounty->bountyTier + 1 : 1;
    std::string rarity;
    if (bounty != nullptr) {
        if (const std::shared_ptr<BountyProgressionData> lane =
                userProgression->userProgressionData.bounties.GetBounty(bounty->bountyProgressId, false)) {
            rarity = MenuSetup::GetRarityDisplayName(lane->rarity);
        }
    }
    StringReplaceParameters tierParameters;
    tierParameters.AddParameter("tier", tier);
    mobCategoryText->SetText(LocalizationUtil::GetString(GetCategoryHeader(mob.category)) + ": " +
                             LocalizationUtil::GetString("term:bounties/bounties_tier_progress", tierParameters));
    StringReplaceParameters connection;
    connection.AddParameter("rarity", rarity);
    connection.AddParameter("tier", tier);
    // Without a record of the boss's regular lane the text names the tier alone.
    tierInfoText->SetText(LocalizationUtil::GetString(
        rarity.empty() ? "term:bounties/bounty_mob_tier" : "term:bounties/bounty_mob_tier_connection", connection));
}

// Adds one card per index, in the order given, and skips an index that has no encounter or whose
// card cannot be made. The wrappers can therefore be fewer than the indices: for 3, 4, 5 with 4
// missing, they hold 3 and 5. Match them by `encounterIndex`, not by position.
void BountyMenuLiveEventContent::AddRow(const std::vector<int>& indices, Node& row,
                                        std::vector<BountyElementWrapper>& wrappers,
                                        const std::vector<std::shared_ptr<Encounter>>& encounters,
                                        const BountyElement::OnPlayCallback& onPlay) {
    const UserProgressionData& record = userProgression->userProgressionData;
    for (const int index : indices) {
        const std::shared_ptr<Encounter> encounter = BountyProgression::FindEncounter(encounters, index);
        if (encounter == nullptr) {
            continue;
        }
        auto* card = RenderUtil::InstantiateBlueprint<BountyElement>(underlingElementBlueprint.Get(), &row);
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        card->Init(encounter, *userProgression, settings, *menuSetup, onPlay, *universe, *gameConfig, *menuSystems,
                   menuAssetBundleGroup, false, nullptr, nullptr);
        // `completed` is read once, here. A capture made later changes the lines only after
        // another `Setup`.
        wrappers.push_back({.element = card,
                            .encounterIndex = index,
                            .unlockedBy = RequiredOf(index),
                            .completed = record.locations.IsEncounterCompleted(activeEvent->locationId, index)});
    }
}

void BountyMenuLiveEventContent::UpdateTime() {
    if (activeEvent == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Stays zero without a time slot or after its end, so the text never shows a negative time. A
    // slot ending in 90 seconds gives 90 seconds; one that ended 5 seconds ago gives zero.
    TimeSpan left = TimeSpan::Zero();
    if (activeEvent->activeTimeSlot && activeEvent->activeTimeSlot->end > now) {
        left = activeEvent->activeTimeSlot->end - now;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("time_left", UIUtils::GetEventTimeString(left));
    timerText->SetText(LocalizationUtil::GetString("term:bounties/bounty_crime_family_will_flee", parameters));
}

void BountyMenuLiveEventContent::OnFrame() {
    if (activeEvent == nullptr) {
        return;
    }
    // The rows place the cards' anchors in the frames after a rebuild; the lines wait for them.
    if (!linesLayouted && !Loader::IsLoading() && ++framesSinceSetup > kLinesLayoutFrames) {
        // The counter is raised before the comparison, so with a limit of 2 the lines come on the
        // third counted frame. Frames during loading are not counted, because the loading check
        // comes first in the condition.
        SetupLines();
        linesLayouted = true;
    }
    if (updateTextScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateTime();
    }
}

void BountyMenuLiveEventContent::SetupLines() {
    lineDrawer->Clear();
    // Each line runs from a card down to one that it requires, done once that one is caught.
    if (bossWrapper.element != nullptr && bossWrapper.element->bottomLineLocator) {
        // Requirements are matched against the next row down only. A boss that requires 1 and 2
        // gets two lines if both are middle cards; a required index that sits in the bottom row
        // gets none from the boss.
        for (const int required : bossWrapper.unlockedBy) {
            for (const BountyElementWrapper& middle : middleElements) {
                // `AddRow` stores no wrapper without a card, so only the locator needs a check.
                if (middle.encounterIndex == required && middle.element->topLineLocator) {
                    lineDrawer->AddLine(*bossWrapper.element->bottomLineLocator, *middle.element->topLineLocator,
                                        middle.completed);
                }
            }
        }
    }
    for (const BountyElementWrapper& middle : middleElements) {
        // Without a lower locator a card has no point for its lines to start from, so its
        // requirements are passed over.
        if (!middle.element->bottomLineLocator) {
            continue;
        }
        for (const int required : middle.unlockedBy) {
            for (const BountyElementWrapper& bottom : bottomElements) {
                if (bottom.encounterIndex == required && bottom.element->topLineLocator) {
                    lineDrawer->AddLine(*middle.element->bottomLineLocator, *bottom.element->topLineLocator,
                                        bottom.completed);
                }
            }
        }
    }
    lineDrawer->Build();
}

}  // namespace grix
