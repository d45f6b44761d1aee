#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Require.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/ProjectFolders.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;
// The most taps that one way's lessons may ask for; a lesson that comes back after each tap ends the walk there.
constexpr int kMostTaps = 24;

/// The content's set of lessons, from its own file: each field and the asset it names, in the file's order.
std::vector<std::pair<std::string, std::string>> ContentLessons() {
    std::ifstream file(ProjectFolders::Source() / "assets/content/tutorials/meta_tutorials.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::pair<std::string, std::string>> lessons;
    const JsonValue set = JsonValue::Parse(text.str());
    for (const auto& [field, value] : set.AsObject()) {
        if (field != "$type") {
            const std::string path = value.AsText();
            lessons.emplace_back(field, path.substr(path.find('@') + 1));
        }
    }
    return lessons;
}

/// The content's lessons as the running client loaded them, by the field of the set that names each; a client of its
/// own loads them anew.
std::map<const MetaTutorial*, std::string>& LoadedLessons() {
    static std::map<const MetaTutorial*, std::string> fields;
    return fields;
}

void LoadTheLessons() {
    LoadedLessons().clear();
    for (const auto& [field, path] : ContentLessons()) {
        LoadedLessons().emplace(engine::Assets::Load<MetaTutorial>(path), field);
    }
}

/// The field of the content's set that names the lesson; for one that the set does not name, its asset's name.
std::string FieldOf(const MetaTutorial* lesson) {
    const auto found = LoadedLessons().find(lesson);
    if (found != LoadedLessons().end()) {
        return found->second;
    }
    return lesson != nullptr ? "(" + lesson->Name() + ")" : "(none)";
}

/// A lesson that stands on the screen: the topmost lesson's screen of the stack that is open, whoever showed it.
struct ShownLesson {
    const BasicPopup* screen = nullptr;
    const MetaTutorial* lesson = nullptr;
    const TutorialPopup* popup = nullptr;
    int step = -1;
    /// The director's, when it is the director that shows it: the only one that places the elements a step names.
    const BasicPopupContainer* container = nullptr;

    std::string Where() const { return fmt::format("{} step {}", FieldOf(lesson), step); }
};

const WorldFtueTutorialManager* DirectorOf(MenuSystems& menus) {
    const WorldMenu* shell = menus.WorldMenu();
    return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
}

bool SameTexts(const Dialog& a, const Dialog& b) {
    return std::ranges::equal(a.parts, b.parts,
                              [](const DialogPart& x, const DialogPart& y) { return x.text == y.text; });
}

std::optional<ShownLesson> TopLesson(MenuSystems& menus) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        const auto* screen = dynamic_cast<const BasicPopup*>(entry->modal.Get());
        if (screen == nullptr || !screen->GetNode().IsActiveInHierarchy() || screen->metaTutorial == nullptr) {
            continue;
        }
        const TutorialPopup* popup = screen->GetNode().GetComponentInChildren<TutorialPopup>();
        if (popup == nullptr || popup->GetDialog() == nullptr) {
            continue;
        }
        ShownLesson shown{.screen = screen, .lesson = screen->metaTutorial, .popup = popup};
        const WorldFtueTutorialManager* director = DirectorOf(menus);
        const BasicPopupContainer* current = director != nullptr ? director->GetCurrentTutorial() : nullptr;
        if (current != nullptr && current->GetScreen() == screen) {
            shown.container = current;
            shown.step = current->GetCurrentTutorialModalId();
        } else {
            // The popup shows a copy of its step's dialog: the step is the one whose texts it shows.
            const std::vector<MetaTutorial::Modal>& steps = shown.lesson->modals;
            for (size_t index = 0; index < steps.size() && shown.step < 0; ++index) {
                if (SameTexts(steps[index].dialog, *popup->GetDialog())) {
                    shown.step = static_cast<int>(index);
                }
            }
        }
        return shown;
    }
    return std::nullopt;
}

bool SameStep(const std::optional<ShownLesson>& a, const ShownLesson& b) {
    return a && a->screen == b.screen && a->lesson == b.lesson && a->popup == b.popup && a->step == b.step;
}

/// The close of the popup's last panel, when it shows.
const Node* CloseOf(const TutorialPopup& popup) {
    if (popup.Popups().empty() || popup.Popups().back()->closeButton.Get() == nullptr) {
        return nullptr;
    }
    const Node& close = popup.Popups().back()->closeButton->GetNode();
    return close.IsActiveInHierarchy() ? &close : nullptr;
}

/// A tap on the node's middle; false when it is not on the screen.
bool TapOn(const Node& node) {
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(node);
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

/// What the lessons met on one way came to.
struct WayResult {
    /// The lessons passed, by their fields in the content's set, in the order met.
    std::vector<std::string> passed;
    /// What stood in the way, by lesson.
    std::map<std::string, std::vector<std::string>> faults;
    /// What stood in the way of the walk itself, before any lesson showed; empty when it went.
    std::string walk;
    /// The popups that the game showed by itself and the player closed by the back key before a lesson showed.
    std::vector<std::string> leftByTheBackKey;
    /// Where the player stood once no lesson showed any more.
    std::string end;
    /// What held the player's taps once the last lesson had ended; empty when nothing did.
    std::string blockedAfter;
};

/// Whether a tap at the point reaches the screens under the lessons: its topmost target is no part of a lesson's
/// screen.
std::string HeldAt(Vector2 point) {
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(point);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return "";
    }
    const Node& top = hits.front().graphic->GetNode();
    if (const BasicPopup* lesson = top.GetComponentInParent<BasicPopup>()) {
        return fmt::format("a tap at {} {} meets the screen of the lesson {}", point.x, point.y,
                           FieldOf(lesson->metaTutorial));
    }
    return "";
}

/// After the last lesson: nothing of a lesson stands over the screens, the director holds no tap on the map, and the
/// middle of the screen and each button of the shell's bottom bar take their taps.
std::string BlockedAfter(MenuSystems& menus) {
    if (const std::optional<ShownLesson> left = TopLesson(menus)) {
        return fmt::format("the lesson {} stays on the screen", left->Where());
    }
    const WorldFtueTutorialManager* director = DirectorOf(menus);
    if (director != nullptr && director->IsInputBlockedByTutorial()) {
        return fmt::format("the director holds the map's taps in {}", EnumName(director->GetTutorialState()));
    }
    std::vector<Vector2> points;
    if (const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(*menus.menuCanvas.safeCanvas)) {
        points.push_back(*middle);
    }
    if (const WorldMenu* shell = menus.WorldMenu(); shell != nullptr && shell->IsOpen()) {
        for (const ButtonEx* button :
             {shell->storeButton.Get(), shell->playButton.Get(), shell->teamButton.Get(), shell->guildButton.Get()}) {
            if (button != nullptr && button->GetNode().IsActiveInHierarchy()) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(button->GetNode())) {
                    points.push_back(*point);
                }
            }
        }
    }
    for (const Vector2& point : points) {
        if (std::string held = HeldAt(point); !held.empty()) {
            return held;
        }
    }
    return "";
}

/// The screens open, lowest first, and the director's state, for a failure to say where the walk stood.
std::string WhereThePlayerIs(MenuSystems& menus) {
    const WorldFtueTutorialManager* director = DirectorOf(menus);
    return fmt::format("{}; the director is in {}", OnScreen::OpenScreens(menus),
                       director != nullptr ? EnumName(director->GetTutorialState()) : "none");
}

/// A popup that the game shows by itself over the map, such as a live event's announcement, and that holds the
/// lessons back while it stands: a player closes it with the back key, as the first thing on arrival.
void LeaveWhatShowsByItself(MenuSystems& menus, WayResult& result) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    if (stack.empty() || stack.back().group != ModalGroup::Popups || stack.back().modal.Get() == nullptr ||
        dynamic_cast<const BasicPopup*>(stack.back().modal.Get()) != nullptr || !stack.back().modal->IsOpen(false)) {
        return;
    }
    // One press a second: a popup takes a moment to go.
    static int frames = 0;
    if (++frames % 60 != 0) {
        return;
    }
    result.leftByTheBackKey.push_back(ScreenTour::ScreenName(*stack.back().modal));
    ScreenTour::PressBack();
}

/// Plays the lessons that show, whoever shows them, as a player does: each step that points at what it lights and asks
/// for its tap by that tap, in its light, whether or not it has a close; any other step by a tap on its close when it
/// has one, else by a tap in its light on what it lights. A step whose element its screen lacks, that offers nothing to
/// tap, or that its tap does not end, is a fault of its lesson, and ends the walk. The first lessons of a way must
/// show; those after the way's next taps may not, which their own cases then tell.
void PassByTaps(MenuSystems& menus, WayResult& result, bool first) {
    for (int tap = 0; tap < kMostTaps; ++tap) {
        const auto lessonShows = [&] {
            if (TopLesson(menus).has_value()) {
                return true;
            }
            if (tap == 0 && first) {
                LeaveWhatShowsByItself(menus, result);
            }
            return false;
        };
        if (!QaClient::StepUntil(lessonShows, tap == 0 ? kPatience : 8)) {
            if (tap == 0 && first) {
                result.walk = "no lesson showed over " + WhereThePlayerIs(menus);
                return;
            }
            break;
        }
        // The panels fade in one after another, and the light settles on what it follows.
        QaClient::StepSeconds(1.5f);
        const std::optional<ShownLesson> shown = TopLesson(menus);
        if (!shown) {
            continue;
        }
        const std::string field = FieldOf(shown->lesson);
        if (result.passed.empty() || result.passed.back() != field) {
            result.passed.push_back(field);
        }
        std::vector<std::string>& faults = result.faults[field];
        const auto fault = [&](const std::string& what) { faults.push_back(shown->Where() + ": " + what); };
        if (shown->step < 0) {
            fault("its popup shows none of its steps");
            return;
        }
        const Dialog& dialog = shown->lesson->modals[shown->step].dialog;
        std::string named;
        for (const Highlight& highlight : dialog.highlights) {
            if (!highlight.anchorToObject.empty()) {
                named = highlight.anchorToObject;
            }
        }
        if (!named.empty() && shown->container == nullptr) {
            fault(
                fmt::format("it names the element {}, which only the director places, and the director does not "
                            "show it",
                            named));
        }
        const bool missing = shown->container != nullptr && shown->container->IsMissingAnchor();
        if (missing) {
            fault(fmt::format("its element {} is not on its screen", named));
        }

        const Node* target = nullptr;
        const bool tapInTheLight = TutorialPopup::TakesATapInItsLight(dialog) && !missing;
        if ((dialog.closeButton && !tapInTheLight) || missing) {
            target = CloseOf(*shown->popup);
        } else if (!dialog.highlights.empty()) {
            target = ScreenTour::FindActive(shown->screen->GetNode(), "Hole1");
        }
        if (target == nullptr) {
            target = CloseOf(*shown->popup);
        }
        if (target == nullptr || !TapOn(*target)) {
            fault("neither its close nor its light is on the screen to tap");
            return;
        }
        if (!QaClient::StepUntil([&] { return !SameStep(TopLesson(menus), *shown); }, kPatience)) {
            fault(dialog.closeButton && !tapInTheLight ? "a tap on its close does not end it"
                                                       : "a tap in its light does not end it");
            return;
        }
    }
    QaClient::StepSeconds(1);
    result.end = WhereThePlayerIs(menus);
    result.blockedAfter = BlockedAfter(menus);
}

/// The lessons that a player some battles in has had, who has passed them on the way: the list of game modes'
/// introduction and the quest overview's, to its tab of lessons.
const std::vector<FtueStep> kUsuallyShown = {FtueStep::CollectionTutorial,     FtueStep::FreeChestTutorial,
                                             FtueStep::FreeChestTutorialStore, FtueStep::GmsIntroShown,
                                             FtueStep::TutorialMenuWorldStep,  FtueStep::TutorialMenuTabStep};

/// A way to the screens of some lessons: the player as the game has it when their first one is due, with the lessons
/// not yet shown, and the taps from the map that bring the player to the screen where the first shows. The lessons
/// that it names are those that its taps must pass, in order; others met on the way are passed and checked too.
struct Way {
    const char* name;
    std::vector<std::string> lessons;
    /// The back end's own people and guilds, for a way that meets them.
    bool people = false;
    /// Where the shell stands as the way starts: the campaign's map, or the list of game modes, which a player back
    /// from a mode's battle sees, and where the map's guidance to the next battle does not stand.
    bool onTheMap = false;
    /// The lessons that the player has had before the way.
    std::vector<FtueStep> shown = kUsuallyShown;
    /// A player some battles in, past the map's guidance to the next battle; else a new one, before the second.
    bool pastTheGuidance = true;
    /// The back end's guild that the player has joined before the way; empty for none.
    std::string member;
    std::function<void(ScreenSampleContext&)> start;
    /// The taps from the shell, shown over the map; empty when the first lesson shows there by itself.
    std::function<std::string(QaClient&)> open;
    /// The taps that a player makes next, once the lessons met before have ended, and that lead to the way's later
    /// lessons, in turn.
    std::vector<std::function<std::string(QaClient&)>> then;
};

/// The campaign's places won from its first up to the one where the map stops pointing at the next battle, on the
/// device and on the back end: a player some battles in, whom the map leaves free to go elsewhere.
void PastTheMapsGuidance(ScreenSampleContext& context) {
    const StandardLocations* standard = context.progression.universe.GetStandardLocations();
    const Location* stop = standard != nullptr ? standard->locationMarkerTutorialStopLocation : nullptr;
    std::vector<const LocationConfig*> places;
    for (const LocationConfig* place = context.content.standardLocations.firstLocation;
         place != nullptr && places.size() < 20; place = place->GetNextMainStoryLocation()) {
        places.push_back(place);
        if (stop == nullptr || place->id == stop->id) {
            break;
        }
    }
    SampleData::WinPlaces(context, places);
}

/// Every mode's place on the map open: the campaign won up to the last place that a mode's lock names, and the hero at
/// the highest level that one asks, on the device and on the back end.
void EveryModeOpen(ScreenSampleContext& context) {
    const auto& standard = context.content.standardLocations;
    int heroLevel = 0;
    int lastOrder = 0;
    for (const LocationConfig* mode : {standard.treasureCaves, standard.bounty, standard.guildBoss, standard.pvp,
                                       standard.heroChallenge, standard.crusade, standard.bossEvent}) {
        if (mode == nullptr || !mode->unlockCriteria) {
            continue;
        }
        heroLevel = std::max(heroLevel, mode->unlockCriteria->minHeroLevel);
        for (const LocationConfig* needed : mode->unlockCriteria->completedLocations) {
            lastOrder = needed != nullptr ? std::max(lastOrder, needed->order) : lastOrder;
        }
    }
    std::vector<const LocationConfig*> campaign;
    for (const auto& [id, location] : context.content.locations) {
        if (location != nullptr && location->IsMainStory() && !location->elite && location->order <= lastOrder) {
            campaign.push_back(location);
        }
    }
    std::ranges::stable_sort(campaign, {}, &LocationConfig::order);
    SampleData::WinPlaces(context, campaign);
    SampleData::RaiseHeroLevel(context, heroLevel);
}

/// The lessons of the map that point at a mode's place as it opens, each marked by its own step.
const std::vector<FtueStep> kPlaceLessons = {FtueStep::BossArenaReachedTutorialShown,
                                             FtueStep::TreasureCavesReached,
                                             FtueStep::PvPTutorialShown,
                                             FtueStep::GuildBossTutorialShown,
                                             FtueStep::BountiesTutorialShown,
                                             FtueStep::CrusadeTutorialFromMapShown,
                                             FtueStep::HeroicLevelPlayed,
                                             FtueStep::RaidTutorialShown,
                                             FtueStep::OverrideSunburstLevelCompleted};

/// The lessons of the map that come before the places' in its order, which a player far enough for every mode has
/// passed: the first rank-up of an ability and the rainbow's and the treasure hunt's places.
const std::vector<FtueStep> kMapLessonsBefore = {
    FtueStep::CanRankUpAbilityShown, FtueStep::RainbowAppearedTutorialShown,
    FtueStep::AtRainbowEventLocationTutorial_part1, FtueStep::TreasureAppearedTutorialShown,
    FtueStep::AtTreasureEventLocationTutorial_part1};

/// The messages of the worlds won and their cut scenes, which a player far enough for every mode has seen.
const std::vector<FtueStep> kWorldsWon = {
    FtueStep::ShownEndOfWorld1Message, FtueStep::ShownEndOfWorld2Message, FtueStep::ShownEndOfWorld3Message,
    FtueStep::ShownEndOfWorld4Message, FtueStep::ShownEndOfWorld5Message, FtueStep::ShowWorld2CutScene,
    FtueStep::ShowWorld3CutScene,      FtueStep::ShowWorld4CutScene,      FtueStep::ShowWorld5CutScene};

/// The steps usually shown, the worlds' messages, the map's lessons before the places' and the steps of every place's
/// lesson but `own`.
std::vector<FtueStep> AllPlacesShownBut(FtueStep own) {
    std::vector<FtueStep> shown = kUsuallyShown;
    shown.insert(shown.end(), kWorldsWon.begin(), kWorldsWon.end());
    shown.insert(shown.end(), kMapLessonsBefore.begin(), kMapLessonsBefore.end());
    for (const FtueStep step : kPlaceLessons) {
        if (step != own) {
            shown.push_back(step);
        }
    }
    return shown;
}

/// Twice what a recipe asks for, on the device and on the back end.
void GiveFor(ScreenSampleContext& context, const Recipe* recipe) {
    for (const ItemAmountConfig& component : Required(recipe).components) {
        SampleData::GiveAtLeast(context, component.item, component.amount * 2);
    }
}

/// A tap on a place of the map, brought into view first as a player drags the map there.
std::string TapOnTheMap(QaClient& client, LocationMarkerHolder* (*find)(WorldMap&, const LocationConfig*),
                        const LocationConfig* location) {
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    WorldMap* map = shell.GetWorldMap();
    LocationMarkerHolder* place = map != nullptr ? find(*map, location) : nullptr;
    if (place == nullptr) {
        return "the map does not show the place";
    }
    map->BringIntoView(place);
    QaClient::StepSeconds(1);
    if (!TapOn(place->GetNode())) {
        return "the map's place is not on the screen";
    }
    return "";
}

/// A tap on the map's next place to play, as a player opens a battle's pre-game screen from the map.
std::string TapTheNextPlace(QaClient& client) {
    return TapOnTheMap(
        client, [](WorldMap& map, const LocationConfig*) { return map.GetNextLocationMarker(); }, nullptr);
}

/// A tap on a mode's place of the map, which opens the mode's screen.
std::string TapThePlace(QaClient& client, const LocationConfig* location) {
    return TapOnTheMap(
        client, [](WorldMap& map, const LocationConfig* place) { return map.GetLocationMarker(place); }, location);
}

/// The campaign's first creature whose spell ability a new player levels first, summoned, with what its first level
/// costs twice over.
void AbilityToRankUp(ScreenSampleContext& context) {
    const UnitTypeConfig& unit = Required(context.content.standardUnits.elfling);
    if (context.progression.userProgressionData.units.GetUnitProgress(&unit) == nullptr) {
        context.progression.unitProgression->Cheat_SummonUnit(&unit, true, true);
    }
    const UnitAbilityLevelUpCostAtLevel& first = unit.GetLevelUpCost(0);
    context.progression.unitProgression->Cheat_SetUnitRank(
        {&unit}, std::max(first.minRank, UnitCalculator::kSpellUnlockRank), true);
    for (const ItemAmountConfig& cost : first.cost) {
        SampleData::GiveAtLeast(context, cost.item, cost.amount * 2);
    }
}

/// The hero spells opened by their place, and twice what the spell's recipe asks for: its next level's, or a charge's.
void SpellsWithRecipe(ScreenSampleContext& context, const ItemConfig* spell, bool nextLevel) {
    SampleData::WinPlaces(context, {context.content.standardLocations.heroSpellsUnlockLocation});
    // Won some battles ago, as the map has told: the spells are open, and the hero profile shows its Spells button.
    if (const std::shared_ptr<LocationProgressionData> won =
            context.progression.userProgressionData.locations.GetLocationProgress(
                context.content.standardLocations.heroSpellsUnlockLocation)) {
        won->firstTimeCompletedJustNow = false;
    }
    const SpellProgressionData* owned = context.progression.userProgressionData.heroSpells.GetSpell(spell);
    const int level = owned != nullptr ? owned->level : 0;
    const HeroSpellConfig& config = *Required(spell).heroSpell;
    const SpellLevelConfig& recipes = Required(config.GetSpellLevelConfig(nextLevel ? level + 1 : level));
    GiveFor(context, nextLevel ? recipes.upgradeRecipe : recipes.activationRecipe);
    // The next level asks for the hero's attunement to the spells, which the spells cast in battles raise.
    if (nextLevel && context.progression.userProgressionData.heroSpells.attunementLevel < recipes.minAttunementLevel) {
        context.progression.heroSpellsProgression->CheatSetAttunementLevelIfPossible(recipes.minAttunementLevel, 0);
    }
}

const ItemConfig* FirstNewGear(const GameConfig& content) {
    const std::string designed =
        content.equipmentConfig != nullptr ? content.equipmentConfig->defaultDesignedSetId : "default";
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->set != nullptr && item->equipment->set->id != "default" &&
            item->equipment->set->id != designed) {
            return item;
        }
    }
    return nullptr;
}

const ItemConfig* FirstLevelledGear(const GameConfig& content) {
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->gearLevel >= 1) {
            return item;
        }
    }
    return nullptr;
}

const ItemConfig* FirstIdolMold(const GameConfig& content) {
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::IdolMold)) {
        if (item->mold && item->mold->idol != nullptr && item->mold->idol->craftRecipe != nullptr) {
            return item;
        }
    }
    return nullptr;
}

/// A tap on a button of the shell's bottom bar, as a player leaves the map.
std::string TapTheBottomBar(QaClient& client, Ref<ButtonEx> WorldMenu::* button) {
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    const ButtonEx* shown = (shell.*button).Get();
    if (shown == nullptr || !TapOn(shown->GetNode())) {
        return "the bottom bar's button is not on the screen";
    }
    return "";
}

const Way kWays[] = {
    // A first piece of gear: the top bar's hero, then its slot on the hero profile and the piece in the picker. These
    // lessons of the hero and the collection stand on the map where a battle's win brought what they are about: the
    // list of game modes is a way elsewhere, which they wait out.
    {.name = "a first piece of gear",
     .lessons = {"heroGearFirstItemTutorial_ToHeroProfile", "heroGearFirstItemTutorial_ToEquipMenu",
                 "heroGearFirstItemTutorial_SelectItem", "heroGearFirstItemTutorial_EquipItem"},
     .onTheMap = true,
     .start =
         [](ScreenSampleContext& context) {
             SampleData::GiveAtLeast(context, &Required(FirstNewGear(context.content)), 1);
         }},
    // A piece of gear with a level, once the first piece has been put on: the hero profile explains the level.
    {.name = "gear with a level",
     .lessons = {"heroGearGearLevelTutorial"},
     .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
               FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
               FtueStep::HeroGear_FirstItemTutorialShown},
     .start =
         [](ScreenSampleContext& context) {
             SampleData::GiveAtLeast(context, &Required(FirstLevelledGear(context.content)), 1);
         },
     .open = [](QaClient& client) -> std::string {
         const TopBar* topBar = client.Menus().TopBar();
         if (topBar == nullptr || !topBar->heroHighlightPosition || !TapOn(*topBar->heroHighlightPosition)) {
             return "the top bar's hero is not on the screen";
         }
         return "";
     }},
    // A mold and its materials: the bottom bar's team, then the idols.
    {.name = "idol crafting",
     .lessons = {"canCraftIdolGoToCollectionTutorial", "canCraftIdolGoToIdolsTutorial"},
     .onTheMap = true,
     .start =
         [](ScreenSampleContext& context) {
             const ItemConfig& mold = Required(FirstIdolMold(context.content));
             SampleData::GiveAtLeast(context, &mold, 1);
             GiveFor(context, mold.mold->idol->craftRecipe);
         }},
    // A sun spell that can be levelled: the top bar's hero, the profile's spells and the spell.
    {.name = "a spell to level",
     .lessons = {"heroSpells_UpgradeToHeroProfileTutorial", "heroSpells_UpgradeOnHeroProfileTutorial",
                 "heroSpells_UpgradeOnSpellListTutorial"},
     .onTheMap = true,
     .start =
         [](ScreenSampleContext& context) {
             SpellsWithRecipe(context, context.content.standardItems.sunSlotSpell, true);
         }},
    // A creature's first ability to rank up: the map points at the team.
    {.name = "an ability to rank up",
     .lessons = {"canRankUpAbilityGoToCollectionTutorial"},
     .onTheMap = true,
     .start = AbilityToRankUp},
    // The moon spell unlocked: the next battle's pre-game screen points at its slot.
    {.name = "the moon spell",
     .lessons = {"heroSpells_FirstMoonSpellOnPreGameTutorial"},
     .onTheMap = true,
     .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
               FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
               FtueStep::HeroSpells_UpgradeTutorialShown, FtueStep::HeroSpells_CraftAndEquipTutorialShown},
     .start = SampleData::HeroSpells,
     .open = TapTheNextPlace},
    // A spell to craft: the next battle's pre-game screen points at the sun spell's slot, then the spell list its
    // craft and its choice.
    {.name = "a spell to craft",
     .lessons = {"heroSpells_CraftOnPreGameTutorial", "heroSpells_CraftOnSpellListCraftTutorial",
                 "heroSpells_CraftOnSpellListSelectTutorial"},
     .onTheMap = true,
     .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
               FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
               FtueStep::HeroSpells_UpgradeTutorialShown, FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown},
     .start =
         [](ScreenSampleContext& context) {
             SpellsWithRecipe(context, context.content.standardItems.blindingLightSpell, false);
         },
     .open = TapTheNextPlace},
    // The list of game modes, opened for the first time: its introduction.
    {.name = "the game modes' introduction",
     .lessons = {"gmsIntroInGms"},
     .onTheMap = true,
     .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
               FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep},
     .start = [](ScreenSampleContext&) {},
     .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::playButton); }},
    // The quest overview, whose button the top bar lights for a player some battles in, and its tab of lessons.
    {.name = "the quests' introduction",
     .lessons = {"goToQuestMenuTutorial", "goToTutorialTabTutorial"},
     .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
               FtueStep::GmsIntroShown},
     .start = [](ScreenSampleContext&) {}},
    // Each mode's place on the map, as it opens: the map points at it, and a tap there opens its screen.
    {.name = "the treasure caves' place",
     .lessons = {"bonusLevelTutorial1"},
     .onTheMap = true,
     .shown = AllPlacesShownBut(FtueStep::TreasureCavesReached),
     .start = EveryModeOpen},
    // The arena's lesson on the map has a close: the player then taps the place, whose menu points at its store.
    {.name = "the arena's place",
     .lessons = {"pvpTutorial", "pvpMenuStoreTutorial"},
     .onTheMap = true,
     .shown = AllPlacesShownBut(FtueStep::PvPTutorialShown),
     .start =
         [](ScreenSampleContext& context) {
             EveryModeOpen(context);
             SampleData::ReadyForTheArena(context);
             // The arena's medals, which its menu's lesson points at.
             SampleData::GiveAtLeast(context, context.content.standardItems.pvpCurrency, 10);
         },
     .then = {[](QaClient& client) { return TapThePlace(client, client.Context().content.standardLocations.pvp); }}},
    {.name = "the bounties' place",
     .lessons = {"goToBountiesTutorial"},
     .onTheMap = true,
     .shown = AllPlacesShownBut(FtueStep::BountiesTutorialShown),
     .start = EveryModeOpen},
    {.name = "the crusade's place",
     .lessons = {"goToCrusadeTutorial"},
     .onTheMap = true,
     .shown = AllPlacesShownBut(FtueStep::CrusadeTutorialFromMapShown),
     .start = EveryModeOpen},
    // The guild boss's place for a member of a guild in its raid's season: past the map's lesson, which has a close,
    // the player taps the place, and the raid's screen explains the boss.
    {.name = "the guild raid's menu",
     .lessons = {"guildBossTutorial", "guildBossMenuBossTutorial"},
     .people = true,
     .onTheMap = true,
     .shown = AllPlacesShownBut(FtueStep::GuildBossTutorialShown),
     .member = "guild000",
     .start = EveryModeOpen,
     .then = {[](QaClient& client) {
         return TapThePlace(client, client.Context().content.standardLocations.guildBoss);
     }}},
    // A new player's first creatures: the map points at the team, where the third joins the line-up.
    {.name = "the third creature",
     .lessons = {"goToCollectionTutorial", "collectionTutorial"},
     .onTheMap = true,
     .shown = {FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
               FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore},
     .start =
         [](ScreenSampleContext& context) {
             if (const UnitTypeConfig* third = context.content.standardUnits.thirdUnit) {
                 context.progression.unitProgression->Cheat_SummonUnit(third, true, true);
             }
         }},
    // The free chests, once their place is won: the map points at the store, and the store at the chest.
    {.name = "the free chest",
     .lessons = {"goToFreeChestTutorial", "freeChestTutorial"},
     .onTheMap = true,
     .shown = {FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
               FtueStep::CollectionTutorial},
     .start = SampleData::UnlockFreeChests},
    // A new player's map, before the second battle: it points at the next place, whose tap opens its battle.
    {.name = "the next battle",
     .lessons = {"locationMarkerTutorial1"},
     .onTheMap = true,
     .pastTheGuidance = false,
     .start = [](ScreenSampleContext&) {}},
    // After the second battle, a reminder of the next one, which leaves the map to the player.
    {.name = "the next battle's reminder",
     .lessons = {"locationMarkerTutorial2"},
     .onTheMap = true,
     .pastTheGuidance = false,
     .start =
         [](ScreenSampleContext& context) {
             SampleData::WinPlaces(context, {context.content.standardLocations.firstLocation,
                                             context.content.standardLocations.secondLocation});
         }},
    // A member who holds the guild's coins: the guild screen lights its store.
    {.name = "the guild's store",
     .lessons = {"guildMenuStoreTutorial"},
     .people = true,
     .member = "guild000",
     .start =
         [](ScreenSampleContext& context) {
             SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 10);
         },
     .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); }},
    // The guild, opened for the first time at the hero level that opens it: its introduction and the guild to join.
    {.name = "a first visit to the guild",
     .lessons = {"guildTutorial"},
     .people = true,
     .start = [](ScreenSampleContext& context) { SampleData::RaiseHeroLevel(context, 8); },
     .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::guildButton); }},
};

/// The lessons of the content that no way reaches yet, each with what its way needs.
const std::map<std::string, std::string> kNotYetReached = {
    {"canCraftIdolGoOpenMoldTutorial",
     "the idols tab's mold: the lesson before asks for the tab after its close, and lights nothing to tap"},
    {"canCraftIdolCraftIdolTutorial", "the idol popup's craft, after the mold's lesson"},
    {"canRankUpAbilityOnCollectionTutorial",
     "the collection's creature card: its light stands beside the card, and a tap there opens no profile"},
    {"canRankUpAbilityOnUnitProfileTutorial", "the creature's profile, after the collection's rank-up lesson"},
    {"canRankUpAbilityOnAbilityCardTutorial", "the creature's spell card, after the profile's rank-up lesson"},
    {"hasRankedUpAbilityTutorial", "the spell card once its rank-up is paid"},
    {"heroSpells_UpgradeDoUpgradeTutorial",
     "the spell's mastery popup: the spellbook's lesson ends by its tap, and the popup does not open"},
    {"preGameCollectionLockTutorial", "a pre-game screen whose battle has a collection lock"},
    {"preGameCollectionLockUnlockableTutorial", "a pre-game screen whose collection lock can be opened"},
    {"preGameCollectionLockCantUnlockTutorial", "a pre-game screen whose collection lock cannot be opened"},
    {"atRainbowEventLocationTutorial", "the map with a rainbow event's place, its news told"},
    {"atTreasureEventLocationTutorial", "the map with a treasure hunt's place, its news told"},
    {"rainbowAppearedOnMapTutorial", "the map with a rainbow event's place off the screen"},
    {"rainbowAppearedOnMapOnScreenTutorial", "the map with a rainbow event's place on the screen"},
    {"treasureAppearedOnMapTutorial", "the map with a treasure hunt's place off the screen"},
    {"treasureAppearedOnMapOnScreenTutorial", "the map with a treasure hunt's place on the screen"},
    {"rainbowEventPreGameTutorial", "a rainbow event's pre-game screen"},
    {"treasureEventPreGameTutorial", "a treasure hunt's pre-game screen"},
    {"festivalBossArenaPreGameTutorial", "a festival boss's pre-game screen, its first boss beaten"},
    {"abilityDustSpecialOfferTutorial", "the map of a player offered the ability dust"},
    {"migratedUserDustOnCollectionTutorial", "the collection of a player who brought ability dust from before"},
    {"migratedUserDustGoToAbilityTutorial", "a creature's profile, after the collection's dust lesson"},
    {"migratedUserDustOnAbilityTutorial", "the spell card, after the profile's dust lesson"},
    {"abilityTutorial", "the unit profile's, after the battle that teaches the ability"},
    {"abilityTutorial_slu1LessTutorials_bear", "the unit profile's, after the battle that teaches the ability"},
    {"abilityTutorial_slu1LessTutorials_generic", "the unit profile's, after the battle that teaches the ability"},
    {"upgradeUnitTutorial", "the unit profile's, a new player's first creature to level"},
    {"upgradeUnitTutorialWithoutClosePrompt", "the unit profile's, a new player's first creature to level"},
    {"upgradeUnitTutorial2", "the unit profile's, a new player's second level of a creature"},
    {"rankUpUnitTutorial", "the unit profile's, a creature ready to rank up"},
    {"tryUnitInBattleTutorial", "the unit profile's, a creature to try in battle"},
    {"tryUnitInBattleTutorial2", "the unit profile's, a creature to try in battle"},
    {"abilityCardTutorial", "the ability card's, opened by the unit profile's lesson"},
    {"navigateAwayFromCollectionTutorial", "the collection's, after the first creature was inspected"},
    {"heroSpells_PostGameTutorial", "the post-game's, after a won battle once the spells open"},
    {"postGameMenuNavigationPromptTutorial", "the post-game's, after a won battle"},
    {"treasureCavesGameModeStoreTutorial", "the treasure caves' coin store, opened from their menu"},
    {"bountyCollectionLockTutorial", "the bounties' overview with a collection lock"},
    {"bountyCollectionLockUnlockableTutorial", "the bounties' overview with a lock that can be opened"},
    {"bountyCollectionLockCantUnlockTutorial", "the bounties' overview with a lock that cannot be opened"},
    {"treasureCavesCollectionLockTutorial", "the treasure caves' overview with a collection lock"},
    {"treasureCavesCollectionLockUnlockableTutorial", "the treasure caves' overview with a lock that can be opened"},
    {"treasureCavesCollectionLockCantUnlockTutorial", "the treasure caves' overview with a lock that cannot be opened"},
    {"bountyMobOverviewMenuTutorial", "a running bounty event's overview"},
    {"bountyLiveEventTutorial", "a running bounty event's family"},
    {"treasureCavesCoinTutorial", "the treasure caves' menu with its coins"},
    {"guildChallenge_NoActiveEventTutorialShown", "the guild challenge's screen of a member, with no challenge"},
    {"guildChallenge_ActiveEventSpectatorTutorialShown", "never due: the spectator's lesson is not asked for"},
    {"guildChallenge_ActiveEventTutorialShown", "the guild challenge's screen of a member, in a challenge"},
    {"guildChallenge_BoutMenuTutorialShown", "a bout of the guild challenge, against an opponent not defeated"},
    {"guildChallenge_OpponentDefeatedTutorialShown", "the guild challenge's screen after an opponent's defeat"},
    {"heroicLevelTutorial",
     "its place is the elite map's, which the campaign map does not show: its light stands on nothing"},
    {"raidTutorial", "its place is the elite map's, as the heroic battle's, once that battle is won"},
    {"guildBossMenuCrystalTutorial", "the guild raid's screen of a member, with crystals"},
    {"sunburstTutorial", "the place after which the sunburst's battle opens, with the sunburst unlocked"},
    {"gmsIntroOnMap", "a few battles since the game started, a day after the modes opened"},
    {"rainbowAppearedOnGmsTutorial", "a rainbow event running, seen on the list of game modes"},
    {"treasureAppearedOnGmsTutorial", "a treasure hunt running, seen on the list of game modes"},
    {"bountyLiveEventAppearedOnGmsTutorial", "a bounty event running, seen on the list of game modes"},
    {"heroChallengeOnGMS", "the hero challenge's tournament on the list of game modes"},
    {"heroChallengeEnterChallenge", "the hero challenge's tournament menu, before joining"},
    {"bossArenaMenuTutorial", "the boss arena's menu with an event"},
    {"bossArenaMenuNoEventTutorial", "the boss arena's menu with no event, whose place the map shows without one"},
    {"bossArenaMenuFailedTutorial", "the boss arena's menu after a failed event"},
    {"bossArenaMenuMissedTutorial", "the boss arena's menu after a missed event"},
    {"festivalEventStartedTutorial", "a festival's grounds, as it starts"},
    {"festivalBossArenaStartedTutorial", "a festival's boss arena, its first boss open"},
    {"festivalBossArenaBossDefeatedTutorial", "a festival's boss arena, its first boss defeated"},
    {"gameModeStoreTutorial", "the hero challenge's coin store: the arena's own stores, by rarity, show no lesson"},
    {"guildGameModeStoreTutorial",
     "the guild's coin store opened as the guild's display location: its stores by rarity, which the guild screen "
     "opens, show no lesson"},
    {"crusadeMenuTutorial", "a crusade's own menu, entered from the crusades' overview that the map's place opens"},
    {"dailyQuestStartTutorial", "never due: the daily quest's start is not asked for"},
    {"dailyQuestClaimTutorial", "the top bar's daily quest, done and to claim"},
    {"dailyQuestTutorialInfo", "the quest overview's daily quest"},
    {"dailyQuestClaimTutorial2", "the quest overview's daily quest, done and to claim"},
    {"questsSwitchedForBattlePass", "the quest overview once the early daily quests are done"},
};

const Way* WayTo(const std::string& field) {
    for (const Way& way : kWays) {
        if (std::ranges::find(way.lessons, field) != way.lessons.end()) {
            return &way;
        }
    }
    return nullptr;
}

/// Walks the way on a back end of its own, once for all the lessons it names.
const WayResult& Walk(const Way& way) {
    static std::map<const Way*, WayResult> walked;
    if (const auto found = walked.find(&way); found != walked.end()) {
        return found->second;
    }
    WayResult& result = walked[&way];
    TestGrixServer backEnd([&way](LocalServer::Options& options) {
        if (!way.people) {
            options.bots = 0;
        }
    });
    QaClient client({.server = backEnd.Url()});
    if (!client.Start()) {
        result.walk = "the client did not start";
        return result;
    }
    LoadTheLessons();
    ScreenSampleContext context = client.Context();
    if (!way.member.empty()) {
        result.walk = JoinAsAMember(client, 8, way.member, kPatience);
        if (!result.walk.empty()) {
            return result;
        }
    }
    if (way.pastTheGuidance) {
        PastTheMapsGuidance(context);
    }
    for (const FtueStep step : way.shown) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    way.start(context);
    // The shell over the campaign's map, as the game shows it on the way back from a battle.
    WorldMap& map = SampleMapScene::Load();
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    shell.Show(&map);
    shell.ShowPlay(true, false,
                   way.onTheMap ? WorldMenu::DisplayMode::CampaignOverlay : WorldMenu::DisplayMode::GameModeScreen);
    client.Menus().TopBar()->Show();
    QaClient::StepSeconds(1);
    if (way.open) {
        result.walk = way.open(client);
    }
    if (result.walk.empty()) {
        PassByTaps(client.Menus(), result, true);
    }
    for (const auto& next : way.then) {
        if (!result.walk.empty()) {
            break;
        }
        // The later lessons that these taps do not reach then fail, naming where the walk stood.
        if (const std::string refused = next(client); !refused.empty()) {
            result.end = fmt::format("{}, where {}", result.end, refused);
            break;
        }
        PassByTaps(client.Menus(), result, false);
    }
    return result;
}

class LessonOnItsScreen : public testing::TestWithParam<std::string> {};

// Each lesson of the content is brought to its screen as a player meets it, with the lesson not yet shown, and passed
// there by the taps a player makes: on each step's close, or in its light on what it lights. Its elements are all on
// the screen, a tap ends each step, and once it has ended the player's taps reach the screens again.
TEST_P(LessonOnItsScreen, IsPassedByTheTapsOfAPlayer) {
    const std::string& field = GetParam();
    const Way* way = WayTo(field);
    if (way == nullptr) {
        if (const auto waiting = kNotYetReached.find(field); waiting != kNotYetReached.end()) {
            GTEST_SKIP() << "no way reaches the lesson " << field << " yet: " << waiting->second;
        }
        FAIL() << "no way is known to the lesson " << field << "'s screen";
    }
    SCOPED_TRACE(way->name);
    const WayResult& result = Walk(*way);
    ASSERT_EQ(result.walk, "");
    ASSERT_TRUE(std::ranges::find(result.passed, field) != result.passed.end())
        << "the lesson did not show; the way passed " << testing::PrintToString(result.passed) << " and ended over "
        << result.end << ", the back key having closed " << testing::PrintToString(result.leftByTheBackKey);
    if (const auto faults = result.faults.find(field); faults != result.faults.end()) {
        for (const std::string& fault : faults->second) {
            ADD_FAILURE() << fault;
        }
    }
    // The lessons of a way follow one another; each comes after the one before it.
    const auto mine = std::ranges::find(way->lessons, field);
    if (mine != way->lessons.begin()) {
        const auto before = std::ranges::find(result.passed, *(mine - 1));
        EXPECT_LT(before - result.passed.begin(), std::ranges::find(result.passed, field) - result.passed.begin())
            << "it comes after " << *(mine - 1);
    }
    if (field == way->lessons.back()) {
        EXPECT_EQ(result.blockedAfter, "") << "once the lessons have ended, the player's taps reach the screens";
    }
}

std::vector<std::string> ContentFields() {
    std::vector<std::string> fields;
    for (const auto& [field, path] : ContentLessons()) {
        fields.push_back(field);
    }
    return fields;
}

INSTANTIATE_TEST_SUITE_P(TheContentsLessons, LessonOnItsScreen, testing::ValuesIn(ContentFields()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace grix
