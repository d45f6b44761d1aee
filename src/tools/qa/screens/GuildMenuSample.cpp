#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildEdit.h"
#include "features/guild/screens/GuildEditPopup.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/GuildMenuInfo.h"
#include "features/guild/screens/GuildMenuMain.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GuildResponses.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The back end's first guild: open to a new hero, with room left, a bulletin, chat and busy bots.
constexpr const char* kOpenGuild = "guild000";
constexpr int kGuildsLevel = 8;
constexpr float kAnswerSeconds = 10;
/// How long the chat's sheet may take to slide in and take taps.
constexpr float kTypingFocusSeconds = 3;

/// The name and avatar that a player picks as the first join asks, in place of the default name of a new player, which
/// the guild's rows, chat and feed would show.
void NameThePlayer(ScreenSampleContext& context, const std::string& name = "Saga") {
    constexpr const char* kAvatar = "avatar_fox";
    bool answered = false;
    std::string refusal;
    const auto asked = context.progression.gameServices.playerProfileService->SetPlayerData(
        name, kAvatar, [&](const MaybeError& error) {
            answered = true;
            refusal = error ? error->ToString() : "";
        });
    if (asked != PlayerProfileService::SetPlayerDataResult::Ok ||
        !QaClient::StepUntil([&] { return answered; }, kAnswerSeconds) || !refusal.empty()) {
        throw std::runtime_error("the player was not named: " +
                                 (refusal.empty() ? fmt::format("refused {}", static_cast<int>(asked)) : refusal));
    }
}

/// A player at the level that opens guilds, in the first guild of the back end when asked; past the guild's first-visit
/// lesson unless it is to show.
void Player(ScreenSampleContext& context, bool inGuild, bool lesson = false, const std::string& name = "Saga") {
    SampleData::RaiseHeroLevel(context, kGuildsLevel);
    SampleData::PastTheFirstLessons(context);
    if (!lesson) {
        context.progression.ftueProgression->SetStepCompleted(FtueStep::GuildTutorialShown, true);
    }
    GuildProgression& guild = *context.progression.guildProgression;
    if (!inGuild || context.progression.userProgressionData.guild.IsInGuild()) {
        return;
    }
    NameThePlayer(context, name);
    bool answered = false;
    std::string refusal;
    guild.JoinGuild(kOpenGuild, [&](const MaybeError& error) {
        answered = true;
        refusal = error ? error->ToString() : "";
    });
    if (!QaClient::StepUntil([&] { return answered; }, kAnswerSeconds) || !refusal.empty()) {
        throw std::runtime_error("the player did not join the guild: " + refusal);
    }
    if (!QaClient::StepUntil([&] { return context.progression.userProgressionData.guild.HasGuildState(); },
                             kAnswerSeconds)) {
        throw std::runtime_error("the guild's state did not arrive");
    }
    // The guild's chat comes with its history, as the map's poll brings it.
    const GuildProgressionData& joined = context.progression.userProgressionData.guild;
    SampleData::AwaitTheChannels(
        context, [&joined] { return !joined.guildChatEvents.waitingForEvents; }, "the guild's chat");
}

/// The shell over the map, with its top bar, from which the bottom bar's Guild opens the guild screen.
void ShowTheShell(ScreenSampleContext& context) {
    context.menus.WorldMenu()->Show(nullptr);
    context.menus.TopBar()->Show();
}

/// The guild screen as the bottom bar's Guild opens it through the main navigation, over the shell that shows.
GuildMenu& OpenFromTheShell(ScreenSampleContext& context) {
    WorldMenu& shell = *context.menus.WorldMenu();
    // The shell remembers the guild from the sample before, whose screen is gone: the player starts from the map.
    if (shell.GetCurrentScreen() == WorldMenu::Screen::Guild) {
        shell.BackToWorldMap();
    }
    shell.ShowGuild(false);
    GuildMenu* menu = nullptr;
    const bool open = QaClient::StepUntil(
        [&] {
            menu = context.menus.GetGuildMenu(false);
            return menu != nullptr && menu->IsOpen();
        },
        kAnswerSeconds);
    if (!open) {
        throw std::runtime_error("the world menu did not open the guild screen");
    }
    return *menu;
}

/// The same from the map, on the tab asked for, once its opening has run.
GuildMenu& FromShell(ScreenSampleContext& context, int tab = -1) {
    ShowTheShell(context);
    GuildMenu& menu = OpenFromTheShell(context);
    QaClient::StepSeconds(0.2f);
    if (tab >= 0) {
        menu.ShowTab(tab);
    }
    return menu;
}

/// A member of a guild of the back end's population: its level and perks, the bulletin, the chat and the feed.
/// The shell stands behind it before the player asks for the guild, and the guild screen's opening is timed alone;
/// between two openings the player goes back to the map, as the bottom bar's Play does.
const ScreenSampleRegistration guildMenu(
    {.name = "GuildMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& { return OpenFromTheShell(context); },
     .setUpBehind =
         [](ScreenSampleContext& context) {
             Player(context, true);
             ShowTheShell(context);
         },
     .leave = [](ScreenSampleContext& context) { context.menus.WorldMenu()->BackToWorldMap(); }});

/// A member of a guild at its second level, whose next level adds three perks at once: hero health, sun burst and
/// block. The guild's total is the device's, as the guild's state would bring it after fewer donations.
const ScreenSampleRegistration guildMenuNextLevel(
    {.name = "GuildMenu.NextLevel", .show = [](ScreenSampleContext& context) -> IMenuView& {
         constexpr int kSecondLevelDonations = 12000;
         Player(context, true);
         // The guild screen comes back on the tab that it was left on, the rankings of the sample before, and its
         // page where it was scrolled to, the chat's foot.
         GuildMenu& menu = FromShell(context, GuildMenu::TAB_MAIN);
         context.progression.userProgressionData.guild.guildState->totalDonated = kSecondLevelDonations;
         menu.Main().Setup();
         QaClient::StepSeconds(0.5f);
         if (auto* page = menu.GetNode().FindDescendant("MainTab")) {
             if (auto* scroll = page->GetComponent<engine::ScrollView>()) {
                 scroll->SetVerticalPosition(1);
             }
         }
         return menu;
     }});

/// The guild screen scrolled down to its chat and activity, as a member reads them below the guild's figures.
const ScreenSampleRegistration guildMenuChat({.name = "GuildMenu.Chat",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  Player(context, true);
                                                  GuildMenu& menu = FromShell(context);
                                                  QaClient::StepSeconds(0.5f);
                                                  if (auto* page = menu.GetNode().FindDescendant("MainTab")) {
                                                      if (auto* scroll = page->GetComponent<engine::ScrollView>()) {
                                                          scroll->SetVerticalPosition(0);
                                                      }
                                                  }
                                                  return menu;
                                              },
                                              .settleSeconds = 1});

/// A finger's drag on the screen from one node's centre to another's, slow enough not to fling.
void DragFromTo(const Node& from, const Node& to) {
    constexpr float kRestSeconds = 0.3f;
    const std::optional<Vector2> start = ScreenTour::ScreenPointOf(from);
    const std::optional<Vector2> end = ScreenTour::ScreenPointOf(to);
    if (!start || !end) {
        throw std::runtime_error("the drag's ends are off the screen");
    }
    ScreenTour::Drag(*start, *end, kRestSeconds);
}

/// Whether a tap at the node's centre lands on it, and not on whatever stands over it.
bool TakesATap(const Node& node) {
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(node);
    if (!point) {
        return false;
    }
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(*point);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return false;
    }
    for (const Node* hit = &hits.front().graphic->GetNode(); hit != nullptr; hit = hit->Parent()) {
        if (hit == &node) {
            return true;
        }
    }
    return false;
}

/// The guild screen at a phone's size as a new member finds its chat's Write a message: the page dragged up by the
/// finger on the chat's feed, which stands at its newest line, until the page's foot with the button above the bottom
/// bar, where it sat under the bar and a drag on the feed moved nothing.
const ScreenSampleRegistration guildMenuChatInput(
    {.name = "GuildMenu.ChatInput",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         constexpr int kMostDrags = 12;
         Player(context, true);
         GuildMenu& menu = FromShell(context);
         QaClient::StepSeconds(0.5f);
         const Node* page = menu.GetNode().FindDescendant("MainTab");
         const Node* tabs = menu.GetNode().FindDescendant("Tabs");
         GuildChatView* chat = menu.GetNode().GetComponentInChildren<GuildChatView>();
         if (page == nullptr || tabs == nullptr || chat == nullptr || !chat->chatButton) {
             throw std::runtime_error("the guild screen has no page, tabs or chat");
         }
         const Node& feed = chat->chatView->GetNode();
         const Node& write = chat->chatButton->GetNode();
         for (int drag = 0; drag < kMostDrags && !TakesATap(write); ++drag) {
             // On the feed where a finger lands on it, else on the page that shows above the bottom bar: the feed's
             // middle may stand under the bar while only its top shows.
             DragFromTo(TakesATap(feed) ? feed : *page, *tabs);
         }
         if (!TakesATap(write)) {
             throw std::runtime_error("the chat's Write a message cannot be tapped after the page was dragged");
         }
         return menu;
     },
     .settleSeconds = 1});

/// The guild's members and options, for one of its plain members.
const ScreenSampleRegistration guildMenuInfo({.name = "GuildMenu.Info",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  Player(context, true);
                                                  return FromShell(context, GuildMenu::TAB_INFO);
                                              }});

/// The guild boss seasons of the population's guilds, scrolled to the running one, for a member of a guild.
const ScreenSampleRegistration guildMenuLeaderboards({.name = "GuildMenu.Leaderboards",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          Player(context, true);
                                                          GuildMenu& menu = FromShell(context);
                                                          menu.ShowLeaderboards();
                                                          QaClient::StepUntil(
                                                              [&] {
                                                                  return menu.LeaderboardMenu() != nullptr &&
                                                                         menu.LeaderboardMenu()->HasLeaderboard();
                                                              },
                                                              kAnswerSeconds);
                                                          return menu;
                                                      },
                                                      .settleSeconds = 2});

/// A player without a guild, at the level that opens them: the guilds recommended for the player.
const ScreenSampleRegistration guildMenuFind({.name = "GuildMenu.Find",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  Player(context, false);
                                                  GuildMenu& menu = FromShell(context, GuildMenu::TAB_NOGUILD_FIND);
                                                  QaClient::StepUntil([&] { return !menu.FindMenu()->IsSearching(); },
                                                                      kAnswerSeconds);
                                                  return menu;
                                              }});

/// A new player's first visit: the guild's lesson, past its introduction, lights the first guild recommended, whose tap
/// opens it and ends the lesson.
const ScreenSampleRegistration guildMenuLesson(
    {.name = "GuildMenu.Lesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         Player(context, false, true);
         // A lesson that a sample before left standing would keep this one from showing.
         if (WorldFtueTutorialManager* director = context.menus.WorldMenu()->GetWorldFtueTutorialManager()) {
             director->DestroyCurrentTutorial();
         }
         // The shell builds its director anew in its first frames, as a game starts, before the player can tap on.
         ShowTheShell(context);
         QaClient::StepSeconds(0.5f);
         GuildMenu& menu = OpenFromTheShell(context);
         WorldMenu& shell = *context.menus.WorldMenu();
         const auto onStep = [&shell](int step) {
             const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
             const BasicPopupContainer* lesson = director != nullptr ? director->GetCurrentTutorial() : nullptr;
             return director->GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingGuildsTutorial &&
                    lesson != nullptr && lesson->GetCurrentTutorialModalId() == step;
         };
         if (!QaClient::StepUntil([&] { return onStep(0); }, kAnswerSeconds)) {
             throw std::runtime_error("the guild's lesson did not show");
         }
         shell.GetWorldFtueTutorialManager()->GetCurrentTutorial()->CloseAndTrack();
         QaClient::StepUntil([&] { return onStep(1) && !menu.FindMenu()->IsSearching(); }, kAnswerSeconds);
         return menu;
     },
     .settleSeconds = 2});

/// A member who holds guild crests: the lesson of the guild's store lights the store's button.
const ScreenSampleRegistration guildMenuStoreLesson(
    {.name = "GuildMenu.StoreLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         Player(context, true);
         SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 10);
         // The lesson shown at the size before is taken down with its screen, without the close that would have let
         // the guild screen's lock go; a game starts with it free.
         if (WorldFtueTutorialManager* director = context.menus.WorldMenu()->GetWorldFtueTutorialManager()) {
             director->DestroyCurrentTutorial();
         }
         context.menus.viewSemaphore.ReleaseIfLocked();
         ShowTheShell(context);
         QaClient::StepSeconds(0.5f);
         GuildMenu& menu = OpenFromTheShell(context);
         WorldMenu& shell = *context.menus.WorldMenu();
         const auto shows = [&shell] {
             const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
             return director != nullptr && director->GetTutorialState() ==
                                               WorldFtueTutorialManager::TutorialState::ShowingGuildMenuStoreTutorial;
         };
         if (!QaClient::StepUntil(shows, kAnswerSeconds)) {
             const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
             throw std::runtime_error(fmt::format(
                 "the guild store's lesson did not show; the director shows {}",
                 director != nullptr ? EnumName(director->GetTutorialState()) : std::string_view("nothing")));
         }
         return menu;
     },
     .settleSeconds = 2});

/// The guild form of a player who founds one.
const ScreenSampleRegistration guildMenuCreate({.name = "GuildMenu.Create",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    Player(context, false);
                                                    return FromShell(context, GuildMenu::TAB_NOGUILD_CREATE);
                                                }});

/// The same form once the player has typed a name with characters that a name may not hold: they are not taken, and
/// the form says which a name holds.
const ScreenSampleRegistration guildMenuCreateRefusedName(
    {.name = "GuildMenu.Create.RefusedName", .show = [](ScreenSampleContext& context) -> IMenuView& {
         Player(context, false);
         GuildMenu& menu = FromShell(context, GuildMenu::TAB_NOGUILD_CREATE);
         QaClient::StepSeconds(0.5f);
         auto* edit = menu.GetNode().GetComponentInChildren<GuildEdit>();
         if (edit == nullptr) {
             throw std::runtime_error("the guild form is not shown");
         }
         edit->nameField->Focus();
         engine::Input::Inject(engine::TextEvent{"<i>Bjorn</i>"});
         QaClient::StepSeconds(0.2f);
         return menu;
     }});

/// A guild of the population that the player has tapped in the search, with its members.
const ScreenSampleRegistration guildInfoSlideUp({.name = "GuildInfoSlideUp",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     Player(context, false);
                                                     FromShell(context, GuildMenu::TAB_NOGUILD_FIND);
                                                     GuildInfoSlideUp& slideUp = *context.menus.GetGuildInfoSlideUp();
                                                     slideUp.Show(std::string(kOpenGuild), {});
                                                     QaClient::StepSeconds(1.0f);
                                                     return slideUp;
                                                 },
                                                 .settleSeconds = 1});

/// The guild's chat in its slide-up, with the history of its bots.
const ScreenSampleRegistration guildChatSlideUp({.name = "GuildChatSlideUp",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     Player(context, true);
                                                     FromShell(context);
                                                     GuildChatSlideUp& slideUp = *context.menus.GetGuildChatSlideUp();
                                                     slideUp.Show(false);
                                                     return slideUp;
                                                 },
                                                 .settleSeconds = 1});

/// The same with the guild's activity widened by its arrow, the chat beside it in the narrow column; the choice, which
/// the device keeps, goes back to the narrow activity as the player leaves.
const ScreenSampleRegistration guildChatSlideUpWideFeed(
    {.name = "GuildChatSlideUp.WideFeed",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         Player(context, true);
         FromShell(context);
         context.menus.menuReference.settings->SetExpandGuildActivity(true);
         GuildChatSlideUp& slideUp = *context.menus.GetGuildChatSlideUp();
         slideUp.Show(false);
         return slideUp;
     },
     .settleSeconds = 1,
     .leave =
         [](ScreenSampleContext& context) { context.menus.menuReference.settings->SetExpandGuildActivity(false); }});

/// The guild's chat in its slide-up as a developer writes in it on a desktop, which has no on-screen keyboard, beside
/// the widened activity: the developers' field across the narrow chat's foot with its Send under it, a line begun.
const ScreenSampleRegistration guildChatSlideUpTyping(
    {.name = "GuildChatSlideUp.Typing",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         Player(context, true);
         FromShell(context);
         context.menus.menuReference.settings->SetExpandGuildActivity(true);
         GuildChatSlideUp& slideUp = *context.menus.GetGuildChatSlideUp();
         slideUp.Show(false);
         GuildChatView* chat = slideUp.GetNode().GetComponentInChildren<GuildChatView>();
         if (chat == nullptr) {
             throw std::runtime_error("the guild chat's slide-up has no chat");
         }
         // A field takes the focus only once the sheet has slid in and takes taps, and keeps it only once the chat
         // stands in the column that the activity's width gives it, which a sheet shown before follows a frame after
         // the choice, ending the edit as it moves the chat: the focus must hold over a frame. Before, the line
         // stood unfocused, from its start, and cut at its end.
         const bool focused = QaClient::StepUntil(
             [chat] {
                 const engine::TextField* field = chat->devInputField.Get();
                 if (field != nullptr && engine::TextField::Focused() == field) {
                     return true;
                 }
                 chat->ShowKeyboard("Who is up for the boss tonight?");
                 return false;
             },
             kTypingFocusSeconds);
         if (!focused) {
             throw std::runtime_error("the guild chat's field took no focus");
         }
         return slideUp;
     },
     .settleSeconds = 1,
     .leave =
         [](ScreenSampleContext& context) { context.menus.menuReference.settings->SetExpandGuildActivity(false); }});

/// A member who typed markup as a chat line, which the back end keeps as typed: the guild's chat and feed show those
/// very letters, never a red or oversized text. A name holds letters, digits and spaces only, so the profile refuses
/// markup there.
void TypeMarkup(ScreenSampleContext& context) {
    constexpr const char* kName = "Saga";
    constexpr const char* kMarkupLine = "<color=#f00><size=80>X";
    Player(context, true, false, kName);
    bool answered = false;
    std::string refusal;
    const bool sent = context.progression.guildProgression->SendGuildChatMessage(
        kMarkupLine, [&](std::optional<SendGuildChatMessageResponseDto>, const MaybeError& error) {
            answered = true;
            refusal = error ? error->ToString() : "";
        });
    if (!sent || !QaClient::StepUntil([&] { return answered; }, kAnswerSeconds) || !refusal.empty()) {
        throw std::runtime_error("the chat line was not sent: " + refusal);
    }
}

const ScreenSampleRegistration guildMenuTypedMarkup({.name = "GuildMenu.TypedMarkup",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         TypeMarkup(context);
                                                         GuildMenu& menu = FromShell(context);
                                                         QaClient::StepSeconds(0.5f);
                                                         if (auto* page = menu.GetNode().FindDescendant("MainTab")) {
                                                             if (auto* scroll =
                                                                     page->GetComponent<engine::ScrollView>()) {
                                                                 scroll->SetVerticalPosition(0);
                                                             }
                                                         }
                                                         return menu;
                                                     },
                                                     .settleSeconds = 1});

// Tabs and slide-ups only: the guild's main actions (join, create, donate) change the player's figures. The chat
// opens its slide-up, a member of the info tab their profile, a guild of the find tab its info.
const TourStepRegistration guildMenuTour({.screen = "GuildMenu",
                                          .opens = {"ChatButton"},
                                          .mainAction = "Find",
                                          .mainActionIsFree = true,
                                          .tabs = {{.tab = "Info", .opens = {"player_list_element"}},
                                                   {.tab = "Find", .opens = {"guild_element", "Filters/Country"}}}});
const TourStepRegistration guildInfoSlideUpTour({.screen = "GuildInfoSlideUp",
                                                 .mainAction = "Back",
                                                 .mainActionIsFree = true});
const TourStepRegistration guildMenuLeaderboardsTour({.screen = "GuildMenu.Leaderboards",
                                                      .mainAction = "MyPosition",
                                                      .mainActionIsFree = true});
const TourStepRegistration guildChatSlideUpTour({.screen = "GuildChatSlideUp",
                                                 .mainAction = "Back",
                                                 .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration guildMenuOpenBenchmark({.screen = "GuildMenu", .ownBackEnd = true});

}  // namespace
}  // namespace grix
