/*
 * Ties one button per profile to the quest that concerns the displayed unit, and keeps it current
 * while the profile is open. ShowAll hands each button its menu systems and progression on first
 * use, then shows or hides it. Show looks the quest up and listens to two events: a quest start
 * can bring in a quest later, and a refresh can replace the held instance. Two flags record which
 * subscriptions exist, and Clear, reached from Hide and OnDestroy, uses them to undo both.
 */
#include "features/quests/screens/UnitProfileMenuQuestButton.h"

#include "base/Archive.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/DeepLink.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

void UnitProfileMenuQuestButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, redDot);
    GRIX_METHODS(archive, OnQuestButton);
}

void UnitProfileMenuQuestButton::Init(MenuSystems& registry, UserProgression& progression) {
    menuSystems = &registry;
    userProgression = &progression;
}

void UnitProfileMenuQuestButton::ShowAll(Node& profileRoot, MenuSystems& registry, UserProgression& progression,
                                         const UnitTypeConfig* shown) {
    for (UnitProfileMenuQuestButton* button : profileRoot.GetComponentsInChildren<UnitProfileMenuQuestButton>(true)) {
        if (button->menuSystems == nullptr) {
            button->Init(registry, progression);
        }
        if (shown != nullptr) {
            button->Show(shown);
        } else {
            button->Hide();
        }
    }
}

void UnitProfileMenuQuestButton::Show(const UnitTypeConfig* shown) {
    if (userProgression == nullptr || shown == nullptr) {
        Hide();
        return;
    }
    UserProgressionData& data = userProgression->userProgressionData;
    quest = data.questsDataView.GetVisibleQuestForUnitProfileMenu(*shown);
    // Show runs again for each unit the profile displays, so the old subscription goes first and
    // one handler remains.
    if (listensToStarts) {
        data.quests.onQuestStarted.Unsubscribe(this);
    }
    data.quests.onQuestStarted.Subscribe(this, [this](const QuestInstancePtr& started) { OnQuestStarted(started); });
    listensToStarts = true;
    // The refresh subscription is only wanted while there is a quest. It is dropped here, and the
    // Show below takes it again if the new unit has one.
    if (listensToRefresh) {
        menuSystems->states.questOverviewMenuState.onRefreshQuest.Unsubscribe(this);
        listensToRefresh = false;
    }
    unit = shown;
    // Only the node is switched off. Calling Hide would also end the start subscription, and a
    // quest started while the profile is open could then no longer bring the button up through
    // OnQuestStarted.
    if (quest == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    Show();
}

// Needs menuSystems and quest to be set. Show with a unit and OnQuestStarted both come here, so
// the flag keeps a second call from subscribing twice.
void UnitProfileMenuQuestButton::Show() {
    if (redDot) {
        redDot->InitQuest(quest);
    }
    if (!listensToRefresh) {
        menuSystems->states.questOverviewMenuState.onRefreshQuest.Subscribe(
            this, [this](const QuestInstancePtr& refreshed) { OnRefreshQuest(refreshed); });
        listensToRefresh = true;
    }
    GetNode().SetActive(true);
}

bool UnitProfileMenuQuestButton::IsNodeGone() const {
    return IsDestroyed() || GetNode().IsDestroyed();
}

void UnitProfileMenuQuestButton::OnQuestStarted(const QuestInstancePtr& started) {
    if (IsNodeGone()) {
        GrixLogger::LogWarning(
            "UnitProfileMenuQuestButton: OnQuestStarted called on destroyed sceneNode. Make sure to call Clear().");
        return;
    }
    // A started quest that is visible for this unit replaces whatever quest the button held,
    // including none.
    if (unit != nullptr && started != nullptr &&
        userProgression->userProgressionData.questsDataView.IsVisibleQuestForCreature(*started, *unit)) {
        quest = started;
        Show();
    }
}

void UnitProfileMenuQuestButton::OnRefreshQuest(const QuestInstancePtr& refreshed) {
    if (IsNodeGone()) {
        GrixLogger::LogWarning(
            "UnitProfileMenuQuestButton: OnRefreshQuest called on destroyed sceneNode. Make sure to call Clear().");
        return;
    }
    // Matched by questStateId, not by pointer, as the event may carry another instance of the same
    // quest. The event's instance is only compared; the new one comes from RefreshQuestInstance,
    // and a null result keeps the old one.
    if (refreshed != nullptr && quest != nullptr && refreshed->questStateId == quest->questStateId) {
        if (QuestInstancePtr current = userProgression->userProgressionData.quests.RefreshQuestInstance(quest)) {
            quest = std::move(current);
        }
    }
}

void UnitProfileMenuQuestButton::OnQuestButton() {
    if (quest == nullptr || unit == nullptr || menuSystems == nullptr) {
        return;
    }
    if (QuestDetailsPopupContainer* popup = menuSystems->GetQuestDetailsPopup()) {
        popup->Show(quest, DeepLink::Create(unit));
    }
}

// A repeated call does nothing, because both flags are false after the first.
void UnitProfileMenuQuestButton::Clear() {
    if (listensToRefresh && menuSystems != nullptr) {
        menuSystems->states.questOverviewMenuState.onRefreshQuest.Unsubscribe(this);
    }
    if (listensToStarts && userProgression != nullptr) {
        userProgression->userProgressionData.quests.onQuestStarted.Unsubscribe(this);
    }
    listensToRefresh = false;
    listensToStarts = false;
}

void UnitProfileMenuQuestButton::Hide() {
    GetNode().SetActive(false);
    Clear();
}

}  // namespace grix
