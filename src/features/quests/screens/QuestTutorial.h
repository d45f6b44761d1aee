#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class BasicPopupContainer;
class GameConfig;
class IHasTutorialHighlight;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct MenuReference;
struct MetaTutorial;
struct Universe;

/// The daily-quest tutorials of the quest overview: what daily quests are, the first claim, and that they have made
/// way for the battle pass. One for each overview, shared with its tabs.
class QuestTutorial {
public:
    static constexpr const char* kDisplayLocation = "DailyQuests";

    QuestTutorial(const MenuReference& menuReference, std::function<void()> onDestroyTutorial);
    ~QuestTutorial();
    QuestTutorial(const QuestTutorial&) = delete;
    QuestTutorial& operator=(const QuestTutorial&) = delete;

    /// A tutorial popup is open.
    bool IsTutorialActive() const { return tutorialPopup != nullptr; }
    void DestroyTutorial();
    bool IsQuestForTutorial(const QuestInstancePtr& quest) const;
    /// `ShowDailyQuestTutorial` would open a tutorial on the tutorial quest now.
    bool IsDailyQuestTutorialDue() const;
    void ShowDailyQuestTutorial(const QuestInstancePtr& quest, IHasTutorialHighlight& element,
                                std::function<void()> onShow);
    bool IsTimeToFinishEarlyDailyQuests() const;
    void StartFinishEarlyDailyQuestsTutorial();
    void ContinueTutorial();
    void Close();
    bool WillStart() const;
    std::string GetDisplayLocation() const { return kDisplayLocation; }

private:
    void Open(const MetaTutorial* tutorial, const std::string& popupId, std::function<void()> onNext);
    void CloseOpenPopup();

    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    UserProgression* userProgression = nullptr;
    std::function<void()> onDestroyTutorial;
    std::unique_ptr<BasicPopupContainer> tutorialPopup;
    std::vector<std::unique_ptr<BasicPopupContainer>> retired;
    /// Lives as long as the tutorial; the popup's callbacks hold it, not the tutorial.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace grix
