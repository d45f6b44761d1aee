#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"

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

/// The first of the player's creatures whose spell has a try-out battle, owned.
const UnitTypeConfig* CreatureWithATryOut(const ScreenSampleContext& context) {
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
        if (asset != nullptr && !asset->spells.empty() && asset->spells.front() != nullptr &&
            !asset->spells.front()->skillTutorials.empty()) {
            return unit;
        }
    }
    return nullptr;
}

/// The creature whose spell has a try-out battle, owned at its first rank, which wakes its spell.
void TryOutCreatureRankedUp(ScreenSampleContext& context) {
    const UnitTypeConfig* unit = &Required(CreatureWithATryOut(context));
    UserProgression& player = context.progression;
    if (player.userProgressionData.units.GetUnitProgress(unit) == nullptr) {
        player.unitProgression->Cheat_SummonUnit(unit, true, true);
    }
    player.unitProgression->Cheat_SetUnitRank({unit}, unit->startRank + 1, true);
}

/// The player opens the team from the map and taps the creature's card, scrolled into view.
std::string OpenTheCreature(QaClient& client, const UnitTypeConfig* unit) {
    if (std::string refused = TapTheBottomBar(client, &WorldMenu::teamButton); !refused.empty()) {
        return refused;
    }
    const MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
    CollectionMenu* collection = navigation != nullptr ? navigation->GetTeamMenu() : nullptr;
    if (collection == nullptr || !QaClient::StepUntil([collection] { return collection->IsOpen(); }, kPatience)) {
        return "the team's collection does not open";
    }
    QaClient::StepSeconds(1);
    UnitCard* card = nullptr;
    for (UnitCard* shown : collection->GetVisibleUnitCards()) {
        if (shown->GetUnit() == unit) {
            card = shown;
        }
    }
    if (card == nullptr || !ScreenTour::ScrollIntoView(card->GetNode()) || !TapOn(card->GetNode())) {
        return "the collection shows no card of the creature to tap";
    }
    const auto profileOpen = [&client] {
        const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
        return profile != nullptr && profile->IsOpen();
    };
    if (!QaClient::StepUntil(profileOpen, kPatience)) {
        return "the creature's card opens no profile";
    }
    QaClient::StepSeconds(1);
    return "";
}

/// On the creature's profile, the player opens its spell's card, taps Try it and wins the short battle; the game then
/// brings the player back to the profile.
std::string TryTheSpellInBattle(QaClient& client) {
    UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    if (profile == nullptr || !profile->IsOpen()) {
        return "the creature's profile is not open";
    }
    if (!profile->IsAbilityCardOpen()) {
        if (std::string refused = TapTheButton(profile->GetNode(), "Spell"); !refused.empty()) {
            return "the profile's " + refused;
        }
    }
    if (!QaClient::StepUntil([profile] { return profile->IsAbilityCardOpen(); }, kPatience)) {
        return "Spell opens no card";
    }
    if (std::string refused = TapTheButton(profile->GetNode(), "TryIt"); !refused.empty()) {
        return "the spell's card's " + refused;
    }
    const auto inTheBattle = [] { return engine::Scene::FindComponent<Main>() != nullptr && !Loader::IsLoading(); };
    if (!QaClient::StepUntil(inTheBattle, kPatience * 2)) {
        return "Try it starts no battle";
    }
    // The battle's own lessons, which teach the spell, are read on the way, and the win key ends it.
    if (!QaBattle::WinOnScreen([&] { return !inTheBattle(); })) {
        return "the try-out battle does not end";
    }
    const bool back = QaClient::StepUntil(
        [&client] {
            if (!QaClient::IsOnTheMap()) {
                return false;
            }
            const UnitProfileMenu* shown = client.Menus().GetUnitProfileMenu(false);
            if (shown != nullptr && shown->IsOpen()) {
                return true;
            }
            OnScreen::TapPastThePostGame(client.Menus());
            return false;
        },
        kPatience * 2);
    return back ? "" : "the game does not come back to the creature's profile after the try-out battle";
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
        // A creature whose spell has a try-out battle: its spell's card offers Try it, and back from the battle the
        // profile says a word on it, and another after the next try.
        {.name = "the spell tried in battle",
         .lessons = {"tryUnitInBattleTutorial", "tryUnitInBattleTutorial2"},
         .game = true,
         .start = TryOutCreatureRankedUp,
         .open =
             [](QaClient& client) {
                 const UnitTypeConfig* unit = CreatureWithATryOut(client.Context());
                 if (std::string refused = OpenTheCreature(client, unit); !refused.empty()) {
                     return refused;
                 }
                 return TryTheSpellInBattle(client);
             },
         .then = {TryTheSpellInBattle}},
    },
    {
        {"abilityTutorial_slu1LessTutorials_bear", "the unit profile's, after the battle that teaches the ability"},
        {"abilityTutorial_slu1LessTutorials_generic", "the unit profile's, after the battle that teaches the ability"},
        {"upgradeUnitTutorial", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorialWithoutClosePrompt", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorial2", "the unit profile's, a new player's second level of a creature"},
        {"rankUpUnitTutorial", "the unit profile's, a creature ready to rank up"},
        {"abilityCardTutorial", "the ability card's, opened by the unit profile's lesson"},
    }};

}  // namespace
}  // namespace grix::lessons
