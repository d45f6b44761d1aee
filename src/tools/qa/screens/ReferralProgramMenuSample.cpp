#include <stdexcept>

#include "features/referral/logic/ReferralProgression.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kReferrer = "bot000007";
constexpr float kAnswerSeconds = 10;

/// As the settings open it for a player whom nobody invited yet: the own code and the field for a friend's.
const ScreenSampleRegistration referralProgramMenu({.name = "ReferralProgramMenu",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        ReferralProgramMenu& menu =
                                                            *context.menus.GetReferralProgramMenu();
                                                        menu.Show();
                                                        return menu;
                                                    }});

/// A player who came in on another's code and has brought four friends since: the referrer's row in place of the
/// code's field, and the friends who joined.
const ScreenSampleRegistration referralProgramMenuWithFriends(
    {.name = "ReferralProgramMenu.WithFriends", .show = [](ScreenSampleContext& context) -> IMenuView& {
         if (!context.progression.userProgressionData.referral.HasParent()) {
             context.progression.referralProgression->Cheat_SetParent(kReferrer, {});
         }
         SampleData::ReferredFriends(context);
         ReferralProgramMenu& menu = *context.menus.GetReferralProgramMenu();
         menu.Show();
         // The referrer's name and avatar, which the screen asks for as it shows.
         const PlayerProfileProgressionData& profiles = context.progression.userProgressionData.playerProfiles;
         if (!QaClient::StepUntil([&] { return profiles.HasProfile(kReferrer); }, kAnswerSeconds)) {
             throw std::runtime_error("the back end did not send the referrer's profile");
         }
         return menu;
     }});

// Registering a code asks the back end once: the tour looks and goes back.
const TourStepRegistration referralProgramMenuTour({.screen = "ReferralProgramMenu", .mainAction = "Submit"});

}  // namespace
}  // namespace grix
