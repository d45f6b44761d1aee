/*
 * Runs the daily-quest tutorials of the quest screens as popups, one at a time. `FtueProgression`
 * decides which step is due, the `MetaTutorials` asset supplies its content, and `Open` puts it in
 * a popup that `CloseOpenPopup` later retires. The popup's callbacks lead back into this object,
 * so they check a shared `alive` flag before touching it. `isTutorialActive` in the quest
 * overview's state is set when the first popup moves on and reset by `Close`.
 */
#include "features/quests/screens/QuestTutorial.h"

#include "content/catalogue/Universe.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/screens/QuestRewardView.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// `menuSystems`, `menuSetup` and `universe` may be null, and the steps that need them then do
// nothing. `userProgression` and its `ftueProgression` are used unchecked and have to be set.
QuestTutorial::QuestTutorial(const MenuReference& menuReference, std::function<void()> onDestroy)
    : menuSystems(menuReference.menuSystems),
      menuSetup(menuReference.menuSetup),
      universe(menuReference.universe),
      userProgression(menuReference.userProgression),
      onDestroyTutorial(std::move(onDestroy)) {}

QuestTutorial::~QuestTutorial() {
    *alive = false;
}

// Quests are matched by id, so another instance of the same quest also counts. When there is no
// tutorial quest the answer is false.
bool QuestTutorial::IsQuestForTutorial(const QuestInstancePtr& quest) const {
    const QuestInstancePtr& tutorialQuest =
        userProgression->userProgressionData.quests.standardQuests.dailyQuestTutorialQuest;
    return quest != nullptr && tutorialQuest != nullptr && quest->questId == tutorialQuest->questId;
}

// The move leaves `tutorialPopup` null, so a second call does nothing.
void QuestTutorial::CloseOpenPopup() {
    // A popup may end from its own callback: it is kept until the next one opens.
    if (tutorialPopup != nullptr) {
        tutorialPopup->Destroy();
        retired.push_back(std::move(tutorialPopup));
    }
}

// Callers close the open popup first; otherwise the assignment below would delete it without its
// `Destroy` being called.
void QuestTutorial::Open(const MetaTutorial* tutorial, const std::string& popupId, std::function<void()> onNext) {
    if (tutorial == nullptr || menuSystems == nullptr || menuSetup == nullptr) {
        return;
    }
    // This deletes the popups closed earlier, so it must not be reached from a callback of one of
    // them.
    retired.clear();
    tutorialPopup = std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, nullptr, popupId);
    // The callbacks hold the flag weakly: they do not keep it alive, and once it has expired they
    // do nothing.
    const std::weak_ptr<bool> living = alive;
    tutorialPopup->Show(
        [this, living] {
            if (!living.expired()) {
                Close();
            }
        },
        [onNext = std::move(onNext), living] {
            if (!living.expired() && onNext) {
                onNext();
            }
        });
}

// Starting takes precedence over claiming, and at most one of the two steps runs per call.
// `onShow` is called only if a popup was really made.
void QuestTutorial::ShowDailyQuestTutorial(const QuestInstancePtr& quest, IHasTutorialHighlight& element,
                                           std::function<void()> onShow) {
    if (!IsQuestForTutorial(quest) || universe == nullptr) {
        return;
    }
    FtueProgression& ftue = *userProgression->ftueProgression;
    const MetaTutorials* tutorials = universe->GetMetaTutorials().Get();
    if (tutorials == nullptr) {
        return;
    }
    bool opened = false;
    if (ftue.DailyQuestTutorialStart()) {
        CloseOpenPopup();
        // Recorded before the popup opens, so it does not wait for the player to go through it.
        ftue.SetDailyQuestTutorialStarted();
        Open(tutorials->dailyQuestTutorialInfo.Get(), "daily_quest_info", [this] {
            // `menuSystems` needs no check here, because `Open` returns before it uses this
            // callback when the pointer is null.
            menuSystems->states.questOverviewMenuState.isTutorialActive = true;
            CloseOpenPopup();
        });
        // `CloseOpenPopup` has just emptied the pointer, so a non-null one means that `Open` made
        // a new popup.
        opened = tutorialPopup != nullptr;
    } else if (ftue.DailyQuestTutorialClaimTime()) {
        CloseOpenPopup();
        const std::weak_ptr<bool> living = alive;
        // The element gets its own way to end the step: its callback calls `Close`, which also
        // resets `isTutorialActive`.
        element.ActivateClaimTutorial([this, living] {
            if (!living.expired()) {
                Close();
            }
        });
        Open(tutorials->dailyQuestClaimTutorial2.Get(), "daily_quest_claim_2", {});
        opened = tutorialPopup != nullptr;
    }
    if (opened && onShow) {
        onShow();
    }
}

bool QuestTutorial::IsDailyQuestTutorialDue() const {
    const FtueProgression& ftue = *userProgression->ftueProgression;
    return ftue.DailyQuestTutorialStart() || ftue.DailyQuestTutorialClaimTime();
}

bool QuestTutorial::IsTimeToFinishEarlyDailyQuests() const {
    return userProgression->ftueProgression->ReadyToDismissEarlyDailyQuests();
}

// The step is recorded as completed whether or not the tutorial asset is there to show.
void QuestTutorial::StartFinishEarlyDailyQuestsTutorial() {
    CloseOpenPopup();
    userProgression->ftueProgression->SetFinishEarlyDailyQuestsCompleted();
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    if (tutorials != nullptr) {
        Open(tutorials->questsSwitchedForBattlePass.Get(), "daily_quest_finished_info", {});
    }
}

// Unlike `IsDailyQuestTutorialDue`, this leaves out the starting step and includes the early
// finish.
bool QuestTutorial::WillStart() const {
    return IsTimeToFinishEarlyDailyQuests() || userProgression->ftueProgression->DailyQuestTutorialClaimTime();
}

// Without an open popup there is nothing to advance, and the call does nothing.
void QuestTutorial::ContinueTutorial() {
    if (tutorialPopup != nullptr) {
        tutorialPopup->ShowNext([] {});
    }
}

void QuestTutorial::Close() {
    if (menuSystems != nullptr) {
        menuSystems->states.questOverviewMenuState.isTutorialActive = false;
    }
    CloseOpenPopup();
}

// The callback runs last, after the popup is closed, and no member is used once it returns.
void QuestTutorial::DestroyTutorial() {
    CloseOpenPopup();
    if (onDestroyTutorial) {
        onDestroyTutorial();
    }
}

}  // namespace grix
