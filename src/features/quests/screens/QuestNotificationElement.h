/*
 * Declares the toast for quest news and the line it repeats for each objective. The toast copies
 * its notification in Init and keeps it until a tap opens the details, while the line holds no
 * data of its own beyond what it displays.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestNotifications.h"
#include "ui/widgets/ANotificationElement.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class QuestElementLayout;
class QuestObjectiveIcon;
class QuestStateBehavior;
struct MenuReference;

namespace engine {
class Label;
}

/// One line of a quest toast: an objective's progress and its icon.
class QuestNotificationObjectiveText : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    void Show(const QuestNotificationObjective& objective);
    // Static, so the progress text can be had without a line in the scene.
    static std::string GetObjectiveText(const QuestNotificationObjective& objective);
    void Clear();

    Ref<engine::Label> text;
    OptionalRef<QuestObjectiveIcon> icon;
};

/// The toast of a quest's progress or completion; a tap opens the quest's details.
class QuestNotificationElement : public ANotificationElement {
public:
    static constexpr float kSecondsShown = 3;
    // Shared by all quest toasts: Init loads under this name and Reset unloads the whole group.
    static constexpr std::string_view kAssetBundleGroup = "QuestNotifications";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, int notificationId, const QuestNotification& shown,
              std::function<void()> onCloseCallback);
    void OnClick();
    void NavigateToQuest(const QuestInstancePtr& quest);
    void Reset() override;

    Ref<QuestElementLayout> questElementLayout;
    Ref<QuestStateBehavior> questStateBehavior;
    Ref<Node> objectiveLinesRoot;
    // Copied once for each objective and placed under objectiveLinesRoot.
    Ref<Node> objectiveLineBlueprint;

private:
    MenuSystems* menuSystems = nullptr;
    const MenuReference* menuReference = nullptr;
    // Empty before the first Init and after a tap that opens the details, which makes further taps
    // do nothing.
    std::optional<QuestNotification> notification;
};

}  // namespace grix
