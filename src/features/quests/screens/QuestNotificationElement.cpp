/*
 * Fills a pooled toast with a quest, its state and one line for each objective, and opens the
 * quest's details on a tap. Init may run many times on the same element, so it clears the old
 * lines before it builds new ones. OnClick dismisses the toast and passes the quest to
 * NavigateToQuest, which works without the toast from then on. Reset lets go of what the layout
 * and the icons show and then unloads their shared asset group.
 */
#include "features/quests/screens/QuestNotificationElement.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestObjectiveElement.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

constexpr float kOpenDetailsDelay = 0.05f;

}  // namespace

void QuestNotificationObjectiveText::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, text, icon);
}

void QuestNotificationObjectiveText::Init(const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    if (icon) {
        icon->Init(menuSetup, assetBundleGroup);
    }
}

// Progress 3 of 5 reads "3/5". The value is not capped here, so 7 of 5 would read "7/5".
std::string QuestNotificationObjectiveText::GetObjectiveText(const QuestNotificationObjective& objective) {
    return std::to_string(objective.value) + "/" + std::to_string(objective.target);
}

void QuestNotificationObjectiveText::Show(const QuestNotificationObjective& objective) {
    text->SetText(GetObjectiveText(objective));
    // The text is set in any case; the icon needs both a linked component and an objective, and
    // otherwise stays as it was.
    if (icon && objective.objective != nullptr) {
        icon->Show(*objective.objective);
    }
}

void QuestNotificationObjectiveText::Clear() {
    if (icon) {
        icon->Clear();
    }
}

void QuestNotificationElement::Describe(Archive& archive) {
    ANotificationElement::Describe(archive);
    GRIX_FIELDS(archive, questElementLayout, questStateBehavior, objectiveLinesRoot, objectiveLineBlueprint);
    GRIX_METHODS(archive, OnClick);
}

void QuestNotificationElement::Init(const MenuReference& reference, int notificationId, const QuestNotification& shown,
                                    std::function<void()> onCloseCallback) {
    // The base class gets the id, the time on screen and the closing callback before anything of
    // the quest is filled in.
    ANotificationElement::Init(notificationId, kSecondsShown, std::move(onCloseCallback));
    menuReference = &reference;
    menuSystems = reference.menuSystems;
    notification = shown;
    const QuestInstancePtr& quest = shown.quest;
    // A quest without visuals is only logged; the toast is still built and shown.
    if (quest != nullptr && quest->config != nullptr && quest->config->parameters.parameters.empty() &&
        quest->config->parameters.name.empty()) {
        GrixLogger::LogWarning("Quest visuals missing for quest " + quest->questConfigId);
    }
    // The element comes from a pool, so lines of an earlier quest may still hang here and would
    // appear beside the new ones.
    for (Node* child : objectiveLinesRoot->Children()) {
        child->SetParent(nullptr, engine::Keep::Local);
        child->DestroyNow();
    }
    for (const QuestNotificationObjective& objective : shown.objectives) {
        auto* line = RenderUtil::InstantiateBlueprint<QuestNotificationObjectiveText>(objectiveLineBlueprint.Get(),
                                                                                      objectiveLinesRoot.Get());
        // A line that can't be made is left out, and the others still appear.
        if (line == nullptr) {
            continue;
        }
        // A copy of a blueprint that is kept inactive would otherwise stay hidden.
        line->GetNode().SetActive(true);
        if (reference.menuSetup != nullptr) {
            line->Init(*reference.menuSetup, std::string(kAssetBundleGroup));
        }
        line->Show(objective);
    }
    if (reference.userProgression != nullptr && reference.gameConfig != nullptr && reference.menuSetup != nullptr) {
        questElementLayout->Init(reference.userProgression->userProgressionData, *reference.gameConfig,
                                 *reference.menuSetup, reference.universe, std::string(kAssetBundleGroup));
    }
    questElementLayout->Show(quest);
    questStateBehavior->Init();
    // Completed is the only type with its own look; anything else is drawn as in progress.
    questStateBehavior->Show(shown.type == QuestNotificationType::Completed ? QuestDisplayState::Completed
                                                                            : QuestDisplayState::InProgress);
}

void QuestNotificationElement::OnClick() {
    if (!GetNode().IsActiveInHierarchy() || !notification || notification->quest == nullptr || menuSystems == nullptr) {
        return;
    }
    // Dismissed before the checks below, so a tap closes the toast even when a tutorial or blocked
    // input keeps the details shut.
    Dismiss();
    if (menuSystems->IsShowingTutorial()) {
        return;
    }
    if (const GlobalInput* input = menuSystems->services.globalInput;
        input != nullptr && input->IsNavigationBlocked()) {
        GrixLogger::LogWarning("Can't navigate - global input blocked");
        return;
    }
    // The pointer is copied first because the reset destroys the notification that holds it. With
    // the notification gone, a second tap stops at the first check.
    const QuestInstancePtr quest = notification->quest;
    notification.reset();
    NavigateToQuest(quest);
}

void QuestNotificationElement::NavigateToQuest(const QuestInstancePtr& quest) {
    MenuSystems* registry = menuSystems;
    // The toast goes back to its pool before the delay ends: the registry opens the details, not the toast.
    auto open = [registry, quest] {
        if (QuestDetailsPopupContainer* popup = registry->GetQuestDetailsPopup()) {
            popup->Show(quest, DeepLink::Create(DeepLink::DeepLinkPart::Quests));
        }
    };
    // The notification view runs the delay. Without a view there is nothing to schedule on, and
    // the details open at once.
    if (MenuOf(registry->notificationView, false) != nullptr) {
        MenuOf(registry->notificationView, false)->Schedule(kOpenDetailsDelay, Bind(registry, open));
    } else {
        open();
    }
}

void QuestNotificationElement::Reset() {
    // Layout and icons were set up with this asset group, so both let go of their content before
    // the group is unloaded.
    questElementLayout->Reset();
    for (QuestNotificationObjectiveText* line :
         objectiveLinesRoot->GetComponentsInChildren<QuestNotificationObjectiveText>(true)) {
        line->Clear();
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

}  // namespace grix
