#include "tools/qa/screens/ScreenTour.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Event.h"
#include "base/EventDiagnostics.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/gl/GlObject.h"
#include "engine/scene/LiveRoutines.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/events/PointerEvent.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GameModeResponses.h"
#include "presentation/effects/EffectPool.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "sdk/web/WebSender.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "services/ServiceEndpoint.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/TourRival.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

/// Long enough for a screen's opening animation and the back end's answer that it waits for.
constexpr float kOpenSeconds = 3;
/// Steps one frame of the sixty in a second.
constexpr float kOneFrameSeconds = 1.5f / 60;
constexpr float kActionSeconds = 2;
/// How long a button that is not there yet is waited for.
constexpr float kAppearSeconds = 1;
constexpr float kBackSeconds = 0.8f;
constexpr int kMaxBackPresses = 4;
/// Enough to scroll the longest list of a screen from one end to the other, as it grows while its rows fill in.
constexpr int kMaxWheelNotches = 120;
/// A lesson that comes with a screen closes by this button, and its next one, if any, shows within the wait.
constexpr const char* kLessonOkButton = "CloseButton";
constexpr float kLessonSeconds = 1.5f;
constexpr int kMaxLessons = 4;
/// For effects to be handed back to their pools and for what was destroyed to go.
constexpr float kSettleSeconds = 3;
/// Over which a round's counts are taken: longer than the timers that the screens start and leave to run out.
constexpr float kCountSeconds = 5;

int CountNodes(const Node& node) {
    int count = 1;
    for (const Node* child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

/// The active node of that name under the root, the root included.
const Node* FindActiveNamed(const Node& root, std::string_view name) {
    if (root.Name() == name && root.IsActiveInHierarchy()) {
        return &root;
    }
    for (const Node* child : root.Children()) {
        if (const Node* found = FindActiveNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The back end's first guild, open to a newcomer, with chat, a bulletin and busy members.
constexpr const char* kTourGuild = "guild000";
constexpr float kAnswerSeconds = 10;
/// For the map to show the player's new standing, and the popups that it brings to come.
constexpr float kReadySeconds = 3;

/// The festival's currency, of which its first chest costs 300.
constexpr const char* kTourFestivalCurrency = "currency_snowflake";
constexpr int kTourFestivalCurrencyHeld = 420;

/// The bot guild that the tour's guild fought in the developers' challenge that has ended.
constexpr const char* kTourRivalGuild = "guild001";
/// The rounds' challenge started before any run of the catalogue's that may be under way, so that it is the one that
/// the game-modes screen shows, and prepares until a moment after the legs that look at its preparation.
constexpr int kChallengeStartedDaysAgo = 5;
constexpr int kChallengePreparationLeftSeconds = 150;
/// A challenge of one minute's preparation and one minute's duels, whose end (ten minutes after its duels, a duel's
/// time-out) was a minute ago.
constexpr int kEndedChallengeMinutesAgo = 1 + 1 + 10 + 1;
/// For the device to hear of a challenge and fetch it.
constexpr float kChallengeSeconds = 20;

/// A developer's challenge of the tour's guild against another, by the admin route. Empty on success, else what
/// went wrong.
std::string AddChallenge(ScreenSampleContext& context, const std::string& tournamentId, const std::string& rivalGuild,
                         DateTime startsOn, Duration phase) {
    Globals& root = context.client;
    if (root.webSender == nullptr || root.serviceEndpointData == nullptr || root.gameServices == nullptr ||
        root.gameServices->adminService == nullptr) {
        return "the client has no admin service";
    }
    AddGuildChallengeTournamentRequestDto request;
    request.tournamentId = tournamentId;
    request.guildIds = {kTourGuild, rivalGuild};
    request.startsOn = startsOn;
    request.phaseDuration = phase;
    request.numPlayPhases = 1;
    WebRequestOptions options;
    options.additionalHeaders = root.gameServices->adminService->GetBasicAuthHeader();
    // Shared with the answer, which may come after the wait for it has given up.
    struct Answer {
        bool answered = false;
        std::string refusal;
    };
    const auto answer = std::make_shared<Answer>();
    root.webSender->Post(
        root.serviceEndpointData->AdminService() + "/addGuildChallengeTournament", ToJson(request),
        [answer](const MaybeError& error) {
            answer->answered = true;
            answer->refusal = error ? error->ToString() : "";
        },
        options);
    if (!QaClient::StepUntil([&answer] { return answer->answered; }, kAnswerSeconds) || !answer->refusal.empty()) {
        return answer->answered ? answer->refusal : "no answer";
    }
    return "";
}

/// The phase of the challenge of that run on the device, once it holds it.
std::optional<GuildChallengePhase> ChallengePhase(ScreenSampleContext& context, const std::string& liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> event =
        context.progression.userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (event == nullptr || event->guildChallenge == nullptr) {
        return std::nullopt;
    }
    return event->guildChallenge->GetState().phase;
}

/// The tour's guild in two developers' challenges: one against the bot guild that ended a minute ago with its result
/// unclaimed, which the challenge's screen shows first, and the rounds' own against the rival of one real player, in
/// its preparation, whose duels follow while the legs play. Empty on success, else what went wrong.
std::string StartTheChallenges(ScreenSampleContext& context, const std::string& rivalGuild, std::string& ended,
                               std::string& rounds) {
    const DateTime now = TimeManager::ServerTimeUtc();
    ended = fmt::format("tour_challenge_ended_{}", now.ToUnixMilliseconds());
    rounds = fmt::format("tour_challenge_{}", now.ToUnixMilliseconds());
    if (std::string failed =
            AddChallenge(context, ended, kTourRivalGuild, now - TimeSpan::FromMinutes(kEndedChallengeMinutesAgo),
                         Duration{.minutes = 1});
        !failed.empty()) {
        return "the ended challenge: " + failed;
    }
    const TimeSpan sinceStart = TimeSpan::FromDays(kChallengeStartedDaysAgo);
    if (std::string failed =
            AddChallenge(context, rounds, rivalGuild, now - sinceStart,
                         Duration{.days = kChallengeStartedDaysAgo, .seconds = kChallengePreparationLeftSeconds});
        !failed.empty()) {
        return "the rounds' challenge: " + failed;
    }
    const bool arrived = QaClient::StepUntil(
        [&context, &ended, &rounds] {
            const std::optional<GuildChallengePhase> preparing = ChallengePhase(context, rounds);
            return ChallengePhase(context, ended).has_value() && preparing == GuildChallengePhase::Preparation;
        },
        kChallengeSeconds);
    if (!arrived) {
        return fmt::format("the device did not hold the ended challenge ({}) and the rounds' in its preparation ({})",
                           ChallengePhase(context, ended).has_value() ? "held" : "not held",
                           ChallengePhase(context, rounds).has_value() ? "held" : "not held");
    }
    return "";
}

/// A crusade run started on the back end, its line-up drafted, that won battles left with a spin of the wheel and a
/// creature box and its first set cleared: the crusade's screen offers one of them at each show, the wheel first, then
/// the set's reward, whose claim drafts with the boxes. Empty on success, else what went wrong.
std::string StartCrusadeWithFollowUps(ScreenSampleContext& context) {
    const std::shared_ptr<CrusadeProgressionData> crusade = SampleData::ReadyForTheCrusade(context);
    CrusadeProgression& crusades = *context.progression.crusadeProgression;
    const std::string lane = crusade->crusadeProgressId;
    if (crusade->HasNeverStarted()) {
        struct Answer {
            bool answered = false;
            std::string refusal;
        };
        const auto answer = std::make_shared<Answer>();
        crusades.StartNewCrusade(
            lane,
            [answer](std::optional<StartCrusadeResponseDto>, const MaybeError& error) {
                answer->answered = true;
                answer->refusal = error ? error->ToString() : "";
            },
            true);
        if (!QaClient::StepUntil([&answer] { return answer->answered; }, kAnswerSeconds) || !answer->refusal.empty()) {
            return answer->answered ? answer->refusal : "no answer to its start";
        }
    }
    std::vector<std::string> lineup;
    for (const UnitTypeConfig* unit : SampleData::CrusadeCreatures(context)) {
        lineup.push_back(unit->id);
    }
    crusades.UpdateLineup(lane, lineup);
    const std::shared_ptr<CrusadeProgressionData> running = crusade->Refresh();
    if (running == nullptr || running->crusadeConfig == nullptr || running->crusadeConfig->spinItem == nullptr ||
        running->crusadeConfig->creatureBoxItem == nullptr) {
        return "the lane has no spin or creature box";
    }
    context.progression.itemProgression->Cheat_AddItem(running->crusadeConfig->spinItem, 1, true);
    context.progression.itemProgression->Cheat_AddItem(running->crusadeConfig->creatureBoxItem, 1, true);
    // Past the set's last encounter, on the device and on the back end: the set's reward waits for its claim.
    if (!running->setCompleted) {
        crusades.Cheat_SetState(lane, running->tier, running->set, running->GetNumEncountersInCurrentSet(), false);
    }
    return running->setCompleted ? "" : "the set was not cleared";
}

/// The cave's current harvest won to its last fight, which the developers' win takes on the device and on the back
/// end: the harvest waits for its claim. Empty on success, else what went wrong.
std::string WinTheHarvest(ScreenSampleContext& context, TreasureCaveProgressionData& cave) {
    const TreasureCavesSetConfig* set = cave.GetSetConfig();
    if (set == nullptr || set->encounters.empty()) {
        return "the cave stands on no harvest";
    }
    context.progression.treasureCavesProgression->Cheat_SetSetEncounter(cave,
                                                                        static_cast<int>(set->encounters.size()) - 1);
    const std::shared_ptr<Encounter> encounter = context.progression.userProgressionData.treasureCaves.CreateEncounter(
        cave.treasureCaveProgressId, context.progression.universe);
    if (encounter == nullptr) {
        return "the cave has no fight to play";
    }
    // Shared with the answers, which may come after the wait for them has given up.
    struct Answer {
        bool answered = false;
        std::string refusal;
    };
    const auto answer = std::make_shared<Answer>();
    context.progression.encounterProgression->Cheat_StartAndCompleteEncounter(
        encounter,
        [answer](const std::optional<StartEncounterResponse>&, const MaybeError& error) {
            if (error) {
                answer->answered = true;
                answer->refusal = "its start: " + error->ToString();
            }
        },
        [answer](const MaybeError& error, const std::optional<CompleteEncounterResponse>&) {
            answer->answered = true;
            answer->refusal = error ? "its end: " + error->ToString() : "";
        },
        true, true, false);
    if (!QaClient::StepUntil([&answer] { return answer->answered; }, kAnswerSeconds) || !answer->refusal.empty()) {
        return answer->answered ? answer->refusal : "no answer to its fight";
    }
    return cave.IsSetCompleted() ? "" : "the fight did not win the harvest";
}

/// The modes' own places, whose locks say what the player must have done to open each mode.
std::vector<const LocationConfig*> ModeLocations(const GameConfig& content) {
    const standard::StandardLocations& standard = content.standardLocations;
    return {standard.treasureCaves, standard.bounty,  standard.guildBoss, standard.pvp,
            standard.heroChallenge, standard.crusade, standard.bossEvent, standard.guildChallenge};
}

constexpr const char* kModeMenuFrame = "GameModeMenu";

std::optional<Vector2> OnScreen(Vector3 point) {
    const Vector2 pixel = glm::round(Vector2(point));
    const bool onScreen = point.z >= 0 && pixel.x >= 0 && pixel.y >= 0 && pixel.x < engine::Screen::Width() &&
                          pixel.y < engine::Screen::Height();
    return onScreen ? std::optional(pixel) : std::nullopt;
}

/// The pixel of a point of the rect's canvas, given in its world's units; nothing when that is off the screen.
std::optional<Vector2> ScreenPointIn(const RectTransform& rect, Vector2 world) {
    engine::Canvas* canvas = rect.GetNode().GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    return OnScreen(camera->WorldToScreenPoint({world, 0}));
}

/// A pixel just inside the left edge of a scroll view's viewport, as near its middle as lies clear of the scroll
/// views inside it; nothing when none does.
std::optional<Vector2> ScreenPointOfEdge(const engine::ScrollView& scroll) {
    constexpr float kInsideEdge = 0.01f;
    constexpr int kHeights = 20;
    const RectTransform& viewport = scroll.Viewport();
    const Rect view = engine::WorldRectOf(viewport);
    std::vector<Rect> inner;
    for (const engine::ScrollView* nested : scroll.Content().GetNode().GetComponentsInChildren<engine::ScrollView>()) {
        if (nested != &scroll && nested->IsActiveAndEnabled()) {
            inner.push_back(engine::WorldRectOf(nested->Viewport()));
        }
    }
    // From the middle outwards, one side and then the other.
    for (int step = 0; step <= kHeights; ++step) {
        const float offset = static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? 1.0f : -1.0f);
        const Vector2 point(view.Min().x + view.width * kInsideEdge,
                            view.Center().y + offset * view.height / static_cast<float>(kHeights));
        if (view.Contains(point) &&
            std::ranges::none_of(inner, [&point](const Rect& r) { return r.Contains(point); })) {
            return ScreenPointIn(viewport, point);
        }
    }
    return std::nullopt;
}

/// Whether the point of the scroll view's world, inside its view, lies under something that stands over the view, such
/// as a bar over the foot of a list that runs on under it: the topmost hit there is outside the view's own tree.
bool CoveredWithin(const engine::ScrollView& scroll, std::optional<Vector2> world) {
    const std::optional<Vector2> pixel = world ? ScreenPointIn(scroll.Viewport(), *world) : std::nullopt;
    if (!pixel) {
        return false;
    }
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(*pixel);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return false;
    }
    for (const Node* hit = &hits.front().graphic->GetNode(); hit != nullptr; hit = hit->Parent()) {
        if (hit == &scroll.GetNode()) {
            return false;
        }
    }
    return true;
}

/// Whether a drag pressed at the pixel and moved by `delta` reaches the scroll view, as the pointer's own routing sends
/// it: the topmost hit there is the view or lies within it, and nothing between takes the drag for itself but strips
/// that hand the drags going across their own axis to the views around them.
bool DragReaches(const engine::ScrollView& scroll, Vector2 pixel, Vector2 delta) {
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(pixel);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return false;
    }
    for (const Node* node = &hits.front().graphic->GetNode(); node != nullptr; node = node->Parent()) {
        const std::vector<engine::IDragHandler*> handlers = node->GetComponents<engine::IDragHandler>();
        const auto active = [](const engine::IDragHandler* handler) {
            return dynamic_cast<const Component&>(*handler).IsActiveAndEnabled();
        };
        if (std::ranges::none_of(handlers, active)) {
            continue;
        }
        if (node == &scroll.GetNode()) {
            return true;
        }
        // The nearest handler takes the drag, unless it is a strip that hands this one on: then every view above
        // it is given the drag, this one among them when it holds the strip.
        const auto* strip = node->GetComponent<engine::ScrollView>();
        const bool handsOn = strip != nullptr && handlers.size() == 1 &&
                             (dynamic_cast<const ScrollRectInScrollRect*>(strip) != nullptr ||
                              dynamic_cast<const ScrollRectWithSnap*>(strip) != nullptr) &&
                             ScrollRouting::GoesAcross(*strip, delta);
        if (!handsOn) {
            return false;
        }
        for (const Node* above = node->Parent(); above != nullptr; above = above->Parent()) {
            if (above == &scroll.GetNode()) {
                return true;
            }
        }
        return false;
    }
    return false;
}

/// A press on the scroll view's viewport, a move of `shift` in its world's units along the axes that it scrolls, and
/// a release once the pointer has rested, as a player drags a list whose wheel finds nowhere to turn it: the content
/// follows the pointer and does not glide on. The press is at a point from which the drag reaches the view, as near
/// the view's middle as there is one; false when there is none.
bool DragBy(const engine::ScrollView& scroll, Vector2 shift) {
    constexpr float kMargin = 0.05f;
    constexpr float kMostOfTheView = 0.4f;
    constexpr int kColumns = 5;
    constexpr int kRows = 16;
    constexpr float kRestSeconds = 0.5f;
    constexpr float kSettleSeconds = 0.5f;
    const Rect view = engine::WorldRectOf(scroll.Viewport());
    shift = glm::clamp(shift, -view.Size() * kMostOfTheView, view.Size() * kMostOfTheView);
    shift = Vector2(scroll.horizontal ? shift.x : 0, scroll.vertical ? shift.y : 0);
    if (shift == Vector2(0)) {
        return false;
    }
    // Where a press may start so that the pointer stays within the view to the drag's end.
    const Vector2 low = view.Min() + view.Size() * kMargin + glm::max(-shift, Vector2(0));
    const Vector2 high = view.Max() - view.Size() * kMargin - glm::max(shift, Vector2(0));
    const auto along = [](float from, float to, int index, int count) {
        // From the middle outwards, one side and then the other.
        const float middle = (from + to) / 2;
        const float offset = static_cast<float>((index + 1) / 2) * (index % 2 == 0 ? 1.0f : -1.0f);
        return middle + offset * (to - from) / static_cast<float>(count);
    };
    std::optional<Vector2> from;
    std::optional<Vector2> to;
    for (int row = 0; row <= kRows && !from; ++row) {
        for (int column = 0; column <= kColumns && !from; ++column) {
            const Vector2 start(along(low.x, high.x, column, kColumns), along(low.y, high.y, row, kRows));
            const std::optional<Vector2> pressAt = ScreenPointIn(scroll.Viewport(), start);
            const std::optional<Vector2> releaseAt = ScreenPointIn(scroll.Viewport(), start + shift);
            if (pressAt && releaseAt && *pressAt != *releaseAt &&
                DragReaches(scroll, *pressAt, *releaseAt - *pressAt)) {
                from = pressAt;
                to = releaseAt;
            }
        }
    }
    if (!from) {
        return false;
    }
    ScreenTour::Drag(*from, *to, kRestSeconds);
    QaClient::StepSeconds(kSettleSeconds);
    return true;
}

/// The main action that a screen's step names, for the tour's lines.
std::string TourMainAction(std::string_view screen) {
    const TourStep* step = ScreenSamples::FindTourStep(screen);
    return step != nullptr ? step->mainAction : std::string();
}

/// How often the loot that a claim opens is tapped, half a second apart, before the tour gives up on it.
constexpr int kMaxLootTaps = 40;
constexpr float kLootTapSeconds = 0.5f;
/// Screens that take the back key and wait for taps to go on: the loot that a claim opens, the idol that a craft made.
constexpr std::array<std::string_view, 2> kTappedPast{"LootOpeningMenu", "IdolCraftingSequence"};
constexpr int kMaxLootPasses = 3;
/// Taps that a popup waiting for a tap to go on, as a box waits to be opened, gets before its main action shows.
constexpr int kMaxTapsToAction = 4;
/// In a route, parts a tab and the button of its content: "CraftToggle+Craftable".
constexpr char kTabThen = '+';

}  // namespace

const Node* ScreenTour::FindActive(const Node& root, std::string_view name) {
    const size_t apart = name.find('/');
    if (apart == std::string_view::npos) {
        return FindActiveNamed(root, name);
    }
    const Node* above = FindActiveNamed(root, name.substr(0, apart));
    return above != nullptr ? FindActive(*above, name.substr(apart + 1)) : nullptr;
}

std::string ScreenTour::ScreenName(const AModal& screen) {
    std::string name = screen.TypeName();
    if (name != "ModalComponent") {
        return name;
    }
    // The mode menus' frame is a screen of its own too, shown alone by its sample: the menu in it names the screen.
    const std::set<std::string> declared = ScreenSamples::DeclaredScreens();
    const Node& node = screen.GetNode();
    for (int index = 0; index < node.ComponentCount(); ++index) {
        std::string component = node.GetComponentAt(index).TypeName();
        if (component == kModeMenuFrame) {
            name = component;
        } else if (declared.contains(component) || ScreenSamples::FindTourStep(component) != nullptr) {
            return component;
        }
    }
    return name;
}

ScreenTour::Counts ScreenTour::Counts::Now() {
    Counts counts;
    for (const engine::Scene* scene : engine::Scene::Loaded()) {
        for (const Node* root : scene->Roots()) {
            counts.nodes += CountNodes(*root);
        }
    }
    counts.textures = engine::GlObject::LiveTextureCount();
    counts.subscriptions = static_cast<int>(StaticEvents::SubscriberCount());
    for (const RedDot* badge : engine::Scene::FindComponents<RedDot>(true)) {
        if (badge->HasStarted() && StaticEvents::SubscriptionsOf(GlobalEvents::onRequestRedDotUpdate, *badge) > 0) {
            ++counts.badges;
            --counts.subscriptions;
        }
    }
    counts.routines = engine::LiveRoutineCount();
    return counts;
}

ScreenTour::Counts ScreenTour::Counts::Settled(float seconds) {
    // A texture goes to the GPU when it is first drawn, and the frames before a reading need not have drawn: the
    // first sample follows a draw, so that it counts what the screen shows as every later sample does.
    QaClient::Frame();
    engine::Display::DrawOffscreen();
    Counts least = Now();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        const Counts now = Now();
        least.KeepLeast(now);
    }
    return least;
}

void ScreenTour::Counts::KeepLeast(const Counts& other) {
    nodes = std::min(nodes, other.nodes);
    textures = std::min(textures, other.textures);
    subscriptions = std::min(subscriptions, other.subscriptions);
    routines = std::min(routines, other.routines);
    badges = std::min(badges, other.badges);
}

bool ScreenTour::Counts::GrewFrom(const Counts& earlier) const {
    return nodes > earlier.nodes || textures > earlier.textures || subscriptions > earlier.subscriptions ||
           routines > earlier.routines;
}

std::string ScreenTour::Counts::Describe() const {
    return fmt::format(
        "{} nodes, {} textures, {} subscriptions besides the listeners of {} started badges, {} live "
        "routines",
        nodes, textures, subscriptions, badges, routines);
}

ScreenTour::ScreenTour(QaClient& qaClient, Options tourOptions) : client(qaClient), options(tourOptions) {}

int ScreenTour::Run() {
    if (!QaClient::IsOnTheMap()) {
        Fault("the game is not on the map");
        return faults;
    }
    if (!ReadyThePlayer()) {
        Fault("the player could not be made ready for every mode");
        return faults;
    }
    TakeTheLegs();
    // What the game showed by itself on the way to the map and after the legs, as it does to a player, was reached
    // too.
    reached.insert(client.ScreensShownByThemselves().begin(), client.ScreensShownByThemselves().end());
    Counts previous;
    std::map<std::string, int> handlersBefore;
    size_t reachedBefore = 0;
    int lastToReachMore = 1;
    for (int round = 1; round <= options.rounds; ++round) {
        const int errorsBefore = client.ErrorCount();
        Round(round);
        for (const std::string& error : client.ErrorsSince(errorsBefore)) {
            Fault(fmt::format("round {} logged an error: {}", round, error));
        }
        QaClient::StepSeconds(kSettleSeconds);
        EffectPool::Clear();
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        const Counts now = Counts::Settled(kCountSeconds);
        client.Print("round {}: {} screens reached; {}\n", round, reached.size(), now.Describe());
        // Growth is measured between rounds that went through the same screens, and a leak is growth that goes on
        // from round to round. A screen reached for the first time makes what it keeps for later (its pools, its
        // listeners), and what a round gains the player shows only in the round after it (a new creature's card with
        // its red dot), which may in turn open a claim for the round after that: so the last round is compared with
        // the one before it, once that one is two rounds past the last to reach a new screen.
        if (round == 1 || reached.size() > reachedBefore) {
            lastToReachMore = round;
        }
        const bool comparable = round - 1 >= lastToReachMore + 2;
        if (round == options.rounds && !comparable) {
            client.Print(
                "growth not checked: round {} reached a new screen, so the last round has no settled round "
                "before it; {} rounds would check it\n",
                lastToReachMore, lastToReachMore + 3);
        }
        if (round == options.rounds && comparable && now.GrewFrom(previous)) {
            // The handlers that hold more subscriptions than they did name the leak.
            std::vector<std::string> grown;
            for (const auto& [handler, count] : StaticEvents::SubscribersByHandler()) {
                const auto earlier = handlersBefore.find(handler);
                const int before = earlier == handlersBefore.end() ? 0 : earlier->second;
                if (count > before) {
                    grown.push_back(fmt::format("{} {} to {}", handler, before, count));
                }
            }
            Fault(
                fmt::format("after the last round {}, after round {} {}; the live routines: {}; the handlers that "
                            "grew: {}",
                            now.Describe(), round - 1, previous.Describe(), fmt::join(engine::LiveRoutineNames(), ", "),
                            fmt::join(grown, "; ")));
        }
        previous = now;
        handlersBefore = StaticEvents::SubscribersByHandler();
        reachedBefore = reached.size();
        firstRound = false;
    }
    const std::set<std::string> declared = ScreenSamples::DeclaredScreens();
    std::vector<std::string> missed;
    std::ranges::set_difference(declared, reached, std::back_inserter(missed));
    client.Print(
        "tour of {} rounds: {} screens reached ({}); {} of the {} declared screens, not reached: {}; {} faults\n",
        options.rounds, reached.size(), fmt::join(reached, ", "), declared.size() - missed.size(), declared.size(),
        fmt::join(missed, ", "), faults);
    return faults;
}

bool ScreenTour::ReadyThePlayer() {
    ScreenSampleContext context = client.Context();
    UserProgressionData& player = context.progression.userProgressionData;
    // The lessons that each newly opened mode and the guild would give stand over the screens that they point at;
    // the tutorial director's own samples show them.
    if (context.client.settings != nullptr) {
        context.client.settings->SetDisableTutorials(true);
    }

    // Every campaign place up to the last that a mode's lock names, and the highest level that one asks.
    const SampleData::ModesOpening opening = SampleData::WhatOpens(context, ModeLocations(context.content));
    // The first levels come as experience, so that the referral milestones complete as a player's do and the map
    // invites the player to enter a friend's code as the rounds begin.
    SampleData::GainLevelsOfTheReferralMilestones(context);
    SampleData::WinPlaces(context, opening.campaign);
    SampleData::ReadyForTheArena(context);
    SampleData::ReadyForTheCrusade(context);
    SampleData::RaiseHeroLevel(context, opening.heroLevel);
    SampleData::HeroSpells(context);
    // A second outfit, which opens the hero's wardrobe.
    SampleData::HeroGear(context);

    // A festival runs, so that the rounds open its grounds from its panel on the game-modes screen. The player has
    // reached its first milestone, which the grounds offer to claim, and holds more snowflakes than its chest costs,
    // which its arena offers.
    const std::shared_ptr<LiveEventProgressionData> festival = SampleData::RunningFestival(context);
    if (festival == nullptr) {
        client.Print("error: the tour's festival did not start\n");
        return false;
    }
    if (!SampleData::ReachFestivalMilestone(context, festival)) {
        client.Print("error: the tour's festival milestone was not reached\n");
        return false;
    }
    SampleData::GiveAtLeast(context, context.content.GetItem(kTourFestivalCurrency, false), kTourFestivalCurrencyHeld);
    // And a boss arena, whose panel opens its ladder.
    if (SampleData::RunningBossArena(context) == nullptr) {
        client.Print("error: the tour's boss arena did not start\n");
        return false;
    }

    // The rainbow's and the treasure hunt's runs, which no round plays, are ended as a tester ends a live event, by
    // moving its dates on the device and the back end. Their lessons wait while the tour's are off, and a run whose
    // lesson waits stands before the other events on the game-modes screen's strip of three posters, where it kept
    // the boss arena's poster out.
    EndRunsThatNoRoundPlays(context);

    // The bounty mobs and the caves' event run too, so that the rounds open their screens from the game-modes screen.
    if (SampleData::RunningBountyMobs(context) == nullptr) {
        client.Print("error: the tour's bounty mobs did not start\n");
        return false;
    }
    if (SampleData::RunningTreasureCavesEvent(context) == nullptr) {
        client.Print("error: the tour's treasure caves event did not start\n");
        return false;
    }
    // And a season's announcement, whose poster tells its news again.
    if (SampleData::RunningSeasonalAnnouncement(context) == nullptr) {
        client.Print("error: the tour's seasonal announcement did not start\n");
        return false;
    }
    // The caves stand on their third harvest, from which auto-harvest is open, so that the rounds open its popup from
    // the caves' overview; on the back end too. Its fights are all won, so that the cave offers the harvest's claim
    // as it opens, which moves it on.
    for (const std::shared_ptr<TreasureCaveProgressionData>& cave : player.treasureCaves.treasureCaves) {
        if (cave != nullptr && cave->treasureCaveConfig != nullptr && cave->tierIndex == 0 && cave->setIndex < 2 &&
            cave->GetTierConfig(0) != nullptr && cave->GetTierConfig(0)->sets.size() > 2) {
            context.progression.treasureCavesProgression->Cheat_SetSet(*cave, 2);
            if (const std::string failed = WinTheHarvest(context, *cave); !failed.empty()) {
                client.Print("error: the tour's cave was not left with its harvest won: {}\n", failed);
                return false;
            }
        }
    }
    if (const std::string failed = StartCrusadeWithFollowUps(context); !failed.empty()) {
        client.Print("error: the tour's crusade did not start: {}\n", failed);
        return false;
    }

    GuildProgression& guild = *context.progression.guildProgression;
    if (!player.guild.IsInGuild()) {
        bool answered = false;
        std::string refusal;
        guild.JoinGuild(kTourGuild, [&answered, &refusal](const MaybeError& error) {
            answered = true;
            refusal = error ? error->ToString() : "";
        });
        if (!QaClient::StepUntil([&answered] { return answered; }, kAnswerSeconds) || !refusal.empty()) {
            client.Print("error: the tour's player did not join the guild {}: {}\n", kTourGuild,
                         answered ? refusal : "no answer");
            return false;
        }
    }
    if (!QaClient::StepUntil([&player] { return player.guild.HasGuildState(); }, kAnswerSeconds)) {
        client.Print("error: the state of the tour's guild did not arrive\n");
        return false;
    }
    // A friend whom the player brought in has cleared some of the story: the map offers the referral rewards that
    // this earned once, and their claim takes them all.
    SampleData::ReferredFriends(context, 1);
    // The rounds' challenge is against a guild of one real player, whose three line-ups the duels of the legs bring
    // down: its wipe-out shows on the challenge's screen.
    TourRival rival;
    if (!rival.Found(context)) {
        client.Print("error: the tour's rival guild was not founded: {}\n", rival.Failure());
        return false;
    }
    if (const std::string failed = StartTheChallenges(context, rival.GuildId(), endedChallenge, roundsChallenge);
        !failed.empty()) {
        client.Print("error: the tour's guild challenge did not start: {}\n", failed);
        return false;
    }
    QaClient::StepSeconds(kReadySeconds);
    return client.AnswerArrival();
}

void ScreenTour::EndRunsThatNoRoundPlays(ScreenSampleContext& context) {
    const std::vector<std::shared_ptr<LiveEventProgressionData>> events =
        context.progression.userProgressionData.liveEvents.liveEvents;
    for (const std::shared_ptr<LiveEventProgressionData>& event : events) {
        if (event != nullptr && event->parentLiveEventId.empty() && (event->IsRainbow() || event->IsTreasureHunt()) &&
            event->IsActiveAndStarted()) {
            client.Print("ending the run of {}, which no round plays\n", event->liveEventConfigId);
            context.progression.liveEventsProgression->Cheat_EndSeasonalEvent60SecondsAgo(event.get());
        }
    }
}

void ScreenTour::Round(int /*round*/) {
    // The screens open on the map, from the bottom of the stack up: their navigation is where every round starts.
    std::vector<Ref<AModal>> base;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        if (entry.modal.Get() != nullptr && std::ranges::find(base, entry.modal) == base.end()) {
            base.push_back(entry.modal);
        }
    }
    for (const Ref<AModal>& screen : base) {
        if (AModal* shown = screen.Get()) {
            const std::string name = ScreenName(*shown);
            reached.insert(name);
            Play(shown->GetNode(), name, 0, name);
        }
    }
    // The map itself, whose markers open the pre-game screens.
    for (const WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
        Play(map->GetNode(), "WorldMap", 0, "WorldMap");
    }
}

void ScreenTour::Play(const Node& screenNode, std::string_view screen, int depth, const std::string& path) {
    const Ref<Node> kept(const_cast<Node*>(&screenNode));
    // On a route, each screen before its last leads on by the route's next button alone.
    if (route != nullptr && depth + 1 < std::ssize(*route)) {
        if (onTheWay) {
            onTheWay();
        }
        std::string button = (*route)[depth + 1];
        // A tab of the screen first, where the button stands in the tab's content.
        if (const size_t mark = button.find(kTabThen); mark != std::string::npos) {
            const std::string tab = button.substr(0, mark);
            button = button.substr(mark + 1);
            if (!TapInPlace(screenNode, tab, path)) {
                return;
            }
        }
        Open(screenNode, button, depth + 1, path);
        return;
    }
    const TourStep* step = ScreenSamples::FindTourStep(screen);
    if (step == nullptr) {
        return;
    }
    for (const std::string& button : step->opens) {
        if (depth < options.maxDepth && kept.Get() != nullptr) {
            Open(*kept, button, depth + 1, path);
        }
    }
    for (const TourStep::Tab& tab : step->tabs) {
        if (kept.Get() == nullptr || !TapInPlace(*kept, tab.tab, path)) {
            continue;
        }
        for (const std::string& opened : tab.opens) {
            if (depth < options.maxDepth && kept.Get() != nullptr) {
                Open(*kept, opened, depth + 1, fmt::format("{} > {}", path, tab.tab));
            }
        }
    }
    if (step->mainActionIsFree && !step->mainAction.empty() && kept.Get() != nullptr) {
        if (const Node* action = FindActive(*kept, step->mainAction)) {
            if (const std::optional<Vector2> point = ScreenPointOf(*action)) {
                Tap(*point);
                QaClient::StepSeconds(kActionSeconds);
            }
        } else if (firstRound) {
            client.Print("  {}: its main action {} is not shown\n", path, step->mainAction);
        }
    }
}

bool ScreenTour::TapInPlace(const Node& screenNode, const std::string& tab, const std::string& path) {
    const Node* button = FindActive(screenNode, tab);
    // A tab beyond the edge of a strip of tabs is scrolled to first, as a player does.
    const bool inView = button != nullptr && ScrollIntoView(*button);
    const std::optional<Vector2> point = inView ? ScreenPointOf(*button) : std::nullopt;
    if (!point) {
        if (firstRound) {
            client.Print("  {} > {}: not shown now\n", path, tab);
        }
        return false;
    }
    const std::vector<const AModal*> beforeTab = ShownScreens();
    Tap(*point);
    QaClient::StepSeconds(kActionSeconds);
    GetPastPopupsOfTab(beforeTab, fmt::format("{} > {}", path, tab));
    return true;
}

void ScreenTour::Open(const Node& from, const std::string& button, int depth, const std::string& path) {
    const std::string here = fmt::format("{} > {}", path, button);
    const Ref<Node> kept(const_cast<Node*>(&from));
    const Node* node = FindActive(from, button);
    // What a screen loads as it shows again, as the game modes' sections do, comes a moment after the screen.
    for (int frame = 0; node == nullptr && kept.Get() != nullptr && frame < static_cast<int>(kAppearSeconds * 60);
         ++frame) {
        QaClient::Frame();
        node = kept.Get() != nullptr ? FindActive(from, button) : nullptr;
    }
    // What a scene component names may stand anywhere in its scene, as the map's places do.
    if (node == nullptr && from.FindRect() == nullptr) {
        for (const engine::Scene* scene : engine::Scene::Loaded()) {
            for (const Node* root : scene->Roots()) {
                node = node != nullptr ? node : FindActive(*root, button);
            }
        }
    }
    const engine::Button* control = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    if (node == nullptr || (control != nullptr && !control->IsInteractable())) {
        if (firstRound) {
            client.Print("  {}: not shown now\n", here);
        }
        return;
    }
    if (!ScrollIntoView(*node)) {
        // A strip that fills itself again as it is scrolled, as the posters do when their order changes, brings its
        // first one back into view: the button is looked for again once the strip has settled.
        QaClient::StepSeconds(kSettleSeconds);
        node = kept.Get() != nullptr ? FindActive(from, button) : nullptr;
        if (node == nullptr) {
            if (firstRound) {
                client.Print("  {}: not shown now\n", here);
            }
            return;
        }
        if (!ScrollIntoView(*node)) {
            Fault(fmt::format("{}: the button cannot be scrolled into view{}", here, WhereItStands(*node)));
            return;
        }
    }
    const std::optional<Vector2> point = ScreenPointOf(*node);
    if (!point) {
        // A place of the map may lie beyond the camera's view; a button of a screen may not.
        if (node->FindRect() != nullptr) {
            Fault(fmt::format("{}: the button is off the screen", here));
        } else if (firstRound) {
            client.Print("  {}: out of the camera's view now\n", here);
        }
        return;
    }
    const size_t height = client.Menus().modalManager.Stack().size();
    const std::vector<const AModal*> before = ShownScreens();
    Tap(*point);
    // A sequence may come and take itself away within the wait, as the ad's curtain does around its video: it was
    // reached, though there is nothing left to play.
    std::string passing;
    for (int frame = 0; frame < static_cast<int>(kOpenSeconds * 60); ++frame) {
        QaClient::StepSeconds(kOneFrameSeconds);
        if (const AModal* shown = NewestScreenSince(before); shown != nullptr && passing.empty()) {
            passing = ScreenName(*shown);
        }
    }
    GetPastLessons(before, here);
    // A claim's loot may bring a further popup after it, as a set's chest brings the draft of a creature.
    for (int pass = 0; pass < kMaxLootPasses; ++pass) {
        GetPastPopupsOver(before, here);
        GetPastLoot(before);
    }
    AModal* opened = NewestScreenSince(before);
    if (!QaClient::IsOnTheMap()) {
        Fault(fmt::format("{}: the map was left", here));
        return;
    }
    if (opened == nullptr && !passing.empty()) {
        if (firstRound) {
            client.Print("  {} opens {}, which closed by itself\n", here, passing);
        }
        reached.insert(passing);
        return;
    }
    if (opened == nullptr) {
        Fault(fmt::format("{}: no screen opened", here));
        return;
    }
    std::string name = ScreenName(*opened);
    if (firstRound) {
        client.Print("  {} opens {}\n", here, name);
    }
    reached.insert(name);
    // Drawn once, so that the textures that the screen uses are made and counted.
    engine::Display::DrawOffscreen();
    Play(opened->GetNode(), name, depth, fmt::format("{} > {}", here, name));
    // A popup that came by itself over the screen that the tap opened, as a claim that waits for its tap does, and
    // that its free main action closed, leaves that screen: it is played in its turn.
    const Ref<AModal> played(opened);
    GetPastLoot(before);
    if (AModal* under = NewestScreenSince(before);
        under != nullptr && under != played.Get() && (played.Get() == nullptr || !played->IsOpen(true))) {
        const std::string uncovered = ScreenName(*under);
        if (firstRound) {
            client.Print("  {} > {}: its {} leaves {}\n", here, name, TourMainAction(name), uncovered);
        }
        reached.insert(uncovered);
        engine::Display::DrawOffscreen();
        Play(under->GetNode(), uncovered, depth, fmt::format("{} > {}", here, uncovered));
        opened = under;
        name = uncovered;
    } else if (played.Get() == nullptr) {
        return;
    }
    if (!LeaveBy(from, *opened, name)) {
        Fault(fmt::format("{}: {} does not lead back", here, name));
    }
    if (!BackTo(height, *opened)) {
        Fault(fmt::format("{}: the back key does not leave {}; {}", here, name, WhatHoldsTheBackKey()));
        // Closed by hand, so that the rest of the round can go on.
        MenuSystems& menus = client.Menus();
        while (menus.modalManager.Stack().size() > height) {
            if (Node* layer = menus.modalManager.Stack().back().layer.Get()) {
                layer->SetActive(false);
            }
            menus.modalManager.UpdateModalStack();
            QaClient::StepSeconds(kBackSeconds);
        }
    }
}

void ScreenTour::GetPastLessons(const std::vector<const AModal*>& before, const std::string& here) {
    for (int lesson = 0; lesson < kMaxLessons; ++lesson) {
        const AModal* newest = NewestScreenSince(before);
        const auto* popup = dynamic_cast<const BasicPopup*>(newest);
        if (popup == nullptr) {
            return;
        }
        // Read, then closed by its OK; a lesson without one waits for what it asks, which the screen's own step may
        // do, and is played as the screen that opened.
        const Node* ok = FindActive(popup->GetNode(), kLessonOkButton);
        const std::optional<Vector2> point = ok != nullptr ? ScreenPointOf(*ok) : std::nullopt;
        if (!point) {
            return;
        }
        reached.insert(ScreenName(*popup));
        if (firstRound) {
            client.Print("  {} shows a lesson first, which its OK closes\n", here);
        }
        Tap(*point);
        QaClient::StepSeconds(kLessonSeconds);
    }
}

void ScreenTour::GetPastPopupsOver(const std::vector<const AModal*>& before, const std::string& here) {
    for (int popup = 0; popup < kMaxLessons; ++popup) {
        AModal* newest = NewestScreenSince(before);
        const auto entries = client.Menus().modalManager.Stack();
        const auto entryOf = [&entries](const AModal* modal) {
            return std::ranges::find_if(entries, [modal](const auto& entry) { return entry.modal.Get() == modal; });
        };
        const auto newestEntry = entryOf(newest);
        if (newest == nullptr || newestEntry == entries.end() || newestEntry->group != ModalGroup::Popups) {
            return;
        }
        // Only a popup over a screen that the tap opened below the popups came by itself.
        const bool overScreen = std::ranges::any_of(entries, [&before](const ModalManager::LayerStack& entry) {
            const AModal* modal = entry.modal.Get();
            return modal != nullptr && entry.group != ModalGroup::Popups && modal->IsOpen(true) &&
                   std::ranges::find(before, modal) == before.end();
        });
        if (!overScreen) {
            return;
        }
        const std::string name = ScreenName(*newest);
        reached.insert(name);
        if (firstRound) {
            client.Print("  {} shows {} over it, which the back key closes\n", here, name);
        }
        PressBack();
        QaClient::StepSeconds(kBackSeconds);
        if (NewestScreenSince(before) == newest && !TakeFreeMainAction(*newest, here)) {
            return;
        }
    }
}

void ScreenTour::GetPastLoot(const std::vector<const AModal*>& before) {
    const auto shownLoot = [this, &before]() -> const AModal* {
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            const AModal* modal = entry.modal.Get();
            if (modal != nullptr && std::ranges::find(kTappedPast, modal->TypeName()) != kTappedPast.end() &&
                modal->IsOpen(true) && std::ranges::find(before, modal) == before.end()) {
                return modal;
            }
        }
        return nullptr;
    };
    for (int tap = 0; tap < kMaxLootTaps; ++tap) {
        const AModal* loot = shownLoot();
        if (loot == nullptr) {
            return;
        }
        reached.insert(ScreenName(*loot));
        if (const std::optional<Vector2> point = ScreenPointOf(loot->GetNode())) {
            Tap(*point);
        }
        QaClient::StepSeconds(kLootTapSeconds);
    }
}

bool ScreenTour::TakeFreeMainAction(const AModal& popup, const std::string& here) {
    // A popup that comes back at once after the back key, as a claim does until it is claimed, is left by its main
    // action where that costs nothing.
    const std::string name = ScreenName(popup);
    const TourStep* step = ScreenSamples::FindTourStep(name);
    if (step == nullptr || !step->mainActionIsFree || step->mainAction.empty()) {
        return false;
    }
    const Ref<AModal> kept(const_cast<AModal*>(&popup));
    const Node* action = FindActive(popup.GetNode(), step->mainAction);
    // A popup that waits for a tap before it offers its main action, as a creature box waits to be opened, is
    // tapped in its middle until the action shows.
    for (int tap = 0; action == nullptr && tap < kMaxTapsToAction && kept.Get() != nullptr && kept->IsOpen(true);
         ++tap) {
        if (const std::optional<Vector2> middle = ScreenPointOf(kept->GetNode())) {
            Tap(*middle);
        }
        QaClient::StepSeconds(kActionSeconds);
        action = kept.Get() != nullptr ? FindActive(kept->GetNode(), step->mainAction) : nullptr;
    }
    const std::optional<Vector2> point = action != nullptr ? ScreenPointOf(*action) : std::nullopt;
    if (!point) {
        return false;
    }
    if (firstRound) {
        client.Print("  {} shows {} again, which its {} closes\n", here, name, step->mainAction);
    }
    Tap(*point);
    QaClient::StepSeconds(kActionSeconds);
    return true;
}

void ScreenTour::GetPastPopupsOfTab(const std::vector<const AModal*>& before, const std::string& here) {
    for (int popup = 0; popup < kMaxLessons; ++popup) {
        const AModal* newest = NewestScreenSince(before);
        const auto entries = client.Menus().modalManager.Stack();
        const auto entry =
            std::ranges::find_if(entries, [newest](const auto& each) { return each.modal.Get() == newest; });
        if (newest == nullptr || entry == entries.end() || entry->group != ModalGroup::Popups) {
            return;
        }
        const std::string name = ScreenName(*newest);
        reached.insert(name);
        if (firstRound) {
            client.Print("  {} shows {} over it, which the back key closes\n", here, name);
        }
        PressBack();
        QaClient::StepSeconds(kBackSeconds);
        if (NewestScreenSince(before) == newest) {
            return;
        }
    }
}

bool ScreenTour::LeaveBy(const Node& from, const AModal& opened, std::string_view screen) {
    const TourStep* step = ScreenSamples::FindTourStep(screen);
    if (step == nullptr || step->leaveBy.empty()) {
        return true;
    }
    const Node* button = FindActive(opened.GetNode(), step->leaveBy);
    if (button == nullptr) {
        button = FindActive(from, step->leaveBy);
    }
    const std::optional<Vector2> point = button != nullptr ? ScreenPointOf(*button) : std::nullopt;
    if (!point) {
        return false;
    }
    Tap(*point);
    QaClient::StepSeconds(kBackSeconds);
    // The list's way out shows the map in its place.
    return std::ranges::any_of(engine::Scene::FindComponents<WorldMap>(),
                               [](const WorldMap* map) { return map->IsVisible(); });
}

bool ScreenTour::BackTo(size_t stackHeight, AModal& opened) {
    // A mode's menu takes the place of the list that opened it, so the stack can be as high as before while it shows.
    const Ref<AModal> screen(&opened);
    const auto left = [&] {
        const std::vector<const AModal*> shown = ShownScreens();
        return shown.size() <= stackHeight && (screen.Get() == nullptr || !screen->IsOpen(true) ||
                                               std::ranges::find(shown, screen.Get()) == shown.end());
    };
    for (int press = 0; press < kMaxBackPresses; ++press) {
        if (left()) {
            return true;
        }
        PressBack();
        QaClient::StepSeconds(kBackSeconds);
    }
    return left();
}

std::string ScreenTour::WhereItStands(const Node& node) {
    const RectTransform* rect = node.FindRect();
    if (rect == nullptr) {
        return "";
    }
    const Rect own = engine::WorldRectOf(*rect);
    std::string where = fmt::format(" (its middle at {:.0f}, {:.0f}", own.Center().x, own.Center().y);
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        if (const engine::ScrollView* scroll = above->GetComponent<engine::ScrollView>()) {
            const Rect view = engine::WorldRectOf(scroll->Viewport());
            const Rect content = engine::WorldRectOf(scroll->Content());
            where += fmt::format(
                "; {}'s view {:.0f}, {:.0f} to {:.0f}, {:.0f}, its content {:.0f}, {:.0f} to {:.0f}, {:.0f}",
                above->Name(), view.Min().x, view.Min().y, view.Max().x, view.Max().y, content.Min().x, content.Min().y,
                content.Max().x, content.Max().y);
        }
    }
    return where + ")";
}

std::string ScreenTour::WhatHoldsTheBackKey() const {
    // A screen may leave the back key to a world tutorial while one shows, and the topmost screen takes it first.
    const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    const ModalManager::LayerStack* top = client.Menus().modalManager.GetTopVisible();
    const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
    return fmt::format("the world tutorial: {}, on top: {}",
                       director != nullptr ? EnumName(director->GetTutorialState()) : std::string_view("none"),
                       shown != nullptr ? ScreenName(*shown) : std::string("nothing"));
}

std::vector<const AModal*> ScreenTour::ShownScreens() const {
    std::vector<const AModal*> shown;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        shown.push_back(entry.modal.Get());
    }
    return shown;
}

AModal* ScreenTour::NewestScreenSince(const std::vector<const AModal*>& before) const {
    AModal* newest = nullptr;
    // The stack runs from the bottom up, and a screen shown later stands above the others of its group; groups
    // above, such as the top bar's, keep their place whatever opens.
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(true) && std::ranges::find(before, modal) == before.end()) {
            newest = modal;
        }
    }
    return newest;
}

void ScreenTour::Fault(const std::string& what) {
    ++faults;
    client.Print("FAULT: {}\n", what);
}

std::optional<Vector2> ScreenTour::ScreenPointOf(const Node& node) {
    if (const RectTransform* rect = node.FindRect()) {
        return ScreenPointIn(*rect, engine::WorldRectOf(*rect).Center());
    }
    Vector3 point;
    {
        engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            return std::nullopt;
        }
        point = camera->WorldToScreenPoint(node.Position());
    }
    return OnScreen(point);
}

bool ScreenTour::ScrollIntoView(const Node& node) {
    // The node may go while it is scrolled to, as a strip that fills itself again destroys its children.
    const Ref<Node> kept(const_cast<Node*>(&node));
    const RectTransform* rect = node.FindRect();
    if (rect == nullptr) {
        // A place of the map beyond the camera's view is brought to the middle, as a player drags the map there.
        if (!ScreenPointOf(node) && node.GetComponent<LocationMarkerHolder>() != nullptr) {
            for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
                map->FocusLocation(std::string(node.Name()), 0, 0);
            }
            QaClient::StepSeconds(kBackSeconds);
        }
        return true;
    }
    // The outermost first: a strip that scrolls across stands in a list that scrolls down, and a wheel turned over
    // the strip reaches it only while the list shows the strip.
    std::vector<const engine::ScrollView*> scrolls;
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        if (const engine::ScrollView* scroll = above->GetComponent<engine::ScrollView>();
            scroll != nullptr && scroll->IsActiveAndEnabled()) {
            scrolls.insert(scrolls.begin(), scroll);
        }
    }
    const auto centre = [&kept, rect] {
        return kept.Get() != nullptr ? std::optional(engine::WorldRectOf(*rect).Center()) : std::nullopt;
    };
    for (const engine::ScrollView* scroll : scrolls) {
        // How far the centre stands outside the view, drawn in by `inset`, along the axes that this view scrolls: a
        // list that scrolls down cannot bring across what a strip within it holds beyond its edge.
        const auto distance = [&](Vector2 inset) {
            const std::optional<Vector2> at = centre();
            if (!at) {
                return 0.0f;
            }
            const Rect view = engine::WorldRectOf(scroll->Viewport());
            const Vector2 off =
                glm::max(view.Min() + inset - *at, Vector2(0)) + glm::max(*at - (view.Max() - inset), Vector2(0));
            return glm::length(Vector2(scroll->horizontal ? off.x : 0, scroll->vertical ? off.y : 0));
        };
        // The whole node is scrolled into the view where it fits, so that its centre does not stop on the view's
        // edge, which is outside it, with half the button hidden; a node larger than the view, well inside.
        const Vector2 whole = kept.Get() != nullptr ? glm::min(engine::WorldRectOf(*rect).Size() / 2.0f,
                                                               engine::WorldRectOf(scroll->Viewport()).Size() / 4.0f)
                                                    : Vector2(0);
        // How far the content must move for the centre, drawn in by `inset`, to stand in the view.
        const auto shortOf = [&](Vector2 inset) {
            const std::optional<Vector2> at = centre();
            if (!at) {
                return Vector2(0);
            }
            const Rect view = engine::WorldRectOf(scroll->Viewport());
            return glm::max(view.Min() + inset - *at, Vector2(0)) - glm::max(*at - (view.Max() - inset), Vector2(0));
        };
        // The wheel turns what lies under the pointer: beside the rows, and clear of a strip of the list that scrolls
        // across, which moves with each notch. Where every row of the view is such a strip, the list is dragged
        // instead, from a point where the drag reaches it, by `shift`.
        const auto turnTheWheel = [&](float notch, Vector2 shift) {
            const std::optional<Vector2> over = ScreenPointOfEdge(*scroll);
            if (!over) {
                return DragBy(*scroll, shift);
            }
            engine::Input::Inject(engine::MouseMoveEvent{*over});
            engine::Input::Inject(engine::MouseWheelEvent{.delta = {0, notch}});
            QaClient::Frame();
            return true;
        };
        // Each notch the way that brings the node in, by `needed()`, how far the content must move: a notch towards
        // the player brings up what lies below the fold, and across, the one away from the player brings in what lies
        // beyond the right edge. The way is taken anew at each notch, since a list may grow under the scroll as its
        // rows fill in and move the node on. Where two notches in a row move nothing, the view is at the end of its
        // travel. False when the node has gone.
        const auto turnWhile = [&](const auto& more, const auto& needed) {
            int stillTurns = 0;
            for (int turn = 0; turn < kMaxWheelNotches && stillTurns < 2 && more(); ++turn) {
                const Vector2 way = needed();
                const float notch = scroll->vertical ? (way.y > 0 ? -1.0f : 1.0f) : (way.x > 0 ? 1.0f : -1.0f);
                const Vector2 was = scroll->Content().AnchoredPosition();
                if (!turnTheWheel(notch, way) || kept.Get() == nullptr) {
                    return false;
                }
                stillTurns = scroll->Content().AnchoredPosition() == was ? stillTurns + 1 : 0;
            }
            return kept.Get() != nullptr;
        };
        // A list may run on under what stands over its foot or its top, as the store's runs under the bottom bar: a
        // node there is in the view but takes no tap, and is scrolled on towards the view's middle until its centre
        // and its corners lie clear, as a player brings a button whole above the bar. A popup over the whole view is
        // no such cover, and is left to the caller.
        const auto middle = [scroll] { return engine::WorldRectOf(scroll->Viewport()).Center(); };
        const auto covered = [&] {
            if (kept.Get() == nullptr || CoveredWithin(*scroll, middle())) {
                return false;
            }
            const Rect seen = engine::WorldRectOf(*rect);
            const Rect view = engine::WorldRectOf(scroll->Viewport());
            const Vector2 inside = glm::min(seen.Size() / 2.0f, Vector2(1));
            const std::array<Vector2, 3> points = {seen.Center(), seen.Min() + inside, seen.Max() - inside};
            return std::ranges::any_of(
                points, [&](Vector2 point) { return view.Contains(point) && CoveredWithin(*scroll, point); });
        };
        // A view at the end of its travel may leave part of the node outside: its centre inside is enough.
        if (!turnWhile([&] { return distance(whole) > 0; }, [&] { return shortOf(whole); }) ||
            distance(Vector2(0)) > 0 || !turnWhile(covered, [&] { return middle() - centre().value_or(middle()); }) ||
            distance(Vector2(0)) > 0 || covered()) {
            return false;
        }
    }
    const std::optional<Vector2> at = centre();
    return at && std::ranges::all_of(scrolls, [&at](const engine::ScrollView* scroll) {
               return engine::WorldRectOf(scroll->Viewport()).Contains(*at);
           });
}

void ScreenTour::PressBack() {
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
    QaClient::Frame();
}

void ScreenTour::Drag(Vector2 from, Vector2 to, float restSeconds) {
    constexpr int kMoveFrames = 12;
    engine::Input::Inject(engine::MouseMoveEvent{from});
    QaClient::Frame();
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    QaClient::Frame();
    for (int frame = 1; frame <= kMoveFrames; ++frame) {
        const float part = static_cast<float>(frame) / static_cast<float>(kMoveFrames);
        engine::Input::Inject(engine::MouseMoveEvent{glm::round(from + (to - from) * part)});
        QaClient::Frame();
    }
    QaClient::StepSeconds(restSeconds);
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    QaClient::Frame();
}

void ScreenTour::Tap(Vector2 point) {
    engine::Input::Inject(engine::MouseMoveEvent{point});
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    QaClient::Frame();
}

bool ScreenTour::TapOn(const Node& node) {
    const std::optional<Vector2> point = ScreenPointOf(node);
    if (!point) {
        return false;
    }
    Tap(*point);
    return true;
}

}  // namespace grix
