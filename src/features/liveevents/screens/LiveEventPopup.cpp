/*
 * Announces a live event, filling one template from either a ProductVisualizationConfig or the
 * event's own simple visualization. Show stores the event and starts a routine, in which Appear
 * builds the picture, buttons and texts before the popup is reported to tracking. Meanwhile
 * OnFrame runs down the timer that blocks leaving and refreshes the texts when the scheduler says
 * so. Back and the go-there button both end in Close, which lets the notifications return and
 * drops the loaded assets. Init has to come first, because Show reaches the other systems through
 * menuSystems.
 */
#include "features/liveevents/screens/LiveEventPopup.h"

#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace {

/// A text that says nothing: missing, empty or a lone ".".
bool IsBlank(const std::string& text) {
    return text.empty() || text == ".";
}

// Keeps a value such as a time left on one line when the label wraps, so that a number is not
// parted from its unit.
std::string NoBreak(const std::string& text) {
    return "<nobr>" + text + "</nobr>";
}

}  // namespace

// Both are defaulted here and not in the header, which only forward-declares UiComposer:
// destroying the unique_ptr to it needs the complete type.
LiveEventPopup::LiveEventPopup() = default;
LiveEventPopup::~LiveEventPopup() = default;

void LiveEventPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, modalComponent, promotionalAssetRoot, timerGroup, timerText, descriptionGroup, descriptionText,
                headerText, subHeaderText, closeButtonGroup, goThereButtonGroup, gotItButtonGroup);
    GRIX_METHODS(archive, OnCloseButton, OnGoToEventButton, Back);
}

void LiveEventPopup::Init(MenuSystems& registry) {
    menuSystems = &registry;
    GetNode().SetActive(false);
}

void LiveEventPopup::Show(std::shared_ptr<LiveEventProgressionData> shown,
                          const ProductVisualizationConfig* shownVisualization, std::function<void()> back) {
    // An event without a popup config leaves the popup as it was, and the passed callback is
    // dropped without being run.
    if (shown == nullptr || !shown->popupConfig) {
        return;
    }
    liveEvent = std::move(shown);
    onBack = std::move(back);
    visualization = shownVisualization;
    // Points into the event's own optional, so it stays valid only while liveEvent holds that
    // event. The visualization is a plain pointer as well, and UpdateTexts reads it on each
    // refresh, so its owner must keep it alive while the popup is up.
    popupConfig = &*liveEvent->popupConfig;
    uiComposer.reset();
    // The popup hands over itself, and Close makes the matching UnHide call with the same object.
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->Hide(*this);
    }
    blockBackTimer = kBlockBackSeconds;
    closeButtonGroup->SetActive(false);
    GetNode().SetActive(true);
    StartRoutine(ShowSequence(), "LiveEventPopup.Show");
}

Routine LiveEventPopup::ShowSequence() {
    // The menu show sequence: one step a frame inside a transition of the registry.
    const std::string transition = "LiveEventPopup";
    // Removed under the same name at the end of the routine, so the blocker spans the two frames
    // in between.
    menuSystems->activeTransitions.AddBlocker(transition);
    Appear();
    co_await Wait::NextFrame();
    // Populating has nothing to add: Appear wrote every text.
    co_await Wait::NextFrame();
    // An event with an empty tracking id is shown but not reported.
    if (!popupConfig->trackingId.empty()) {
        Track("");
    }
    menuSystems->activeTransitions.RemoveBlocker(transition);
}

void LiveEventPopup::Appear() {
    UserProgression& progression = *menuSystems->services.userProgression;
    const MenuSetup& menuSetup = menuSystems->menuSetup;
    // Starts afresh, since the same popup object can be shown for another event and must not keep
    // the earlier placeholders. The member itself stays in place, and the composer below gets its
    // address.
    parameters = StringReplaceParameters();
    // gameMode is optional, and an empty one compares unequal, so a popup without a mode skips the
    // league name and style.
    const bool pvp = popupConfig->gameMode == GameMode::Pvp;
    if (pvp) {
        parameters.AddParameter(
            "pvp_current_league_name",
            menuSetup.GetPvpTitleName(progression.userProgressionData.pvp.GetCurrentLeagueVisualId()));
    }
    if (popupConfig->featuredCreatureIds && !popupConfig->featuredCreatureIds->empty()) {
        const std::vector<std::string>& ids = *popupConfig->featuredCreatureIds;
        parameters.AddParameter("featured_creatures",
                                UIUtils::GetListAsCommaSeparatedString(static_cast<int>(ids.size()), [&ids](int index) {
                                    return ids[static_cast<size_t>(index)];
                                }));
    }

    const std::string group(kAssetBundleGroup);
    // With a visualization the composer builds the picture from its slots and is kept until the
    // next Show or Close. Without one, the children of the earlier picture are removed before the
    // simple asset goes in.
    if (visualization != nullptr) {
        uiComposer =
            GrixUiComposer::Compose(*menuSystems->widgetInstantiator, group, visualization->promotionalAssetId,
                                    *promotionalAssetRoot, &visualization->GetSlots(), &parameters, &GetNode());
    } else {
        RenderUtil::DestroyChildren(promotionalAssetRoot.Get());
        if (menuSystems->services.universe != nullptr) {
            UIUtils::SetupPromotionalAsset(popupConfig->simpleVisualization.promotionalAssetId, *promotionalAssetRoot,
                                           *menuSystems->services.universe, group);
        }
    }
    // Comes after the picture, so that the node passed for styling already has its new children.
    if (pvp) {
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(progression.userProgressionData, GetNode(), menuSetup, true);
    }

    // Exactly one of the two buttons shows, and the menu link alone decides: an event with a game
    // mode but no link gets the got-it button.
    goThereButtonGroup->SetActive(!popupConfig->menuLink.empty());
    gotItButtonGroup->SetActive(popupConfig->menuLink.empty());
    if (SoundPlayer* sounds = menuSystems->services.soundPlayer) {
        sounds->OnEventPopup();
    }
    // Last, because the texts are composed with the parameters filled above.
    UpdateTexts();
}

void LiveEventPopup::UpdateTexts() {
    if (liveEvent == nullptr || popupConfig == nullptr) {
        return;
    }
    // Runs again on each refresh, hence AddOrReplaceParameter where Appear uses AddParameter on an
    // empty set. Past the end of the slot the time left is held at zero: 30 seconds late gives
    // zero, not minus 30 seconds.
    if (liveEvent->activeTimeSlot) {
        const TimeSpan left = liveEvent->activeTimeSlot->end - TimeManager::ServerTimeUtc();
        parameters.AddOrReplaceParameter("active_time_left",
                                         NoBreak(TimeStringUtil::GetPrimaryTimeLeft(std::max(TimeSpan::Zero(), left))));
        parameters.AddOrReplaceParameter("event_ends_on", NoBreak(liveEvent->activeTimeSlot->end.ToString("d MMM")));
    }
    const SimpleVisualization& simple = popupConfig->simpleVisualization;
    // The source is chosen as a whole, with no fallback per text: a visualization with a blank
    // header gives a blank header even if the simple one has words.
    const bool withVisualization = visualization != nullptr;
    const std::string& header = withVisualization ? visualization->headerTerm : simple.headerText;
    const std::string& subHeader = withVisualization ? visualization->marketingCallout : simple.subHeaderText;
    const std::string& timer = withVisualization ? visualization->timerTerm : simple.timerText;
    const std::string& description = withVisualization ? visualization->explanatoryText : simple.descriptionText;
    auto compose = [this](const std::string& text) {
        return IsBlank(text) ? std::string() : LocalizationUtil::GetCompositeText(text, &parameters);
    };
    headerText->SetText(compose(header));
    subHeaderText->SetText(compose(subHeader));
    // A blank timer or description hides its group, whereas a blank header or sub-header just
    // empties its label.
    timerGroup->SetActive(!IsBlank(timer));
    if (!IsBlank(timer)) {
        timerText->SetText(compose(timer));
    }
    descriptionGroup->SetActive(!IsBlank(description));
    if (!IsBlank(description)) {
        descriptionText->SetText(compose(description));
    }
}

void LiveEventPopup::Track(const std::string& suffix) const {
    GameServices* services = menuSystems->services.gameServices;
    if (services != nullptr && services->gameTrackingServices != nullptr &&
        services->gameTrackingServices->uiTracker != nullptr) {
        services->gameTrackingServices->uiTracker->ShowPopup(popupConfig->trackingId + suffix, false, false);
    }
}

void LiveEventPopup::OnFrame() {
    if (liveEvent == nullptr) {
        return;
    }
    const float delta = engine::Time::Delta();
    // Leaving is allowed once this reaches zero or less. With frames of 0.1 seconds, 0.35 goes to
    // 0.25, 0.15, 0.05 and -0.05, so the close button appears on the fourth frame.
    blockBackTimer -= delta;
    closeButtonGroup->SetActive(blockBackTimer <= 0);
    if (scheduler.IsScheduled(delta)) {
        UpdateTexts();
    }
}

void LiveEventPopup::Back() {
    if (blockBackTimer > 0) {
        return;
    }
    // Taken out and cleared before the call, so the callback runs once even if it leads back into
    // Back. The explicit clear is needed because a moved-from std::function has an unspecified
    // value.
    std::function<void()> back = std::move(onBack);
    onBack = {};
    if (back) {
        back();
    }
    Close();
}

// Neither runs onBack nor looks at blockBackTimer; both belong to leaving through Back.
void LiveEventPopup::Close() {
    if (NotificationView* notifications =
            menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr) {
        notifications->UnHide(*this);
    }
    // The composer goes before the assets of its group are unloaded. The group name is shared by
    // the template variants, so the unload is not limited to one of them.
    uiComposer.reset();
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
    GetNode().SetActive(false);
}

bool LiveEventPopup::IsOpen() const {
    return modalComponent->IsOpen(false);
}

void LiveEventPopup::OnCloseButton() {
    if (blockBackTimer <= 0) {
        Back();
    }
}

void LiveEventPopup::OnGoToEventButton() {
    if (blockBackTimer > 0 || liveEvent == nullptr || popupConfig == nullptr) {
        return;
    }
    // Held locally because Back runs the caller's callback, which may show another event here and
    // so replace liveEvent and the config inside it.
    const std::shared_ptr<LiveEventProgressionData> event = liveEvent;
    const PopupConfig description = *popupConfig;
    Back();
    MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
    // The first match wins: quest season event, then game mode, then menu link. With both a mode
    // and a link, the mode is taken and the link is not parsed. The pressed report belongs to the
    // link branch alone, where an id of "boss" is sent as "boss_pressed".
    if (LiveEventsProgressionData::IsQuestSeasonEvent(*event)) {
        if (navigation != nullptr) {
            navigation->ToQuestOverviewMenu(event, nullptr);
        }
        return;
    }
    if (description.gameMode) {
        if (GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
            play->ToGameMode(*description.gameMode);
        }
        return;
    }
    if (!description.menuLink.empty()) {
        if (!description.trackingId.empty()) {
            GameServices* services = menuSystems->services.gameServices;
            if (services != nullptr && services->gameTrackingServices != nullptr &&
                services->gameTrackingServices->uiTracker != nullptr) {
                services->gameTrackingServices->uiTracker->ShowPopup(description.trackingId + "_pressed", false, false);
            }
        }
        menuSystems->TriggerMenuLinks(MenuSystems::ParseMenuLinks(description.menuLink, nullptr),
                                      menuSystems->services.userProgression->userProgressionData);
    }
}

}  // namespace grix
