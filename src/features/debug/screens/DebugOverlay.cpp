/*
 * Drives the developer overlay that lies over the menus: each frame it reads the settings'
 * switches, shows or hides its panels and, in cheat mode, reports what blocks popups and how full
 * the pools are. Init stores the collaborators, and OnFrame does nothing before it. The time
 * offset and popup-block texts are rewritten only on a change, the pool text on each cheat-mode
 * frame. Time travel, by button or typed date, ends in the debug progression's TimeTravel as a
 * number of seconds. The memory tests run through the navigation bot and share one pair of
 * callbacks.
 */
#include "features/debug/screens/DebugOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Numbers.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "core/engine/Performance.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/logic/ReportingTool.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/idols/screens/IdolElement.h"
#include "features/qatools/screens/GameNavigationBot.h"
#include "features/quests/screens/QuestElement.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {
namespace {

// Pads to the year-month-day form that Button_TimeTravelDate splits, as in 2024-03-05, so a date
// prefilled in the input can be submitted unchanged.
std::string FormatDay(DateTime time) {
    return fmt::format("{:04}-{:02}-{:02}", time.Year(), time.Month(), time.Day());
}

}  // namespace

void DebugOverlay::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, cheatModeIndicator, missingTranslationsIndicator, popupsControllerLockedGroup,
                popupsControllerLockedText, cheatLevelButton, memoryTestControls, soundDebug, activeSnapshotText,
                previousSnapshotText, reportBugButton, memoryTestStartText, memoryTestEndText, testInProgressGroup,
                menuHistoryPanel, menuHistoryPanelText, poolSizeText, timeOffsetLabel, timeTravelControls,
                timeTravelCustomDateInput, timeTravelDateButtonsContainer, timeTravelDateButtonTemplate);
    GRIX_METHODS(archive, Button_TimeTravelSeconds, Button_TimeTravelCustom, Button_TimeTravelDate,
                 OnTimeTravelInputChanged, OnCheatButton, OnReportBugButton, OnTestTreasureCaves,
                 OnTestTreasureCavesNoGameplay, OnTestTreasureMenuCaves, OnTestUnderworld, OnTestHeroArena,
                 OnTestHeroArenaNoGamePlay, OnTestAssetBundles, OnTestHeroArenaInfinite, OnTestSkipLootSequence);
}

void DebugOverlay::Init(UserProgression* progression, Settings& localSettings, const ActiveBuildSettings* activeBuild,
                        MenuSystems& registry, SoundPlayer* sounds) {
    userProgression = progression;
    settings = &localSettings;
    activeBuildSettings = activeBuild;
    menuSystems = &registry;
    soundPlayer = sounds;
    // These start hidden and OnFrame shows those whose conditions hold. The date button template
    // stays hidden for good, as only its copies are shown.
    for (Node* node : {cheatModeIndicator.Get(), &timeOffsetLabel->GetNode(), timeTravelControls.Get(),
                       memoryTestControls.Get(), &cheatLevelButton->GetNode(), soundDebug.Get(), menuHistoryPanel.Get(),
                       timeTravelDateButtonTemplate.Get(), reportBugButton.Get()}) {
        node->SetActive(false);
    }
    timeTravelCustomDateInput->SetTextSilently(FormatDay(TimeManager::CurrentClientTimeUtc()));
    // Hears menus being enabled, this overlay among them, which is why OnMenuShown filters out its
    // own name.
    AModal::onEnable.Subscribe(this, &DebugOverlay::OnMenuShown);
    if (userProgression != nullptr) {
        userProgression->userProgressionData.liveEvents.onLiveEventsUpdated.Subscribe(
            this, &DebugOverlay::OnLiveEventsUpdated);
    }
    // Comes last because switching the node on can lead to OnEnable, which needs the settings and
    // progression stored above.
    GetNode().SetActive(shownAtStart);
}

void DebugOverlay::OnEnable() {
    AModal::OnEnable();
    // Live events that changed while the overlay was off left their date buttons as they were switched then.
    if (settings != nullptr) {
        RebuildDateButtons();
    }
}

void DebugOverlay::OnFrame() {
    if (settings == nullptr || menuSystems == nullptr) {
        return;
    }
    const bool inMenus = menuSystems->IsInMenus();
    RefreshTimeOffset();
    const bool cheats = settings->IsCheatMode();
    cheatModeIndicator->SetActive(cheats);

    // The state is read before and after the switch, so the date buttons are rebuilt only on the
    // frame where the controls appear or disappear, not on each one.
    const bool controlsWereActive = timeTravelControls->IsActiveInHierarchy();
    timeTravelControls->SetActive(settings->IsShowTimeTravelControls());
    if (controlsWereActive != timeTravelControls->IsActiveInHierarchy()) {
        RebuildDateButtons();
    }
    memoryTestControls->SetActive(settings->IsShowMemoryTestControls());
    menuHistoryPanel->SetActive(settings->IsShowMenuHistory());
    // A build that is unknown, or whose translations have not been imported, shows no warning even
    // if the missing flag is set.
    missingTranslationsIndicator->SetActive(activeBuildSettings != nullptr &&
                                            activeBuildSettings->missingTranslations &&
                                            activeBuildSettings->translationsImported);
    cheatLevelButton->GetNode().SetActive(cheats && !inMenus);
    soundDebug->SetActive(settings->GetSoundInfoEnabled());
    // The peak is tracked ahead of the cheat-mode return below, so it also covers frames on which
    // the pool text is not written.
    maxNumOpenAssetBundles = std::max(maxNumOpenAssetBundles, GamePerformance::GetNumOpenAssetBundles());
    reportBugButton->SetActive(!inMenus && settings->IsShowReportBugButton());
    // The mixer snapshots are queried only while the sound panel can be seen.
    if (soundDebug->IsActiveInHierarchy() && soundPlayer != nullptr) {
        previousSnapshotText->SetText("Prev: " + soundPlayer->GetPreviousMixerSnapshot());
        activeSnapshotText->SetText("Active: " + soundPlayer->GetActiveMixerSnapshot());
    }
    if (!cheats) {
        // The pool text keeps what it last read: it is written only in cheat mode.
        popupsControllerLockedGroup->SetActive(false);
        return;
    }
    RefreshPopupBlocks();
    RefreshPoolText();
}

// Writes the non-zero parts from days down to seconds: 93784 seconds gives "1d 2h 3m 4s ", and
// 3600 gives just "1h ".
std::string DebugOverlay::TimeOffsetText(TimeSpan offset) {
    std::string text = offset < TimeSpan::Zero() ? "-" : "";
    const struct {
        int value;
        const char* unit;
    } parts[] = {{offset.Days(), "d "}, {offset.Hours(), "h "}, {offset.Minutes(), "m "}, {offset.Seconds(), "s "}};
    for (const auto& part : parts) {
        if (part.value != 0) {
            text += fmt::format("{}{}", part.value, part.unit);
        }
    }
    // From one full day forward the resulting client date and time follow in brackets; shorter
    // offsets leave them out.
    if (offset.Days() > 0) {
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        text += fmt::format("({} {:02}:{:02})", FormatDay(now), now.Hour(), now.Minute());
    }
    return text;
}

void DebugOverlay::RefreshTimeOffset() {
    const int64_t offset = userProgression != nullptr ? userProgression->userProgressionData.debug.offsetBySeconds : 0;
    // Without an offset the label is hidden and its text left as it was.
    timeOffsetLabel->GetNode().SetActive(offset != 0);
    if (offset == 0) {
        return;
    }
    const TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(offset));
    // An unchanged offset keeps its text, so the bracketed client time is the one from when the
    // offset last changed.
    if (span == timeTravelTimeSpan) {
        return;
    }
    timeTravelTimeSpan = span;
    timeOffsetLabel->SetText(TimeOffsetText(span));
}

// Popups count as clear only if four things hold together: the view semaphore is free, popups may
// show, the loader is idle and notifications are not hidden. Any one failing shows the group with
// the reasons.
void DebugOverlay::RefreshPopupBlocks() {
    const bool semaphoreLocked = menuSystems->viewSemaphore.IsLocked();
    const bool canShowPopups = UIUtils::CanShowPopup(*menuSystems);
    const DebugMenuServices* debug = menuSystems->services.debugMenu;
    // Both the services and the callback may be unset, and calling an empty std::function would
    // throw; either case counts as not loading.
    const bool loaderLoading = debug != nullptr && debug->isLoaderLoading && debug->isLoaderLoading();
    const NotificationView* notifications = MenuOf(menuSystems->notificationView, false);
    // A notification view that is not there counts as not hidden, so its absence alone never
    // raises the block display.
    const bool notificationsHidden = notifications != nullptr && notifications->IsHidden();
    const bool clear = !semaphoreLocked && canShowPopups && !loaderLoading && !notificationsHidden;
    popupsControllerLockedGroup->SetActive(!clear);
    if (clear) {
        return;
    }
    // The same mix of blocks as last written needs no new text. couldShowQuestNotifications holds
    // the hidden state here, so true means that notifications are hidden.
    if (semaphoreLocked == wasGlobalViewSemLocked && canShowPopups == couldShowPopups &&
        loaderLoading == wasLoaderLoading && notificationsHidden == couldShowQuestNotifications) {
        return;
    }
    wasGlobalViewSemLocked = semaphoreLocked;
    couldShowPopups = canShowPopups;
    wasLoaderLoading = loaderLoading;
    couldShowQuestNotifications = notificationsHidden;
    // Reasons add up in a fixed order: a locked semaphore with a busy loader reads "| GLOBAL VIEW
    // SEM LOCKED | LOADER IS LOADING".
    std::string text;
    if (semaphoreLocked) {
        text += "| GLOBAL VIEW SEM LOCKED ";
    }
    if (!canShowPopups) {
        text += "| CANT SHOW POPUPS ";
    }
    if (loaderLoading) {
        text += "| LOADER IS LOADING";
    }
    if (notificationsHidden) {
        text += "| NO QUEST NOTIFICATIONS";
    }
    popupsControllerLockedText->SetText(text);
}

void DebugOverlay::RefreshPoolText() {
    // Red tells the developer that pooling is disabled, in which case the sizes below need reading
    // with that in mind.
    std::string text = fmt::format("<color=\"{}\">", settings->IsPoolingDisabled() ? "red" : "white");
    // Until a battle makes the effect pool there is none, and so no idle effect: the line reads as the pool's own.
    const EffectPool* pool = EffectPool::GetInstanceDontCreate();
    text += pool != nullptr ? pool->GetPoolSizeToString() : "Effect pool: 0";
    for (const std::string& line : {UiElementBlueprintPool<UnitCard>::GetPoolSizeToString(),
                                    UiElementBlueprintPool<BattlePassRewardTierRow>::GetPoolSizeToString(),
                                    UiElementBlueprintPool<EquipmentSelectionElement>::GetPoolSizeToString(),
                                    UiElementBlueprintPool<IdolElement>::GetPoolSizeToString(),
                                    UiElementBlueprintPool<QuestElement>::GetPoolSizeToString()}) {
        text += "\n" + line;
    }
    // The maximum is the highest count OnFrame has seen, updated earlier in the same frame, so it
    // already includes the current peak.
    text += fmt::format("\nNumOpenAssetBundles: {} Max: {}", GamePerformance::GetNumOpenAssetBundles(),
                        maxNumOpenAssetBundles);
    poolSizeText->SetText(text);
}

// Empties the container first, so that with the controls hidden or no progression no old buttons
// remain, and then adds a button for each live event that has an active time slot.
void DebugOverlay::RebuildDateButtons() {
    RenderUtil::DestroyChildren(timeTravelDateButtonsContainer.Get(), true);
    if (!settings->IsShowTimeTravelControls() || userProgression == nullptr) {
        return;
    }
    const LiveEventsProgressionData& liveEvents = userProgression->userProgressionData.liveEvents;
    const std::pair<std::shared_ptr<LiveEventProgressionData>, const char*> candidates[] = {
        {liveEvents.GetCurrentBattlePassEvent(), "End of BP"},
        {liveEvents.GetActiveFestivalEvent(), "End of festival"},
        {liveEvents.GetActiveFestivalTeaserEvent(), "Start of festival"},
    };
    for (const auto& [liveEvent, label] : candidates) {
        if (liveEvent == nullptr || !liveEvent->activeTimeSlot) {
            continue;
        }
        const DateTime end = liveEvent->activeTimeSlot->end;
        Node* button =
            RenderUtil::InstantiateBlueprint(timeTravelDateButtonTemplate.Get(), timeTravelDateButtonsContainer.Get());
        if (button == nullptr) {
            continue;
        }
        // The label shows only the day, while the tap travels to the slot's exact end.
        if (auto* text = button->GetComponentInChildren<engine::Label>(true)) {
            text->SetText(fmt::format("{}\n{}", label, FormatDay(end)));
        }
        if (auto* tap = button->GetComponent<engine::Button>()) {
            // The end is captured by value: the button keeps its target until the next rebuild,
            // whatever happens to the event meanwhile.
            tap->onClick.Subscribe(this, [this, end] { TravelTo(end); });
        }
        button->SetActive(true);
    }
    // A rebuild also puts today's client date back into the input, replacing anything typed there.
    timeTravelCustomDateInput->SetTextSilently(FormatDay(TimeManager::CurrentClientTimeUtc()));
}

// Moves by a relative number of seconds, unlike TravelTo, which first works that number out from a
// target time.
void DebugOverlay::Button_TimeTravelSeconds(int seconds) {
    if (userProgression != nullptr && userProgression->debugProgression) {
        userProgression->debugProgression->TimeTravel(seconds);
    }
}

void DebugOverlay::TravelTo(DateTime target) {
    if (userProgression == nullptr || !userProgression->debugProgression) {
        return;
    }
    // The distance is measured from the server's time, not the client time shown in the input.
    // With the server at 10:00 and a target of 12:00 the same day this gives 7200; an earlier
    // target gives a negative number.
    const double seconds = (target - TimeManager::ServerTimeUtc()).TotalSeconds();
    userProgression->debugProgression->TimeTravel(static_cast<int64_t>(RoundHalfEven(seconds)));
}

void DebugOverlay::Button_TimeTravelCustom() {
    std::string text = timeTravelCustomDateInput->Text();
    // Spaces and dots count as separators too, so "2024.3.5" and "2024 3 5" both become
    // "2024-3-5".
    std::ranges::replace(text, ' ', '-');
    std::ranges::replace(text, '.', '-');
    GrixLogger::LogDebug("Time travel to custom date: " + text);
    Button_TimeTravelDate(text);
}

void DebugOverlay::Button_TimeTravelDate(const std::string& dateString) {
    const std::vector<std::string> pieces = Split(dateString, '-');
    std::optional<int> numbers[3];
    // Only the first three pieces are read, as year, month and day. With fewer pieces, the numbers
    // left unset fail the check below.
    for (size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        numbers[i] = TryParse<int>(pieces[i]);
    }
    // The order matters: the numbers must exist before they are read, and month and year must be
    // in range before DaysInMonth is asked. For "2023-2-29" it answers 28, so the date is refused
    // with a warning and no travel happens.
    if (!numbers[0] || !numbers[1] || !numbers[2] || *numbers[1] < 1 || *numbers[1] > 12 || *numbers[2] < 1 ||
        *numbers[0] < 1 || *numbers[0] > 9999 || *numbers[2] > DateTime::DaysInMonth(*numbers[0], *numbers[1])) {
        GrixLogger::LogWarning("Cannot time travel to " + dateString + ": it names no date");
        return;
    }
    TravelTo(DateTime(*numbers[0], *numbers[1], *numbers[2]));
}

// Shortens node names for the panel: "UI_Shop(Clone)" becomes "Shop", and each name is followed by
// an arrow, the last one included.
std::string DebugOverlay::MenuHistoryText(const std::deque<std::string>& names) {
    std::string text;
    // Taken by copy, since the trimming must not alter the stored history.
    for (std::string name : names) {
        if (name.ends_with("(Clone)")) {
            name.resize(name.size() - 7);
        }
        if (name.starts_with("UI_")) {
            name.erase(0, 3);
        }
        text += name + " > ";
    }
    return text;
}

void DebugOverlay::OnMenuShown(const std::string& name) {
    // The overlay lies over every menu rather than being one the player goes to.
    if (name == GetNode().Name()) {
        return;
    }
    // The oldest name leaves before the new one enters, so the history stays within
    // kMenuHistoryLength.
    if (debugMenuHistoryViewModel.size() >= static_cast<size_t>(kMenuHistoryLength)) {
        debugMenuHistoryViewModel.pop_front();
    }
    debugMenuHistoryViewModel.push_back(name);
    // Names are collected even while the panel is off, so the first menu shown after it is
    // switched on writes the whole kept history.
    if (settings != nullptr && settings->IsShowMenuHistory()) {
        menuHistoryPanelText->SetText(MenuHistoryText(debugMenuHistoryViewModel));
    }
}

void DebugOverlay::OnCheatButton() {
    WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false);
    // Without a world menu or its map there is no level to act on, and the tap does nothing.
    if (worldMenu != nullptr && worldMenu->GetWorldMap() != nullptr) {
        worldMenu->GetWorldMap()->CheatLevel(true);
    }
}

void DebugOverlay::OnReportBugButton() {
    StartRoutine(ReportBugRoutine(), "ReportBug");
}

Routine DebugOverlay::ReportBugRoutine() {
    // The popup waits until the capture is over; opened earlier, it could cover the screen the
    // tester wants to report.
    co_await InMemoryScreenCapture::TakeScreenshot();
    if (BugReportPopup* popup = menuSystems->GetBugReportsPopup()) {
        popup->Show({});
    }
}

namespace {

constexpr int kMemoryTestWarmUps = 2;
constexpr int kAssetBundleTestFrames = 600;

}  // namespace

// Finds the bot through Globals, and returns null if either is missing, on which the test buttons
// do nothing. Cheat mode is turned on only once a bot is found, and these methods do not turn it
// off again afterwards.
GameNavigationBot* DebugOverlay::NavigationBot(bool cheatMode) {
    Globals* globals = Globals::GetDontCreate();
    GameNavigationBot* bot = globals != nullptr ? globals->GetGameNavigationBot() : nullptr;
    if (bot != nullptr && cheatMode) {
        settings->SetCheatMode(true);
    }
    return bot;
}

int DebugOverlay::MemoryReadingMb() {
    return Performance::GetTotalAllocatedMb();
}

// Takes the baseline after the warm-up rounds rather than at the tap, so that what the first
// rounds load once does not count as growth.
void DebugOverlay::OnMemoryTestWarmedUp() {
    memoryAfterWarmUp = MemoryReadingMb();
    testInProgressGroup->SetActive(true);
}

void DebugOverlay::OnMemoryTestDone() {
    // Memory is read before the labels are built, so their new texts are not part of the reading.
    memoryAfterTest = MemoryReadingMb();
    // Both figures are written together at the end, so the labels keep the previous run's pair
    // until then. "Before: 410MB" with "After: 425MB" means 15 MB more allocated after the
    // measured rounds than before them.
    memoryTestStartText->SetText(fmt::format("Before: {}MB", memoryAfterWarmUp));
    memoryTestEndText->SetText(fmt::format("After: {}MB", memoryAfterTest));
    testInProgressGroup->SetActive(false);
}

void DebugOverlay::OnTestTreasureCaves(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        // The true is the only difference from OnTestTreasureCavesNoGameplay; warm-ups, iterations
        // and callbacks are the same.
        bot->TestTreasureCaves(kMemoryTestWarmUps, iterations, true, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                               Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestTreasureCavesNoGameplay(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        bot->TestTreasureCaves(kMemoryTestWarmUps, iterations, false, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                               Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestTreasureMenuCaves(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        bot->TestTreasureCavesMenu(kMemoryTestWarmUps, iterations, true,
                                   Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                                   Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestUnderworld(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        bot->TestUnderworld(kMemoryTestWarmUps, iterations, true, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                            Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestHeroArena(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        bot->TestHeroArena(kMemoryTestWarmUps, iterations, true, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                           Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestHeroArenaNoGamePlay(int iterations) {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        bot->TestHeroArena(kMemoryTestWarmUps, iterations, false, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                           Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestAssetBundles(bool async) {
    // Bundle loading runs without forcing cheat mode, and is given a number of frames where the
    // other measured tests take warm-ups and iterations.
    if (GameNavigationBot* bot = NavigationBot(false)) {
        bot->TestAssetBundleLoading(async, kAssetBundleTestFrames, Bind(this, &DebugOverlay::OnMemoryTestWarmedUp),
                                    Bind(this, &DebugOverlay::OnMemoryTestDone));
    }
}

void DebugOverlay::OnTestHeroArenaInfinite() {
    if (GameNavigationBot* bot = NavigationBot(true)) {
        // Passes no callbacks, so this test takes no memory readings and leaves the labels and the
        // progress group alone.
        bot->TestHeroArenaInfinite();
    }
}

void DebugOverlay::OnTestSkipLootSequence() {
    // Leaves cheat mode as the developer set it, and takes no memory readings either.
    if (GameNavigationBot* bot = NavigationBot(false)) {
        bot->TestLootSequence();
    }
}

}  // namespace grix
