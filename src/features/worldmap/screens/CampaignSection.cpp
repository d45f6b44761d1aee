/*
 * Runs the campaign part of the game-modes screen, where a normal and an elite page share one
 * scroll view. Setup recalculates the location states, reads each campaign's progress into its
 * panel and scrolls to the remembered page. Pressing a panel stores its side in the player's
 * locations record, and FocusedOnElite reads it back. A pending unlock sequence waits in OnFrame
 * until the loader is out of the way and a popup could be shown.
 */
#include "features/worldmap/screens/CampaignSection.h"

#include <vector>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmap/screens/CampaignPanels.h"
#include "presentation/effects/Effects.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

namespace {

// Shown as the hero level that opens an elite campaign whose first location names no condition.
constexpr int kNoHeroLevel = 99;
constexpr float kPageTolerance = 0.05f;
constexpr float kBeforeScrollSeconds = 0.7f;
constexpr float kBeforeEffectSeconds = 0.5f;

}  // namespace

void CampaignSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, worldPanels, worldPanelsElite, scrollRect, pageIndicators, numElementsPerRow, scrollContent,
                eliteRoot, eliteEffects, eliteLockedRoot, eliteLockedText);
}

// Both are kept as pointers and must outlive their use here; until menuSystems is set, OnFrame
// starts no unlock sequence.
void CampaignSection::Init(UserProgressionData& progressionData, MenuSystems& menus) {
    userProgressionData = &progressionData;
    menuSystems = &menus;
}

bool CampaignSection::FocusedOnElite() const {
    // Without an elite campaign its page is empty, whatever the player chose when there was one.
    return eliteEnabled && userProgressionData != nullptr && userProgressionData->locations.gmsCampaignFocusedOnElite;
}

void CampaignSection::Setup(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
                            const std::string& assetBundleGroup, std::function<void(bool)> onPressed) {
    UserProgressionData& record = userProgression.userProgressionData;
    userProgressionData = &record;
    // Done before the progress and lock queries below, so that they run with the states already
    // recalculated.
    record.locationStateResolver.RecalculateAllLocationStates();

    int world = 0;
    int completed = 0;
    int total = 0;
    record.locations.GetCurrentProgressInWorld(gameConfig, false, world, completed, total);
    // Instantiate runs this callback before it returns, so capturing Setup's locals by reference
    // is fine. The press action inside outlives Setup: it therefore copies onPressed, and holds a
    // reference only to the player's record, which must live as long as the panel can be pressed.
    GameModesMenuCampaignPanel* normal =
        worldPanels->Instantiate(assetBundleGroup, [&](GameModesMenuCampaignPanel& panel) {
            panel.Show(completed, total, [&record, onPressed] {
                // Stored before the callback, so whatever onPressed does already finds the new
                // choice.
                record.locations.gmsCampaignFocusedOnElite = false;
                if (onPressed) {
                    onPressed(false);
                }
            });
            panel.DisplayPanel(world);
        });
    activeDecorationRoot = normal != nullptr ? normal->DecorationRoot() : nullptr;

    eliteEnabled = gameConfig.eliteCampaignEnabled;
    // Without an elite campaign only the normal page remains: the elite place, its lock and the
    // page indicators are hidden, and the scroll view is disabled.
    worldPanelsElite->GetNode().SetActive(eliteEnabled);
    eliteLockedRoot->SetActive(eliteEnabled);
    if (pageIndicators) {
        pageIndicators->GetNode().SetActive(eliteEnabled);
    }
    scrollRect->SetEnabled(eliteEnabled);

    if (eliteEnabled) {
        const LocationConfig* firstElite = gameConfig.standardLocations.firstLocationElite;
        // An elite campaign without a first location stays locked.
        const bool eliteUnlocked = firstElite != nullptr && LockProgression::IsLocationUnlocked(record, firstElite);
        // Feeds only the text on the lock; LockProgression alone decides whether the campaign is
        // open.
        const int heroLevel = firstElite != nullptr && firstElite->unlockCriteria
                                  ? firstElite->unlockCriteria->minHeroLevel
                                  : kNoHeroLevel;
        SetEliteUnlocked(eliteUnlocked, heroLevel);
        // While the campaign is locked, no elite progress is read and no elite panel is requested.
        if (eliteUnlocked) {
            int eliteWorld = 0;
            int eliteCompleted = 0;
            int eliteTotal = 0;
            record.locations.GetCurrentProgressInWorld(gameConfig, true, eliteWorld, eliteCompleted, eliteTotal);
            GameModesMenuCampaignPanel* elite =
                worldPanelsElite->Instantiate(assetBundleGroup, [&](GameModesMenuCampaignPanel& panel) {
                    panel.Show(eliteCompleted, eliteTotal, [&record, onPressed] {
                        record.locations.gmsCampaignFocusedOnElite = true;
                        if (onPressed) {
                            onPressed(true);
                        }
                    });
                    panel.DisplayPanel(eliteWorld);
                });
            // From here the seasonal decoration goes to the elite panel instead of the normal one,
            // or has no root if the elite panel did not load.
            activeDecorationRoot = elite != nullptr ? elite->DecorationRoot() : nullptr;
            FtueProgression& ftue = *userProgression.ftueProgression;
            if (ftue.IsStepCompleted(FtueStep::GmsEliteCampaignUnlocked)) {
                Focus(FocusedOnElite(), false);
            } else {
                // Marked before UnlockEliteSequence is called, so a later Setup takes the branch
                // above and just scrolls, even if the sequence never got to play.
                ftue.SetStepCompleted(FtueStep::GmsEliteCampaignUnlocked, true);
                UnlockEliteSequence();
            }
        } else {
            Focus(FocusedOnElite(), false);
        }
    }

    // Collected with or without an elite campaign, since the normal panel can be decorated too.
    std::vector<std::string> seasons;
    for (const auto& event : record.liveEvents.GetActiveLiveEventsForType(LiveEventType::Season)) {
        seasons.push_back(event->liveEventConfigId);
    }
    LiveEventVisuals::SetupEventGmsDecoration(seasons, LocationType::Campaign, universe.liveEventConfiguration,
                                              activeDecorationRoot.Get());
}

void CampaignSection::Clear() {
    worldPanels->Clear();
    worldPanelsElite->Clear();
    // The root belonged to one of the panels just destroyed.
    activeDecorationRoot = nullptr;
}

// Keeps exactly one of the two roots active; the level is written only while the lock shows.
void CampaignSection::SetEliteUnlocked(bool eliteUnlocked, int unlocksAtHeroLevel) {
    eliteRoot->SetActive(eliteUnlocked);
    eliteLockedRoot->SetActive(!eliteUnlocked);
    if (!eliteUnlocked) {
        eliteLockedText->SetText(LocalizationUtil::GetString2("term:ui/gamemode_unlocks_at_hero_level")
                                     .Replace("hero_level", unlocksAtHeroLevel)
                                     .ToString());
    }
}

void CampaignSection::Focus(bool elite, bool instant) {
    // Where a panel stands depends on the layout, which would otherwise settle only after this frame's late hooks.
    Layout::RebuildNow(scrollRect->GetNode());
    // The child order matters: the normal page has to be child 0 and the elite page child 1.
    scrollRect->FocusOnChildIndex(elite ? 1 : 0, instant);
}

void CampaignSection::UpdatePageIndicators() {
    // The row size divides below, so zero must stop here.
    if (!pageIndicators || numElementsPerRow <= 0) {
        return;
    }
    int shown = 0;
    for (int index = 0; index < scrollContent->ChildCount(); ++index) {
        // Hidden children take up no page.
        shown += scrollContent->GetChild(index).IsActive() ? 1 : 0;
    }
    // Rounds up: with 2 per row, 3 or 4 shown children give 2 pages and 5 give 3. With none shown
    // there is still one page.
    const int pages = shown == 0 ? 1 : (shown - 1) / numElementsPerRow + 1;
    // The indicators are set up again only when the number of pages changes.
    if (pages != numPageIndicators) {
        pageIndicators->Setup(pages);
        numPageIndicators = pages;
    }
    const bool visible = shown > numElementsPerRow;
    pageIndicators->GetNode().SetActive(visible);
    if (visible) {
        pageIndicators->SetCurrentPage(scrollRect->HorizontalPosition(), kPageTolerance);
    }
}

void CampaignSection::OnFrame() {
    if (initialScrollSetWorkaround) {
        // Cleared first, so this jump to the remembered page happens once for each time the flag
        // is set.
        initialScrollSetWorkaround = false;
        Focus(FocusedOnElite(), true);
    }
    // The flag stays set while any condition fails, so the test repeats on the next frame. The
    // null check has to precede CanShowPopup, which gets the dereferenced menus.
    if (unlockSequence && (Loader::Get() == nullptr || Loader::IsLoadedAndFadedOut()) && menuSystems != nullptr &&
        UIUtils::CanShowPopup(*menuSystems)) {
        // Cleared before the routine starts; otherwise each following frame would start another.
        unlockSequence = false;
        StartRoutine(PlayUnlockSequence());
    }
}

// Scrolls to the elite page after 0.7 s and plays the effect 0.5 s after that scroll begins, 1.2 s
// in all.
engine::Routine CampaignSection::PlayUnlockSequence() {
    co_await engine::Wait::Seconds(kBeforeScrollSeconds);
    Focus(true, false);
    co_await engine::Wait::Seconds(kBeforeEffectSeconds);
    if (eliteEffects) {
        eliteEffects->PlayEffect("Unlock");
    }
}

}  // namespace grix
