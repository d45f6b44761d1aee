/*
 * Builds the debug tab of the in-game settings menu and carries out what its buttons ask for.
 * InitDebugTab lays out the sections and passes one running index through the button grids, so the
 * numbering continues from grid to grid. The buttons come from tables of label and action, and an
 * action that needs another menu looks it up at the moment of the press. Tutorial resets share
 * RemoveFtueSteps, which turns step names into enum values. Uploads and server requests return at
 * once and finish later in a callback.
 */
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "base/Bind.h"
#include "base/Enum.h"
#include "base/Guid.h"
#include "content/tuning/BuffConfig.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/files/Md5.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/EditorMode.h"
#include "engine/device/Memory.h"
#include "engine/device/SafeArea.h"
#include "engine/render/Screen.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "features/buffs/logic/BuffProgression.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/leaderboards/logic/PvpPeriodProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/ProductValuesPrinter.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/DeveloperResponses.h"
#include "platform/crash/LogUploadManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/UniverseSerializer.h"
#include "services/UniverseService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// Shared by the three button grids of this tab; four cells of 220 take 880 units of width before
// any spacing.
constexpr int kColumns = 4;
constexpr float kCellWidth = 220;
constexpr float kCellHeight = 100;
// Size of one block added through the Memory widget. The widget counts blocks, so three increases
// raise the count by 3 while the memory held grows by 150 MB.
constexpr int kMemoryWidgetMb = 50;
// Upper end of the range that the AllocTest widget clamps to; the lower end is 0.
constexpr int kMaxAllocTest = 12;
/// Where the editor's product dump stands among the buttons; outside the editor the later ones move up by one.
constexpr int kOutputProductValuesIndex = 4;
// Divisor for the cycling button, so the value passed on runs 0, 1, 2 and back to 0. The next
// constant gives 0 to 3 in the same way.
constexpr int kStatusBarAnimations = 3;
constexpr int kStatusBarStyles = 4;
constexpr float kInfoSeconds = 2;
constexpr float kErrorSeconds = 10;

// Removed on top of a reset's own steps when its lockPair is set, which saves repeating both names
// in the table entries that share them.
const std::vector<std::string> kLockPair = {"PreGameCollectionLockShown", "PreGameCollectionLockUnlockedShown"};

// One button of the Clear FTUE section: its label and what a press removes.
struct FtueReset {
    const char* label;
    // Names stay text until the press, when they are parsed into FtueStep. A name the enum lacks
    // is therefore no compile error; it is skipped at run time.
    std::vector<std::string> steps;
    // Asks for the two kLockPair steps as well, after the ones listed in steps.
    bool lockPair;
};

// The table is a function-local static, built at the first call and kept for the rest of the run.
// Button callbacks hold references to its entries, so it must stay static and unchanged; a vector
// returned by value would leave them dangling.
const std::vector<FtueReset>& FtueResets() {
    static const std::vector<FtueReset> resets = {
        {"Reset World CutScene", {"ShowWorld2CutScene", "ShowWorld3CutScene", "ShowWorld4CutScene"}, false},
        {"Reset Rainbow FTUE",
         {"AtRainbowEventLocationTutorial", "AtRainbowEventLocationTutorial_part1",
          "AtRainbowEventLocationTutorial_part2", "RainbowAppearedTutorialShown", "RainbowEventInGameTutorialShown"},
         true},
        {"Reset better unit FTUE", {"SwitchToBetterUnitShown"}, true},
        {"Reset Treasure FTUE", {"GmsTreasureCavesUnlocked", "TreasureCavesReached"}, true},
        {"Reset Treasure Hun FTUE",
         {"AtTreasureEventLocationTutorial", "AtTreasureEventLocationTutorial_part1",
          "AtTreasureEventLocationTutorial_part2", "TreasureAppearedTutorialShown", "TreasureEventInGameTutorialShown",
          "TreasureCavesGameModeStoreTutorialShown", "TreasureCavesMenuStoreTutorialShown"},
         true},
        {"Reset Bounty FTUE",
         {"BountyLiveEventAppearedTutorialShownLwp", "BountyMobOverviewMenuTutorialShown",
          "BountyLiveEventInMenuTutorialShownLwp", "BountiesTutorialShown"},
         false},
        {"Reset Boss Arena FTUE",
         {"BossArenaReachedTutorialShown", "BossArenaMenuTutorialShown", "BossArenaMenuFailedTutorialShown",
          "BossArenaMenuMissedTutorialShown", "BossArenaMenuNoEventTutorialShown", "BossArenaIngameTutorialShown",
          "GuildBossTutorialShown", "GuildBossMenuBossTutorialShown", "GuildBossMenuCrystalTutorialShown",
          "GuildBossPregameTutorialShown", "FestivalStartedTutorialShown", "FestivalBossArenaBossDefeatedTutorialShown",
          "FestivalBossArenaStartedTutorialShown", "FestivalBossArenaPreGameTutorialShown"},
         false},
        {"Reset Idol FTUE", {"CanCraftIdolTutorialShowm"}, false},
        {"Reset Crusade FTUE",
         {"CrusadeTutorialFromMapShown", "CrusadeFirstBattleTutorialShown", "CrusadeTombstonesTutorialShown",
          "CrusadePlayerReviveTutorialShown", "CrusadeCreatureBoxTutorialShown", "CrusadeSacrificeTutorialShown",
          "CrusadeRaraTutorialShown", "CrusadeMenuTutorialShown"},
         false},
        {"Reset Hero Challenge FTUE", {"HeroChallengeOnGmsTutorialShown", "HeroChallengeEnterTutorialShown"}, false},
        {"Reset Game mode stores FTUE",
         {"PvpMenuStoreTutorialShown", "GameModeStoreTutorialShown", "GuildMenuStoreTutorialShown",
          "GuildGameModeStoreTutorialShown"},
         false},
        {"Reset Free Chest FTUE", {"FreeChestTutorial"}, false},
        {"Reset Guild Clash FTUE",
         {"GuildChallenge_NoActiveEventTutorialShown", "GuildChallenge_ActiveEventSpectatorTutorialShown",
          "GuildChallenge_ActiveEventTutorialShown", "GuildChallenge_BoutMenuTutorialShown",
          "GuildChallenge_FirstMatchPlayed", "GuildChallenge_BoutMenuAfterFirstMatchTutorialShown",
          "GuildChallenge_OpponentDefeatedTutorialShown", "GuildChallenge_IngameDefensiveFortificationTutorialShown",
          "GuildChallenge_IngameOffensiveFortificationTutorialShown", "GuildChallenge_IngameArcherWarningTutorialShown",
          "GuildChallenge_IngameArcherTutorialShown"},
         false},
        {"Reset Hero Spell FTUE",
         {"HeroSpellUseTutorial1Shown", "HeroSpellUseTutorial2Shown", "HeroSpells_PostGameTutorialShown",
          "HeroSpells_UpgradeTutorialShown", "HeroSpells_CraftAndEquipTutorialShown",
          "HeroSpells_ChargesUsedIngameTutorialShown", "HeroSpells_MoonSpellUnlockedTutorialShown"},
         false},
        {"Reset Collection Lock FTUE", {}, true},
        {"Reset Hero Gear FTUE", {"HeroGear_FirstItemTutorialShown", "HeroGear_GearLevelTutorialShown"}, false},
        {"Reset Elite Campaign FTUE", {"GmsEliteCampaignUnlocked"}, false},
    };
    return resets;
}

// Builds the names from a pattern: five sources times five rarities give 25, from
// CollectionLockUnlocked_TreasureCommon to CollectionLockUnlocked_BountyMobMythical, and the two
// Crusade names bring the total to 27.
std::vector<std::string> CollectionLockSteps() {
    std::vector<std::string> steps;
    for (const char* source : {"Treasure", "Rainbow", "Bounties", "TreasureCaves", "BountyMob"}) {
        for (const char* rarity : {"Common", "Rare", "Epic", "Legendary", "Mythical"}) {
            steps.push_back(fmt::format("CollectionLockUnlocked_{}{}", source, rarity));
        }
    }
    // Crusade stands outside the loops because it has two rarities here; as a sixth source it
    // would yield five names.
    steps.emplace_back("CollectionLockUnlocked_CrusadeEpic");
    steps.emplace_back("CollectionLockUnlocked_CrusadeLegendary");
    return steps;
}

/// The font files that the system offers, by name, in the order the folders list them.
std::vector<std::string> SystemFontNames() {
    std::vector<std::string> names;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // A fresh error code for each folder, so that a missing first folder does not keep the
        // second from being searched.
        std::error_code error;
        // The constructor and increment report through the error code instead of throwing. A
        // folder that does not exist sets it at once and the body is not entered; a failure
        // halfway ends this folder but keeps the names found so far.
        for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            // The comparison is case-sensitive, so a file ending in .TTF is not listed.
            const std::string extension = entry->path().extension().string();
            if (entry->is_regular_file() && (extension == ".ttf" || extension == ".otf" || extension == ".ttc")) {
                // The stem drops folder and extension: DejaVuSans.ttf becomes DejaVuSans. Names
                // are not made unique, so one found in both folders appears twice.
                names.push_back(entry->path().stem().string());
            }
        }
    }
    return names;
}

/// Memory here is owned rather than collected, so a full collection is what a collector would hand back: the idle
/// render textures of the engine's pool, and the heap's freed pages returned to the system. Assets stay loaded.
void CollectGarbage() {
    // The pool goes first, so that heap memory it gives up can be returned to the system by the
    // same press.
    engine::RenderTexture::EmptyPool();
    engine::Memory::ReleaseUnused();
}

/// Waits for the end of the frame that brought the answer, so that the long write does not hold that frame up.
engine::Routine PrintProductValuesAtEndOfFrame(std::vector<DynamicProductDto> products, const GameConfig* gameConfig) {
    // The products are a by-value parameter and live in the coroutine's own frame across this
    // wait. The config is a plain pointer, so its owner must keep it alive until the routine has
    // run.
    co_await engine::Wait::EndOfFrame();
    // Without a config the products are dropped and nothing is written.
    if (gameConfig != nullptr) {
        ProductValuesPrinter::OutputProductValues(products, *gameConfig);
    }
}

}  // namespace

// Sections are added in the order of these calls, and the three calls that take index must keep
// their sequence for the numbers to run on.
void DebugSettingsMenu::InitDebugTab(Node& tabContent) {
    // Passed by reference through the button grids. Outside the editor the first grid has 29
    // buttons and uses 0 to 28, Clear FTUE takes 29 to 45 for its 17 entries, and the quest
    // buttons get 46 to 48. In the editor the later two grids start one higher.
    int index = 0;
    DebugSettingsMenuSection& buttons = AddSection("Buttons", tabContent, kColumns, kCellWidth, kCellHeight);
    AddDebugButtons(buttons, index);

    // The callbacks of the three value widgets change the underlying value and ignore the widget
    // they are handed, so they do not alter the number on display themselves.
    loadThreadsWidget = &AddValueWidget("Load Threads", AssetBundleAssetCache::asyncLoadThreads, 0, buttons.Content(),
                                        [](DebugSettingsMenuValueWidget&, bool increase) {
                                            AssetBundleAssetCache::asyncLoadThreads += increase ? 1 : -1;
                                        });
    // The value is the number of blocks in memoryPool, whatever their size. The general tab's
    // managed allocation buttons fill the same pool, so their blocks count here too.
    allocateMemoryWidget = &AddValueWidget("Memory", static_cast<int>(memoryPool.size()), 0, buttons.Content(),
                                           [this](DebugSettingsMenuValueWidget&, bool increase) {
                                               if (increase) {
                                                   AddManagedBlock(kMemoryWidgetMb);
                                               } else if (!memoryPool.empty()) {
                                                   // Frees the block added last, which need not be one
                                                   // of 50 MB: right after the 1200 MB button, one
                                                   // decrease gives up that whole block. The empty
                                                   // check matters because pop_back on an empty vector
                                                   // is undefined.
                                                   memoryPool.pop_back();
                                               }
                                           });
    allocTestWidget = &AddValueWidget(
        "AllocTest", settings->allocTester, 0, buttons.Content(), [this](DebugSettingsMenuValueWidget&, bool increase) {
            // Clamping after the step keeps the setting within 0 to 12: from 12 an increase gives
            // 13 and falls back to 12, from 0 a decrease gives -1 and returns to 0.
            settings->allocTester = std::clamp(settings->allocTester + (increase ? 1 : -1), 0, kMaxAllocTest);
        });
    AddClearFtueButtons(tabContent, index);
    AddQuestButtons(tabContent, index);

    AddFeatureToggles(tabContent);
    AddServerToggles(tabContent);
    AddDebugToggles(tabContent);
    AddHideToggles(tabContent);
    AddLogSections(tabContent);
}

// Collects the actions in a table, adds the editor's extra entry, then makes one button per entry,
// so the place in the table decides a button's index.
void DebugSettingsMenu::AddDebugButtons(DebugSettingsMenuSection& section, int& index) {
    // Callbacks that capture this reference are bound to the object userProgression points to now,
    // and it must outlive the buttons. Those that capture the menu read its members at the press
    // instead.
    UserProgression& progression = *userProgression;
    std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"Upload Universe", [this] { UploadUniverse(); }},
        {"Upload Logs", [this] { OnUploadLogsButton(); }},
        {"Upload Profiler Data",
         [this] {
             // Needs both an upload manager and a profiler log path; if either is missing the
             // press has no effect.
             if (menuSystems->services.logUploadManager != nullptr && !services->profilerLogPath.empty()) {
                 menuSystems->services.logUploadManager->UploadProfilerData(services->profilerLogPath);
             }
         }},
        {"Clear Event Queue", [this] { gameServices->gameEventService.Debug_ClearEventQueue(); }},
        {"Test Dynamic Translations",
         [this] {
             // The hooks in services can be unset, so they are tested before the call. Without
             // this one the message below still appears and shows the present text.
             if (services->reloadTranslations) {
                 services->reloadTranslations();
             }
             // A fixed term is looked up right after the reload call, so the popup shows what the
             // lookup yields at that point.
             Message(LocalizationUtil::GetString("term:menu_headers/campaign"));
         }},
        {"Download Translations",
         [this] {
             if (services->checkForTranslations) {
                 services->checkForTranslations();
             }
         }},
        {"Test Clear Translations", [] { LocalizationUtil::ClearDynamicTranslations(); }},
        {"Toggle No GB Season", [&progression] { progression.guildBossProgression->ToggleFakeHasNoSeason(); }},
        {"Toggle GB Season Reset", [&progression] { progression.guildBossProgression->ToggleFakeSeasonReset(); }},
        {"Toggle Claim Old Boss", [&progression] { progression.guildBossProgression->ToggleFakeCanClaimOldBoss(); }},
        {"Get Safe Area",
         [this] {
             const Rect area = engine::SafeArea::Within(engine::Screen::Size());
             Message(fmt::format("x = {}, y = {}, w = {}, h = {}", area.x, area.y, area.width, area.height));
         }},
        {"Toggle SB visible", [this] { OnToggleSbVisible(); }},
        {"Toggle SB anim",
         [this] {
             // Advances first, so that the system call and the message both use the new value;
             // from 2 the next press gives 0.
             sbAnim = (sbAnim + 1) % kStatusBarAnimations;
             IosStatusBar::SetStatusBarAnimation(sbAnim);
             Message(fmt::format("Anim: {}", sbAnim));
         }},
        {"Toggle SB design",
         [this] {
             sbStyle = (sbStyle + 1) % kStatusBarStyles;
             IosStatusBar::SetStatusBarStyle(sbStyle);
             Message(fmt::format("Style: {}", sbStyle));
         }},
        {"Release menus",
         [this] {
             menuSystems->ReleaseMetaMenus();
             menuSystems->ReleaseBattleMenus(false);
         }},
        {"Unload unused assets", [] { engine::Assets::UnloadUnused(); }},
        {"Try GC", [] { CollectGarbage(); }},
        {"Disable All", [this] { DisableAll(); }},
        {"Toggle Show PVP Live Panel",
         [this] {
             if (PosterSection* posters = GameModesPosters()) {
                 posters->ToggleDebugShowPvpPanel();
             }
         }},
        {"Toggle Show Guild Boss Live Panel",
         [this] {
             if (PosterSection* posters = GameModesPosters()) {
                 posters->ToggleDebugShowGuildBossPanel();
             }
         }},
        {"Segmentation data", [this] { ShowSegmentationData(); }},
        {"Set PvP Daily Claimable",
         [&progression] { progression.pvpPeriodProgression->Cheat_SetPeriodResultEndTime(); }},
        {"Reset Highest PvP League", [&progression] { progression.pvpProgression->Cheat_SetHighestLeague(0, {}); }},
        {"Remove PvP Buffs",
         [this, &progression] {
             // There may be no buff for the present position, and then nothing is removed.
             if (const BuffConfig* buff = userProgressionData->pvp.GetCurrentPositionBuff()) {
                 progression.buffProgression->Cheat_RemoveBuff(buff->buffId);
             }
         }},
        {"Reset Collection Locks", [this] { RemoveFtueSteps(CollectionLockSteps(), false); }},
        {"Reset MultiOffer Products",
         [this, &progression] {
             for (const auto& liveEvent : userProgressionData->liveEvents.liveEvents) {
                 // Entries may be null, and events without a multi offer are passed over, so their
                 // popup state stays as it was.
                 if (liveEvent != nullptr && liveEvent->multiOfferEvent.has_value()) {
                     progression.liveEventsProgression->SetPopupShown(liveEvent.get(), false);
                 }
             }
         }},
        {"Campaign bot", [this] { StartCampaignBot(); }},
        {"Test quest notifications", [this] { TestQuestNotifications(); }},
        {"List system fonts", [this] { ListSystemFonts(); }},
    };
    // The insert has to come before the loop that hands out the indexes. With it, Clear Event
    // Queue stays at 3, the new button takes 4 and Test Dynamic Translations moves from 4 to 5.
    if (engine::EditorMode::IsEnabled()) {
        buttons.insert(buttons.begin() + kOutputProductValuesIndex,
                       {"Output Product Values", [this] { OutputProductValues(); }});
    }
    for (const auto& [label, action] : buttons) {
        // The action is captured by copy, because the table is a local and is gone by the time the
        // button is pressed.
        AddButton(label, index++, section.Content(), [action](DebugSettingsMenuButton&) { action(); });
    }
}

// Sends the request and returns; the printing follows in two later stages, first the answer's
// callback and then a routine that waits for the end of that frame.
void DebugSettingsMenu::OutputProductValues() {
    userProgression->productProgression->Cheat_GetAllOffers(
        false, Bind(this, [this](std::optional<GetAllOffersResponseDto> answer, MaybeError error) {
            // A failed or empty answer ends here without a notice, and no routine is started.
            if (error || !answer) {
                return;
            }
            // The count is read before the products are moved out below; after the move the
            // vector's size could not be relied on.
            GrixLogger::LogDevDebug("Got {} products, printing values..", answer->products.size());
            // On the root, not the menu: the file is written though the menu closes before the frame ends.
            RoutineStarter* starter = Globals::GetDontCreate();
            // GetDontCreate may yield null, and the shared starter then runs the routine instead.
            if (starter == nullptr) {
                starter = &RoutineStarter::Shared();
            }
            starter->StartChildRoutine(PrintProductValuesAtEndOfFrame(std::move(answer->products), gameConfig));
        }));
}

void DebugSettingsMenu::AddClearFtueButtons(Node& tabContent, int& index) {
    DebugSettingsMenuSection& section = AddSection("Clear FTUE", tabContent, kColumns, kCellWidth, kCellHeight);
    for (const FtueReset& reset : FtueResets()) {
        AddButton(reset.label, index++, section.Content(),
                  [this, &reset](DebugSettingsMenuButton&) { RemoveFtueSteps(reset.steps, reset.lockPair); });
    }
}

// The actions take the tab as an argument because it is looked up at the press and not while the
// buttons are made. With no tab, the action is not run.
void DebugSettingsMenu::AddQuestButtons(Node& tabContent, int& index) {
    DebugSettingsMenuSection& section = AddSection("Quests", tabContent, kColumns, kCellWidth, kCellHeight);
    const std::vector<std::pair<std::string, std::function<void(QuestsTab&)>>> buttons = {
        {"Toggle Locked Quests", [](QuestsTab& tab) { tab.DebugUnlockQuests(); }},
        {"Add Creature Quests", [](QuestsTab& tab) { tab.DebugAddCreatureQuests(); }},
        {"Reset Seen Quests", [](QuestsTab& tab) { tab.ResetRedDots(); }},
    };
    for (const auto& [label, action] : buttons) {
        AddButton(label, index++, section.Content(), [this, action](DebugSettingsMenuButton&) {
            if (QuestsTab* tab = OpenQuestsTab()) {
                action(*tab);
            }
        });
    }
}

// Fetches the first tab of the quest menu and, despite the name, opens nothing: without a menu it
// shows a hint and returns null, so callers must test the result.
QuestsTab* DebugSettingsMenu::OpenQuestsTab() {
    QuestOverviewMenu* overview = menuSystems->GetQuestOverviewMenu(false);
    if (overview == nullptr) {
        Message("Open the quests first");
        return nullptr;
    }
    return overview->GetQuestsTab(0);
}

// Walks from the navigation to the play area to its live events section and stops at the first
// null. Callers must test the result; unlike OpenQuestsTab, this shows no message.
PosterSection* DebugSettingsMenu::GameModesPosters() const {
    MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
    GameModesMenu* playArea = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    return playArea != nullptr ? playArea->GetLiveEventsSection() : nullptr;
}

// Common path for the tutorial resets. Names go through ParseEnum one at a time, so an unknown
// name is skipped silently and the remaining ones are still removed.
void DebugSettingsMenu::RemoveFtueSteps(const std::vector<std::string>& steps, bool lockPair) {
    FtueProgressionData& ftue = userProgressionData->ftue;
    const auto remove = [&ftue](const std::string& name) {
        if (const std::optional<FtueStep> step = ParseEnum<FtueStep>(name)) {
            ftue.TempRemoveFtueStep(*step);
        }
    };
    for (const std::string& step : steps) {
        remove(step);
    }
    // Reset Collection Lock FTUE relies on this branch alone: its own list is empty, so exactly
    // the two shared names are removed.
    if (lockPair) {
        for (const std::string& step : kLockPair) {
            remove(step);
        }
    }
}

// Uses the same removal path for two steps that have no entry in the table of resets, and leaves
// the lock pair alone.
void DebugSettingsMenu::OnResetAbilityDustFtue() {
    RemoveFtueSteps({"CanRankUpAbilityShown", "AbilityDustForMigratedUsersShown"}, false);
}

void DebugSettingsMenu::OnToggleSbVisible() {
    // Both lines work from the old value: with sbVisible false, the bar is told to show and the
    // field then becomes true. Flipping the field first would require dropping the negation here.
    IosStatusBar::ShowStatusBar(!sbVisible, true);
    sbVisible = !sbVisible;
}

void DebugSettingsMenu::OnBigManagedAllocButton() {
    // The general tab's big managed allocation uses the same 1200 MB through its own constant, so
    // a change of size has to be made in both places.
    AddManagedBlock(1200);
}

void DebugSettingsMenu::UploadUniverse() {
    // Both the service and the data are needed; without either, nothing is sent and no notice
    // appears.
    if (services->universeService == nullptr || services->multiverse == nullptr) {
        return;
    }
    const std::string json = UniverseSerializer::SerializeMultiverse(*services->multiverse);
    // The version is a hash of the very string that is sent, so uploading unchanged data again
    // gives the same version.
    const std::string version = Md5::CreateMd5(json);
    services->universeService->UploadUniverse(
        version, json, Bind(this, [this](const MaybeError& error) {
            // Looked up when the answer arrives, as the view may be absent by then; the outcome is
            // then not shown.
            NotificationView* notifications = menuSystems->NotificationView();
            if (notifications == nullptr) {
                return;
            }
            // A failure stays on screen for 10 seconds, a success for 2.
            if (error) {
                notifications->ShowDevErrorNotification("Failed to upload Universe", kErrorSeconds);
            } else {
                notifications->ShowDevInfoNotification("Universe uploaded", kInfoSeconds);
            }
        }));
}

// Sends logs, user progression and the active replay in one go. ListSystemFonts calls it too, to
// get its lines uploaded.
void DebugSettingsMenu::OnUploadLogsButton() {
    LogUploadManager* uploads = menuSystems->services.logUploadManager;
    if (uploads == nullptr) {
        return;
    }
    // A new GUID is made per press, which keeps two manual uploads apart.
    uploads->UploadLogs("MANUAL_UPLOAD_UNKNOWN_ERROR", LogMetadata::UploadType::Manual, "GUID" + NewGuid());
    uploads->UploadUserProgression();
    uploads->UploadActiveReplay();
}

// Clears the screen for undisturbed viewing or measuring: menus are closed, while overlay,
// notifications and connection status have their nodes deactivated. Each is looked up separately,
// so an absent one does not hold back the rest.
void DebugSettingsMenu::DisableAll() {
    menuSystems->CloseAllMiscMenus();
    menuSystems->CloseAllGameModeScreens();
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
        navigation->CloseAllOpenMenus();
    }
    if (DebugOverlay* overlay = menuSystems->GetDebugOverlay()) {
        overlay->GetNode().SetActive(false);
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->Close();
    }
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->GetNode().SetActive(false);
    }
    if (ConnectionStatusWidget* connection = MenuOf(menuSystems->connectionStatusWidget, false)) {
        connection->GetNode().SetActive(false);
    }
    // The button works one way: pressing it again neither reactivates the nodes nor clears this
    // flag.
    disableUpdate = true;
}

void DebugSettingsMenu::StartCampaignBot() {
    // The bot's battles are played on the map's side of the play screen.
    if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
        navigation != nullptr && navigation->IsInGMS()) {
        navigation->ToMap();
    }
    // The bot hook is optional; the menu closes in either case.
    if (services->startCampaignBot) {
        services->startCampaignBot();
    }
    if (onClose) {
        // Called through a copy, because the callback may replace or clear onClose, and that would
        // destroy the function object while it is running.
        VoidFunction callback = onClose;
        callback();
    }
    Close();
}

// Fills the notification queue from real quest configs, so the display can be tried without making
// progress in a quest.
void DebugSettingsMenu::TestQuestNotifications() {
    WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false);
    if (worldMenu == nullptr) {
        return;
    }
    QuestNotifications& notifications = worldMenu->GetPopupsController().GetQuestNotifications();
    const auto& quests = userProgressionData->quests.GetAllQuestConfigs();
    // Takes the first quest, the second, then the first again, so the same quest returns after
    // another. With a single quest, position 1 is skipped and the first is queued twice; with
    // none, nothing is queued.
    for (const size_t position : {size_t{0}, size_t{1}, size_t{0}}) {
        if (position >= quests.size()) {
            continue;
        }
        const QuestInstancePtr quest = GameConfigQuestInstances::CreateQuestInstance(quests[position], true);
        // A quest that yields no instance is left out, and the loop goes on with the next
        // position.
        if (quest == nullptr) {
            continue;
        }
        // Two notifications per objective, progress before completion. If the first quest has two
        // objectives and the second has one, the three passes queue 4, 2 and 4, ten in all.
        for (const auto& objective : quests[position]->objectives) {
            notifications.QueueTestNotification(quest, *objective, QuestNotificationType::Progress);
            notifications.QueueTestNotification(quest, *objective, QuestNotificationType::Completed);
        }
    }
}

void DebugSettingsMenu::ListSystemFonts() {
    for (const std::string& font : SystemFontNames()) {
        GrixLogger::LogDebug("SystemFont: " + font);
    }
    // Must follow the loop, so that the font names are already logged when the logs are uploaded.
    OnUploadLogsButton();
}

// The popups open when the answer arrives, not at the press, and receive the three strings just as
// they came.
void DebugSettingsMenu::ShowSegmentationData() {
    userProgression->productProgression->Cheat_GetSegmentationData(
        Bind(this, [this](const std::string& segments, const std::string& parameters, const std::string& spendEvents) {
            GlobalInput::ShowSegmentsPopups(*menuSystems, segments, parameters, spendEvents);
        }));
}

}  // namespace grix
