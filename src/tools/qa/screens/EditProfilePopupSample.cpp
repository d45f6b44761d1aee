#include "features/profiles/screens/EditProfilePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the own profile's edit button opens it: the name and avatar the player has now.
const ScreenSampleRegistration editProfilePopup(
    {.name = "EditProfilePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         EditProfilePopup& popup = *context.menus.GetEditProfilePopup();
         const HeroProgressionData& hero = context.progression.userProgressionData.hero;
         popup.Show(hero.name, hero.avatar, EditProfilePopup::EditProfileSource::NonForced, {}, {});
         return popup;
     }});

/// Before the first guild action: the reason shows above the fields.
const ScreenSampleRegistration editProfilePopupGuild(
    {.name = "EditProfilePopup.ForcedGuild", .show = [](ScreenSampleContext& context) -> IMenuView& {
         EditProfilePopup& popup = *context.menus.GetEditProfilePopup();
         const HeroProgressionData& hero = context.progression.userProgressionData.hero;
         popup.Show(hero.name, hero.avatar, EditProfilePopup::EditProfileSource::ForcedGuild, {}, {});
         return popup;
     }});

// Saving changes the name that others see: the tour looks and goes back.
const TourStepRegistration editProfilePopupTour({.screen = "EditProfilePopup", .mainAction = "SaveButton"});

}  // namespace
}  // namespace grix
