/*
 * Draws a festival event's progress as one segmented bar with phase markers and rewards
 * underneath, and fills a separate panel with the event's promoted creatures. Setup clears the old
 * state, then UpdateState compares which phases are open with the last known set and rebuilds bar
 * and markers when they differ. The bar must be filled before markers are placed, because the
 * cumulative dividers it computes give each marker its stretch. Rewards come last, as they are
 * written into existing markers. The frame update repeats the placement check, and on a schedule
 * the phase and reward steps, so openings and late leaderboard data show up without a new Setup.
 */
#include "features/liveevents/screens/festival/FestivalEventProgressPanel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

/// The epic hit-point levels of one world of a phase, and how many of them are beaten.
struct WorldLevels {
    int levels = 0;
    int completed = 0;
};

// Only epic hit-point bosses with an encounter group become segments. The group check also matters
// to FillBar, which dereferences encounterGroup right after this test.
bool CountsOnTheBar(const LiveEventEncounterProgressionData& encounter) {
    return encounter.festivalEventEncounterData && encounter.festivalEventEncounterData->encounterGroup &&
           encounter.festivalEventEncounterData->encounterStyle == FestivalEncounterStyle::HpBoss &&
           encounter.rarity == Rarity::Epic;
}

}  // namespace

void FestivalEventProgressPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, segmentedBar, phaseMarkerRoot, phaseMarkerTemplate, lutImages);
}

void FestivalEventProgressPanel::Setup(std::shared_ptr<LiveEventProgressionData> event, const MenuReference& reference,
                                       const std::string& group) {
    festivalEvent = std::move(event);
    menuReference = reference;
    assetBundleGroup = group;
    // With the states emptied, UpdateState finds a difference for an event that has at least one
    // phase, so a repeated Setup rebuilds even if the same phases are open. Clearing barLaidOut
    // likewise makes FillBar lay out the bar again when the new dividers equal the old ones.
    phaseStates.clear();
    progressBarPhases.clear();
    barLaidOut = false;
    RenderUtil::DestroyChildren(phaseMarkerRoot.Get());
    phaseMarkerTemplate->SetActive(false);
    isRewardsInitialized = false;
    if (festivalEvent == nullptr) {
        return;
    }
    if (menuReference.menuSetup != nullptr && festivalEvent->metaEvent2) {
        UIUtils::RarityLUT(lutImages, festivalEvent->metaEvent2->festivalGroundsFrameRarity, *menuReference.menuSetup,
                           false);
    }
    // UpdateState creates the markers that SetupRewards fills, so this order has to stay.
    UpdateState();
    SetupRewards();
}

// Derives the state from the phase and its direct neighbours, so phase must be a valid index into
// phaseOpen. With the open flags true, true, false, false the four phases become Completed,
// Current, OpensNext and Closed. An open last phase stays Current, since no later phase can
// replace it.
ProgressBarPhase::PhaseState FestivalEventProgressPanel::GetPhaseState(const std::vector<bool>& phaseOpen, int phase) {
    const int count = static_cast<int>(phaseOpen.size());
    const bool open = phaseOpen[static_cast<size_t>(phase)];
    const bool previousOpen = phase == 0 || phaseOpen[static_cast<size_t>(phase - 1)];
    if (open) {
        const bool last = phase == count - 1;
        return last || !phaseOpen[static_cast<size_t>(phase + 1)] ? PhaseState::Current : PhaseState::Completed;
    }
    return previousOpen ? PhaseState::OpensNext : PhaseState::Closed;
}

void FestivalEventProgressPanel::UpdateState() {
    const int phases = FestivalEventHelper::GetNumPhases(festivalEvent.get());
    const DateTime now = TimeManager::ServerTimeUtc();
    std::vector<bool> open;
    for (int phase = 0; phase < phases; ++phase) {
        const std::optional<DateTime> unlock = FestivalEventHelper::GetPhaseUnlockTime(phase, festivalEvent);
        // A phase without an unlock time counts as open. The comparison is strict: at the exact
        // unlock moment the difference is zero and the phase is still closed.
        open.push_back(!unlock || *unlock - now < TimeSpan::Zero());
    }
    if (phaseStates.size() >= open.size() && std::equal(open.begin(), open.end(), phaseStates.begin())) {
        return;
    }
    phaseStates = std::move(open);
    Rebuild();
}

// Takes new event data while keeping the markers where possible. A null event, or a panel without
// markers, goes through the full Setup instead, which for null leaves the panel cleared.
void FestivalEventProgressPanel::Refresh(std::shared_ptr<LiveEventProgressionData> event) {
    if (event == nullptr || progressBarPhases.empty()) {
        Setup(std::move(event), menuReference, assetBundleGroup);
        return;
    }
    festivalEvent = std::move(event);
    const std::vector<bool> before = phaseStates;
    UpdateState();
    // If the phase states changed, UpdateState has already run Rebuild, which fills the bar and
    // places the markers. Otherwise the bar is filled here for new completions, and markers move
    // only when FillBar reports a changed layout. The width of -1 gets PlaceMarkers past its check
    // for an unchanged width.
    if (phaseStates == before && FillBar()) {
        placedWidth = -1;
        PlaceMarkers();
    }
    SetupRewards();
}

void FestivalEventProgressPanel::Rebuild() {
    const int phases = static_cast<int>(phaseStates.size());
    // Comes before PlaceMarkers, which reads the dividers and totalSegments set here.
    FillBar();

    RenderUtil::DestroyChildren(phaseMarkerRoot.Get());
    progressBarPhases.clear();
    for (int phase = 0; phase < phases; ++phase) {
        auto* marker =
            RenderUtil::InstantiateBlueprint<ProgressBarPhase>(phaseMarkerTemplate.Get(), phaseMarkerRoot.Get());
        if (marker == nullptr) {
            continue;
        }
        // Setup switched the template off, so the copy is switched on explicitly.
        marker->GetNode().SetActive(true);
        marker->Setup(phase, GetPhaseState(phaseStates, phase),
                      FestivalEventHelper::GetPhaseUnlockTime(phase, festivalEvent), phase == phases - 1);
        progressBarPhases.push_back(marker);
    }
    placedWidth = -1;
    PlaceMarkers();
    // The new markers hold no rewards yet. The callers of UpdateState run SetupRewards afterwards,
    // and this flag lets it through.
    isRewardsInitialized = false;
}

// Computes the bar from one chosen world per phase and returns whether the segment layout changed.
// Dividers are running totals: phases with 3 and 4 levels give 3 and 7, with 7 segments in all.
// Progress is set on each call, even when the layout stays.
bool FestivalEventProgressPanel::FillBar() {
    const int phases = static_cast<int>(phaseStates.size());
    std::vector<int> counted;
    int total = 0;
    int completed = 0;
    for (int phase = 0; phase < phases; ++phase) {
        std::map<int, WorldLevels> worlds;
        for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter :
             FestivalEventHelper::GetAllEncountersForPhase(phase, festivalEvent)) {
            if (encounter == nullptr || !CountsOnTheBar(*encounter)) {
                continue;
            }
            int index = 0;
            int phaseIndex = 0;
            int world = 0;
            // Fills the three numbers by reference; only the world is used, as the loop already
            // knows the phase.
            FestivalEventHelper::SplitUpEncounterGroup(*encounter->festivalEventEncounterData->encounterGroup, index,
                                                       phaseIndex, world);
            WorldLevels& levels = worlds[world];
            ++levels.levels;
            levels.completed += encounter->IsCompleted() ? 1 : 0;
        }
        // The world that the player got furthest in stands for the phase; world 0 when none is begun.
        const WorldLevels* best = nullptr;
        for (const auto& [world, levels] : worlds) {
            // The map runs in ascending world order and the comparison is strict, so a tie keeps
            // the lower world. With 2 of 5 levels beaten in world 0 and 3 of 4 in world 1, world 1
            // wins and the phase adds 4 segments, 3 of them completed.
            if (best == nullptr || levels.completed > best->completed) {
                best = &levels;
            }
        }
        if (worlds.contains(0) && (best == nullptr || best->completed == 0)) {
            best = &worlds.at(0);
        }
        if (best != nullptr) {
            total += best->levels;
            completed += best->completed;
        }
        // Pushed even when the phase added nothing, which repeats the previous total. PlaceMarkers
        // indexes dividers by phase and needs this one entry per phase.
        counted.push_back(total);
    }

    // The bar's segments and dividers are made again only when their layout changes.
    const bool changed = !barLaidOut || counted != dividers;
    if (changed) {
        dividers = std::move(counted);
        totalSegments = total;
        segmentedBar->InitWithLargeDividers(total, dividers);
        barLaidOut = true;
    }
    segmentedBar->SetProgress(static_cast<float>(completed), total, true);
    // Marks one level beyond the completed ones, capped at the end of the bar: 4 of 7 gives 5, and
    // 7 of 7 stays 7.
    segmentedBar->SetNextProgress(static_cast<float>(std::min(completed + 1, total)), total);
    return changed;
}

void FestivalEventProgressPanel::PlaceMarkers() {
    auto* parent = phaseMarkerRoot->GetComponent<RectTransform>();
    // Runs on each frame, so it stops here while the row's width is the one last used. Setting
    // placedWidth to -1 forces a new pass. The size check keeps the divider lookups below in
    // range.
    if (parent == nullptr || parent->Size().x == placedWidth || progressBarPhases.size() > dividers.size()) {
        return;
    }
    placedWidth = parent->Size().x;
    const int phases = static_cast<int>(progressBarPhases.size());
    for (int phase = 0; phase < phases; ++phase) {
        Node& marker = progressBarPhases[static_cast<size_t>(phase)]->GetNode();
        if (totalSegments <= 0) {
            // A bar without epic levels gives each phase an equal share.
            PlaceMarker(marker, phase, phase + 1, phases);
            continue;
        }
        // A phase starts where the previous one ended: dividers 3 and 7 give the stretches 0 to 3
        // and 3 to 7.
        PlaceMarker(marker, phase == 0 ? 0 : dividers[static_cast<size_t>(phase - 1)],
                    dividers[static_cast<size_t>(phase)], totalSegments);
    }
}

// Turns a stretch of segments into a position and width in the row. In a row 700 wide, segments 3
// to 7 of 7 give a width of 400 and a centre at 300 + 200 = 500.
void FestivalEventProgressPanel::PlaceMarker(Node& marker, int start, int stop, int segments) const {
    auto* rect = marker.GetComponent<RectTransform>();
    auto* parent = phaseMarkerRoot->GetComponent<RectTransform>();
    if (rect == nullptr || parent == nullptr || segments <= 0) {
        return;
    }
    const float parentWidth = parent->Size().x;
    const float width = (static_cast<float>(stop) / static_cast<float>(segments) -
                         static_cast<float>(start) / static_cast<float>(segments)) *
                        parentWidth;
    // Hung from the top of the row under the bar, each over its own stretch of segments.
    rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    // The pivot is horizontally centred, which is why half the width is added to the position
    // below.
    rect->SetPivot(Vector2(0.5F, 1));
    rect->SetAnchoredPosition(
        Vector2(static_cast<float>(start) / static_cast<float>(segments) * parentWidth + width / 2, 0));
    rect->SetSize(Axis::Horizontal, width);
}

// Fills the markers once and then returns early until Rebuild or Setup resets the flag. While
// rewards are unavailable it can be called repeatedly, and each pass tries again.
void FestivalEventProgressPanel::SetupRewards() {
    if (isRewardsInitialized || festivalEvent == nullptr || menuReference.gameConfig == nullptr ||
        menuReference.menuSetup == nullptr) {
        return;
    }
    const int phases = static_cast<int>(progressBarPhases.size());
    // The last phase's top reward serves as the probe for whether reward data has arrived. Without
    // it, or without markers, the panel counts as offline.
    const bool online = phases > 0 && FestivalEventHelper::GetTopRewardForPhase(phases - 1, festivalEvent.get(),
                                                                                *menuReference.gameConfig) != nullptr;
    for (int phase = 0; phase < phases; ++phase) {
        ProgressBarPhase& marker = *progressBarPhases[static_cast<size_t>(phase)];
        const bool last = phase == phases - 1;
        if (!online) {
            marker.UpdateForNoConnection(last);
            continue;
        }
        const std::shared_ptr<const Reward> reward =
            FestivalEventHelper::GetTopRewardForPhase(phase, festivalEvent.get(), *menuReference.gameConfig);
        if (reward != nullptr) {
            marker.ShowReward(GetPhaseState(phaseStates, phase), last,
                              Bind(this, [this, phase] { OnRewardPressed(phase); }), *menuReference.menuSetup,
                              reward.get(), assetBundleGroup);
        }
    }
    // Stays false while offline, so the next scheduled pass repeats the lookup and asks for the
    // leaderboard state again.
    isRewardsInitialized = online;
    if (!online && menuReference.userProgression != nullptr && menuReference.userProgression->leaderboardProgression) {
        menuReference.userProgression->leaderboardProgression->RequestLeaderboardState(festivalEvent->liveEventId);
    }
}

// Opens the rewards popup for the pressed phase. Lock stands last in the condition, so a failed
// earlier check never leaves the semaphore held. The callback given to the popup does the release;
// an early return added between the lock and Show would keep it locked.
void FestivalEventProgressPanel::OnRewardPressed(int phase) {
    ViewSemaphore* semaphore = menuReference.viewSemaphore;
    if (semaphore == nullptr || menuReference.menuSystems == nullptr || menuReference.gameConfig == nullptr ||
        festivalEvent == nullptr || !semaphore->Lock()) {
        return;
    }
    std::vector<LeaderboardRewardConfig> rewards;
    if (const LeaderboardRewardScheduleData* schedule =
            FestivalEventHelper::GetLeaderboardRewardsForPhase(phase, festivalEvent.get())) {
        rewards = schedule->GetLeaderboardRewardConfigs(*menuReference.gameConfig);
    }
    const LeaderboardsProgressionData& leaderboards = menuReference.userProgression->userProgressionData.leaderboards;
    const int position = leaderboards.GetMainLeaderboardPosition(festivalEvent->liveEventId);
    const int participants = leaderboards.GetMainLeaderboardNumParticipants(festivalEvent->liveEventId);
    int percent = 0;
    // The index is -1 when there are no rewards or the position is negative; position 0 still
    // counts as a placing. The percent output is required by the call but not used afterwards.
    const int currentIndex = !rewards.empty() && position >= 0 ? LeaderboardProgressionData::GetRewardIndexForPosition(
                                                                     position, participants, rewards, percent)
                                                               : -1;
    const bool last = phase == FestivalEventHelper::GetNumPhases(festivalEvent.get()) - 1;
    PvpTournamentRewardsPopupConfig config;
    if (last) {
        config.header = LocalizationUtil::GetString("term:events/event_leaderboard_reward_header");
        config.detail = LocalizationUtil::GetString("term:events/event_claim_endevent_reward_inspect");
    } else {
        // Phases count from zero in code and from one in the text, so phase 0 reads as 1.
        config.header = LocalizationUtil::GetString2("term:events/event_leaderboard_phase_reward_header")
                            .Replace("num", phase + 1)
                            .ToString();
    }
    config.description = LocalizationUtil::GetString("term:events/event_leaderboard_reward_description");
    if (festivalEvent->metaEvent2) {
        config.promotionalAssetId = festivalEvent->metaEvent2->leaderboardRewardOverviewPromotionalAssetId;
        config.scrollablePromotionalAssetId = config.promotionalAssetId;
    }
    PvpTournamentRewardsPopup::Show(*menuReference.menuSystems, config, rewards, currentIndex,
                                    [semaphore] { semaphore->ReleaseIfLocked(); });
}

void FestivalEventProgressPanel::OnFrame() {
    // Checked on each frame, ahead of the scheduler, so that markers follow a change of the row's
    // width at once.
    PlaceMarkers();
    if (festivalEvent == nullptr || !scheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    UpdateState();
    SetupRewards();
}

void FestivalEventCreaturesPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, placeholder);
}

// Leaves the panel as it is when a dependency is missing or the festival promotes no creatures.
// The placeholder is asked for its view only after these checks.
void FestivalEventCreaturesPanel::Setup(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                        const MenuReference& menuReference) {
    if (liveEvent == nullptr || !liveEvent->festival || menuReference.userProgression == nullptr ||
        menuReference.gameConfig == nullptr || menuReference.menuSetup == nullptr ||
        menuReference.menuSystems == nullptr) {
        return;
    }
    const std::vector<FestivalEvent::PromotedItem> promoted = liveEvent->festival->GetPromotedCreatures();
    if (promoted.empty()) {
        return;
    }
    units = placeholder->Get<UnitViewChanging>();
    if (units != nullptr) {
        units->SetupWithUnitCard(promoted, *menuReference.userProgression, *menuReference.gameConfig,
                                 *menuReference.menuSetup, *menuReference.menuSystems);
    }
}

}  // namespace grix
