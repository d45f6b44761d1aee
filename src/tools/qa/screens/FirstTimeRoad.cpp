#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/world/LocationConfig.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Control.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/LessonPointers.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "tools/qa/screens/TourBattles.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

/// A look at the screens every second of the game; the road gives up on a screen that stays as it is this long.
constexpr float kLookSeconds = 1;
constexpr float kMostStillSeconds = 45;
/// A new player's road through five worlds: about a hundred battles and their screens at most.
constexpr float kMostRoadSeconds = 6 * 60 * 60;
/// A step that lights nothing, offers no close and waits for nothing of the player may stand this long.
constexpr float kMostHeldSeconds = 6;
/// The frames, 60 a second, that a step shows before the player follows it: its pointer comes in after it.
constexpr std::int64_t kFramesToReadAStep = 90;
/// How long a screen stands before it is pictured again, settled.
constexpr float kSecondsToSettle = 3;
/// How long a battle's lesson takes to come in before it is pictured.
constexpr float kSecondsToComeIn = 1.5f;
/// Taps where a step points before it is a fault that it did not end.
constexpr int kMostTapsOfAStep = 3;
/// How far past its tip a player taps what a pointer points at, in pixels, within `kPointerReach`.
constexpr float kTapPastTheTip = 10;
/// How long the map takes to scroll to the next world.
constexpr float kWorldScrollSeconds = 3;
/// Looks at the map alone that find no next place to tap before that is a fault.
constexpr int kMostMapLooks = 10;
/// The lessons that come back for as long as what they speak of stands: the dust offer's, until the offer is bought;
/// a creature's profile's stones and the prompt after loot that leads there, which each loot that lets the creature
/// grow brings again until it first ranks up; and the map's lessons of a place that the player has not entered yet,
/// which their OK closes without marking them done (the arena's, the guild boss's, the heroic level's, the raid's).
const std::set<std::string> kBackWhileDue{"meta_tutorial_ability_dust_special_offer",
                                          "meta_tutorial_unit_profile_upgrade_no_close",
                                          "meta_tutorial_post_game_navigation_prompt",
                                          "meta_tutorial_pvp",
                                          "meta_tutorial_guild_boss",
                                          "meta_tutorial_heroic_level",
                                          "meta_tutorial_raid"};
/// Whether the lesson is a line of a boss's cut scene before its fight (its start, its animation's and the one just
/// before play): the cut scene plays at every fight of the boss begun from the map, after a loss too, and only a retry
/// from the level-failed screen goes straight into the battle.
bool IsABossCutSceneLine(const std::string& name) {
    return name.starts_with("boss_world") &&
           (name.ends_with("_intro") || name.ends_with("_animation") || name.ends_with("_pre_game"));
}

/// The bars that stand over a lesson and wait for no tap.
const std::set<std::string> kOverLessons{"TopBar", "GameHud", "PostGameHeroXpCircleSequence"};
/// The screens of the map itself, which stand while nothing else is shown.
const std::set<std::string> kMapScreens{"WorldMenu", "TopBar"};

const WorldFtueTutorialManager* DirectorOf(MenuSystems& menus) {
    const WorldMenu* shell = menus.WorldMenu();
    return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
}

/// The node's rectangle in pixels of the screen, as its canvas's camera shows it; none for a node of no canvas.
std::optional<Rect> PixelsOf(const Node& node) {
    const RectTransform* rect = node.FindRect();
    auto* canvas = rect != nullptr ? const_cast<Node&>(node).GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Rect world = engine::WorldRectOf(*rect);
    const Vector2 a(camera->WorldToScreenPoint({world.Min(), 0}));
    const Vector2 b(camera->WorldToScreenPoint({world.Max(), 0}));
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// Whether two nodes are one element: the same, or one inside the other.
bool OneElement(const Node& a, const Node& b) {
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

/// The step of the lesson that the popup shows: the director's own count, or the step whose texts it shows.
int StepShown(const MetaTutorial& lesson, const TutorialPopup& popup, const BasicPopup& screen,
              const WorldFtueTutorialManager* director) {
    const BasicPopupContainer* current = director != nullptr ? director->GetCurrentTutorial() : nullptr;
    if (current != nullptr && current->GetScreen() == &screen) {
        return current->GetCurrentTutorialModalId();
    }
    const Dialog* shown = popup.GetDialog();
    for (size_t index = 0; shown != nullptr && index < lesson.modals.size(); ++index) {
        const std::vector<DialogPart>& parts = lesson.modals[index].dialog.parts;
        if (std::ranges::equal(parts, shown->parts,
                               [](const DialogPart& x, const DialogPart& y) { return x.text == y.text; })) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

/// The name that the director tracks the lesson by, while it is the director's own: the same lesson due again for
/// another reason, as the message of each world completed, tracks by another name.
std::string TrackedNameOf(const BasicPopup& screen, const WorldFtueTutorialManager* director) {
    const BasicPopupContainer* current = director != nullptr ? director->GetCurrentTutorial() : nullptr;
    return current != nullptr && current->GetScreen() == &screen ? current->GetTutorialPopupId() : std::string();
}

/// The words of the popup's panels, to tell which step stands where it should not.
std::string WordsOf(const TutorialPopup& popup) {
    std::string words;
    for (const engine::Label* label : popup.GetNode().GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
            words += (words.empty() ? "\"" : " \"") + label->Text() + "\"";
        }
    }
    return words;
}

/// Whether a lesson's screen stands among the screens open.
bool LessonOpen(MenuSystems& menus) {
    return std::ranges::any_of(menus.modalManager.Stack(), [](const ModalManager::LayerStack& entry) {
        const auto* screen = dynamic_cast<const BasicPopup*>(entry.modal.Get());
        return screen != nullptr && screen->metaTutorial != nullptr && screen->GetNode().IsActiveInHierarchy();
    });
}

}  // namespace

bool FirstTimeTour::PlayTheCampaign() {
    const GameConfig& content = Required(client.Root().gameConfig);
    const std::string lastPlace = fmt::format("world{}_ms_0060", options.worlds);
    if (content.GetLocation(lastPlace, false) == nullptr) {
        Fault(fmt::format("the campaign has no world {}", options.worlds));
        return false;
    }
    const LocationsProgressionData& places = client.Progression().userProgressionData.locations;
    MenuSystems& menus = client.Menus();
    TourBattles ways(client, {});
    client.Print("  the campaign to {}\n", lastPlace);
    std::string lastLook;
    float stillSince = 0;
    std::string playing;
    int mapLooks = 0;
    for (roadSeconds = 0; roadSeconds < kMostRoadSeconds; roadSeconds += kLookSeconds) {
        QaClient::StepSeconds(kLookSeconds);
        NoteLessonsGone();
        if (places.IsLocationCompletedOnce(lastPlace) && QaClient::IsOnTheMap() && ways.OpenScreens() == kMapScreens) {
            client.Print("  the campaign played to {}: {} battles\n", lastPlace, battlesPlayed);
            return true;
        }
        if (Main* main = engine::Scene::FindComponent<Main>();
            main != nullptr && QaBattle::RunningBattle() != nullptr && main->IsStarted()) {
            if (!PlayTheCampaignBattle(*main)) {
                return false;
            }
            stillSince = roadSeconds;
            continue;
        }
        // A message over the screens is the device telling of what the back end refused.
        if (const MessagePopup* message = menus.GetMessagePopup(false); message != nullptr && message->IsOpen()) {
            std::string words;
            for (const engine::Label* label : message->GetNode().GetComponentsInChildren<engine::Label>()) {
                words += " \"" + label->Text() + "\"";
            }
            Fault("a message stands over the road:" + words);
            return false;
        }
        // What is on the screen now, to tell a road that stands still.
        const ModalManager::LayerStack* top = menus.modalManager.GetTopVisible();
        const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
        const std::string look =
            fmt::format("{} {}", shown != nullptr ? ScreenTour::ScreenName(*shown) : std::string("nothing"),
                        lessonShown ? lessonShown->step : -1);
        if (look != lastLook) {
            lastLook = look;
            stillSince = roadSeconds;
            if (shown != nullptr && dynamic_cast<const BasicPopup*>(shown) == nullptr) {
                PictureOnce("screen_" + ScreenTour::ScreenName(*shown));
            }
        } else if (shown != nullptr && dynamic_cast<const BasicPopup*>(shown) == nullptr &&
                   roadSeconds - stillSince >= kSecondsToSettle) {
            // And once it has stood a while, as what comes in after it has.
            PictureOnce("screen_" + ScreenTour::ScreenName(*shown) + "_settled");
        }
        if (roadSeconds - stillSince > kMostStillSeconds) {
            TakeAPicture("still");
            const Vector2 middle(static_cast<float>(engine::Screen::Width()) / 2,
                                 static_cast<float>(engine::Screen::Height()) / 2);
            const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(middle);
            const std::string hit = !hits.empty() && hits.front().graphic != nullptr
                                        ? hits.front().graphic->GetNode().Path()
                                        : std::string("nothing");
            Fault(
                fmt::format("the road stood still for {:.0f} s on {}, the campaign won to {} (open: {}; a tap on "
                            "the middle meets {})",
                            kMostStillSeconds, look, playing.empty() ? "its start" : playing,
                            fmt::join(ways.OpenScreens(), ", "), hit));
            return false;
        }
        if (FollowTheLesson()) {
            continue;
        }
        if (faults > 0 && lessonShown && lessonShown->heldSince >= 0 &&
            roadSeconds - lessonShown->heldSince > kMostHeldSeconds) {
            return false;
        }
        if (PickTheFirstCreatureOffered() || SlotInTheStone()) {
            continue;
        }
        if (EndGameSwipe* swipe = menus.GetEndGameSwipe(false); swipe != nullptr && swipe->IsOpen()) {
            // The battle's end, won or lost, told across the board: its OK goes on.
            Reached("EndGameSwipe");
            if (const Node* ok = ScreenTour::FindActive(swipe->GetNode(), "OkButton")) {
                ScreenTour::TapOn(*ok);
            }
            continue;
        }
        if (const PreGameMenu* preGame = menus.GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
            LineUpAndPlay();
            continue;
        }
        if (const PreGameMenu* failed = menus.GetLevelFailedMenu(false); failed != nullptr && failed->IsOpen()) {
            // A lost battle's screen: back to the map, from where the place is tried again.
            Reached("LevelFailedMenu");
            if (const Node* back = ScreenTour::FindActive(failed->GetNode(), "Back")) {
                ScreenTour::TapOn(*back);
            }
            continue;
        }
        const std::set<std::string> open = ways.OpenScreens();
        if (QaClient::IsOnTheMap() && open == kMapScreens) {
            // The map alone: the next place, as the map shows it.
            PictureOnce("map_" + (playing.empty() ? std::string("world1") : playing.substr(0, playing.find('_'))));
            if (TapTheNextPlace(ways)) {
                mapLooks = 0;
            } else if (++mapLooks == kMostMapLooks) {
                TakeAPicture("no_next_place");
                for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
                    if (const LocationMarkerHolder* next = map->GetNextLocationMarker()) {
                        const std::optional<Vector2> at = ScreenTour::ScreenPointOf(next->GetNode());
                        client.Print("  the next place {}, its marker {} {}, stands at {}\n",
                                     next->GetActiveLocation() != nullptr ? next->GetActiveLocation()->id : "?",
                                     next->id, next->GetNode().IsActiveInHierarchy() ? "shown" : "hidden",
                                     at ? fmt::format("{:.0f} {:.0f}", at->x, at->y) : std::string("no point"));
                    }
                }
                Fault(fmt::format("the map shows no next place to play, the campaign won to {}",
                                  playing.empty() ? "its start" : playing));
                return false;
            }
            for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
                if (const LocationMarkerHolder* next = map->GetNextLocationMarker();
                    next != nullptr && next->GetActiveLocation() != nullptr) {
                    playing = next->GetActiveLocation()->id;
                }
            }
            continue;
        }
        // A popup that the map or a reward raised: its close, else its main action where that is free, else, on a
        // screen that waits for a tap anywhere (the hero's level-up that the map shows when a battle's experience came
        // late), that tap; then the screens of a battle's end, tapped as a player taps through them.
        if (shown != nullptr && !kMapScreens.contains(ScreenTour::ScreenName(*shown))) {
            Reached(ScreenTour::ScreenName(*shown));
            // A rank-up that a creature's profile's lesson asked for, which the gold held does not pay for, offers the
            // missing gold for gems: the lesson counted on them, and comes back as long as the rank-up is not made.
            const UnitProfileMenu* under = menus.GetUnitProfileMenu(false);
            const Node* buy = ScreenTour::ScreenName(*shown) == "NotEnoughGoldPopup" && under != nullptr &&
                                      under->IsOpen() && under->InTutorialWait()
                                  ? ScreenTour::FindActive(shown->GetNode(), "BuyButton")
                                  : nullptr;
            if (buy != nullptr && ScreenTour::TapOn(*buy)) {
                continue;
            }
            const Node* close = ScreenTour::FindActive(shown->GetNode(), "CloseButton");
            const TourStep* its = ScreenSamples::FindTourStep(ScreenTour::ScreenName(*shown));
            const Node* action = close == nullptr && its != nullptr && its->mainActionIsFree && !its->mainAction.empty()
                                     ? ScreenTour::FindActive(shown->GetNode(), its->mainAction)
                                     : nullptr;
            const Node* anywhere = ScreenTour::FindActive(shown->GetNode(), "TapArea");
            if ((close != nullptr && ScreenTour::TapOn(*close)) || (action != nullptr && ScreenTour::TapOn(*action)) ||
                (close == nullptr && action == nullptr && anywhere != nullptr && ScreenTour::TapOn(*anywhere))) {
                continue;
            }
        }
        if (LessonOpen(menus)) {
            // Under a lesson the back key would leave the screen that the lesson speaks of, or ask whether to leave the
            // game: the screen over the lesson gets a tap, as a player taps a reveal on.
            if (shown != nullptr && dynamic_cast<const BasicPopup*>(shown) == nullptr) {
                ScreenTour::TapOn(shown->GetNode());
            }
            continue;
        }
        // A creature's profile that waits, for its summon to be counted or its lesson to come, is waited for: the back
        // key would ask whether to leave the game. So is a scene that loads: the battle that begins would read the key
        // and open its pause menu.
        const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
        if (ways.TapOnTheWayOut(kMapScreens).empty() && !TapTheWayOn() && (profile == nullptr || !profile->IsOpen()) &&
            !Loader::IsLoading()) {
            ScreenTour::PressBack();
        }
    }
    Fault(fmt::format("the campaign was not played to {} in {:.0f} s", lastPlace, kMostRoadSeconds));
    return false;
}

bool FirstTimeTour::TapTheNextPlace(TourBattles& ways) {
    for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
        const LocationMarkerHolder* next = map->GetNextLocationMarker();
        // The place's marker that the map shows, where its areas hold more than one.
        if (LocationMarkerHolder* shown =
                next != nullptr ? map->GetLocationMarker(next->GetActiveLocation()) : nullptr) {
            next = shown;
        }
        if (next == nullptr) {
            continue;
        }
        const auto onTheScreen = [next] {
            const std::optional<Vector2> seen = ScreenTour::ScreenPointOf(next->GetNode());
            return seen && seen->x > 0 && seen->y > 0 && seen->x < static_cast<float>(engine::Screen::Width()) &&
                   seen->y < static_cast<float>(engine::Screen::Height());
        };
        // Dragged into view, as a player drags the map. A place at its edge, where no drag brings it further in, is
        // tapped where it stands; one of the next world, which no drag of this world's map reaches, once the header's
        // arrow to the next world has shown it.
        if (!ways.DragIntoView(next->GetNode()) && !onTheScreen()) {
            const WorldMenu* shell = client.Menus().WorldMenu();
            const Node* arrow = shell != nullptr ? ScreenTour::FindActive(shell->GetNode(), "NextWorld") : nullptr;
            if (arrow == nullptr || !ScreenTour::TapOn(*arrow)) {
                continue;
            }
            Reached("NextWorld");
            QaClient::StepSeconds(kWorldScrollSeconds);
            if (!onTheScreen()) {
                continue;
            }
        }
        if (ScreenTour::TapOn(next->GetNode())) {
            Reached("WorldMap");
            return true;
        }
    }
    return false;
}

void FirstTimeTour::LineUpAndPlay() {
    const PreGameMenu& preGame = Required(client.Menus().GetPreGameMenu(false));
    Reached("PreGameMenu");
    const Node* play = preGame.GetNode().FindDescendant("PlayButton");
    const engine::Button* button = play != nullptr ? play->GetComponent<engine::Button>() : nullptr;
    const bool playable = button != nullptr && button->IsInteractable() && play->IsActiveInHierarchy();
    if (playable) {
        const Encounter* encounter = preGame.GetEncounter().get();
        const LocationConfig* place = encounter != nullptr ? encounter->location : nullptr;
        if (place != nullptr && (place->type == LocationType::CampaignBoss || place->id.ends_with("_ms_0010")) &&
            lossesInARow == 0) {
            TakeAPicture("pregame_" + place->id);
        }
        ScreenTour::TapOn(*play);
        return;
    }
    // Play waits for a full line-up: an empty slot's plus offers the creatures that may fill it.
    for (const engine::Button* plus : preGame.GetNode().GetComponentsInChildren<engine::Button>()) {
        if (plus->GetNode().Name() == "Plus" && plus->GetNode().IsActiveInHierarchy() && plus->IsInteractable()) {
            ScreenTour::TapOn(plus->GetNode());
            return;
        }
    }
}

bool FirstTimeTour::FollowTheLesson() {
    MenuSystems& menus = client.Menus();
    const WorldFtueTutorialManager* director = DirectorOf(menus);
    const BasicPopup* screen = nullptr;
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    for (auto entry = stack.rbegin(); entry != stack.rend() && screen == nullptr; ++entry) {
        const AModal* modal = entry->modal.Get();
        const auto* each = dynamic_cast<const BasicPopup*>(modal);
        if (each != nullptr && each->GetNode().IsActiveInHierarchy() && each->metaTutorial != nullptr &&
            each->GetNode().GetComponentInChildren<TutorialPopup>() != nullptr) {
            screen = each;
        } else if (modal != nullptr && modal->IsOpen(false) && !kOverLessons.contains(modal->TypeName())) {
            // A screen over the lesson, as the stone's card that its tap opened, is the player's to answer first.
            return false;
        }
    }
    if (screen == nullptr) {
        return false;
    }
    const MetaTutorial& lesson = *screen->metaTutorial;
    const TutorialPopup& popup = Required(screen->GetNode().GetComponentInChildren<TutorialPopup>());
    const int step = StepShown(lesson, popup, *screen, director);
    const std::string name = lesson.Name();
    const std::string where = fmt::format("the lesson {} step {}", name, step + 1);
    if (!lessonShown || lessonShown->screen != screen || lessonShown->lesson != &lesson || lessonShown->step != step) {
        // A lesson is told apart by its words too: a creature's profile has its own, which name the creature.
        std::string key = lessonShown && lessonShown->lesson == &lesson
                              ? lessonShown->key
                              : name + WordsOf(popup) + TrackedNameOf(*screen, director);
        if (!lessonShown || lessonShown->lesson != &lesson) {
            client.Print("  lesson {}\n", name);
            Reached("Lesson." + name);
            if (lessonsDone.contains(key) && !kBackWhileDue.contains(name) && !IsABossCutSceneLine(name) &&
                returnsTold.insert(key).second) {
                Fault(fmt::format("the lesson {} came back once done: {}", name, WordsOf(popup)));
            }
        }
        lessonShown = LessonStep{.screen = screen,
                                 .lesson = &lesson,
                                 .step = step,
                                 .key = std::move(key),
                                 .shownAtFrame = engine::Time::FrameCount()};
    }
    LessonStep& shownStep = *lessonShown;
    const Dialog* dialog = popup.GetDialog();
    // A player reads the step and waits for its pointer to come in before following it.
    if (engine::Time::FrameCount() - shownStep.shownAtFrame < kFramesToReadAStep) {
        return true;
    }
    PictureOnce(fmt::format("lesson_{}_{}", name, step + 1));
    // Its OK, where the step offers one; but a place's lesson that its OK closed once and that has come back, as it
    // does while the player has not entered the place, is followed where it points, as a player goes there at last:
    // left by its OK, it would stand before every later lesson of the map, which come in their turn after it.
    const bool backAgain =
        kBackWhileDue.contains(name) && dialog != nullptr && TutorialPopup::TakesATapInItsLight(*dialog) &&
        std::ranges::any_of(lessonsDone, [&name](const std::string& done) { return done.starts_with(name); });
    if (const Node* close = backAgain ? nullptr : CloseOf(popup); close != nullptr && ScreenTour::TapOn(*close)) {
        ++shownStep.taps;
        return true;
    }
    // Else the tap where its arrow or hand points, or, with none, on what it lights.
    const TutorialPopupArrow* pointer = nullptr;
    for (const TutorialPopupArrow* arrow : popup.ArrowPopups()) {
        if (pointer == nullptr && PointerTipOf(*arrow)) {
            pointer = arrow;
        }
    }
    const std::optional<Vector2> lit = HighlightedSpot(popup);
    std::optional<Vector2> tap = lit;
    if (pointer != nullptr) {
        const Vector2 tip = *PointerTipOf(*pointer);
        const Vector2 along = tip - *PointerMiddleOf(*pointer);
        const float length = glm::length(along);
        const Vector2 past = length > 1e-3f ? tip + along / length * kTapPastTheTip : tip;
        // What the step names, and the light that the pointer points into.
        const Node* named = nullptr;
        std::string namedName;
        std::optional<Rect> light;
        for (size_t index = 0; dialog != nullptr && index < dialog->highlights.size(); ++index) {
            const std::string& anchor = dialog->highlights[index].anchorToObject;
            if (named == nullptr && director != nullptr && !anchor.empty()) {
                namedName = anchor;
                named = director->NamedAnchor(anchor);
            }
            const Node* hole = ScreenTour::FindActive(screen->GetNode(), fmt::format("Hole{}", index + 1));
            const std::optional<Rect> rect = hole != nullptr ? PixelsOf(*hole) : std::nullopt;
            if (!light && rect && PointsAt(*pointer, *rect)) {
                light = rect;
            }
        }
        const std::optional<Rect> namedRect = named != nullptr ? PixelsOf(*named) : std::nullopt;
        // A player taps the middle of what the pointer points at: the element that its step names, else its light,
        // else just past its tip.
        tap = namedRect && PointsAt(*pointer, *namedRect) ? namedRect->Center() : light ? light->Center() : past;
        const engine::Control* under = ControlTappedAt(*tap);
        std::string wrong;
        if (namedRect && !PointsAt(*pointer, *namedRect)) {
            wrong = fmt::format("points at {:.0f} {:.0f}, off its element {}", past.x, past.y, namedName);
        } else if (under != nullptr && named != nullptr && !OneElement(under->GetNode(), *named)) {
            wrong = fmt::format("points at {}, where its step names {}", under->GetNode().Name(), namedName);
        } else if (under == nullptr && named == nullptr && !light) {
            wrong = fmt::format("points at {:.0f} {:.0f}, on no element", past.x, past.y);
        }
        if (!wrong.empty() && pointersJudged.insert(where).second) {
            TakeAPicture(fmt::format("pointer_{}_{}", name, step + 1));
            Fault(fmt::format("{} {}: {}", where, wrong, WordsOf(popup)));
        }
    }
    if (!tap) {
        // Nothing to tap: a step that waits for its screen may stand a moment, not hold the screen.
        if (shownStep.heldSince < 0) {
            shownStep.heldSince = roadSeconds;
        } else if (roadSeconds - shownStep.heldSince > kMostHeldSeconds && pointersJudged.insert(where).second) {
            Fault(fmt::format("{} holds the screen with no way on: {}", where, WordsOf(popup)));
        }
        return false;
    }
    if (shownStep.taps == kMostTapsOfAStep && pointersJudged.insert(where + " taps").second) {
        TakeAPicture(fmt::format("unended_{}_{}", name, step + 1));
        Fault(fmt::format("{} did not end by {} taps where it points, at {:.0f} {:.0f}: {}", where, kMostTapsOfAStep,
                          tap->x, tap->y, WordsOf(popup)));
    }
    ++shownStep.taps;
    ScreenTour::Tap(*tap);
    return true;
}

void FirstTimeTour::NoteLessonsGone() {
    if (!lessonShown) {
        return;
    }
    MenuSystems& menus = client.Menus();
    const bool stillShown =
        std::ranges::any_of(menus.modalManager.Stack(), [this](const ModalManager::LayerStack& entry) {
            return entry.modal.Get() == lessonShown->screen && lessonShown->screen->GetNode().IsActiveInHierarchy();
        });
    if (stillShown) {
        return;
    }
    // A lesson gone from its last step, once the player acted on it, is done; one gone from an earlier step goes on on
    // another screen.
    if (lessonShown->taps > 0 && lessonShown->step + 1 >= static_cast<int>(lessonShown->lesson->modals.size())) {
        lessonsDone.insert(lessonShown->key);
    }
    lessonShown.reset();
}

const Node* FirstTimeTour::CloseOf(const TutorialPopup& popup) {
    if (popup.Popups().empty() || popup.Popups().back()->closeButton.Get() == nullptr) {
        return nullptr;
    }
    const Node& close = popup.Popups().back()->closeButton->GetNode();
    return close.IsActiveInHierarchy() ? &close : nullptr;
}

void FirstTimeTour::PictureOnce(const std::string& what) {
    if (!options.shots.empty() && picturesTaken.insert(what).second) {
        TakeAPicture(fmt::format("{:03}_{}", picturesTaken.size(), what));
    }
}

void FirstTimeTour::PictureTheBattlesLesson(Main& main) {
    const TutorialPopup* popup = TopTutorialPopup();
    if (options.shots.empty() || popup == nullptr || picturesTaken.contains(WordsOf(*popup))) {
        return;
    }
    // Its panels fade in one after another before a player reads them.
    QaClient::StepSeconds(kSecondsToComeIn);
    popup = TopTutorialPopup();
    const Encounter* encounter = main.GetGameRoundValues().encounter.get();
    const std::string level =
        encounter != nullptr && encounter->level != nullptr ? encounter->level->data.id : std::string("battle");
    if (popup != nullptr && picturesTaken.insert(WordsOf(*popup)).second) {
        TakeAPicture(fmt::format("{:03}_battle_lesson_{}", picturesTaken.size(), level));
    }
}

void FirstTimeTour::TakeAPicture(const std::string& name) {
    if (options.shots.empty()) {
        return;
    }
    std::filesystem::create_directories(options.shots);
    const glm::ivec2 size(engine::Screen::Width(), engine::Screen::Height());
    const std::filesystem::path file = options.shots / fmt::format("{}_{}x{}.png", name, size.x, size.y);
    engine::Display::Capture().SavePng(file.string());
}

}  // namespace grix
