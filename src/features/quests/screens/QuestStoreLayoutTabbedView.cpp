/*
 * Builds a row of tab buttons with matching contents and headers from a store layout, and shows
 * one tab at a time. `Init` has to run first: it looks up each entry's `TabSetup`, instantiates
 * its templates and fills lists that share one index. After that `Show` opens a tab, and the
 * buttons call `ShowTab` with their own index. The contents are reached through
 * `IQuestOverviewMenuTab`, so the view knows nothing of their kind. Two small components beside it
 * show a quest's countdowns and its tag.
 */
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"

#include "base/Archive.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/quests/screens/QuestSetup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

void QuestStoreLayoutTabbedView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, tabButtonBar, tabsRoot, tabHeadersRoot);
}

// No tab is opened here: the contents stay inactive until `Show` or `ShowTab` is called.
void QuestStoreLayoutTabbedView::Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
                                      const StoreLayoutConfig& storeLayoutConfig,
                                      const TabInitCallback& tabInitCallback) {
    tabBarConfigs.clear();
    const QuestSetup* questSetup = menuReference.menuSetup != nullptr ? menuReference.menuSetup->questSetup : nullptr;
    for (const StoreTabConfig& entry : storeLayoutConfig.tabs) {
        const TabSetup* setup = questSetup != nullptr ? questSetup->GetTabSetup(entry.tabVisualId) : nullptr;
        // An entry without a setup is logged and left out, and the other tabs are still made.
        if (setup == nullptr) {
            GrixLogger::LogWarning("Missing tabsetup for {} in menuSetup.questSetup", entry.tabVisualId);
            continue;
        }
        // The index counts the tabs made so far, not the layout entries, so a skipped entry leaves
        // no gap. If the second of three entries has no setup, the third gets index 1.
        const int index = static_cast<int>(tabs.size());
        TabButtonBarButtonConfig button;
        button.id = entry.tabId;
        button.label = LocalizationUtil::GetString(entry.name);
        button.locaString = entry.name;
        button.onToggleOn = [this, index] { ShowTab(index); };
        button.icon = setup->icon;
        button.redDotConfig = setup->redDotConfig;
        tabBarConfigs.push_back(std::move(button));

        Node* content =
            RenderUtil::InstantiateBlueprint(setup->tabContentBlueprintReference, assetBundleGroup, tabsRoot.Get());
        IQuestOverviewMenuTab* tab = nullptr;
        if (content != nullptr) {
            // Switched off at once, so that a new content does not show before its tab is chosen.
            content->SetActive(false);
            for (Component* component : content->GetComponents<Component>()) {
                // The interface is not a base of `Component`, so a dynamic cast has to find it.
                // The first component that implements it becomes the tab.
                if (auto* asTab = dynamic_cast<IQuestOverviewMenuTab*>(component)) {
                    tab = asTab;
                    break;
                }
            }
        }
        // Covers both a content that could not be instantiated and one without a tab component.
        if (tab == nullptr) {
            GrixLogger::LogError("The tab content of {} is not a quest overview tab", entry.tabVisualId);
            // The button was added before its content was known to be usable. Taking it back keeps
            // the button and tab indices equal.
            tabBarConfigs.pop_back();
            if (content != nullptr) {
                content->DestroyNow();
            }
            continue;
        }
        // The raw tab pointer belongs to a component of the content node. The reference stored
        // beside it is what lets `GetTab` notice that the node is gone.
        tabs.push_back(tab);
        tabNodes.emplace_back(content);
        if (tabHeadersRoot) {
            Node* header = RenderUtil::InstantiateBlueprint(setup->tabHeaderBlueprintReference, assetBundleGroup,
                                                            tabHeadersRoot.Get());
            // Added even when the header is null, so that header and tab indices stay in step;
            // `ShowTab` checks for the null.
            headers.emplace_back(header);
        }
        if (tabInitCallback) {
            tabInitCallback(*content, *setup, entry);
        }
    }
    // The bar has to be set up before the toggles are styled, since `UpdateToggleStates` fetches
    // them from it.
    SetUpButtons(assetBundleGroup);
    UpdateToggleStates();
    currentTabIndex = 0;
}

void QuestStoreLayoutTabbedView::SetUpButtons(const std::string& assetBundleGroup) {
    tabButtonBar->Setup(tabBarConfigs, assetBundleGroup);
    // Each button is named after its tab's id, so that what looks for a tab finds it whatever its place in the row.
    for (int index = 0; index < static_cast<int>(tabBarConfigs.size()); ++index) {
        if (TextToggle* toggle = tabButtonBar->GetToggle(index)) {
            toggle->GetNode().SetName(tabBarConfigs[static_cast<size_t>(index)].id);
        }
    }
}

// The range test comes first because it guards the indexing after it. An index of -1 or
// `TabCount()` gives null, as does a tab whose node has been destroyed.
IQuestOverviewMenuTab* QuestStoreLayoutTabbedView::GetTab(int tabIndex) const {
    return tabIndex >= 0 && tabIndex < TabCount() && tabNodes[tabIndex].Get() != nullptr ? tabs[tabIndex] : nullptr;
}

// Hides the other tabs as well as showing the chosen one, so callers need not close the previous
// tab.
void QuestStoreLayoutTabbedView::ShowTab(int tabIndex) {
    tabButtonBar->SetOnToggle(tabIndex);
    for (int k = 0; k < TabCount(); ++k) {
        if (IQuestOverviewMenuTab* tab = GetTab(k)) {
            if (k == tabIndex) {
                tab->Show();
            } else {
                tab->Hide();
            }
        }
        // `headers` is empty when the view has no header root, hence the size test before the
        // access.
        if (k < static_cast<int>(headers.size()) && headers[k].Get() != nullptr) {
            headers[k]->SetActive(k == tabIndex);
        }
    }
    // Stored before the event goes out, so a listener that reads `CurrentTabIndex` gets the new
    // tab.
    currentTabIndex = tabIndex;
    onTabOpened(tabIndex);
}

// `RefreshCurrentTab` comes through here too, so `onTabOpened` also fires when the same tab is
// shown again.
void QuestStoreLayoutTabbedView::Show(int tabIndex) {
    // Shown first, so that a tab bar that scrolls can bring the chosen tab into view.
    GetNode().SetActive(true);
    ShowTab(tabIndex);
    UpdateToggleStates();
    // The buttons' badges counted when they were made, or when last asked; a view shown again, made by an earlier
    // visit, counts what the player holds now.
    UIUtils::UpdateAllRedDots(tabButtonBar->GetNode());
}

// `currentTabIndex` is kept, so a later `RefreshCurrentTab` reopens the tab that was last open.
void QuestStoreLayoutTabbedView::Hide() {
    for (int k = 0; k < TabCount(); ++k) {
        if (IQuestOverviewMenuTab* tab = GetTab(k)) {
            tab->Hide();
        }
    }
    GetNode().SetActive(false);
}

void QuestStoreLayoutTabbedView::UpdateToggleStates() {
    for (int k = 0; k < TabCount(); ++k) {
        UpdateToggleState(k);
    }
}

// The look of a button is left to its tab. Nothing happens when either of the two is missing.
void QuestStoreLayoutTabbedView::UpdateToggleState(int tabIndex) {
    IQuestOverviewMenuTab* tab = GetTab(tabIndex);
    TextToggle* toggle = tabButtonBar->GetToggle(tabIndex);
    if (tab != nullptr && toggle != nullptr) {
        tab->UpdateTabTextToggle(*toggle);
    }
}

// A missing tab, or one whose node is gone, counts as not locked.
bool QuestStoreLayoutTabbedView::IsTabLocked(int tabIndex) const {
    const IQuestOverviewMenuTab* tab = GetTab(tabIndex);
    return tab != nullptr && tab->IsLocked();
}

// Sets the bar up again from the button configs kept by `Init`; contents, headers and the current
// index stay as they are.
void QuestStoreLayoutTabbedView::UpdateTabs(const std::string& assetBundleGroup) {
    SetUpButtons(assetBundleGroup);
}

void QuestTimer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, countDownTimerText, repeatTimerText, spacer);
}

// The two countdowns are independent. A quest with no end but with a scheduler shows only the
// repeat timer, and the timer's node and spacer stay on for it.
void QuestTimer::Show(const QuestInstancePtr& quest, bool isVisibleInState) {
    if (!isVisibleInState || quest == nullptr) {
        countDownTimerText->GetNode().SetActive(false);
        repeatTimerText->GetNode().SetActive(false);
        return;
    }
    const bool hasEnd = quest->endsOn.has_value();
    countDownTimerText->GetNode().SetActive(hasEnd);
    if (hasEnd) {
        const DateTime endsOn = *quest->endsOn;
        Node* endNode = &countDownTimerText->GetNode();
        // The end time is copied into the callback, so the countdown does not need the quest to
        // stay alive. The time left is worked out from server time on each call: an end at 12:00
        // asked at 11:30 gives 30 minutes.
        countDownTimerText->Init([endsOn] { return endsOn - TimeManager::ServerTimeUtc(); },
                                 [endNode] { endNode->SetActive(false); }, {}, "timespan");
    }
    std::shared_ptr<const SchedulerConfig> scheduler = quest->config != nullptr ? quest->config->scheduler : nullptr;
    repeatTimerText->GetNode().SetActive(scheduler != nullptr);
    if (scheduler != nullptr) {
        Node* repeatNode = &repeatTimerText->GetNode();
        // Capturing the shared pointer keeps the scheduler alive for as long as the text holds
        // this callback.
        repeatTimerText->Init([scheduler] { return scheduler->GetTimeLeftInSlot(TimeManager::ServerTimeUtc()); },
                              [repeatNode] { repeatNode->SetActive(false); }, {}, "timespan");
    }
    const bool anyVisible = hasEnd || scheduler != nullptr;
    GetNode().SetActive(anyVisible);
    if (spacer) {
        spacer->SetActive(anyVisible);
    }
}

void QuestTag::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, questTagText);
}

// A null quest, a quest without a config and a config without the parameter all hide the tag's
// node.
void QuestTag::Show(const QuestInstancePtr& quest) {
    const QuestConfig* config = quest != nullptr ? quest->config.get() : nullptr;
    const std::string* tag = nullptr;
    if (config != nullptr) {
        if (auto found = config->parameters.parameters.find("questTag"); found != config->parameters.parameters.end()) {
            tag = &found->second;
        }
    }
    GetNode().SetActive(tag != nullptr);
    if (tag != nullptr) {
        // The parameter holds a localization key rather than the text to display.
        questTagText->SetText(LocalizationUtil::GetString(*tag));
    }
}

}  // namespace grix
