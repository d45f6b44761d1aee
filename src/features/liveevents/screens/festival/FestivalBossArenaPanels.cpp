/*
 * Builds the block of one festival phase: a panel per world with header, background, boss icons
 * and a locked or open state, plus the creature boosted in that phase. The container parses the
 * phase once per show and hands the same view data to its panels, which keep it with the event and
 * draw from those members. Containers and panels need Init before Show. Showing a phase again
 * reuses panels, icons and backgrounds where they still fit, so the locks in the icons survive and
 * can play their opening. A time-locked panel counts down from OnFrame and shows itself afresh
 * once its phase has opened.
 */
#include "features/liveevents/screens/festival/FestivalBossArenaPanels.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanelIcon.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/LinkedReferences.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// The bosses before the big boss of a world.
constexpr int kSmallBosses = 3;

std::string ScoreText(std::string_view term, int score) {
    StringReplaceParameters parameters;
    parameters.AddParameter("score", std::to_string(score));
    return LocalizationUtil::GetString(term, parameters);
}

/// The first tournament that is running now and open to play.
std::shared_ptr<LiveEventProgressionData> RunningTournament(const UserProgressionData& player) {
    // Read once, so that every event is judged against the same moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& event :
         player.liveEvents.GetLiveEvents(LiveEventType::Bout)) {
        if (event != nullptr && event->IsActiveStartedAndAvailableToPlay(now)) {
            return event;
        }
    }
    return nullptr;
}

}  // namespace

// The boosted creature

void BoostedCreaturePanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, boostedGroup, boostedUnitsRoot, boostedText, boostedInTournamentGroup);
}

void BoostedCreaturePanel::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    assetBundleGroup = group;
}

// Without a creature the group is hidden and nothing else is touched. With one, the model is built
// anew, and the text and the tournament mark follow from whether the running tournament features
// the same creature.
void BoostedCreaturePanel::Show(const UnitTypeConfig* boostedCreature) {
    boostedGroup->SetActive(boostedCreature != nullptr);
    if (boostedCreature == nullptr || menuReference.userProgression == nullptr || menuReference.menuSetup == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> tournament =
        RunningTournament(menuReference.userProgression->userProgressionData);
    RenderUtil::DestroyChildren(boostedUnitsRoot.Get());
    if (MenuUnitView* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(
            menuReference.menuSetup->menuUnitViewScalableBlueprint.Get(), boostedUnitsRoot.Get())) {
        view->GetNode().SetActive(true);
        // The model comes after the stack sorted the screen, so it takes the sorting of the canvas it stands on.
        view->Init(menuReference.universe != nullptr ? menuReference.universe->GetUnit(boostedCreature->id) : nullptr,
                   assetBundleGroup, false, false,
                   Bind(view, [view] { UIUtils::InheritSortingLayer(view->GetNode(), true); }));
    }
    // The creatures are compared by pointer, so both sides must refer to the same config object; a
    // copy with the same id would not match.
    const bool inTournament = tournament != nullptr && tournament->heroChallenge != nullptr &&
                              tournament->heroChallenge->featuredCreature == boostedCreature;
    if (boostedInTournamentGroup) {
        boostedInTournamentGroup->SetActive(inTournament);
    }
    std::string text = LocalizationUtil::GetString("term:events/event_boosted_in_bonus_battles");
    if (inTournament) {
        text += "\n" + LocalizationUtil::GetString("term:events/event_increased_drop_in_hc");
    }
    boostedText->SetText(text);
}

// One world of a phase

void FestivalBossArenaPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, backgroundRoot, lutImages, scoreText, header, primaryTextTemplate, secondaryTextTemplate,
                bossIconRoot, bossIconTemplate, bigBossIconPlaceholder, lockedGroup, panelButton, openingTimeText,
                unlockedGroup, debugGroup);
    GRIX_METHODS(archive, OnPressed);
}

// The container calls this once for a new panel, before its first Show. The three templates are
// hidden because they serve only as patterns: AddHeaderText and ShowBossIcons copy them and switch
// the copies on.
void FestivalBossArenaPanel::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    assetBundleGroup = group;
    bigBossIcon = bigBossIconPlaceholder->Get<FestivalBossArenaPanelIcon>();
    if (bigBossIcon != nullptr && menuReference.menuSetup != nullptr && menuReference.userProgression != nullptr) {
        bigBossIcon->Init(*menuReference.menuSetup, menuReference.userProgression->userProgressionData);
    }
    primaryTextTemplate->SetActive(false);
    secondaryTextTemplate->SetActive(false);
    bossIconTemplate->SetActive(false);
}

// Stores its input before drawing, as the helpers read the members and not the arguments. That
// also covers a nested call: UpdateOpeningTime may call Show again with fresh data, and once it
// returns, ShowLockedContent still works on the new state. With a null event or null data the
// panel keeps what it shows.
void FestivalBossArenaPanel::Show(std::shared_ptr<LiveEventProgressionData> event,
                                  std::shared_ptr<FestivalBossArenaPhaseViewData> data, int world) {
    if (event == nullptr || data == nullptr) {
        return;
    }
    liveEvent = std::move(event);
    phaseViewData = std::move(data);
    phaseIndex = phaseViewData->phaseIndex;
    worldIndex = world;
    scoreText->SetText(ScoreText("events/event_festival_score", phaseViewData->GetWorldScore(worldIndex)));
    ShowHeader();
    ShowBackground();
    ShowBossIcons();
    UpdateOpeningTime();
    ShowLockedContent();
    if (menuReference.menuSetup != nullptr && liveEvent->metaEvent2) {
        UIUtils::RarityLUT(lutImages, liveEvent->metaEvent2->festivalGroundsFrameRarity, *menuReference.menuSetup,
                           false);
    }
}

void FestivalBossArenaPanel::AddHeaderText(const Node& textTemplate, const std::string& text) {
    Node& line = engine::Instantiate(textTemplate, &*header->root);
    line.SetActive(true);
    if (auto* label = line.GetComponentInChildren<engine::Label>(true)) {
        label->SetText(text);
    }
}

void FestivalBossArenaPanel::ShowHeader() {
    // A show starts the switching header over: the world's name and at most one hint.
    for (int index = header->root->ChildCount() - 1; index >= 0; --index) {
        // Going from the last child down, a removal does not shift the children still to visit.
        // The two templates are spared, as the new lines are copied from them.
        Node& child = header->root->GetChild(index);
        if (&child != primaryTextTemplate.Get() && &child != secondaryTextTemplate.Get()) {
            child.Destroy();
            child.SetParent(nullptr);
        }
    }
    // The numbers run through the phases first: with 3 phases, phase 1 has number 1 for its world
    // 0 and 1 + 1 * 3 = 4 for its world 1.
    const int worldNumber = phaseIndex + worldIndex * FestivalEventHelper::GetNumPhases(liveEvent.get());
    const Universe::World* world =
        menuReference.universe != nullptr ? menuReference.universe->GetWorld(worldNumber) : nullptr;
    AddHeaderText(*primaryTextTemplate, world != nullptr ? world->GetDisplayName() : std::string());
    const bool unplayedBonus =
        menuReference.userProgression != nullptr &&
        phaseViewData->HasUnplayedBonusLevels(worldIndex, menuReference.userProgression->userProgressionData);
    // Unplayed bonus levels win over the hint to improve, so a world with all bosses beaten and a
    // bonus level left shows the first. With neither, the name stands alone.
    if (unplayedBonus || phaseViewData->HasBeatenAllBosses(worldIndex)) {
        AddHeaderText(*secondaryTextTemplate,
                      LocalizationUtil::GetString(unplayedBonus ? "events/event_festival_bonus_levels_unplayed"
                                                                : "events/event_festival_levels_improve"));
    }
    header->Show();
}

void FestivalBossArenaPanel::ShowBackground() {
    if (!backgroundRoot || menuReference.menuSetup == nullptr || menuReference.menuSetup->panelConfigSetup == nullptr) {
        return;
    }
    // The background of a phase's world stays as long as the panel shows that world.
    if (backgroundShown == std::pair(phaseIndex, worldIndex) && backgroundRoot->ChildCount() > 0) {
        return;
    }
    // Forgotten before the old background goes, and set again only when the new one exists. An
    // index out of range or a failed instantiation thus leaves no background and lets the next
    // Show try again.
    backgroundShown.reset();
    RenderUtil::DestroyChildren(backgroundRoot.Get());
    const auto& backgrounds =
        menuReference.menuSetup->panelConfigSetup->festivalPanelConfigSetup.festivalPanelBackgrounds;
    if (phaseIndex < 0 || phaseIndex >= static_cast<int>(backgrounds.size())) {
        return;
    }
    const auto& worlds = backgrounds[static_cast<size_t>(phaseIndex)].worldBackgrounds;
    if (worldIndex < 0 || worldIndex >= static_cast<int>(worlds.size())) {
        return;
    }
    if (Node* background = RenderUtil::InstantiateBlueprint(worlds[static_cast<size_t>(worldIndex)], assetBundleGroup,
                                                            backgroundRoot.Get())) {
        background->SetActive(true);
        backgroundShown = std::pair(phaseIndex, worldIndex);
    }
}

// The bosses of a world start at BOSSES_PER_WORLD * worldIndex. The first three get icons copied
// from the template, and the one after them uses the big icon already placed. In world 0 these are
// bosses 0 to 2 and boss 3. The list may be shorter, so indices are checked against count.
void FestivalBossArenaPanel::ShowBossIcons() {
    const bool phaseUnlocked = !phaseViewData->isLocked;
    const int first = FestivalBossArenaPhaseViewData::BOSSES_PER_WORLD * worldIndex;
    const int count = static_cast<int>(phaseViewData->bosses.size());
    // How many small bosses this world really has: with first 0 and 2 bosses, min(3, 2) - 0 = 2. A
    // world past the end of the list would come out negative, which max turns into 0.
    const int shown = std::max(0, std::min(first + kSmallBosses, count) - first);
    // The icons of a world shown again are set up again as they stand.
    std::vector<FestivalBossArenaPanelIcon*> icons =
        bossIconRoot->GetComponentsInChildren<FestivalBossArenaPanelIcon>(true);
    // Icons are reused only if their number fits. Reuse does more than save work: an icon plays
    // the opening of its lock only if it still holds that lock from an earlier Setup.
    if (static_cast<int>(icons.size()) != shown) {
        RenderUtil::DestroyChildren(bossIconRoot.Get());
        icons.clear();
    }
    for (int index = first; index < first + kSmallBosses && index < count; ++index) {
        const std::shared_ptr<FestivalBossViewData>& boss = phaseViewData->bosses[static_cast<size_t>(index)];
        const size_t slot = static_cast<size_t>(index - first);
        FestivalBossArenaPanelIcon* icon = slot < icons.size()
                                               ? icons[slot]
                                               : RenderUtil::InstantiateBlueprint<FestivalBossArenaPanelIcon>(
                                                     bossIconTemplate.Get(), bossIconRoot.Get());
        // A boss without an active level is passed over, and the others keep their slots, because
        // a slot counts from first and not from the icons drawn so far.
        if (icon == nullptr || boss == nullptr || boss->activeLevel == nullptr) {
            continue;
        }
        icon->GetNode().SetActive(true);
        if (menuReference.menuSetup != nullptr && menuReference.userProgression != nullptr) {
            icon->Init(*menuReference.menuSetup, menuReference.userProgression->userProgressionData);
        }
        icon->Setup(*boss->activeLevel, phaseUnlocked);
    }
    const int bigBoss = first + kSmallBosses;
    if (bigBossIcon != nullptr && bigBoss < count && phaseViewData->bosses[static_cast<size_t>(bigBoss)] != nullptr &&
        phaseViewData->bosses[static_cast<size_t>(bigBoss)]->activeLevel != nullptr) {
        bigBossIcon->Setup(*phaseViewData->bosses[static_cast<size_t>(bigBoss)]->activeLevel, phaseUnlocked);
    }
}

// Called by each Show and then from OnFrame at the scheduler's interval. While time is left it
// writes the countdown; once none is left it parses the phase again and, if that is no longer
// time-locked, hands over to Show. The nested Show comes back here only to return at the first
// check, so the recursion ends.
void FestivalBossArenaPanel::UpdateOpeningTime() {
    if (!phaseViewData->isTimeLocked) {
        return;
    }
    const TimeSpan left = FestivalEventHelper::GetTimeToUnlockPhase(phaseIndex, liveEvent);
    if (left <= TimeSpan::Zero()) {
        // The phase's time has come: what the server opened decides whether it is open or still locked by play.
        const std::shared_ptr<LiveEventProgressionData> current =
            menuReference.userProgression != nullptr
                ? menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId,
                                                                                             false)
                : nullptr;
        if (current == nullptr) {
            return;
        }
        std::shared_ptr<FestivalBossArenaPhaseViewData> fresh = FestivalBossArenaDataParser::ParseLiveEventData(
            liveEvent, phaseIndex, menuReference.userProgression->userProgressionData);
        if (fresh != nullptr && !fresh->isTimeLocked) {
            Show(current, std::move(fresh), worldIndex);
        }
        // If the fresh data was missing or still time-locked, nothing has changed and the next
        // scheduled call asks again.
        return;
    }
    // Set on each update, so the pace changes while the panel stays open: 59 minutes left use
    // kLastHourInterval, exactly 60 still use kInterval.
    updateTimeScheduler.SetInterval(left < TimeSpan::FromHours(1) ? kLastHourInterval : kInterval);
    StringReplaceParameters parameters;
    parameters.AddParameter("timespan", TimeStringUtil::GetPrimaryTimeLeft(left));
    openingTimeText->SetText(LocalizationUtil::GetString("term:events/event_festival_opens_in", parameters));
}

void FestivalBossArenaPanel::ShowLockedContent() {
    // Only a phase that is locked by play gets this text. For a time-locked one UpdateOpeningTime
    // has already written the countdown into the same label, and this must not replace it.
    if (phaseViewData->isLocked && !phaseViewData->isTimeLocked) {
        StringReplaceParameters parameters;
        parameters.AddParameter("phase", std::to_string(phaseIndex));
        openingTimeText->SetText(LocalizationUtil::GetString("term:events/event_festival_levels_complete", parameters));
    }
    unlockedGroup->SetActive(!phaseViewData->isLocked);
    lockedGroup->SetActive(phaseViewData->isLocked);
    // OnPressed does not look at the lock itself; it relies on the button being inactive while the
    // phase is locked.
    panelButton->SetActive(!phaseViewData->isLocked);
}

void FestivalBossArenaPanel::OnPressed() {
    FestivalGroundsMenu* grounds =
        menuReference.menuSystems != nullptr ? menuReference.menuSystems->GetFestivalGroundsMenu() : nullptr;
    if (grounds != nullptr) {
        grounds->ToBossArena(phaseIndex, worldIndex);
    }
}

void FestivalBossArenaPanel::OnFrame() {
    if (debugGroup) {
        debugGroup->SetActive(menuReference.settings != nullptr && menuReference.settings->IsCheatMode());
    }
    // There is no view data before the first Show, and UpdateOpeningTime reads it unchecked.
    if (phaseViewData != nullptr && updateTimeScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateOpeningTime();
    }
}

// The block of a phase

void FestivalBossArenaPanelContainer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, panelRoot, phaseText, totalScoreText, boostedCreaturePanel);
}

void FestivalBossArenaPanelContainer::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    assetBundleGroup = group;
    if (boostedCreaturePanel) {
        boostedCreaturePanel->Init(reference, group);
    }
}

// Parses the phase, then either shows it on the panels that stand or builds new ones. When
// something it needs is missing, data is null: the panels are removed, while the texts and the
// boosted creature keep what they last showed.
void FestivalBossArenaPanelContainer::Show(std::shared_ptr<LiveEventProgressionData> liveEvent, int phaseIndex) {
    phase = phaseIndex;
    const std::shared_ptr<FestivalBossArenaPhaseViewData> data =
        liveEvent != nullptr && menuReference.userProgression != nullptr && menuReference.menuSetup != nullptr &&
                menuReference.menuSetup->panelConfigSetup != nullptr
            ? FestivalBossArenaDataParser::ParseLiveEventData(liveEvent, phaseIndex,
                                                              menuReference.userProgression->userProgressionData)
            : nullptr;
    const int worlds = data != nullptr ? data->GetNumWorlds() : 0;
    // As many worlds as shown last take the same kind of panel: those show the phase again as they are.
    const bool keepPanels = worlds > 0 && static_cast<int>(panels.size()) == worlds;
    if (!keepPanels) {
        // Emptied together with the nodes, as its entries point at the panels destroyed below.
        panels.clear();
        RenderUtil::DestroyChildren(panelRoot.Get());
    }
    if (data == nullptr) {
        return;
    }
    phaseText->SetText(data->header);
    totalScoreText->SetText(ScoreText("term:events/event_festival_phase_score", data->totalScore));
    // Reading through menuSetup and panelConfigSetup needs no check here: data is parsed only when
    // both exist.
    const FestivalPanelConfigSetup& setup = menuReference.menuSetup->panelConfigSetup->festivalPanelConfigSetup;
    const AssetBundleBlueprintReference& reference =
        worlds == 1 ? setup.festivalBossPanelReference : setup.smallFestivalBossArenaReference;
    // Only one of the two loops runs. A kept panel has had its Init, so Show is enough.
    for (int world = 0; keepPanels && world < worlds; ++world) {
        panels[static_cast<size_t>(world)]->Show(liveEvent, data, world);
    }
    for (int world = 0; !keepPanels && world < worlds; ++world) {
        Node* node = RenderUtil::InstantiateBlueprint(reference, assetBundleGroup, panelRoot.Get());
        auto* panel = node != nullptr ? node->GetComponent<FestivalBossArenaPanel>() : nullptr;
        // A panel that could not be built stays out of the list. With 3 worlds and one failure the
        // list holds 2, so the next Show of 3 worlds finds no match and builds them all anew.
        if (panel == nullptr) {
            continue;
        }
        node->SetActive(true);
        panel->Init(menuReference, assetBundleGroup);
        panel->Show(liveEvent, data, world);
        panels.push_back(panel);
    }
    if (boostedCreaturePanel) {
        boostedCreaturePanel->Show(data->GetPromotedCreature());
    }
}

}  // namespace grix
