#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"
#include "engine/scene/Node.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix::lessons {
namespace {

/// A tap on the button of that name on the screen; empty when it was made, else what stood in its way.
std::string TapTheButton(const Node& screen, std::string_view name) {
    const Node* button = ScreenTour::FindActive(screen, name);
    if (button == nullptr || !TapOn(*button)) {
        return fmt::format("{} is not on the screen", name);
    }
    QaClient::StepSeconds(1);
    return "";
}

/// The player closes the creature's ability card, when it shows, and leaves its profile by Back.
std::string LeaveTheProfile(QaClient& client) {
    UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    if (profile == nullptr || !profile->IsOpen()) {
        return "the creature's profile is not open";
    }
    if (profile->IsAbilityCardOpen()) {
        if (std::string refused = TapTheButton(profile->GetNode(), "Close"); !refused.empty()) {
            return "the ability card's " + refused;
        }
    }
    if (!QaClient::StepUntil([profile] { return !profile->IsAbilityCardOpen(); }, kPatience)) {
        return "the ability card stays open";
    }
    if (std::string refused = TapTheButton(profile->GetNode(), "Back"); !refused.empty()) {
        return "the profile's " + refused;
    }
    return "";
}

/// The creature profile's lessons that a new player meets, and the collection's once the first creature is inspected.
const WaysOf kWays{
    {
        // A new player's first visit to the team, which the map points at: the collection points at the first
        // creature, whose profile tells of its spell and lights Spell; back on the collection, it points at Play.
        {.name = "the first creature inspected",
         .lessons = {"abilityTutorial", "navigateAwayFromCollectionTutorial"},
         .onTheMap = true,
         .shown = {FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
                   FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore},
         .start =
             [](ScreenSampleContext& context) {
                 if (const UnitTypeConfig* third = context.content.standardUnits.thirdUnit) {
                     context.progression.unitProgression->Cheat_SummonUnit(third, true, true);
                 }
             },
         .then = {LeaveTheProfile}},
    },
    {
        {"abilityTutorial_slu1LessTutorials_bear", "the unit profile's, after the battle that teaches the ability"},
        {"abilityTutorial_slu1LessTutorials_generic", "the unit profile's, after the battle that teaches the ability"},
        {"upgradeUnitTutorial", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorialWithoutClosePrompt", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorial2", "the unit profile's, a new player's second level of a creature"},
        {"rankUpUnitTutorial", "the unit profile's, a creature ready to rank up"},
        {"tryUnitInBattleTutorial", "the unit profile's, a creature to try in battle"},
        {"tryUnitInBattleTutorial2", "the unit profile's, a creature to try in battle"},
        {"abilityCardTutorial", "the ability card's, opened by the unit profile's lesson"},
    }};

}  // namespace
}  // namespace grix::lessons
