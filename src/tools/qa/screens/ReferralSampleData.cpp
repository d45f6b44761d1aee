#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/referral/logic/ReferralProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {
namespace {

constexpr float kAnswerSeconds = 10;

/// Players of the back end far enough along the story to have cleared some of it.
constexpr const char* kFriends[] = {"bot000003", "bot000011", "bot000019", "bot000024"};

}  // namespace

std::vector<std::string> ReferredFriends(ScreenSampleContext& context, size_t count) {
    ReferralProgressionData& referral = context.progression.userProgressionData.referral;
    std::vector<std::string> friends;
    for (const char* friend_ : std::span(kFriends).first(std::min(count, std::size(kFriends)))) {
        friends.emplace_back(friend_);
        if (!referral.IsReferralChild(friend_)) {
            context.progression.referralProgression->Cheat_AddChild(friend_);
        }
    }
    const auto allLinked = [&] {
        return std::ranges::all_of(friends, [&](const std::string& id) { return referral.IsReferralChild(id); });
    };
    // The back end tells the player's channel of each link as it makes it.
    AwaitTheChannels(context, allLinked, "the back end's word of the player's friends");
    // Their names and avatars, as the screens that list them ask for them.
    PlayerProfileProgressionData& profiles = context.progression.userProgressionData.playerProfiles;
    for (const std::string& id : friends) {
        profiles.GetDisplayName(id);
    }
    context.progression.playerProfiles->RequestAndRefreshPlayerProfiles();
    const auto allKnown = [&] {
        return std::ranges::all_of(friends, [&](const std::string& id) { return profiles.HasProfile(id); });
    };
    if (!QaClient::StepUntil(allKnown, kAnswerSeconds)) {
        throw std::runtime_error("the back end did not send the profiles of the player's friends");
    }
    return friends;
}

}  // namespace grix::SampleData
