#include <stdexcept>
#include <string>

#include "base/Require.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progression/Globals.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Taps the details of the profile's stat row of that name, as the player does, and answers what it opened.
StatDetailsTooltip& TapDetails(ScreenSampleContext& context, const Node& profile, const std::string& row) {
    const Node* stat = profile.FindDescendant(row);
    const Node* details = stat != nullptr ? stat->FindDescendant("Details") : nullptr;
    engine::Button* button = details != nullptr ? details->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        throw std::runtime_error("the stat row " + row + " has no details to tap");
    }
    button->Click();
    StatDetailsTooltip* tooltip = context.menus.GetStatDetailsTooltip(false);
    if (tooltip == nullptr || !tooltip->IsOpen()) {
        throw std::runtime_error("the stat row " + row + " opened no breakdown");
    }
    return *tooltip;
}

void OpenUnitProfile(ScreenSampleContext& context) {
    const UnitProfileMenu::UnitList owned = SampleData::StartUnits(context);
    UnitProfileMenu& profile = *context.menus.GetUnitProfileMenu();
    profile.Show(owned.front(), &owned, {}, false, nullptr);
    QaClient::StepSeconds(1);
}

void OpenHeroProfile(ScreenSampleContext& context) {
    SampleData::HeroGear(context);
    HeroProfileMenu& profile = Required(context.menus.GetHeroProfileMenu(), "the hero profile loads");
    context.menus.TopBar()->Show();
    if (!profile.IsOpen()) {
        profile.Show();
    }
    QaClient::StepSeconds(0.5f);
}

/// Takes the profile away once its breakdown has been shown. The sheet slides away; its screen is then put away as
/// the screens' run puts away those on the stack.
template <class Profile>
void CloseBehind(Profile* profile) {
    if (profile == nullptr || !profile->IsOpen()) {
        return;
    }
    profile->Close();
    QaClient::StepSeconds(1);
    profile->GetNode().SetActive(false);
}

MenuSystems* RunningMenus() {
    Globals* client = Globals::GetDontCreate();
    return client != nullptr ? client->menuSystems.get() : nullptr;
}

void CloseUnitProfile() {
    CloseBehind(RunningMenus() != nullptr ? RunningMenus()->GetUnitProfileMenu(false) : nullptr);
}

void CloseHeroProfile() {
    CloseBehind(RunningMenus() != nullptr ? RunningMenus()->GetHeroProfileMenu(false) : nullptr);
}

/// The strength of the collection's first creature with where it comes from, over its profile, as a tap on the
/// profile's strength opens it.
const ScreenSampleRegistration statDetailsTooltip({.name = "StatDetailsTooltip",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       return TapDetails(context,
                                                                         context.menus.GetUnitProfileMenu()->GetNode(),
                                                                         "Strength");
                                                   },
                                                   .settleSeconds = 0.5f,
                                                   .setUpBehind = OpenUnitProfile,
                                                   .takeDownBehind = CloseUnitProfile});

/// The hero's health from its level and its gear, over the hero profile, as a tap on the profile's health opens it.
const ScreenSampleRegistration statDetailsTooltipHero({.name = "StatDetailsTooltip.Hero",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return TapDetails(
                                                               context, context.menus.GetHeroProfileMenu()->GetNode(),
                                                               "HpStat");
                                                       },
                                                       .settleSeconds = 0.5f,
                                                       .setUpBehind = OpenHeroProfile,
                                                       .takeDownBehind = CloseHeroProfile});

// Closing is all there is to do on it.
const TourStepRegistration statDetailsTooltipTour({.screen = "StatDetailsTooltip",
                                                   .mainAction = "CloseButton",
                                                   .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration statDetailsTooltipOpenBenchmark({.screen = "StatDetailsTooltip"});

}  // namespace
}  // namespace grix
