#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameEventService;
class GameServices;
class UserProgression;
class UserProgressionData;
struct NewInstallReferralRegisteredEventDto;
struct QuestConfig;
struct ReferralProgressionData;
struct RewardResult;
struct RewardResultDto;

/// The referral programme: the code that a new player enters once, the player's parent and children, and the
/// counters of the children that the screens have shown.
class ReferralProgression : public Tracked {
public:
    using RegisterCallback = std::function<void(std::shared_ptr<RewardResult>, MaybeError)>;

    ReferralProgression(UserProgression& userProgression, GameEventService& gameEventService);

    /// Refuses at once, with "NOT_ALLOWED", a player who has a parent and a code that is not valid.
    void RegisterInstallReferrer(const std::string& referralCode, RegisterCallback callback);
    std::shared_ptr<RewardResult> GetReferralReward(const std::optional<RewardResultDto>& rewardResultDto);
    void HandleNewInstallReferralRegistered(const NewInstallReferralRegisteredEventDto* newReferral);

    void SetNumChildrenSeen(int value);
    void SetChildNotified(int num);
    void UnsetChildNotified();

    void TrackSubmitCode();
    void TrackSubmitCodeFailed();
    void TrackCopyOwnCode();
    void TrackRegisterReferral();

    void Cheat_SetParent(const std::string& userId, RegisterCallback callback);
    void Cheat_ResetParent();
    void Cheat_AddChild(const std::string& userId);
    void Cheat_RemoveChild();
    void Cheat_ProgressChildQuest(const std::string& userId, const QuestConfig& childQuest);

    UserProgression& userProgression;
    GameServices& gameServices;
    UserProgressionData& userProgressionData;
    ReferralProgressionData& referralProgressionData;
    GameEventService& gameEventService;

private:
    void SetNumChildNotificationsShown(int value);
};

}  // namespace grix
