#pragma once

#include <string>

#include "base/Tracked.h"

namespace grix {

class ANotificationElement;
class MenuSystems;
class QuestsProgression;
class ViewSemaphore;
struct RewardResult;

/// Tells of the rewards of quests that were claimed by themselves, as a milestone of the hero's level is: no screen
/// asked for such a claim, so the top bar holds its items back from the moment it is seen, and a toast names the quest
/// and what it gave once the screen is calm, no lesson showing, while the items fly into the top bar. A lesson that
/// comes up meanwhile closes the toast, whose words were read or are lost, never its items. One for the run, held by
/// the popups controller.
class MilestoneRewardToasts : public Tracked {
public:
    static constexpr float kSecondsShown = 5;
    static constexpr float kReleaseDelay = 0.25f;

    void Init(ViewSemaphore& viewSemaphore, MenuSystems& menuSystems, QuestsProgression& questsProgression);
    /// Once a frame while the world menu or the post-game screen is up: holds what a claim gave back from the top bar
    /// and, unless `mayShow` is false (as while navigation is blocked), shows the next toast when the screen is calm.
    void Update(bool mayShow = true);
    /// The words of the toast for a quest's name and what it gave.
    static std::string TextOf(const std::string& questName, const RewardResult& rewardResult);
    /// The toast that is up, 0 when none is.
    int ShownToast() const;

private:
    /// The toast that was shown last, while it lives, shown or hidden with the other toasts.
    const ANotificationElement* FindToast() const;
    void HoldBackFromTheTopBar();
    bool MayShow() const;
    void ShowNext();
    void FlyIntoTheTopBar(const RewardResult& rewardResult, int toast);

    ViewSemaphore* viewSemaphore = nullptr;
    MenuSystems* menuSystems = nullptr;
    QuestsProgression* questsProgression = nullptr;
    /// How many of the claims waiting to be told have their items held back from the top bar.
    size_t held = 0;
    int shownToast = 0;
};

}  // namespace grix
