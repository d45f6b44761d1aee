/*
 * Fills a festival's overview tab from two templates, a strip of event posters and a section of
 * panels, and scrolls within it. Show empties the content root, gets the sections through
 * TakeSection and then has a routine put the scroll at the top; OnDisable empties the tab again.
 * The two Section members remember which node came from which template, so that a node can go back
 * to the pool and be asked for again at the next show. Init has to run before Show, which needs
 * the menu setup it stores. The tutorial scrolls work on the panel section that the last Show left
 * behind.
 */
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Archive.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/BlockScrollerOnTutorial.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanels.h"
#include "features/liveevents/screens/festival/FestivalEventProgressPanel.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

using SectionType = FestivalOverviewMenu::PanelSectionConfig::Type;

/// The tab's sections, top first.
const FestivalOverviewMenu::PanelSectionConfig kSections[] = {
    {.type = SectionType::LiveEventsPanel, .locationId = PanelSection::FestivalOverviewDisplayLocation},
    {.type = SectionType::Panel, .locationId = PanelSection::FestivalOverviewDisplayLocation},
};

/// The kinds of event that the poster strip has posters for.
constexpr LiveEventType kPosterTypes[] = {LiveEventType::Rainbow, LiveEventType::BossArena, LiveEventType::TreasureHunt,
                                          LiveEventType::Bounty, LiveEventType::TreasureCaves};

// Null children are passed over, and a festival without children gives false. Children of a null
// and a Bounty give true through the second one.
bool HasPosterEvents(const LiveEventProgressionData& festival) {
    return std::ranges::any_of(festival.children, [](const std::shared_ptr<LiveEventProgressionData>& child) {
        return child != nullptr && std::ranges::find(kPosterTypes, child->type) != std::end(kPosterTypes);
    });
}

}  // namespace

void FestivalOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, contentRoot, tutorialInputBlocker, scrollView);
}

void FestivalOverviewMenu::Init(const MenuReference& reference, GameModeMenu* frame, const std::string& group,
                                BlueprintInstancePool* pool, AdsManager* ads) {
    menuReference = reference;
    gameModeMenu = frame;
    assetBundleGroup = group;
    instancePool = pool;
    adsManager = ads;
}

// With a pool, the node remembered in the section is named as the one wanted back, so the tab gets
// its own former instance and not just one of the same template. Both fields of the section are
// written afterwards, because EmptyContent needs the pair to return the node.
Node* FestivalOverviewMenu::TakeSection(const Node& blueprint, Section& section) {
    Node* made = nullptr;
    if (instancePool != nullptr) {
        Node* waiting = section.node.Get();
        if (waiting != nullptr && section.blueprint.Get() != &blueprint) {
            // Its template was read anew: the pool would never hand it out again.
            waiting->Destroy();
            waiting = nullptr;
        }
        made = &instancePool->GetInstance(blueprint, contentRoot.Get(), static_cast<const Node*>(waiting));
        made->SetActive(true);
    } else {
        made = RenderUtil::InstantiateBlueprint(&blueprint, contentRoot.Get());
    }
    section.node = made;
    // The cast only lets the Ref hold the template. This class compares it and hands it back to
    // the pool, and does not change it.
    section.blueprint = const_cast<Node*>(&blueprint);
    return made;
}

// The panel section pointer is dropped first, since its node is about to leave the tab and the
// scroll methods take null to mean that there is nothing to scroll to.
void FestivalOverviewMenu::EmptyContent() {
    panelSection = nullptr;
    if (instancePool != nullptr) {
        for (Section* section : {&posters, &panels}) {
            Node* node = section->node.Get();
            const Node* blueprint = section->blueprint.Get();
            // Both Show and OnDisable come here, so a section may already have gone back. Just a
            // node that still stands under the content root is returned, which keeps one node from
            // being returned twice.
            if (node != nullptr && blueprint != nullptr && node->Parent() == contentRoot.Get()) {
                instancePool->Return(*blueprint, *node);
            }
        }
    }
    // This has to follow the returns: run earlier, it would destroy the sections that the pool is
    // to keep. Without a pool it removes the sections themselves.
    RenderUtil::DestroyChildrenAndUnparent(contentRoot.Get());
}

bool FestivalOverviewMenu::RefreshPanels(PanelSection& panel,
                                         const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    // The rows do not tell whether the festival has a message: one come or gone makes the section anew.
    const FestivalEvent* festival = liveEvent->festival ? &*liveEvent->festival : nullptr;
    const std::vector<SeasonalEventSpecialMessage*> messages =
        panel.contentRoot->GetComponentsInChildren<SeasonalEventSpecialMessage>(true);
    // Going on takes message nodes that are there and wanted, or absent and not wanted. With no
    // nodes and showSpecialMessage set, both sides are true and the section is refused; with nodes
    // and no festival, both are false and it is refused as well.
    if (messages.empty() == (festival != nullptr && festival->showSpecialMessage)) {
        return false;
    }
    // The festival is not null inside this loop: message nodes get past the check above only when
    // the festival wants a message.
    for (SeasonalEventSpecialMessage* message : messages) {
        message->Setup(festival);
    }
    for (FestivalEventProgressPanel* progress :
         panel.contentRoot->GetComponentsInChildren<FestivalEventProgressPanel>(true)) {
        progress->Refresh(liveEvent);
    }
    for (FestivalBossArenaPanelContainer* block :
         panel.contentRoot->GetComponentsInChildren<FestivalBossArenaPanelContainer>(true)) {
        // The block is shown again at the phase it already stands on, so the new state does not
        // move the player to another phase.
        block->Show(liveEvent, block->PhaseIndex());
    }
    return true;
}

PanelSection* FestivalOverviewMenu::TakePanelSection(const Node& blueprint, const std::string& locationId,
                                                     const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    // Two tries are enough: the first may bring back a pooled section that no longer fits, and the
    // second then starts from a cleared record. If that one is refused too, the result is null and
    // Show leaves the section out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Node* node = TakeSection(blueprint, panels);
        auto* panel = node != nullptr ? node->GetComponent<PanelSection>() : nullptr;
        if (panel == nullptr) {
            return nullptr;
        }
        panel->Init(menuReference, assetBundleGroup);
        // A section taken back from the pool keeps its panels while its rows stay the same; they show the festival
        // as it stands now.
        const bool sameRows = !PanelSection::IsDifferent(&panel->GetPanelConfigsForLocation(locationId, liveEvent),
                                                         &panel->CurrentPanelConfigs());
        // With other rows the section is returned as it is, because Show goes on to call
        // SetupIfChanged. The refresh is for equal rows, where the panels stay and need the new
        // state put into them.
        if (!sameRows || RefreshPanels(*panel, liveEvent)) {
            return panel;
        }
        // Detached as well as destroyed, so that it does not stand under the content root beside
        // its replacement.
        node->Destroy();
        node->SetParent(nullptr);
        // With the record cleared, TakeSection names no waiting node on the next try.
        panels = {};
    }
    return nullptr;
}

// The tab is emptied before the checks, so a null event or a missing panel setup leaves it empty
// rather than showing the previous festival.
void FestivalOverviewMenu::Show(std::shared_ptr<LiveEventProgressionData> liveEvent) {
    EmptyContent();
    const PanelConfigSetup* config =
        menuReference.menuSetup != nullptr ? menuReference.menuSetup->panelConfigSetup : nullptr;
    if (liveEvent == nullptr || config == nullptr) {
        return;
    }
    for (const PanelSectionConfig& section : kSections) {
        switch (section.type) {
            case SectionType::LiveEventsPanel: {
                // The strip shows the festival's own events that have posters; without any it would stand empty.
                if (!HasPosterEvents(*liveEvent)) {
                    // This leaves the switch and not the loop: a section that can't be made is
                    // skipped and the next one still gets its turn. The same holds for the breaks
                    // below.
                    break;
                }
                const Node* blueprint =
                    GrixAssetExtensions::LoadBlueprint(config->liveEventsPanelSectionReference, assetBundleGroup);
                Node* node = blueprint != nullptr ? TakeSection(*blueprint, posters) : nullptr;
                auto* strip = node != nullptr ? node->GetComponent<PosterSection>() : nullptr;
                if (strip == nullptr) {
                    break;
                }
                strip->Init(DisplayLocationConfig::EventOverviewConfig, menuReference, adsManager, false,
                            assetBundleGroup);
                if (strip->scrollCover) {
                    strip->scrollCover->SetActive(false);
                }
                strip->UpdatePosters(liveEvent->liveEventId, false);
                strip->EnableAutoUpdate(true);
                break;
            }
            case SectionType::Panel: {
                const Node* blueprint =
                    GrixAssetExtensions::LoadBlueprint(config->panelSectionReference, assetBundleGroup);
                PanelSection* panel =
                    blueprint != nullptr ? TakePanelSection(*blueprint, section.locationId, liveEvent) : nullptr;
                if (panel == nullptr) {
                    break;
                }
                panel->SetupIfChanged(section.locationId, liveEvent);
                panelSection = panel;
                break;
            }
            case SectionType::Store:
                break;
        }
    }
    // A hidden tab only notes that it must start at the top; OnEnable then starts the routine.
    if (GetNode().IsActiveInHierarchy()) {
        StartRoutine(StartAtTop());
    } else {
        startAtTopPending = true;
    }
}

void FestivalOverviewMenu::OnEnable() {
    if (startAtTopPending) {
        startAtTopPending = false;
        StartRoutine(StartAtTop());
    }
}

engine::Routine FestivalOverviewMenu::StartAtTop() {
    // Once the layout has measured the new rows: the frame laid them out, and what changed since is laid out as the
    // position is taken.
    co_await engine::Wait::NextFrame();
    scrollView->SetVerticalPosition(1);
}

// A tab that is hidden and enabled again stays empty until the next Show, as OnEnable sees to the
// scroll position alone.
void FestivalOverviewMenu::OnDisable() {
    EmptyContent();
}

float FestivalOverviewMenu::MiddlePosition(const Node& target) const {
    return UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), &target, UIUtils::FocusOn::Middle, 0);
}

// Glides from the present position to the new one in kScrollSeconds, half a second. Positions are
// normalized, with 1 at the top.
void FestivalOverviewMenu::ScrollToPosition(float position) {
    engine::ScrollView& scroll = *scrollView;
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), position, kScrollSeconds, [view = &scroll](float value) {
        view->SetVerticalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

void FestivalOverviewMenu::ScrollTo(const Node& target) {
    ScrollToPosition(MiddlePosition(target));
}

// The blend is made of scroll positions, not of places in the layout. With a weight of 0.25, a
// first position of 0.8 and a second of 0.4, the target is 0.2 + 0.3 = 0.5.
void FestivalOverviewMenu::ScrollToBlended(const Node& first, const Node& second, float weightTowards1) {
    ScrollToPosition(weightTowards1 * MiddlePosition(first) + (1 - weightTowards1) * MiddlePosition(second));
}

void FestivalOverviewMenu::ScrollToTop() {
    ScrollToPosition(1);
}

void FestivalOverviewMenu::ScrollToChest() {
    if (panelSection != nullptr) {
        ScrollTo(panelSection->GetNode());
    }
}

void FestivalOverviewMenu::ScrollToTutorialPosition() {
    Node* content = panelSection != nullptr ? panelSection->contentRoot.Get() : nullptr;
    const int count = content != nullptr ? content->ChildCount() : 0;
    // The target is halfway between the third and the fourth panel, so four children are the least
    // that will do.
    if (count >= 4) {
        ScrollToBlended(content->GetChild(2), content->GetChild(3), 0.5F);
        return;
    }
    // With too few panels there is no scroll. The names of those present are logged before the
    // error is tracked, so that the breadcrumbs come ahead of it.
    for (int index = 0; index < count; ++index) {
        GrixLogger::AddBreadcrumb("Child " + std::to_string(index) + "/" + std::to_string(count) + ": " +
                                  content->GetChild(index).Name());
    }
    GrixCrashlytics::TrackError("null reference in FestivalOverViewMenu.ScrollToMiddlePhase", "target == null");
}

}  // namespace grix
