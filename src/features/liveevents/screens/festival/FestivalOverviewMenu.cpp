#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/GrixAssets.h"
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
                                AdsManager* ads) {
    menuReference = reference;
    gameModeMenu = frame;
    assetBundleGroup = group;
    adsManager = ads;
}

void FestivalOverviewMenu::Show(std::shared_ptr<LiveEventProgressionData> liveEvent) {
    RenderUtil::DestroyChildrenAndUnparent(contentRoot.Get());
    panelSection = nullptr;
    const PanelConfigSetup* panels =
        menuReference.menuSetup != nullptr ? menuReference.menuSetup->panelConfigSetup : nullptr;
    if (liveEvent == nullptr || panels == nullptr) {
        return;
    }
    for (const PanelSectionConfig& section : kSections) {
        switch (section.type) {
            case SectionType::LiveEventsPanel: {
                // The strip shows the festival's own events that have posters; without any it would stand empty.
                if (!HasPosterEvents(*liveEvent)) {
                    break;
                }
                const Node* blueprint =
                    GrixAssetExtensions::LoadBlueprint(panels->liveEventsPanelSectionReference, assetBundleGroup);
                auto* posters = blueprint != nullptr
                                    ? RenderUtil::InstantiateBlueprint<PosterSection>(blueprint, contentRoot.Get())
                                    : nullptr;
                if (posters == nullptr) {
                    break;
                }
                posters->Init(DisplayLocationConfig::EventOverviewConfig, menuReference, adsManager, false,
                              assetBundleGroup);
                if (posters->scrollCover) {
                    posters->scrollCover->SetActive(false);
                }
                posters->UpdatePosters(liveEvent->liveEventId, false);
                posters->EnableAutoUpdate(true);
                break;
            }
            case SectionType::Panel: {
                const Node* blueprint =
                    GrixAssetExtensions::LoadBlueprint(panels->panelSectionReference, assetBundleGroup);
                auto* panel = blueprint != nullptr
                                  ? RenderUtil::InstantiateBlueprint<PanelSection>(blueprint, contentRoot.Get())
                                  : nullptr;
                if (panel == nullptr) {
                    break;
                }
                panel->Init(menuReference, assetBundleGroup);
                panel->SetupIfChanged(section.locationId, liveEvent);
                panelSection = panel;
                break;
            }
            case SectionType::Store:
                break;
        }
    }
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
    // Once the layout has measured the new rows.
    co_await engine::Wait::NextFrame();
    UIUtils::RefreshUI(*contentRoot);
    scrollView->SetVerticalPosition(1);
}

void FestivalOverviewMenu::OnDisable() {
    RenderUtil::DestroyChildrenAndUnparent(contentRoot.Get());
    panelSection = nullptr;
}

float FestivalOverviewMenu::MiddlePosition(const Node& target) const {
    return UIUtils::GetNormalizedVerticalScrollValue2(scrollView.Get(), &target, UIUtils::FocusOn::Middle, 0);
}

void FestivalOverviewMenu::ScrollToPosition(float position) {
    engine::ScrollView& scroll = *scrollView;
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), position, kScrollSeconds, [view = &scroll](float value) {
        view->SetVerticalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

void FestivalOverviewMenu::ScrollTo(const Node& target) {
    ScrollToPosition(MiddlePosition(target));
}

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
    if (count >= 4) {
        ScrollToBlended(content->GetChild(2), content->GetChild(3), 0.5F);
        return;
    }
    for (int index = 0; index < count; ++index) {
        GrixLogger::AddBreadcrumb("Child " + std::to_string(index) + "/" + std::to_string(count) + ": " +
                                  content->GetChild(index).Name());
    }
    GrixCrashlytics::TrackError("null reference in FestivalOverViewMenu.ScrollToMiddlePhase", "target == null");
}

}  // namespace grix
