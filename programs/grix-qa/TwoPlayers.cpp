#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Guid.h"
#include "battle/flow/GameLogic.h"
#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/AppFolders.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildEdit.h"
#include "features/guild/screens/GuildEditPopup.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildBossSection.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildboss/screens/PostGameGuildBossContent.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GuildResponses.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/services/IServiceEndpointData.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "tools/integration/ServerProcess.h"
#include "tools/qa/screens/GuildLessonByTaps.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"

// The HTTP library's classes differ by its settings, and its compiled half has those of its package: a program that
// holds its objects is built with them, or the library writes past the end of the objects that this file makes.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "the HTTP library is included without the settings of its compiled half (link grix_dependencies_server)"
#endif

namespace grix {
namespace {

/// How long a player waits for the other, or for an answer that the other's play brings, in real seconds.
constexpr float kWaitSeconds = 90;
/// The longest that a battle played out by the game's auto-play may take, in seconds of real time.
constexpr float kPlayOutSeconds = 600;
/// How long a player waits for word of the other's battle played out, in its own game seconds, which run on far
/// faster than the real time of the other's battle.
constexpr float kPlayOutHeardSeconds = 100 * kWaitSeconds;
constexpr const char* kNewName = "Night Heron";
/// The avatar that the first player picks, by its place in the edit-profile popup's grid.
constexpr int kAvatarPlace = 2;
/// The open guild of the population with room that both players join, and a guild of bots that their challenge meets.
constexpr const char* kGuild = "guild000";
constexpr const char* kRivalGuild = "guild003";
constexpr const char* kChallenge = "two-players-challenge";
constexpr const char* kChallengeLocation = "location_guild_challenge";
/// The challenge's preparation and a minute more.
constexpr int64_t kPreparationSeconds = 31 * 60;
/// The guild challenge's walk: a run of the catalogue's challenge of four days from now, whose first quarter
/// prepares, and the back end's clock an hour into its duels, then an hour past its end.
constexpr int64_t kChallengeRunHours = 96;
constexpr int64_t kIntoTheDuelsSeconds = 25 * 60 * 60;
constexpr int64_t kPastTheEndSeconds = (kChallengeRunHours + 1) * 60 * 60;
constexpr const char* kChallengeConfig = "eventconfig_guild_challenge";

/// What one player leaves for the other in the folder that both share: a file of lines "key value".
class Meeting {
public:
    explicit Meeting(std::filesystem::path folder) : folder(std::move(folder)) {}

    void Say(const std::string& key, const std::string& value) const {
        const std::filesystem::path file = folder / key;
        {
            std::ofstream out(file.string() + ".part");
            out << value;
        }
        std::filesystem::rename(file.string() + ".part", file);
    }

    /// What the other said under the key, once said, the game running meanwhile; throws when it is not said in time.
    /// What the other said under `key`, the client's frames running meanwhile, each followed by `eachFrame`.
    std::string Hear(const std::string& key, float seconds = kWaitSeconds,
                     const std::function<void()>& eachFrame = {}) const {
        const std::filesystem::path file = folder / key;
        if (!QaClient::StepUntil(
                [&] {
                    if (eachFrame) {
                        eachFrame();
                    }
                    return std::filesystem::exists(file);
                },
                seconds)) {
            throw std::runtime_error("the other player never said " + key);
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path folder;
};

std::filesystem::path ServerProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "grix-server";
}

/// The player's finger on a node of a screen; throws when the node is not on the screen.
void Tap(const Node& node) {
    if (!ScreenTour::ScrollIntoView(node)) {
        throw std::runtime_error("cannot bring " + node.Path() + " onto the screen");
    }
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(node);
    if (!point) {
        std::string where;
        if (const RectTransform* rect = node.FindRect()) {
            const Rect own = engine::WorldRectOf(*rect);
            where = fmt::format(" (at {:.0f}, {:.0f}, {:.0f} by {:.0f})", own.x, own.y, own.width, own.height);
        }
        throw std::runtime_error(node.Path() + " is not on the screen" + where);
    }
    ScreenTour::Tap(*point);
}

void PressKey(engine::KeyCode key) {
    engine::Input::Inject(engine::KeyEvent{.key = key, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = key, .down = false});
    QaClient::Frame();
}

/// Types into the field that has the focus, as a keyboard does, after clearing what it holds.
void TypeInto(const engine::TextField& field, const std::string& text) {
    for (size_t held = field.Text().size(); held > 0; --held) {
        PressKey(engine::KeyCode::Backspace);
    }
    engine::Input::Inject(engine::TextEvent{text});
    QaClient::Frame();
}

void Expect(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

/// The seeded guild that both players find by its name, and the guild that the first founds.
constexpr const char* kSeededGuildName = "Night Owls";
constexpr const char* kOwnGuildName = "Heron Hall";
/// What the founder pins on its guild's bulletin.
constexpr const char* kPinnedBulletin = "Raid tonight at eight";
/// Guilds of the population that its seed fills to the brim, and that ask for a higher level than a new member's,
/// some of them with room: the walk takes the first of each that its search shows so.
const std::vector<std::string> kFullGuilds = {"Storm Wardens", "Thunder Clan", "Moonshield Order"};
const std::vector<std::string> kLevelLimitedGuilds = {"Fjord Riders", "Oaken Circle", "Rune Keepers", "Bright Shields",
                                                      "Storm Wardens"};

/// Milliseconds of the machine's clock, which both players' programs share.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The label under `root` that is on the screen and reads `text`, or null.
engine::Label* LabelReading(const Node& root, const std::string& text, bool whole = true) {
    for (engine::Label* label : root.GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() &&
            (whole ? label->Text() == text : label->Text().find(text) != std::string::npos)) {
            return label;
        }
    }
    return nullptr;
}

/// One of the two players, a whole game client driven by its own script.
class Player {
public:
    Player(int number, const std::string& server, Meeting meeting, bool verbose, bool guildWalk, bool challengeWalk,
           int battleClockRate)
        : number(number),
          guildWalk(guildWalk),
          challengeWalk(challengeWalk),
          battleClockRate(battleClockRate),
          serverUrl(server),
          meeting(std::move(meeting)),
          client({.server = server, .startGame = true, .skipFirstBattles = true, .verbose = verbose}) {}

    int Run() {
        if (!client.Start() || !client.WaitForTheMap() || !client.AnswerArrival()) {
            return 1;
        }
        const int errorsBefore = client.ErrorCount();
        meeting.Say(fmt::format("player{}", number), MyId());
        if (challengeWalk) {
            ChallengeBetweenTwoGuilds();
        } else if (guildWalk) {
            number == 1 ? GuildFirst() : GuildSecond();
        } else if (number == 1) {
            First();
        } else {
            Second();
        }
        const std::vector<std::string> faults = client.FaultsSince(errorsBefore);
        for (const std::string& fault : faults) {
            Say("error: {}", fault);
        }
        return faults.empty() ? 0 : 1;
    }

private:
    /// Changes name and avatar, and brings the second in by its referral code.
    void First() {
        const std::string avatar = EditProfile();
        meeting.Say("profile", fmt::format("{}\n{}", kNewName, avatar));
        meeting.Say("code", client.Progression().userProgressionData.referral.GetFormattedOwnReferralCode());

        const std::string second = meeting.Hear("player2");
        meeting.Hear("registered");
        ReferralScreenShows(second, false);
        MeetInTheArena(second);
        JoinTheGuild();
        meeting.Hear("joined2");
        PairTheGuildWithARival();
        ChallengeTogether(second, 1);
        Say("done");
    }

    /// Sees the first's new name and avatar, and registers the first's code.
    void Second() {
        const std::string first = meeting.Hear("player1");
        const std::string profile = meeting.Hear("profile");
        const std::string avatar = profile.substr(profile.find('\n') + 1);
        ProfileShows(first, kNewName, avatar);

        RegisterCode(meeting.Hear("code"));
        ReferralScreenShows(first, true);
        meeting.Say("registered", "yes");
        DefendInTheArena();
        JoinTheGuild();
        meeting.Say("joined2", "yes");
        ChallengeTogether(first, 2);
        Say("done");
    }

    /// The own profile as the hero's button opens it, its edit button, a new name typed and another avatar picked;
    /// answers the avatar's id once the back end has the change.
    std::string EditProfile() {
        MenuSystems& menus = client.Menus();
        PlayerProfileService& profiles = *client.Progression().gameServices.playerProfileService;
        PlayerProfileMenu& profile = *menus.GetPlayerProfileMenu();
        profile.Show(profiles.GetMyBasicPlayerProfile(), "hero", {});
        QaClient::StepSeconds(1);
        Expect(profile.editProfileButton.Get() != nullptr, "the own profile has no edit button");
        Tap(*profile.editProfileButton);
        QaClient::StepSeconds(0.5f);
        EditProfilePopup& edit = *menus.GetEditProfilePopup();
        Expect(edit.IsOpen(), "the edit button did not open the edit-profile popup");

        Tap(edit.nameText->GetNode());
        TypeInto(*edit.nameText, kNewName);
        const auto& avatars = edit.avatarRoot->Children();
        Expect(avatars.size() > kAvatarPlace, "the edit-profile popup offers too few avatars");
        Tap(*avatars[kAvatarPlace]);
        Tap(edit.saveButton->GetNode());
        Expect(QaClient::StepUntil([&] { return !edit.IsOpen(); }, kWaitSeconds),
               "the edit-profile popup did not close after its save");
        const SocialUser& me = profiles.GetMySocialUser();
        Expect(me.displayName == kNewName, fmt::format("the name saved is \"{}\"", me.displayName));
        Say("named \"{}\" with the avatar {}", me.displayName, me.avatarId);
        profile.Close();
        QaClient::StepSeconds(0.5f);
        return me.avatarId;
    }

    /// The other's profile, as a row of a board opens it, once its answer is in.
    void ProfileShows(const std::string& userId, const std::string& name, const std::string& avatar) {
        PlayerProfileMenu& profile = *client.Menus().GetPlayerProfileMenu();
        profile.Show(userId, "", "leaderboard", false, {}, PlayerProfileMenu::Context::None, std::nullopt);
        const bool shown = QaClient::StepUntil([&] { return profile.displayNameText->Text() == name; }, kWaitSeconds);
        Expect(shown, fmt::format("the first player's profile shows \"{}\"", profile.displayNameText->Text()));
        // The picture, as the rows of the guild, the chat and the referral screens learn it.
        PlayerProfileProgressionData& profiles = client.Progression().userProgressionData.playerProfiles;
        profiles.GetDisplayName(userId);
        client.Progression().playerProfiles->RequestAndRefreshPlayerProfiles();
        std::string known;
        const bool pictured = QaClient::StepUntil(
            [&] {
                profiles.UpdateAvatar(userId, known);
                return known == avatar;
            },
            kWaitSeconds);
        Expect(pictured, fmt::format("the first player's avatar is {}, not {}", known, avatar));
        Say("sees the first player as \"{}\" with the avatar {}", name, avatar);
        profile.Close();
        QaClient::StepSeconds(0.5f);
    }

    /// The friend's code typed into the referral screen and submitted.
    void RegisterCode(const std::string& code) {
        ReferralProgramMenu& menu = *client.Menus().GetReferralProgramMenu();
        menu.Show();
        QaClient::StepSeconds(1);
        Tap(menu.parentCodeInputField->GetNode());
        TypeInto(*menu.parentCodeInputField, code);
        Tap(menu.submitCodeButton->GetNode());
        const ReferralProgressionData& referral = client.Progression().userProgressionData.referral;
        Expect(QaClient::StepUntil([&] { return referral.HasParent(); }, kWaitSeconds),
               "the back end did not take the friend's code " + code);
        // The register reward plays over the screen: its loot is tapped through.
        QaClient::StepSeconds(3);
        client.AnswerArrival();
    }

    /// The referral screen of either side: the referrer's row on the referred player's, the friend's row on the
    /// referrer's, with the other's name.
    void ReferralScreenShows(const std::string& otherId, bool asReferrer) {
        UserProgressionData& record = client.Progression().userProgressionData;
        if (!asReferrer) {
            client.Progression().channelPoller->SetPollingEnabled(true);
            Expect(QaClient::StepUntil([&] { return record.referral.IsReferralChild(otherId); }, kWaitSeconds),
                   "the back end did not tell the first player of its new friend");
        }
        ReferralProgramMenu& menu = *client.Menus().GetReferralProgramMenu();
        if (!menu.IsOpen()) {
            menu.Show();
        }
        const auto rowShowsTheOther = [&] {
            const std::string shown = record.playerProfiles.GetDisplayName(otherId);
            if (shown.empty()) {
                return false;
            }
            if (asReferrer) {
                return menu.parentInfoElement->nameText->Text() == shown;
            }
            for (const PlayerInfoElement* row : menu.childListRoot->GetComponentsInChildren<PlayerInfoElement>()) {
                if (row->nameText && row->nameText->Text() == shown) {
                    return true;
                }
            }
            return false;
        };
        Expect(QaClient::StepUntil(rowShowsTheOther, kWaitSeconds),
               fmt::format("the referral screen does not show the other player ({})", otherId));
        Say("the referral screen shows \"{}\" as {}", record.playerProfiles.GetDisplayName(otherId),
            asReferrer ? "the referrer" : "a friend brought in");
        menu.Close();
        QaClient::StepSeconds(0.5f);
    }

    /// The hero level that the arena asks and its four creatures in the line-up, as a player who has played so far;
    /// the lessons that the newly opened arena would give stay away, as on the tour.
    void ReadyForTheArena() {
        ScreenSampleContext context = client.Context();
        if (context.client.settings != nullptr) {
            context.client.settings->SetDisableTutorials(true);
        }
        SampleData::ReadyForTheArena(context);
        QaClient::StepSeconds(1);
    }

    /// The arena opened once with four creatures in its line-up: the back end then keeps them as the player's
    /// defence, which other players of the league are offered.
    void DefendInTheArena() {
        ReadyForTheArena();
        PvpMenu& arena = *client.Menus().GetPvpMenu();
        arena.Show({});
        const PvpProgression& pvp = *client.Progression().pvpProgression;
        Expect(QaClient::StepUntil(
                   [&] {
                       const PvpDuelMenu* duels = arena.GetDuelMenu();
                       return !pvp.IsWaitingForPvpData() && duels != nullptr && !duels->GetDuelElements().empty();
                   },
                   kWaitSeconds),
               "the second player's arena never showed its duels");
        Say("defends in the arena with its line-up");
        arena.Close();
        QaClient::StepSeconds(0.5f);
        meeting.Say("defending", "yes");
    }

    /// The arena from the map by taps, where the second player's defence is one of the duels on offer, and its Fight
    /// opens the pre-game screen against the second player.
    void MeetInTheArena(const std::string& secondId) {
        ReadyForTheArena();
        meeting.Hear("defending");
        // What the new level and creatures bring up on the map is answered first.
        Expect(client.AnswerArrival(), "the map stays covered");
        MenuSystems& menus = client.Menus();
        WorldMenu& world = *menus.WorldMenu();
        Tap(world.playButton->GetNode());
        GameModesMenuPvpSubSection* panel = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       for (GameModesMenuPvpSubSection* found :
                            world.GetNode().Root().GetComponentsInChildren<GameModesMenuPvpSubSection>()) {
                           if (found->GetNode().IsActiveInHierarchy()) {
                               panel = found;
                               return true;
                           }
                       }
                       return false;
                   },
                   kWaitSeconds),
               fmt::format("the game-modes screen shows no arena panel after the play button (on it: {}, panels: {})",
                           menus.MainNavigationMenus() != nullptr && menus.MainNavigationMenus()->IsInGMS(),
                           world.GetNode().Root().GetComponentsInChildren<GameModesMenuPvpSubSection>(true).size()));
        Tap(panel->GetNode());
        PvpMenu& arena = *menus.GetPvpMenu();
        Expect(QaClient::StepUntil([&] { return arena.IsOpen(); }, kWaitSeconds), "the arena panel opened no arena");

        const PvpDuelElement* duel = nullptr;
        const auto secondOnOffer = [&] {
            const PvpDuelMenu* duels = arena.GetDuelMenu();
            if (duels == nullptr) {
                return false;
            }
            for (const PvpDuelElement* card : duels->GetDuelElements()) {
                const std::shared_ptr<Encounter>& encounter = card->GetEncounter();
                if (encounter != nullptr && encounter->pvp != nullptr && encounter->pvp->match != nullptr &&
                    encounter->pvp->match->opponentId == secondId) {
                    duel = card;
                    return true;
                }
            }
            return false;
        };
        // Its Fight on the screen, once what a claim brought over the duels has gone.
        const auto fightShown = [&] {
            return !AnswerTheArenasClaim() && secondOnOffer() && duel->playButton->IsActiveInHierarchy() &&
                   ScreenTour::ScreenPointOf(*duel->playButton).has_value();
        };
        Expect(QaClient::StepUntil(fightShown, kWaitSeconds), "the second player is not among the arena's duels");
        const std::string name = duel->name->Text();
        Say("finds the second player \"{}\" among the arena's duels, with {} creatures", name,
            duel->GetEncounter()->pvp->match->unitConfigs.size());
        Expect(duel->GetEncounter()->pvp->match->unitConfigs.size() == 4, "the second player's defence is not four");

        // The cards grow into place one after the other before they take a tap.
        QaClient::StepSeconds(2);
        Tap(*duel->playButton);
        PreGameMenu& preGame = *menus.GetPreGameMenu();
        Expect(
            QaClient::StepUntil(
                [&] {
                    // A claim that came over the duels took the tap: once it is answered, Fight is tapped again.
                    if (AnswerTheArenasClaim()) {
                        if (QaClient::StepUntil(fightShown, kWaitSeconds)) {
                            QaClient::StepSeconds(2);
                            Tap(*duel->playButton);
                        }
                        return false;
                    }
                    const std::shared_ptr<Encounter>& shown = preGame.GetEncounter();
                    return preGame.IsOpen() && shown != nullptr && shown->pvp != nullptr &&
                           shown->pvp->match != nullptr && shown->pvp->match->opponentId == secondId;
                },
                kWaitSeconds),
            fmt::format("the duel's Fight did not open the pre-game screen against the second player (open: {})", [&] {
                std::string names;
                for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
                    if (entry.modal.Get() != nullptr && entry.modal->IsOpen(false)) {
                        names += entry.modal->TypeName() + " ";
                    }
                }
                return names;
            }()));
        Say("the pre-game screen stands against \"{}\"", name);
        // The sheet slides up before its back button stands on the screen.
        QaClient::StepSeconds(1);
        Node* back = preGame.GetNode().FindDescendant("Back");
        Expect(back != nullptr, "the pre-game screen has no back button");
        Tap(*back);
        Expect(QaClient::StepUntil([&] { return !preGame.IsOpen(); }, kWaitSeconds),
               "the pre-game screen stays after its back button");
        arena.Close();
        QaClient::StepSeconds(1);
    }

    /// The guild that both players join: open, with room for two more.
    void JoinTheGuild() {
        GuildProgression& guild = *client.Progression().guildProgression;
        std::optional<std::string> refusal;
        bool answered = false;
        guild.JoinGuild(kGuild, [&](const MaybeError& error) {
            answered = true;
            refusal = error ? std::optional(error->ToString()) : std::nullopt;
        });
        Expect(QaClient::StepUntil([&] { return answered; }, kWaitSeconds) && !refusal,
               fmt::format("the guild {} did not take the player: {}", kGuild, refusal.value_or("no answer")));
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(QaClient::StepUntil([&] { return record.guild.HasGuildState(); }, kWaitSeconds),
               "the joined guild's state did not arrive");
        Say("joins the guild {}", kGuild);
    }

    /// A developer's challenge of the players' guild against a guild of the population, preparing for half an
    /// hour and fighting for the next, through the admin route that a tournament's organiser uses.
    void PairTheGuildWithARival() {
        const char* key = std::getenv("GRIX_ADMIN_AUTHENTICATION_KEY");
        Expect(key != nullptr, "the back end's admin key is not known");
        httplib::Client admin(serverUrl);
        const auto paired =
            admin.Post("/addGuildChallengeTournament", {{"Authorization", std::string("Basic ") + key}},
                       fmt::format(R"({{"tournamentId":"{}","guildIds":["{}","{}"],"phaseDuration":{{"minutes":30}},)"
                                   R"("numPlayPhases":1}})",
                                   kChallenge, kGuild, kRivalGuild),
                       "application/json");
        Expect(
            paired && paired->status == 200,
            fmt::format("the challenge was not made: {}", paired ? paired->body : httplib::to_string(paired.error())));
        meeting.Say("paired", "yes");
    }

    /// Both players past the preparation, each wins a duel against the rival guild, and each sees the other's duel
    /// on the rival's bout as the challenge's channel tells it.
    void ChallengeTogether(const std::string& otherId, int number) {
        meeting.Hear("paired");
        UserProgression& progression = client.Progression();
        std::shared_ptr<LiveEventProgressionData> event;
        Expect(QaClient::StepUntil(
                   [&] {
                       event = progression.userProgressionData.liveEvents.GetLiveEventProgressionData(kChallenge);
                       return event != nullptr && event->guildChallenge != nullptr &&
                              !event->guildChallenge->opponentTeam.bouts.empty();
                   },
                   kWaitSeconds),
               "the player never heard of the guild's challenge");
        // The challenge's screen, as its panel on the game-modes screen opens it: it follows the phases and hears
        // the challenge's channels while it shows.
        MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
        GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
        Expect(play != nullptr, "the game-modes screen is not there");
        play->ToGuildChallenge(event);
        GuildChallengeMenu* menu = client.Menus().GetGuildChallengeMenu(false);
        Expect(
            QaClient::StepUntil([&] { return menu != nullptr || (menu = client.Menus().GetGuildChallengeMenu(false)); },
                                kWaitSeconds) &&
                QaClient::StepUntil([&] { return menu->IsOpen(); }, kWaitSeconds),
            "the challenge's screen did not open");

        // The preparation's half hour passes on the device and on the back end, whose clock is every player's.
        DebugProgressionData& debug = progression.userProgressionData.debug;
        debug.offsetBySeconds = kPreparationSeconds;
        debug.UpdateTimeTravel();
        progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                        debug.timeScaleStartOn, debug.timeScale,
                                                        debug.autoMigrateOffers);
        GuildChallengeBoutData* bout = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildChallengeProgressionData& challenge = *event->guildChallenge;
                       const auto& bouts = challenge.opponentTeam.bouts;
                       // Each player takes a bout of its own, the first the first and the second the second.
                       const size_t mine = static_cast<size_t>(number - 1);
                       if (challenge.currentPhase != GuildChallengePhase::Duels || bouts.size() <= mine ||
                           bouts[mine]->GetFirstEncounterWithNonZeroHp() == nullptr) {
                           return false;
                       }
                       bout = bouts[mine].get();
                       return true;
                   },
                   kWaitSeconds),
               fmt::format("the challenge's duels did not start (phase {})",
                           EnumName(event->guildChallenge->currentPhase)));

        const std::string defenderId = bout->opponent.userId;
        WinDuel(*bout, fmt::format("two-players-duel-{}", number));
        Say("wins a duel against {}", defenderId);
        meeting.Say(fmt::format("dueled{}", number), defenderId);

        const std::string othersDefender = meeting.Hear(fmt::format("dueled{}", 3 - number));
        const auto seen = [&] {
            const GuildChallengeBoutData* attacked =
                event->guildChallenge->opponentTeam.FindBoutByUserId(othersDefender);
            const GuildChallengeEncounterData* first =
                attacked != nullptr && !attacked->encounters.empty() ? attacked->encounters.front().get() : nullptr;
            return first != nullptr && first->mostDamage && first->mostDamage->userId == otherId;
        };
        Expect(QaClient::StepUntil(seen, kWaitSeconds),
               fmt::format("the other player's duel against {} is not seen", othersDefender));
        Say("sees the other player's duel against {}", othersDefender);
    }

    /// A duel on the battle road, started and won at once as the developers' key wins it, a cheat that the walk's back
    /// end allows (a win of a turn is more than the player's creatures deal in it): its score events list the hits
    /// that they dealt the rival guild's gate.
    void WinDuel(const GuildChallengeBoutData& bout, const std::string& round,
                 const std::string& liveEventId = kChallenge, int encounterIndex = 0) {
        GameEventService& events = client.Progression().gameEventService;
        std::optional<MaybeError> started;
        events.SendGameEvent("START_LOCATION_3",
                             StartEncounterRequestDto{.locationId = kChallengeLocation,
                                                      .encounterIndex = encounterIndex,
                                                      .gameRoundId = round,
                                                      .encounterSetId = bout.encounterSetId,
                                                      .liveEventId = liveEventId},
                             {}, [&](const std::string&, const MaybeError& error) { started = error; });
        Expect(QaClient::StepUntil([&] { return started.has_value(); }, kWaitSeconds) && !started->has_value(),
               "the duel did not start: " + (started && *started ? started->value().ToString() : "no answer"));
        CompleteEncounterRequestDto request{.locationId = kChallengeLocation, .gameRoundId = round};
        request.levelPlayData = LevelPlayDataDto{.levelId = "guild_challenge_1",
                                                 .turnsPlayed = 1,
                                                 .heroHpLeft = 20,
                                                 .enemyHpLeft = 0,
                                                 .levelEndReason = "WIN",
                                                 .s = "2;1;30;30;dummy;unit_fortification_gate;0|"};
        std::optional<MaybeError> completed;
        events.SendGameEvent("COMPLETE_LOCATION_3", request, GameEventService::GameEventSettings(true),
                             [&](const std::string&, const MaybeError& error) { completed = error; });
        Expect(QaClient::StepUntil([&] { return completed.has_value(); }, kWaitSeconds) && !completed->has_value(),
               "the duel did not end: " + (completed && *completed ? completed->value().ToString() : "no answer"));
    }

    // The guild challenge's walk: each player leads a guild of its own, and the back end matches the two.

    /// Both found a guild; the first starts a run of the challenge, which the back end gives the second too, and each
    /// guild meets the other's, having a real player in it. In the preparation each sets its defence, the other's
    /// hidden; past it each sees the other's defence, wins a duel against it, and sees the other's duel on its own
    /// defence and both guilds' fortifications move; past the end each sees the result and claims its reward once.
    void ChallengeBetweenTwoGuilds() {
        ReadyForGuilds();
        const std::vector<const UnitTypeConfig*> defence = ReadyToDefend();
        const std::string ownGuild = FoundAGuild(fmt::format("{} {}", kOwnGuildName, number));
        meeting.Say(fmt::format("guild{}", number), ownGuild);
        const std::string otherGuild = meeting.Hear(fmt::format("guild{}", 3 - number));
        const std::string otherId = meeting.Hear(fmt::format("player{}", 3 - number));
        // The second starts the run of the first's dates: a developers' start of other dates is a run of its own.
        std::optional<std::pair<DateTime, DateTime>> dates;
        if (number == 2) {
            const std::string run = meeting.Hear("run");
            const size_t space = run.find(' ');
            dates.emplace(DateTime::FromUnixMilliseconds(std::stoll(run.substr(0, space))),
                          DateTime::FromUnixMilliseconds(std::stoll(run.substr(space + 1))));
        }
        const std::shared_ptr<LiveEventProgressionData> event = StartTheChallengeRun(dates);
        if (number == 1) {
            Expect(event->activeTimeSlot.has_value(), "the challenge's run has no dates");
            meeting.Say("run", fmt::format("{} {}", event->activeTimeSlot->start.ToUnixMilliseconds(),
                                           event->activeTimeSlot->end.ToUnixMilliseconds()));
        }

        OpenTheChallenge(event);
        // Each message of the back end replaces the challenge's record: it is read afresh at every look.
        const auto challengeNow = [&event]() -> const GuildChallengeProgressionData& { return *event->guildChallenge; };
        Expect(QaClient::StepUntil(
                   [&] { return event->guildChallenge != nullptr && !challengeNow().opponentTeam.guildId.empty(); },
                   kWaitSeconds),
               "the challenge's state did not come");
        Expect(challengeNow().opponentTeam.guildId == otherGuild,
               fmt::format("the guild met {} rather than the other player's {}", challengeNow().opponentTeam.guildId,
                           otherGuild));
        Say("its guild {} meets the other player's {}", ownGuild, otherGuild);
        const GuildChallengeBoutData* others = challengeNow().opponentTeam.FindBoutByUserId(otherId);
        Expect(others != nullptr, "the other player has no defence in the rival guild");
        Expect(!challengeNow().areOpponentLineupsAvailable, "the other guild's defence shows before the duels");

        SetTheDefence(*event, defence);
        meeting.Say(fmt::format("defended{}", number), "yes");
        meeting.Hear(fmt::format("defended{}", 3 - number));

        TravelTo(kIntoTheDuelsSeconds);
        const GuildChallengeBoutData* attacked = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       attacked = challengeNow().opponentTeam.FindBoutByUserId(otherId);
                       return challengeNow().currentPhase == GuildChallengePhase::Duels && attacked != nullptr &&
                              challengeNow().areOpponentLineupsAvailable && !attacked->encounters.empty() &&
                              attacked->encounters.front()->hp > 1;
                   },
                   kWaitSeconds),
               fmt::format("the duels did not start with the other's defence shown (phase {})",
                           EnumName(challengeNow().currentPhase)));
        Expect(attacked->encounters.front()->units.size() == defence.size(),
               "the other's defence does not show its creatures");
        const int theirFortification = challengeNow().opponentTeam.fortification;
        WinTheBout(event, otherId, defence.size());
        Say("wins a duel against each of the other player's three line-ups, which wipes its guild");
        meeting.Say(fmt::format("dueled{}", number), "yes");
        meeting.Hear(fmt::format("dueled{}", 3 - number));

        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildChallengeTeamData& own = challengeNow().ownTeam;
                       const GuildChallengeTeamData& theirs = challengeNow().opponentTeam;
                       return OthersWinsSeen(own, otherId) && own.fortification < own.startFortification &&
                              theirs.fortification < theirFortification;
                   },
                   kWaitSeconds),
               fmt::format("the other's duels are not seen: own fortification {} of {}, the other's {} from {}",
                           challengeNow().ownTeam.fortification, challengeNow().ownTeam.startFortification,
                           challengeNow().opponentTeam.fortification, theirFortification));
        Say("sees the other's wins wipe its own guild, and both fortifications fall");
        // A duel's end scores only the line-up's points; the wipe's bonus comes with the state that the device asks
        // for once it sees a guild wiped. Until that state is in, the bar lacks the bonus: the scores are read once
        // the message that names both wipes has replaced the record and no further fetch waits.
        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildChallengeProgressionData& now = challengeNow();
                       return now.GetLastWipeIndex() >= 2 && !now.needsToRequestWipeData &&
                              now.ownTeam.numTimesWiped >= 1 && now.opponentTeam.numTimesWiped >= 1;
                   },
                   kWaitSeconds),
               fmt::format("the state after both wipes did not come: wipes up to {}, scores {} to {}",
                           challengeNow().GetLastWipeIndex(), challengeNow().ownTeam.score,
                           challengeNow().opponentTeam.score));
        const int ownScore = challengeNow().ownTeam.score;
        const int theirScore = challengeNow().opponentTeam.score;
        meeting.Say(fmt::format("scores{}", number), fmt::format("{} {}", ownScore, theirScore));
        const std::string othersScores = meeting.Hear(fmt::format("scores{}", 3 - number));
        Expect(othersScores == fmt::format("{} {}", theirScore, ownScore),
               fmt::format("the two devices count the scores apart: {} to {} here, the other's {}", ownScore,
                           theirScore, othersScores));
        // Both guilds' scores are told alike now; the score bar's leader, a tie's too, is one guild on both devices.
        const std::string leader = LeadingGuild(challengeNow());
        Expect(!leader.empty(), fmt::format("the score bar names no leader at {} to {}", challengeNow().ownTeam.score,
                                            challengeNow().opponentTeam.score));
        Say("its score bar shows {} to {}, led by {}", challengeNow().ownTeam.score, challengeNow().opponentTeam.score,
            leader == ownGuild ? "its guild" : "the other's");
        meeting.Say(fmt::format("seen{}", number), leader);
        Expect(meeting.Hear(fmt::format("seen{}", 3 - number)) == leader, "the two score bars name different leaders");

        // The end's result is the message that the back end sends once the run has ended, not the leader that the
        // duels left, which the device holds until then.
        TravelTo(kPastTheEndSeconds);
        Expect(
            QaClient::StepUntil([&] { return challengeNow().result != GuildChallengeResult::Unknown; }, kWaitSeconds),
            fmt::format("the challenge's result did not come (phase {})", EnumName(challengeNow().currentPhase)));
        const bool won = challengeNow().result == GuildChallengeResult::Victory;
        Say("the challenge ends, won by {}", won ? "its guild" : "the other's");
        Expect(won == (leader == ownGuild), "the end's winner is not the guild that the score bar led with");
        Expect(LeadingGuild(challengeNow()) == leader, "the ended challenge's score bar names another leader");
        meeting.Say(fmt::format("won{}", number), won ? "yes" : "no");
        Expect(won != (meeting.Hear(fmt::format("won{}", 3 - number)) == "yes"), "both or neither guild won");
        ClaimTheEnd(*event, won);
        Say("done");
    }

    /// The guild that the challenge's score bar marks as leading, by its id; empty when it marks none.
    static std::string LeadingGuild(const GuildChallengeProgressionData& challenge) {
        if (!challenge.winningTeam) {
            return {};
        }
        if (*challenge.winningTeam == challenge.ownTeam.teamString) {
            return challenge.ownTeam.guildId;
        }
        return *challenge.winningTeam == challenge.opponentTeam.teamString ? challenge.opponentTeam.guildId
                                                                           : std::string();
    }

    /// The other player's three wins against the player's own line-ups: each down with the other's damage, or the
    /// guild wiped by them and its line-ups standing again.
    static bool OthersWinsSeen(const GuildChallengeTeamData& own, const std::string& otherId) {
        if (own.numTimesWiped > 0) {
            return true;
        }
        const auto down = [&otherId](const auto& encounter) {
            return encounter->currentHp == 0 && encounter->mostDamage && encounter->mostDamage->userId == otherId;
        };
        return std::ranges::any_of(own.bouts, [&](const auto& bout) {
            return bout != nullptr && !bout->encounters.empty() && std::ranges::all_of(bout->encounters, down);
        });
    }

    /// Each of the other player's line-ups beaten in turn, with the attempts that the run gives at a time.
    void WinTheBout(const std::shared_ptr<LiveEventProgressionData>& event, const std::string& otherId,
                    size_t unitsEach) {
        for (int line = 0; line < 3; ++line) {
            const GuildChallengeBoutData* bout = nullptr;
            Expect(QaClient::StepUntil(
                       [&] {
                           bout = event->guildChallenge->opponentTeam.FindBoutByUserId(otherId);
                           return bout != nullptr && bout->GetCurrentEncounterIndex() == line;
                       },
                       kWaitSeconds),
                   fmt::format("the other's line-up {} does not stand to be fought", line + 1));
            Expect(bout->encounters.at(static_cast<size_t>(line))->units.size() == unitsEach,
                   "the other's defence does not show its creatures");
            WinDuel(*bout, fmt::format("two-guilds-duel-{}-{}", number, line), event->liveEventId, line);
        }
    }

    /// The four creatures of the arena's line-up, which the walk's defence takes for each of its three line-ups.
    std::vector<const UnitTypeConfig*> ReadyToDefend() {
        ScreenSampleContext context = client.Context();
        std::vector<const UnitTypeConfig*> units = SampleData::GiveDuelLineup(context, GameMode::Pvp);
        QaClient::StepSeconds(1);
        return units;
    }

    /// A guild of the player's own, made through the guild's logic as its create form makes it; answers its id.
    std::string FoundAGuild(const std::string& name) {
        GuildProgression& guild = *client.Progression().guildProgression;
        std::optional<std::string> refusal;
        bool answered = false;
        const GuildProgression::CreateGuildResult made =
            guild.CreateGuild(name, "", "", "en", "", 0, [&](const MaybeError& error) {
                answered = true;
                refusal = error ? std::optional(error->ToString()) : std::nullopt;
            });
        Expect(made == GuildProgression::CreateGuildResult::Ok, fmt::format("\"{}\" cannot be a guild's name", name));
        Expect(QaClient::StepUntil([&] { return answered; }, kWaitSeconds) && !refusal,
               fmt::format("the guild was not made: {}", refusal.value_or("no answer")));
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(QaClient::StepUntil([&] { return record.guild.HasGuildState(); }, kWaitSeconds),
               "the new guild's state did not arrive");
        Say("founds \"{}\"", name);
        return record.guild.guildId;
    }

    /// The developers' start of the catalogue's challenge from now, or of the dates given, which the back end tells
    /// the device of on the player's channel; the second player's start of the first's dates finds the first's run.
    std::shared_ptr<LiveEventProgressionData> StartTheChallengeRun(
        const std::optional<std::pair<DateTime, DateTime>>& dates) {
        const DateTime now = TimeManager::ServerTimeUtc();
        const std::pair<DateTime, DateTime> run =
            dates.value_or(std::pair(now, now + TimeSpan::FromHours(kChallengeRunHours)));
        std::optional<std::string> started;
        client.Progression().liveEventsProgression->Cheat_StartLiveEvent(
            kChallengeConfig, "", run.first, run.second,
            [&](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError& error) {
                started = error || !answer ? std::string() : answer->liveEventId;
            });
        Expect(QaClient::StepUntil([&] { return started.has_value(); }, kWaitSeconds) && !started->empty(),
               "the challenge's run was not started");
        // The run that the device fetches as it hears of it carries its challenge, matched.
        std::shared_ptr<LiveEventProgressionData> event;
        Expect(QaClient::StepUntil(
                   [&] {
                       event =
                           client.Progression().userProgressionData.liveEvents.GetLiveEventProgressionData(*started);
                       return event != nullptr && event->guildChallenge != nullptr;
                   },
                   kWaitSeconds),
               "the device fetched no challenge in the run " + *started);
        Say("takes part in the challenge's run {}", *started);
        return event;
    }

    /// The challenge's screen, as its panel on the game-modes screen opens it: it follows the phases and hears the
    /// challenge's channels while it shows.
    void OpenTheChallenge(const std::shared_ptr<LiveEventProgressionData>& event) {
        MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
        GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
        Expect(play != nullptr, "the game-modes screen is not there");
        play->ToGuildChallenge(event);
        GuildChallengeMenu* menu = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       menu = client.Menus().GetGuildChallengeMenu(false);
                       return menu != nullptr && menu->IsOpen();
                   },
                   kWaitSeconds),
               "the challenge's screen did not open");
    }

    /// Three line-ups of the four creatures, set in the preparation; answers once the back end has told the guild.
    void SetTheDefence(LiveEventProgressionData& event, const std::vector<const UnitTypeConfig*>& units) {
        client.Progression().guildChallengeProgression->SetDefensiveLineups(&event, {units, units, units});
        const auto set = [&] {
            const GuildChallengeBoutData* mine = event.guildChallenge->ownTeam.FindBoutByUserId(MyId());
            return mine != nullptr && mine->encounters.size() == 3 &&
                   std::ranges::all_of(mine->encounters, [&](const auto& encounter) {
                       return encounter->units.size() == units.size() &&
                              std::ranges::all_of(encounter->units, [&](const UnitInfo& unit) {
                                  return std::ranges::any_of(
                                      units, [&](const UnitTypeConfig* given) { return unit.unitId == given->id; });
                              });
                   });
        };
        Expect(QaClient::StepUntil(set, kWaitSeconds), "the defence was not set");
        Say("sets its defence of three line-ups");
    }

    /// The back end's clock, and the device's with it, that far past the run's start.
    void TravelTo(int64_t offsetBySeconds) {
        UserProgression& progression = client.Progression();
        DebugProgressionData& debug = progression.userProgressionData.debug;
        debug.offsetBySeconds = offsetBySeconds;
        debug.UpdateTimeTravel();
        progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                        debug.timeScaleStartOn, debug.timeScale,
                                                        debug.autoMigrateOffers);
    }

    /// The end as the challenge's screen claims it: the winner's guild took part in half the duels it could, which
    /// pays the win's reward, once; the other's guild has nothing of it to claim.
    void ClaimTheEnd(LiveEventProgressionData& event, bool won) {
        GuildChallengeProgression& progression = *client.Progression().guildChallengeProgression;
        if (!won) {
            Expect(!event.guildChallenge->unclaimedChallengeWinReward.has_value(),
                   "the losing guild is offered the win");
            return;
        }
        Expect(QaClient::StepUntil([&] { return progression.ShouldClaimChallenge(&event); }, kWaitSeconds),
               "the won challenge offers nothing to claim");
        std::optional<bool> claimed;
        std::shared_ptr<RewardResult> reward;
        progression.ClaimChallenge(
            &event, [&](bool success, std::shared_ptr<RewardResult> endReward, std::shared_ptr<RewardResult>) {
                claimed = success;
                reward = std::move(endReward);
            });
        Expect(QaClient::StepUntil([&] { return claimed.has_value(); }, kWaitSeconds) && *claimed && reward != nullptr,
               "the win's reward was not claimed");
        // A full state may have brought a new record of the run meanwhile, or the claimed run, ended, has gone.
        const std::string liveEventId = event.liveEventId;
        Expect(QaClient::StepUntil(
                   [&] {
                       const std::shared_ptr<LiveEventProgressionData> now =
                           client.Progression().userProgressionData.liveEvents.GetLiveEventProgressionData(liveEventId);
                       return now == nullptr || (now->guildChallenge != nullptr &&
                                                 !now->guildChallenge->unclaimedChallengeWinReward.has_value());
                   },
                   kWaitSeconds),
               "the claimed challenge still offers its reward");
        Say("claims the win's reward");
    }

    // The guild walk: both players new, each by taps from the map.

    /// Finds the seeded guild by its name and joins it; chats, and reads the other's line as it comes; donates; then
    /// leaves, founds a guild of its own, pins its bulletin, edits it, takes the second in, promotes, demotes and kicks
    /// the second, and leaves it last, which disbands it.
    void GuildFirst() {
        ReadyForGuilds();
        GuildMenu& menu = OpenGuildByTap();
        PassTheGuildsLesson();
        RefusedByTaps(menu);
        FindAndJoin(menu, kSeededGuildName, "Night");
        meeting.Say("joined1", "yes");
        meeting.Hear("joined2");

        const std::string line = fmt::format("Hello from {}", MyId().substr(0, 6));
        SendChat(menu, line);
        meeting.Say("chat1", fmt::format("{}\n{}", NowMs(), line));
        ReadsABotsAnswer(menu, line);
        const std::string answer = meeting.Hear("chat2");
        ReadsChat(menu, answer.substr(answer.find('\n') + 1), std::stoll(answer.substr(0, answer.find('\n'))));
        AcrossARestart(menu);

        OpenRaidByTaps();
        meeting.Say("raid1", std::to_string(BossHpLeft()));
        meeting.Hear("raid2");
        Expect(&OpenGuildByTap() == &menu, "the guild screen came back as another");
        Donate(menu);
        RaidTogether();
        // The battle released the guild's screen, which its button makes anew; what its loot brings over the map (a
        // quest's news) is read first.
        QaClient::StepSeconds(2);
        BackToTheShell();
        GuildMenu& guild = OpenGuildByTap();
        LeaveByTaps(guild);
        meeting.Say("left1", "yes");
        CreateByTaps(guild);
        EditByTaps(guild);
        meeting.Say("created", client.Progression().userProgressionData.guild.guildId);

        const std::string second = meeting.Hear("player2");
        // The second has a search and a join to make: it says so, or why not, before the first gives up.
        meeting.Hear("joined-own", 3 * kWaitSeconds);
        RolesByTaps(guild, second);
        meeting.Say("kicked", "yes");
        LeaveByTaps(guild);
        Say("left the guild as its last member, which disbands it");
        Say("done");
    }

    /// Joins the seeded guild as the first does, answers the first's line, leaves, and joins the first's own guild,
    /// found by its name.
    void GuildSecond() {
        ReadyForGuilds();
        meeting.Hear("joined1");
        GuildMenu& menu = OpenGuildByTap();
        PassTheGuildsLesson();
        FindAndJoin(menu, kSeededGuildName, "Night");
        meeting.Say("joined2", "yes");

        const std::string heard = meeting.Hear("chat1");
        ReadsChat(menu, heard.substr(heard.find('\n') + 1), std::stoll(heard.substr(0, heard.find('\n'))));
        const std::string line = fmt::format("Hello back from {}", MyId().substr(0, 6));
        SendChat(menu, line);
        meeting.Say("chat2", fmt::format("{}\n{}", NowMs(), line));
        AcrossARestart(menu);

        SeesTheRaid();
        meeting.Say("raid2", "yes");
        Expect(&OpenGuildByTap() == &menu, "the guild screen came back as another");
        RaidTogether();
        // The battle released the guild's screen, which its button makes anew; what its loot brings over the map (a
        // quest's news) is read first.
        QaClient::StepSeconds(2);
        BackToTheShell();
        GuildMenu& guild = OpenGuildByTap();
        meeting.Hear("left1");
        LeaveByTaps(guild);
        meeting.Hear("created");
        FindAndJoin(guild, kOwnGuildName, "Heron");
        SeesTheBulletin(guild);
        meeting.Say("joined-own", "yes");
        meeting.Hear("kicked");
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(QaClient::StepUntil(
                   [&] {
                       client.Progression().guildProgression->RefreshGuildStateIfNeeded();
                       return !record.guild.IsInGuild();
                   },
                   kWaitSeconds),
               "the kick did not reach the second player");
        Say("learns of the kick: no guild");
        Say("done");
    }

    /// A player at the level that opens guilds, who has not seen the guild yet, with the gold a guild costs and a
    /// line-up for the raid.
    void ReadyForGuilds() {
        ScreenSampleContext context = client.Context();
        SampleData::RaiseHeroLevel(context, 10);
        SampleData::GiveDuelLineup(context, GameMode::GuildBoss);
        SampleData::PastTheFirstLessons(context);
        // The game-modes screen's introduction and the arena's and the raid's lessons, which point at their places on
        // the map, hold the game-modes screen's list still while they show; the walk takes the raid by its section on
        // that list, as a player who has seen them does.
        client.Progression().ftueProgression->SetStepCompleted(FtueStep::GmsIntroShown, true);
        client.Progression().ftueProgression->SetStepCompleted(FtueStep::PvPTutorialShown, true);
        client.Progression().ftueProgression->SetStepCompleted(FtueStep::GuildBossTutorialShown, true);
        SampleData::GiveAtLeast(context, context.content.standardItems.goldItem,
                                context.content.guild->createGuildCost + 10000);
        client.Progression().channelPoller->SetPollingEnabled(true);
    }

    std::string OpenScreens() {
        std::string names;
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            if (entry.modal.Get() != nullptr && entry.modal->IsOpen(false)) {
                names += entry.modal->TypeName() + " ";
            }
        }
        return names;
    }

    /// The back key on whatever came over the map by itself (the day's login reward, a level's news), until only
    /// the shell stands.
    void BackToTheShell() {
        for (int press = 0; press < 10; ++press) {
            // The bottom bar's play area is a face of the shell too.
            std::string open = OpenScreens();
            if (const size_t play = open.find("GameModesMenu "); play != std::string::npos) {
                open.erase(play, std::string_view("GameModesMenu ").size());
            }
            if (open == "WorldMenu TopBar " || open == "TopBar WorldMenu ") {
                return;
            }
            PressKey(engine::KeyCode::Escape);
            QaClient::StepSeconds(1);
        }
        Say("over the map still: {}", OpenScreens());
    }

    /// Whether the guild's state, fetched again as the game does after a change of its own, comes to hold.
    bool GuildStateComes(const std::function<bool()>& holds) {
        GuildProgression& guilds = *client.Progression().guildProgression;
        const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
        guilds.SetRefreshNeeded();
        return QaClient::StepUntil(
            [&] {
                if (guild.HasGuildState() && holds()) {
                    return true;
                }
                guilds.SetRefreshNeeded();
                guilds.RefreshGuildStateIfNeeded();
                return false;
            },
            kWaitSeconds);
    }

    /// The guild's first-visit lesson, by taps on its close and on the guild it points at, whose sheet it opens; the
    /// sheet is left by the back key.
    void PassTheGuildsLesson() {
        const std::string fault = GuildLessonByTaps::Pass(client, kWaitSeconds);
        Expect(fault.empty(), fault);
        Say("passes the guild's lesson by taps");
        PressKey(engine::KeyCode::Escape);
        const GuildInfoSlideUp* sheet = client.Menus().GetGuildInfoSlideUp(false);
        Expect(QaClient::StepUntil([&] { return sheet == nullptr || !sheet->IsOpen(); }, kWaitSeconds),
               "the back key did not leave the guild's sheet that the lesson opened");
    }

    /// The bottom bar's Guild.
    GuildMenu& OpenGuildByTap() {
        MenuSystems& menus = client.Menus();
        GuildMenu* menu = nullptr;
        const auto open = [&] {
            menu = menus.GetGuildMenu(false);
            return menu != nullptr && menu->IsOpen();
        };
        // What the map shows by itself may come over it between the look and the tap: the player looks again.
        for (int attempt = 0; attempt < 5 && !open(); ++attempt) {
            BackToTheShell();
            Tap(menus.WorldMenu()->guildButton->GetNode());
            QaClient::StepUntil(open, 5);
        }
        Expect(open(), "the bottom bar's Guild did not open the guild screen; open: " + OpenScreens());
        QaClient::StepSeconds(1);
        return *menu;
    }

    void TapToggle(const engine::Toggle& toggle) {
        Tap(toggle.GetNode());
        QaClient::StepSeconds(0.5f);
    }

    /// The button of the option list that reads `text`.
    void TapOption(const std::string& text) { TapIn(client.Menus().menuCanvas.GetNode(), text); }

    /// The button under `root` that reads `text`.
    void TapIn(const Node& root, const std::string& text) {
        engine::Label* label = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       label = LabelReading(root, text);
                       return label != nullptr;
                   },
                   kWaitSeconds),
               fmt::format("no button reads \"{}\"; open: {}", text, OpenScreens()));
        QaClient::StepSeconds(0.3f);
        Tap(label->GetNode());
        QaClient::StepSeconds(0.5f);
    }

    /// The find tab's search by a part of the name, and the row of the guild so named.
    const GuildElement* FindRow(GuildMenu& menu, const std::string& name, const std::string& typed) {
        const UserProgressionData& record = client.Progression().userProgressionData;
        TapToggle(record.guild.IsInGuild() ? *menu.guildFindToggle : *menu.noGuildFindToggle);
        GuildFindMenu* find = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       for (GuildFindMenu* shown : menu.GetNode().GetComponentsInChildren<GuildFindMenu>()) {
                           find = shown;
                       }
                       return find != nullptr;
                   },
                   kWaitSeconds),
               "the guild screen shows no search");
        Tap(find->tagNameSearchField->GetNode());
        TypeInto(*find->tagNameSearchField, typed);
        PressKey(engine::KeyCode::Return);
        const GuildElement* row = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       for (const Ref<GuildElement>& shown : find->Rows()) {
                           if (shown && shown->GetNode().IsActiveInHierarchy() && shown->guildName->Text() == name) {
                               row = shown.Get();
                           }
                       }
                       return row != nullptr;
                   },
                   kWaitSeconds),
               fmt::format("searching \"{}\" does not list {}", typed, name));
        Say("finds \"{}\" by searching \"{}\"", name, typed);
        QaClient::StepSeconds(1.5f);
        return row;
    }

    /// The guild's info, as a tap on its row opens it, with a Join that takes a tap.
    GuildInfoSlideUp& OpenInfoOf(const GuildElement& row) {
        // A notice of the moment (a guild left) may lie over the list's first row: the player taps again once it
        // has gone.
        GuildInfoSlideUp& info = *client.Menus().GetGuildInfoSlideUp();
        for (int attempt = 0; attempt < 4 && !info.IsOpen(); ++attempt) {
            Tap(row.GetNode());
            QaClient::StepUntil([&] { return info.IsOpen(); }, 3);
        }
        Expect(
            QaClient::StepUntil([&] { return info.IsOpen() && info.joinButton->IsInteractable(); }, kWaitSeconds),
            fmt::format("the guild's row did not open its info with a Join (open {}, join shown {}, takes a tap {}); "
                        "open: {}",
                        info.IsOpen(), info.joinButton->GetNode().IsActiveInHierarchy(),
                        info.joinButton->IsInteractable(), OpenScreens()));
        QaClient::StepSeconds(1);
        return info;
    }

    /// The find tab's search by a part of the name, the row of the guild so named, and the slide-up's Join.
    void FindAndJoin(GuildMenu& menu, const std::string& name, const std::string& typed) {
        const UserProgressionData& record = client.Progression().userProgressionData;
        GuildInfoSlideUp& info = OpenInfoOf(*FindRow(menu, name, typed));
        Tap(info.joinButton->GetNode());
        // A player without an avatar picks one before the first join, which then goes on.
        EditProfilePopup& edit = *client.Menus().GetEditProfilePopup();
        QaClient::StepUntil([&] { return record.guild.IsInGuild() || edit.IsOpen(); }, kWaitSeconds);
        if (edit.IsOpen()) {
            QaClient::StepSeconds(0.5f);
            const auto& avatars = edit.avatarRoot->Children();
            Expect(avatars.size() > kAvatarPlace, "the edit-profile popup offers too few avatars");
            Tap(*avatars[kAvatarPlace]);
            Tap(edit.saveButton->GetNode());
            Say("picks an avatar, as the first join asks");
        }
        Expect(
            QaClient::StepUntil([&] { return record.guild.IsInGuild() && record.guild.HasGuildState(); }, kWaitSeconds),
            fmt::format("Join did not take the player into {}; open: {}", name, OpenScreens()));
        // The join's word, and the guild screen's face of a member.
        if (MessagePopup* popup = client.Menus().GetMessagePopup(false); popup != nullptr && popup->IsOpen()) {
            QaClient::StepSeconds(0.5f);
            PressKey(engine::KeyCode::Escape);
        }
        Expect(QaClient::StepUntil([&] { return menu.inGuildRoot->IsActiveInHierarchy(); }, kWaitSeconds),
               "the guild screen did not turn to the member's face");
        QaClient::StepSeconds(1);
        Say("joins \"{}\" by its Join", record.guild.guildState->guildName);
    }

    /// A full guild of the population and one above the player's level, each found by its name, and each Join
    /// refused with its message on screen.
    void RefusedByTaps(GuildMenu& menu) {
        const int level = client.Progression().userProgressionData.hero.level;
        const struct {
            std::vector<std::string> names;
            bool full;
            const char* term;
        } refusals[] = {{kFullGuilds, true, "term:ui/guild_is_full_popup"},
                        {kLevelLimitedGuilds, false, "term:ui/guild_hero_level_too_low"}};
        for (const auto& refusal : refusals) {
            const GuildElement* row = nullptr;
            for (const std::string& name : refusal.names) {
                const GuildElement* found = FindRow(menu, name, name);
                const std::string population = found->populationText->Text();
                const size_t slash = population.find('/');
                const bool full = slash != std::string::npos &&
                                  std::stoi(population.substr(0, slash)) >= std::stoi(population.substr(slash + 1));
                const bool above = std::stoi(found->joinCriteriaText->Text()) > level;
                if (refusal.full ? full : (above && !full)) {
                    row = found;
                    break;
                }
            }
            Expect(row != nullptr, fmt::format("none of {} is {}", fmt::join(refusal.names, ", "),
                                               refusal.full ? "full" : "above the player's level with room"));
            const std::string name = row->guildName->Text();
            GuildInfoSlideUp& info = OpenInfoOf(*row);
            Tap(info.joinButton->GetNode());
            MessagePopup& popup = *client.Menus().GetMessagePopup();
            const std::string message = LocalizationUtil::GetString(refusal.term);
            Expect(
                QaClient::StepUntil([&] { return popup.IsOpen() && LabelReading(popup.GetNode(), message) != nullptr; },
                                    kWaitSeconds),
                fmt::format("Join on \"{}\" showed no \"{}\"; open: {}", name, message, OpenScreens()));
            Expect(!client.Progression().userProgressionData.guild.IsInGuild(),
                   fmt::format("\"{}\" took the player in", name));
            Say("is refused by \"{}\" ({}): \"{}\"", name, refusal.full ? "full" : "a level limit", message);
            QaClient::StepSeconds(0.5f);
            TapIn(popup.GetNode(), LocalizationUtil::GetString("term:buttons/ok"));
            Expect(QaClient::StepUntil([&] { return !popup.IsOpen(); }, kWaitSeconds), "the refusal stays");
            PressKey(engine::KeyCode::Escape);
            Expect(QaClient::StepUntil([&] { return !info.IsOpen(); }, kWaitSeconds),
                   "the guild's info stays after the back key");
            QaClient::StepSeconds(0.5f);
        }
    }

    /// The back end stopped and started again between two steps: the first then says a line, which the second reads;
    /// each client's chat channel goes on at the next numbers, with every line once.
    void AcrossARestart(GuildMenu& menu) {
        const bool first = number == 1;
        const ChannelEvents& chat = client.Progression().userProgressionData.guild.guildChatEvents.channelEvents;
        if (first) {
            meeting.Hear("chat-read2");
            meeting.Say("restart", "yes");
        } else {
            meeting.Say("chat-read2", "yes");
        }
        const int64_t before = chat.channelEvents.empty() ? 0 : chat.channelEvents.back().channelEventId;
        const std::string restarted = meeting.Hear("restarted", 3 * kWaitSeconds);
        Say("{}; the chat's last line here was number {}", restarted, before);
        std::string line;
        if (first) {
            line = fmt::format("After the restart, {}", MyId().substr(0, 6));
            SendChat(menu, line);
            meeting.Say("chat-after", fmt::format("{}\n{}", NowMs(), line));
        } else {
            const std::string heard = meeting.Hear("chat-after");
            line = heard.substr(heard.find('\n') + 1);
            ReadsChat(menu, line, std::stoll(heard.substr(0, heard.find('\n'))));
        }
        // The sender shows its own line at once; its number comes with the channel's next answer.
        int64_t said = 0;
        std::string numbers;
        QaClient::StepUntil(
            [&] {
                numbers.clear();
                for (const ChannelEvent& event : chat.channelEvents) {
                    numbers += fmt::format(" {}", event.channelEventId);
                    if (event.channelEventId > before && said == 0 &&
                        ChatLineOf(event).find(line) != std::string::npos) {
                        said = event.channelEventId;
                    }
                }
                return said > before;
            },
            kWaitSeconds);
        Expect(said > before, fmt::format("the line after the restart is not among the chat's numbers:{}", numbers));
        for (size_t index = 1; index < chat.channelEvents.size(); ++index) {
            Expect(chat.channelEvents[index].channelEventId == chat.channelEvents[index - 1].channelEventId + 1,
                   fmt::format("the chat's numbers do not run on across the restart:{}", numbers));
        }
        GuildChatView& view = ChatOf(menu);
        int shown = 0;
        for (const engine::Label* label : view.GetNode().GetComponentsInChildren<engine::Label>()) {
            shown += label->GetNode().IsActiveInHierarchy() && label->Text().find(line) != std::string::npos ? 1 : 0;
        }
        Expect(shown == 1, fmt::format("the chat shows \"{}\" {} times", line, shown));
        Say("the chat goes on across the restart: \"{}\" is number {}, once, after {}", line, said, before);
    }

    /// A bot of the guild answers the player's line at once: its line comes after the player's, on the chat's screen.
    void ReadsABotsAnswer(GuildMenu& menu, const std::string& line) {
        const ChannelEvents& chat = client.Progression().userProgressionData.guild.guildChatEvents.channelEvents;
        std::string answer;
        std::string writer;
        Expect(QaClient::StepUntil(
                   [&] {
                       bool after = false;
                       for (const ChannelEvent& event : chat.channelEvents) {
                           const std::string text = ChatLineOf(event);
                           const auto* data = static_cast<const BasicGuildEventDto*>(event.data.get());
                           if (text.empty() || data == nullptr || !data->sourceUser) {
                               continue;
                           }
                           if (text == line) {
                               after = true;
                           } else if (after && data->sourceUser->userId.starts_with("bot")) {
                               answer = text;
                               writer = data->sourceUser->displayName;
                               return true;
                           }
                       }
                       return false;
                   },
                   kWaitSeconds),
               fmt::format("no bot of the guild answered \"{}\"", line));
        GuildChatView& view = ChatOf(menu);
        Expect(
            QaClient::StepUntil([&] { return LabelReading(view.GetNode(), answer, false) != nullptr; }, kWaitSeconds),
            fmt::format("the bot's answer \"{}\" is not on the chat's screen", answer));
        Say("reads {}'s answer: \"{}\"", writer, answer);
    }

    /// The text of a chat line's event, empty for another event.
    static std::string ChatLineOf(const ChannelEvent& event) {
        return event.type == ChannelEventType::Chat && event.data != nullptr
                   ? static_cast<const BasicGuildEventDto&>(*event.data).content
                   : std::string();
    }

    GuildChatView& ChatOf(GuildMenu& menu) {
        TapToggle(*menu.guildMainToggle);
        return *menu.chatView;
    }

    /// The chat's button, which opens the whole chat, its field, the line typed, and Send; then back to the screen.
    void SendChat(GuildMenu& menu, const std::string& line) {
        GuildChatView& tab = ChatOf(menu);
        Expect(tab.chatButton.Get() != nullptr, "the guild's chat has no button to write");
        Tap(tab.chatButton->GetNode());
        GuildChatSlideUp& slideUp = *client.Menus().GetGuildChatSlideUp();
        Expect(QaClient::StepUntil([&] { return slideUp.IsOpen(); }, kWaitSeconds),
               "writing did not open the guild's chat");
        QaClient::StepSeconds(1);
        GuildChatView& chat = *slideUp.chatView;
        engine::Button* write = chat.inputFieldButton && chat.inputFieldButton->GetNode().IsActiveInHierarchy()
                                    ? chat.inputFieldButton.Get()
                                    : chat.chatButton.Get();
        Expect(write != nullptr, "the guild's chat has nothing to write in");
        Tap(write->GetNode());
        QaClient::StepSeconds(0.5f);
        Expect(chat.devInputField && chat.devInputField->GetNode().IsActiveInHierarchy(),
               "writing opened no text field");
        Tap(chat.devInputField->GetNode());
        TypeInto(*chat.devInputField, line);
        Node* send = chat.GetNode().FindDescendant("Send");
        Expect(send != nullptr, "the chat's field has no Send");
        Tap(*send);
        Expect(QaClient::StepUntil([&] { return LabelReading(chat.GetNode(), line, false) != nullptr; }, kWaitSeconds),
               "the line sent is not in the player's own chat");
        Say("says \"{}\" in the guild's chat", line);
        PressKey(engine::KeyCode::Escape);
        Expect(QaClient::StepUntil([&] { return !slideUp.IsOpen(); }, kWaitSeconds),
               "the chat stays after the back key");
        QaClient::StepSeconds(0.5f);
    }

    /// The other's line in the chat on screen, and how long after its sending it showed.
    void ReadsChat(GuildMenu& menu, const std::string& line, int64_t sentMs) {
        GuildChatView& chat = ChatOf(menu);
        Expect(QaClient::StepUntil([&] { return LabelReading(chat.GetNode(), line, false) != nullptr; }, kWaitSeconds),
               fmt::format("the other's line \"{}\" never showed", line));
        Say("reads \"{}\" {} ms after it was sent", line, NowMs() - sentMs);
    }

    /// The main tab's Donate, the day after joining: a newcomer's first day has its donation used up.
    void Donate(GuildMenu& menu) {
        constexpr int64_t kNextDaySeconds = 24 * 60 * 60 + 60;
        client.Progression().debugProgression->TimeTravel(kNextDaySeconds);
        Say("comes back the next day (the developers' time travel)");
        QaClient::StepSeconds(2);
        TapToggle(*menu.guildMainToggle);
        const GuildState& before = *client.Progression().userProgressionData.guild.guildState;
        const int donated = before.totalDonated;
        Node* button = menu.mainTabRoot->FindDescendant("Donate");
        button = button != nullptr ? button->FindDescendant("Button") : nullptr;
        Expect(button != nullptr, "the guild's main tab has no Donate");
        const UserProgressionData& record = client.Progression().userProgressionData;
        const ItemConfig* gold = client.Context().content.standardItems.goldItem;
        const int goldBefore = record.items.GetAmountOf(gold);
        // The donation pays in a coin of the guild's store, which the top bar counts on the guild's screens.
        const ItemAmountConfig paid = DonationsReward();
        const int coinsBefore = record.items.GetAmountOf(paid.item);
        const CostButton* cost = button->GetComponent<CostButton>();
        Expect(QaClient::StepUntil([&] { return cost == nullptr || cost->button->IsInteractable(); }, kWaitSeconds),
               "the guild's Donate takes no tap the next day");
        Tap(*button);
        GuildProgression& guilds = *client.Progression().guildProgression;
        Expect(QaClient::StepUntil([&] { return record.items.GetAmountOf(gold) < goldBefore; }, kWaitSeconds),
               fmt::format("Donate took no gold; open: {}", OpenScreens()));
        // The guild's figures come with its state, fetched again as the game does after a donation of its own.
        guilds.SetRefreshNeeded();
        Expect(QaClient::StepUntil(
                   [&] {
                       guilds.RefreshGuildStateIfNeeded();
                       return record.guild.HasGuildState() && record.guild.guildState->totalDonated > donated;
                   },
                   kWaitSeconds),
               "Donate gave the guild nothing");
        Expect(QaClient::StepUntil([&] { return record.items.GetAmountOf(paid.item) == coinsBefore + paid.amount; },
                                   kWaitSeconds),
               fmt::format("the donation's {} {} did not reach the player", paid.amount,
                           paid.item != nullptr ? paid.item->id : "reward"));
        Say("donates {} gold: the guild's total goes from {} to {}, its level {}; gets {} {}",
            goldBefore - record.items.GetAmountOf(gold), donated, record.guild.guildState->totalDonated,
            GuildProgressionData::GetBuffLevel(record.guild.guildState->totalDonated, client.Context().content),
            paid.amount, paid.item->id);
    }

    /// The first item of the guild donation's reward and its amount.
    ItemAmountConfig DonationsReward() {
        const GameConfig& content = client.Context().content;
        const std::shared_ptr<const Product>& donation = content.standardProducts.guildDonationProduct;
        const std::shared_ptr<const Reward> reward =
            donation != nullptr ? donation->GetReward(client.Progression().userProgressionData.hero.level) : nullptr;
        Expect(reward != nullptr && reward->loot && !reward->loot->items.empty(), "the guild donation rewards nothing");
        const auto& [itemId, item] = *reward->loot->items.begin();
        return ItemAmountConfig(content.GetItem(itemId), item.min);
    }

    /// The bottom bar's Play, the raid's section on the game-modes screen and the raid it opens.
    GuildRaidMenu& OpenRaidByTaps() {
        MenuSystems& menus = client.Menus();
        BackToTheShell();
        Tap(menus.WorldMenu()->playButton->GetNode());
        GameModesMenu* play = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       play = client.Menus().MainNavigationMenus() != nullptr
                                  ? client.Menus().MainNavigationMenus()->GetPlayArea()
                                  : nullptr;
                       return play != nullptr && play->IsOpen();
                   },
                   kWaitSeconds),
               "the bottom bar's Play opened no game-modes screen; open: " + OpenScreens());
        GuildBossSection* section = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       section = nullptr;
                       for (GuildBossSection* shown : play->GetNode().GetComponentsInChildren<GuildBossSection>()) {
                           section = shown;
                       }
                       return section != nullptr && section->goButton.Get() != nullptr;
                   },
                   kWaitSeconds),
               "the game-modes screen shows no raid section");
        // A world lesson that shows on the game-modes screen holds its list still until it is over.
        const WorldFtueTutorialManager* lesson = menus.WorldMenu()->GetWorldFtueTutorialManager();
        Expect(QaClient::StepUntil([&] { return lesson == nullptr || !lesson->IsShowingTutorial(); }, kWaitSeconds),
               fmt::format("a world lesson holds the game-modes screen: {}",
                           lesson != nullptr ? EnumName(lesson->GetTutorialState()) : std::string_view("none")));
        QaClient::StepSeconds(1);
        Tap(section->goButton->GetNode());
        GuildRaidMenu* raid = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       raid = menus.GetGuildRaidMenu(false);
                       return raid != nullptr && raid->IsOpen() && ActiveSet(*raid) != nullptr;
                   },
                   kWaitSeconds),
               "the raid's section opened no raid with its active set; open: " + OpenScreens());
        QaClient::StepSeconds(1);
        Say("opens the raid from its section on the game-modes screen");
        return *raid;
    }

    static GuildBossSetElement* ActiveSet(const GuildRaidMenu& raid) {
        for (GuildBossSetElement* set : raid.SetElements()) {
            if (set != nullptr && set->activeGroup->IsActiveInHierarchy()) {
                return set;
            }
        }
        return nullptr;
    }

    int BossHpLeft() {
        const GuildBossEncounterProgressionData* boss =
            client.Progression().userProgressionData.guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss);
        return boss != nullptr ? boss->enemyHpLeft : -1;
    }

    /// The raid open on this client too, from its section: its boss shows the hit points the other's raid showed,
    /// or fewer, as the guild's bots fight it on the clock.
    void SeesTheRaid() {
        const int left = std::stoi(meeting.Hear("raid1"));
        GuildRaidMenu& raid = OpenRaidByTaps();
        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildBossSetElement* set = ActiveSet(raid);
                       return BossHpLeft() > 0 && BossHpLeft() <= left && set != nullptr &&
                              LabelReading(set->bossElement->GetNode(), std::to_string(BossHpLeft()), false) != nullptr;
                   },
                   kWaitSeconds),
               fmt::format("the raid's boss reads {} HP here, {} on the other's raid", BossHpLeft(), left));
        Say("sees the boss at {} HP on its raid, {} on the other's", BossHpLeft(), left);
    }

    // The raid on two clients: bombs and battles by taps, each seen on the other's open raid, the sets' chests and
    // the season's end.

    /// The raid the day after joining: each player in turn throws a bomb at the boss from its pre-game screen and wins
    /// its battle, which clears the set, while the other watches the boss's health and the raid's feed change on its
    /// open raid; both claim each cleared set's chest.
    void RaidTogether() {
        const bool first = number == 1;
        const std::string other = meeting.Hear(first ? "player2" : "player1");
        if (first) {
            meeting.Say("next-day", std::to_string(client.Progression().userProgressionData.debug.offsetBySeconds));
        } else {
            TravelWithTheOther(meeting.Hear("next-day"));
        }
        GuildRaidMenu& raid = OpenRaidByTaps();
        meeting.Say(fmt::format("raid-watch{}", number), "yes");
        // A battle releases the raid's screen, which its end makes anew.
        GuildRaidMenu* shown = &raid;
        if (first) {
            meeting.Hear("raid-watch2", 3 * kWaitSeconds);
            shown = &BombAndBeatTheBoss(*shown);
            ClaimTheSetsChests(*shown, 1);
            WatchTheOther(*shown, other, 2);
            ClaimTheSetsChests(*shown, 1);
        } else {
            WatchTheOther(*shown, other, 1);
            ClaimTheSetsChests(*shown, 1);
            shown = &BombAndBeatTheBoss(*shown);
            ClaimTheSetsChests(*shown, 1);
        }
        meeting.Say(fmt::format("chests{}", number), "yes");
        meeting.Hear(fmt::format("chests{}", first ? 2 : 1), 3 * kWaitSeconds);
        SeasonEnds(*shown, first);
    }

    /// The device's clock set to the other player's time travel, which the back end's clock already follows. A
    /// travel goes on from where the device's clock stands.
    void TravelWithTheOther(const std::string& offsetBySeconds) {
        const int64_t ahead =
            std::stoll(offsetBySeconds) - client.Progression().userProgressionData.debug.offsetBySeconds;
        Expect(ahead >= 0, fmt::format("the other travelled to {} s, behind this client", offsetBySeconds));
        client.Progression().debugProgression->TimeTravel(ahead);
        QaClient::StepSeconds(2);
        Say("travels in time with the other ({} s)", offsetBySeconds);
    }

    std::string SetIdShown() {
        return client.Progression().userProgressionData.guild.GetCurrentGuildBossSetId().value_or("");
    }

    /// The active set's Fight on the boss and its pre-game screen, with the raid's lesson and those that follow it
    /// read the first time.
    PreGameMenu& FightTheBoss(GuildRaidMenu& raid) {
        MenuSystems& menus = client.Menus();
        GuildBossSetElement* set = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       ReadLessons();
                       set = ActiveSet(raid);
                       return set != nullptr && set->bossElement->playButton &&
                              set->bossElement->playButton->GetNode().IsActiveInHierarchy() &&
                              set->bossElement->playButton->IsInteractable();
                   },
                   kWaitSeconds),
               fmt::format("the raid shows no boss to fight; visible tier {}, the fought set's {}; open: {}",
                           raid.GetCurrentVisibleTier(),
                           client.Progression().userProgressionData.guild.GetCurrentGuildBossTier(), OpenScreens()));
        Tap(set->bossElement->playButton->GetNode());
        PreGameMenu* preGame = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       preGame = menus.GetPreGameMenu(false);
                       return preGame != nullptr && preGame->IsOpen() && preGame->GetGuildBossContent() != nullptr;
                   },
                   kWaitSeconds),
               "the boss's Fight opened no pre-game screen with the raid's block; open: " + OpenScreens());
        QaClient::StepSeconds(1.5f);
        // The raid's lesson the first time, and the lessons that follow it there (a hero spell that opened): each
        // is read before the screen takes a tap.
        for (int read = 0; read < kMostLessons && ReadLessons(); ++read) {
            Say("reads a lesson on the raid's pre-game screen");
            QaClient::StepSeconds(1);
        }
        return *preGame;
    }

    /// The raid's screen open again after a battle, which its end makes anew.
    GuildRaidMenu& RaidAgain() {
        MenuSystems& menus = client.Menus();
        GuildRaidMenu* back = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       back = menus.GetGuildRaidMenu(false);
                       return back != nullptr && back->IsOpen();
                   },
                   kWaitSeconds),
               "the battle's end did not bring the raid back; open: " + OpenScreens());
        return *back;
    }

    /// The active set's Fight on the boss, its pre-game screen, the bomb, Play, the battle won by the developers' key,
    /// and the post-game screens back to the raid. The first player plays its first battle out for real before.
    GuildRaidMenu& BombAndBeatTheBoss(GuildRaidMenu& raid) {
        const std::string setId = SetIdShown();
        const int before = BossHpLeft();
        PreGameMenu& preGame = FightTheBoss(raid);

        Node* bombNode = preGame.GetNode().FindDescendant("BombButton");
        const CostButton* bomb = bombNode != nullptr ? bombNode->GetComponent<CostButton>() : nullptr;
        Expect(bomb != nullptr && bombNode->IsActiveInHierarchy(), "the raid's pre-game screen shows no bomb");
        Expect(QaClient::StepUntil([&] { return bomb->button->IsInteractable(); }, kWaitSeconds),
               "the bomb takes no tap the day after joining");
        Tap(bomb->button->GetNode());
        Expect(QaClient::StepUntil([&] { return BossHpLeft() >= 0 && BossHpLeft() < before; }, kWaitSeconds),
               fmt::format("the bomb did not hurt the boss ({} HP)", BossHpLeft()));
        const int bombed = BossHpLeft();
        meeting.Say(fmt::format("bomb{}", number), std::to_string(bombed));
        Say("throws a bomb at the boss from its pre-game screen: {} HP to {}", before, bombed);

        // The first player fights the boss once for real: the back end takes the report of the battle as the device
        // sends it, won or lost; a boss that stands after it falls to a battle that the developers' key wins.
        bool beaten = false;
        if (number == 1) {
            const int dealt = OwnBossDamage();
            // The raid's table of members shows the battle's damage in the frame where the boss's health first
            // shows it.
            std::optional<int> dealtAsHurt;
            PlayOut([&] {
                if (!dealtAsHurt && ((BossHpLeft() >= 0 && BossHpLeft() < bombed) || SetIdShown() != setId)) {
                    dealtAsHurt = OwnBossDamage();
                }
            });
            Expect(dealtAsHurt.has_value() && *dealtAsHurt > dealt,
                   fmt::format("the boss's health fell to {} HP from {} while the raid's table counted {} damage of "
                               "the player's, {} before the battle",
                               BossHpLeft(), bombed, dealtAsHurt.value_or(-1), dealt));
            // The back end took the report: a win clears the set, and a loss within the battle's turns leaves its
            // damage in the set's table, as the back end's word of the battle tells every member.
            Expect(QaClient::StepUntil([&] { return SetIdShown() != setId || OwnBossDamage() > dealt; }, kWaitSeconds),
                   fmt::format("the battle played out neither cleared the set {} nor counted damage of the player's "
                               "in the raid: {} before, {} after",
                               setId, dealt, OwnBossDamage()));
            beaten = SetIdShown() != setId;
            meeting.Say("battle1", beaten ? "won" : "lost");
            Say("plays the boss's battle out by the game's auto-play and {}",
                beaten ? "beats the boss: the back end takes its report as the device sends it"
                       : fmt::format("leaves it standing at {} HP: the raid counts {} damage of its own, {} of the "
                                     "battle's turns",
                                     BossHpLeft(), OwnBossDamage(), OwnBossDamage() - dealt));
            if (!beaten) {
                FightTheBoss(RaidAgain());
            }
        }
        if (!beaten) {
            StartTheBattle();
            WinByTheKey();
            BackToTheRaid();
        }
        Expect(QaClient::StepUntil([&] { return SetIdShown() != setId; }, kWaitSeconds),
               fmt::format("beating the boss did not clear its set {}", setId));
        GuildRaidMenu& back = RaidAgain();
        meeting.Say(fmt::format("beaten{}", number), setId);
        Say("beats the boss in its battle: the set {} is cleared, the raid comes back on {}", setId, SetIdShown());
        return back;
    }

    /// The player's own damage to the boss of the fought set, as the raid's table of members holds it in the row
    /// marked as the player's: its battles' as they end, then as the back end's word of each took it.
    int OwnBossDamage() {
        const auto contributions = client.Progression().guildBossProgression->GetBattleContributions(true, 0);
        if (contributions != nullptr) {
            for (const std::shared_ptr<PlayerBattleContribution>& contribution : *contributions) {
                if (contribution != nullptr && contribution->socialUser.me) {
                    return contribution->boss.damageDealt;
                }
            }
        }
        return 0;
    }

    /// A member's damage to the boss of the fought set, as this player's table of members holds it; every member's
    /// together for an empty id.
    int BossDamageOf(const std::string& userId) {
        const auto contributions = client.Progression().guildBossProgression->GetBattleContributions(true, 0);
        int damage = 0;
        if (contributions != nullptr) {
            for (const std::shared_ptr<PlayerBattleContribution>& contribution : *contributions) {
                if (contribution != nullptr && (userId.empty() || contribution->socialUser.userId == userId)) {
                    damage += contribution->boss.damageDealt;
                }
            }
        }
        return damage;
    }

    /// Play on the pre-game screen, until the battle runs.
    void StartTheBattle() {
        MenuSystems& menus = client.Menus();
        Expect(QaClient::StepUntil(
                   [&] {
                       if (PreGameMenu* preGame = menus.GetPreGameMenu(false);
                           preGame != nullptr && preGame->IsOpen()) {
                           if (Node* play = preGame->GetNode().FindDescendant("PlayButton");
                               play != nullptr && play->IsActiveInHierarchy()) {
                               TapIfShown(*play);
                           }
                       }
                       QaClient::StepSeconds(1);
                       return RaidBattle() != nullptr;
                   },
                   kWaitSeconds),
               "Play started no battle; open: " + OpenScreens() + PreGameButtons());
    }

    bool PostGameOpen() {
        const PostGameMenu* menu = client.Menus().GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    }

    /// The developers' win key while the battle runs, until its post-game screen shows its raid block.
    void WinByTheKey() {
        Expect(QaClient::StepUntil(
                   [&] {
                       if (RaidBattle() != nullptr) {
                           ReadLessons();
                           PressKey(engine::KeyCode::W);
                           QaClient::StepSeconds(1);
                       }
                       return PostGameOpen();
                   },
                   2 * kWaitSeconds),
               "the battle did not end in its post-game screen; open: " + OpenScreens());
        QaClient::StepSeconds(2);
        const PostGameMenu* postGame = client.Menus().GetPostGameMenu(false);
        Expect(postGame != nullptr && postGame->GetNode().GetComponentInChildren<PostGameGuildBossContent>() != nullptr,
               "the post-game screen shows no raid block");
        Say("wins the battle; its post-game screen shows the raid's block");
    }

    /// Play, and the battle played out by the game's own auto-play at its fastest speed, as a player who taps Auto
    /// does: its frames drawn in real time at the rate of the back end's clock of battles, so that the device's report,
    /// which the back end judges as it judges any player's, fits the time since the battle's start. Then the screens
    /// of its end back to the raid.
    void PlayOut(const std::function<void()>& eachFrame = {}) {
        StartTheBattle();
        MenuSystems& menus = client.Menus();
        Node* autoButton = nullptr;
        Node* speedButton = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       ReadLessons();
                       const GameHud* hud = menus.GetGameHud(false);
                       autoButton = hud != nullptr ? hud->GetNode().FindDescendant("AutoButton") : nullptr;
                       speedButton = hud != nullptr ? hud->GetNode().FindDescendant("SpeedButton") : nullptr;
                       return autoButton != nullptr && autoButton->IsActiveInHierarchy();
                   },
                   kWaitSeconds),
               "the battle's screen shows no Auto; open: " + OpenScreens());
        // A tap that the battle did not take yet (its board still coming in) is tapped again, as a player does.
        Expect(QaClient::StepUntil(
                   [&] {
                       if (PlayerBotRuns()) {
                           return true;
                       }
                       ReadLessons();
                       Tap(*autoButton);
                       QaClient::StepSeconds(1);
                       return PlayerBotRuns();
                   },
                   kWaitSeconds),
               "Auto did not turn the game's auto-play on; open: " + OpenScreens());
        // The fastest of the game's speeds, which the back end's bound of the turns counts with.
        const int speeds = static_cast<int>(client.Progression().gameConfig.gameSpeeds.size());
        for (int tap = 1; speedButton != nullptr && speedButton->IsActiveInHierarchy() && tap < speeds; ++tap) {
            Tap(*speedButton);
        }
        Expect(QaClient::StepUntilInRealTime(
                   [&] {
                       if (eachFrame) {
                           eachFrame();
                       }
                       ReadLessons();
                       if (EndGameSwipe* swipe = menus.GetEndGameSwipe(false); swipe != nullptr && swipe->IsOpen()) {
                           if (Node* ok = swipe->GetNode().FindDescendant("OkButton");
                               ok != nullptr && ok->IsActiveInHierarchy()) {
                               TapIfShown(*ok);
                           }
                       }
                       // A message over the battle's end is the device telling of a refusal of its report.
                       if (const MessagePopup* message = menus.GetMessagePopup(false);
                           RaidBattle() == nullptr && message != nullptr && message->IsOpen()) {
                           Expect(false, "the battle played out ended in a message:" + TextsUnder(message->GetNode()));
                       }
                       const PreGameMenu* failed = menus.GetLevelFailedMenu(false);
                       return PostGameOpen() || (failed != nullptr && failed->IsOpen());
                   },
                   kPlayOutSeconds, battleClockRate),
               "the battle played out by Auto did not end in its post-game or failed screen; open: " + OpenScreens());
        Say("plays the battle out by Auto to its {}", PostGameOpen() ? "post-game screen" : "failed screen");
        BackToTheRaid();
    }

    /// The post-game screens, or the failed battle's, tapped through as a player does, back to the raid.
    void BackToTheRaid() {
        MenuSystems& menus = client.Menus();
        Expect(QaClient::StepUntil(
                   [&] {
                       if (ReadLessons()) {
                           Say("reads a lesson on the way back from the battle");
                       } else if (TapTheLootsCreature()) {
                           // The battle's loot brought enough stones to summon a creature: its profile stands over
                           // the post-game screen until the player summons it and leaves it.
                       } else if (const PostGameMenu* shown = menus.GetPostGameMenu(false);
                                  shown != nullptr && shown->IsOpen(false)) {
                           if (Node* next = shown->GetNode().FindDescendant("ContinueButton");
                               next != nullptr && next->IsActiveInHierarchy()) {
                               TapIfShown(*next);
                           }
                       } else if (const PreGameMenu* failed = menus.GetLevelFailedMenu(false);
                                  failed != nullptr && failed->IsOpen()) {
                           if (Node* back = failed->GetNode().FindDescendant("Back");
                               back != nullptr && back->IsActiveInHierarchy()) {
                               TapIfShown(*back);
                           }
                       } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                                  loot != nullptr && loot->IsOpen()) {
                           TapTheFoot();
                       }
                       QaClient::StepSeconds(0.5f);
                       return RaidBattle() == nullptr && !PostGameOpen() && menus.GetGuildRaidMenu(false) != nullptr &&
                              menus.GetGuildRaidMenu(false)->IsOpen();
                   },
                   2 * kWaitSeconds),
               "the battle's end screens did not lead back to the raid; open: " + OpenScreens());
    }

    /// The other's bomb and battle as this player's open raid shows them: the boss's health down to what the other
    /// saw, a line of the other's in the raid's feed, and then the set cleared.
    void WatchTheOther(GuildRaidMenu& raid, const std::string& otherId, int other) {
        const int bombed = std::stoi(meeting.Hear(fmt::format("bomb{}", other)));
        const std::string otherName = NameOf(otherId);

        Expect(QaClient::StepUntil(
                   [&] {
                       ReadLessons();
                       const GuildBossSetElement* set = ActiveSet(raid);
                       return BossHpLeft() >= 0 && BossHpLeft() <= bombed && set != nullptr &&
                              LabelReading(set->bossElement->GetNode(), std::to_string(BossHpLeft()), false) != nullptr;
                   },
                   kWaitSeconds),
               fmt::format("the other's bomb did not show: the boss has {} HP here, {} on the other's raid; its "
                           "element reads:{}; raid open {}; open: {}",
                           BossHpLeft(), bombed, TextsUnder(ActiveSet(raid)), raid.IsOpen(), OpenScreens()));
        Say("sees the other's bomb on its open raid: the boss at {} HP", BossHpLeft());
        const std::string setId = SetIdShown();
        const int hpBefore = BossHpLeft();
        const int tableBefore = BossDamageOf({});
        const int otherBefore = BossDamageOf(otherId);
        std::optional<std::pair<int, int>> fellAndCounted;
        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildBossSetElement* set = ActiveSet(raid);
                       return set != nullptr && set->recentActivityList &&
                              LabelReading(*set->recentActivityList, otherName, false) != nullptr;
                   },
                   kWaitSeconds),
               fmt::format("the raid's feed shows nothing of \"{}\"", otherName));
        Say("reads \"{}\" in the raid's feed",
            LabelReading(*ActiveSet(raid)->recentActivityList, otherName, false)->Text());
        // The first player plays a battle out in real time before its win, while this one's frames run on ahead. A
        // loss of it shows in the other's row of the table here in the frame where the boss's health falls: in every
        // frame, the table counts what the boss lost.
        if (other == 1) {
            const auto watch = [&] {
                if (!fellAndCounted && SetIdShown() == setId && BossHpLeft() >= 0 && BossHpLeft() < hpBefore) {
                    fellAndCounted = std::pair(hpBefore - BossHpLeft(), BossDamageOf({}) - tableBefore);
                }
            };
            if (meeting.Hear("battle1", kPlayOutHeardSeconds, watch) == "lost") {
                Expect(QaClient::StepUntil(
                           [&] {
                               watch();
                               return fellAndCounted.has_value() && BossDamageOf(otherId) > otherBefore;
                           },
                           kWaitSeconds),
                       fmt::format("the other's lost battle did not show: the boss at {} HP here, {} before; the "
                                   "other's row at {} damage, {} before",
                                   BossHpLeft(), hpBefore, BossDamageOf(otherId), otherBefore));
                Expect(fellAndCounted->first == fellAndCounted->second,
                       fmt::format("the boss lost {} HP here in a frame where the raid's table counted {} damage",
                                   fellAndCounted->first, fellAndCounted->second));
                Say("sees the other's lost battle on its open raid: the boss at {} HP, the other's row at {} damage",
                    BossHpLeft(), BossDamageOf(otherId));
            }
        }
        const std::string beaten = meeting.Hear(fmt::format("beaten{}", other), kPlayOutHeardSeconds);
        Expect(QaClient::StepUntil([&] { return !SetIdShown().empty() && SetIdShown() != beaten; }, kWaitSeconds),
               fmt::format("the other's win did not clear the set {} here", beaten));
        Say("sees the set {} cleared by the other; the raid goes on with {}", beaten, SetIdShown());
    }

    std::string NameOf(const std::string& userId) {
        const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
        const GuildMember* member = guild.HasGuildState() ? guild.guildState->GetGuildMember(userId) : nullptr;
        return member != nullptr && member->user != nullptr ? member->user->displayName : userId;
    }

    /// The chests of the sets cleared, each claimed by its Open on the raid and its loot tapped past.
    void ClaimTheSetsChests(GuildRaidMenu& raid, int chests) {
        const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
        for (int claimed = 0; claimed < chests; ++claimed) {
            Expect(QaClient::StepUntil([&] { return guild.HasAvailableGuildBossReward(); }, kWaitSeconds),
                   fmt::format("no set's chest waits for the player after {} claimed", claimed));
            // A tap can miss: the guild moves on to the next set as it lands, the boss's Open goes with its set, and
            // the chest, an earlier set's now, comes back in the boss-defeated popup. The player taps the Open that
            // then shows, until the chest opens.
            MenuSystems& menus = client.Menus();
            int taps = 0;
            Expect(QaClient::StepUntil(
                       [&] {
                           if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                               loot != nullptr && loot->IsOpen()) {
                               return true;
                           }
                           ReadLessons();
                           if (!client.Progression().guildBossProgression->IsClaimingBossReward() &&
                               guild.HasAvailableGuildBossReward()) {
                               if (engine::Button* open = ChestsOpen(raid)) {
                                   Tap(open->GetNode());
                                   ++taps;
                                   QaClient::StepSeconds(1);
                               }
                           }
                           return false;
                       },
                       kWaitSeconds),
                   fmt::format("the set's chest did not open ({} taps on an Open; still waiting {}); open: {}", taps,
                               guild.HasAvailableGuildBossReward(), OpenScreens()));
            TapPastTheLoot(raid);
            Say("opens the chest of a cleared set on the raid");
        }
        Expect(QaClient::StepUntil([&] { return !guild.HasAvailableGuildBossReward(); }, kWaitSeconds),
               "a set's chest still waits after its claims");
    }

    /// The Open that the raid shows for the chest that waits: the boss-defeated popup's for an earlier set's, else
    /// the fought set's boss's; null when neither takes a tap.
    engine::Button* ChestsOpen(const GuildRaidMenu& raid) {
        if (TierUpPopup* defeated = client.Menus().GetGuildBossDefeatedPopup(false);
            defeated != nullptr && defeated->IsOpen()) {
            return defeated->button->IsInteractable() ? defeated->button.Get() : nullptr;
        }
        for (GuildBossEncounterElement* element : raid.GetNode().GetComponentsInChildren<GuildBossEncounterElement>()) {
            if (element->openButton && element->openButton->GetNode().IsActiveInHierarchy() &&
                element->openButton->IsInteractable()) {
                return element->openButton.Get();
            }
        }
        return nullptr;
    }

    /// The loot that a claim opens, tapped through until the raid shows again.
    void TapPastTheLoot(GuildRaidMenu& raid) {
        MenuSystems& menus = client.Menus();
        bool looted = false;
        Expect(QaClient::StepUntil(
                   [&] {
                       const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                       const bool showing = loot != nullptr && loot->IsOpen();
                       looted = looted || showing;
                       if (showing) {
                           if (!TapTheLootsCreature()) {
                               TapTheFoot();
                           }
                       } else {
                           ReadLessons();
                       }
                       QaClient::StepSeconds(0.5f);
                       return looted && !showing && raid.IsOpen() && !raid.IsCovered();
                   },
                   kWaitSeconds),
               "the claim's loot did not lead back to the raid; open: " + OpenScreens());
    }

    /// The season's end, the first player travelling past it and the second with it: each raid shows the season's
    /// result with its reward, which the player claims, and the season's board that the guild's place comes from.
    void SeasonEnds(GuildRaidMenu& raid, bool first) {
        const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
        if (first) {
            const GuildBossProgressionData* boss = guild.GetGuildBossState();
            Expect(boss != nullptr && boss->currentSeason && boss->currentSeason->endsOn,
                   "the raid has no season that ends");
            // Into the days between the season's end and the next season's start, where the raid stands.
            const TimeSpan left = *boss->currentSeason->endsOn - TimeManager::ServerTimeUtc();
            client.Progression().debugProgression->TimeTravel(static_cast<int64_t>(left.TotalSeconds()) +
                                                              kPastTheSeasonSeconds);
            meeting.Say("season-end", std::to_string(client.Progression().userProgressionData.debug.offsetBySeconds));
            Say("travels past the season's end, before the next starts");
        } else {
            TravelWithTheOther(meeting.Hear("season-end"));
        }
        GuildBossSeasonResetPopup* popup = nullptr;
        Expect(GuildStateComes([&] {
                   ReadLessons();
                   popup = client.Menus().GetGuildBossSeasonResetPopup(false);
                   return popup != nullptr && popup->IsOpen();
               }),
               fmt::format("the season's end showed no reward to claim (one waits: {}); open: {}",
                           guild.HasUnclaimedSeasonReset(), OpenScreens()));
        QaClient::StepSeconds(1.5f);
        Say("sees the season's end: {}", TextsUnder(popup->GetNode()));
        Node* claim = popup->GetNode().FindDescendant("Claim");
        Expect(claim != nullptr, "the season's end has no Claim");
        Tap(*claim);
        TapPastTheLoot(raid);
        Expect(QaClient::StepUntil([&] { return !guild.HasUnclaimedSeasonReset(); }, kWaitSeconds),
               "the season's reward still waits after its claim");
        Say("claims the season's reward");

        // Between seasons the raid shows how the guild finished, and no dungeons until the next season starts.
        Expect(QaClient::StepUntil(
                   [&] {
                       ReadLessons();
                       return raid.IsOpen() && !raid.IsCovered() && raid.seasonHasEndedGroup->IsActiveInHierarchy() &&
                              !raid.tierNavigationOverlayRoot->IsActiveInHierarchy();
                   },
                   kWaitSeconds),
               fmt::format("after the season's reward the raid shows no results ({}); open: {}", SeasonHeld(),
                           OpenScreens()));
        Say("sees the raid between seasons: {}", TextsUnder(*raid.seasonHasEndedGroup));

        // The results' button leads to the season's board, where the guild stands among the guilds of the season.
        const Node* board = nullptr;
        for (const engine::Button* button : raid.seasonHasEndedGroup->GetComponentsInChildren<engine::Button>()) {
            if (button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
                board = &button->GetNode();
            }
        }
        Expect(board != nullptr, "the season's results have no board button");
        TapIfShown(*board);
        const GuildLeaderboardMenu* shown = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       const GuildMenu* menu = client.Menus().GetGuildMenu(false);
                       shown = menu != nullptr && menu->IsOpen() ? menu->LeaderboardMenu() : nullptr;
                       return shown != nullptr && shown->GetNode().IsActiveInHierarchy() &&
                              LabelReading(shown->GetNode(), kSeededGuildName, false) != nullptr;
                   },
                   kWaitSeconds),
               fmt::format(
                   "the season's board did not show the guild ({}); open: {}",
                   shown == nullptr
                       ? std::string("no board")
                       : fmt::format("shown {} ({}), filled {}, tab {}: {}", shown->GetNode().IsActiveInHierarchy(),
                                     FirstHidden(shown->GetNode()), shown->HasLeaderboard(),
                                     client.Menus().GetGuildMenu(false)->CurrentTab(), TextsUnder(shown->GetNode())),
                   OpenScreens()));
        const Node* row = LabelReading(shown->GetNode(), kSeededGuildName, false)->GetNode().Parent();
        Say("opens the season's board from the results, the guild on it: {}",
            row != nullptr ? TextsUnder(*row) : std::string(kSeededGuildName));
    }

    /// The season that the device holds, against its clock.
    std::string SeasonHeld() {
        const GuildBossProgressionData* boss = client.Progression().userProgressionData.guild.GetGuildBossState();
        if (boss == nullptr || !boss->currentSeason) {
            return "no season here";
        }
        const GuildSeason& season = *boss->currentSeason;
        const auto text = [](const std::optional<DateTime>& time) {
            return time ? time->ToString() : std::string("none");
        };
        return fmt::format(
            "season {} from {} to {}, the next from {}, at {}: {}", season.season + 1, text(season.startedOn),
            text(season.endsOn), text(season.nextSeasonStartsOn), TimeManager::ServerTimeUtc().ToString(),
            client.Progression().guildBossProgression->HasActiveSeason(TimeManager::ServerTimeUtc()) ? "running"
                                                                                                     : "not running");
    }

    static constexpr int64_t kPastTheSeasonSeconds = 120;
    static constexpr int kMostLessons = 10;
    static constexpr float kFootOfTheScreen = 0.9f;

    static std::string TextsUnder(const GuildBossSetElement* set) {
        return set != nullptr ? TextsUnder(set->GetNode()) : std::string();
    }

    /// The texts on show under the node, each in quotes.
    /// The path of the node itself or of its nearest ancestor that is switched off; empty when none is.
    static std::string FirstHidden(const Node& node) {
        for (const Node* at = &node; at != nullptr; at = at->Parent()) {
            if (!at->IsActive()) {
                return at->Path();
            }
        }
        return {};
    }

    static std::string TextsUnder(const Node& root) {
        std::string texts;
        for (const engine::Label* label : root.GetComponentsInChildren<engine::Label>()) {
            if (label->GetNode().IsActiveInHierarchy()) {
                texts += " \"" + label->Text() + "\"";
            }
        }
        return texts;
    }

    /// The pre-game screen's buttons on show and whether each takes a tap, as a fault names them.
    std::string PreGameButtons() {
        std::string shown;
        if (const PreGameMenu* preGame = client.Menus().GetPreGameMenu(false); preGame != nullptr) {
            for (const engine::Button* control : preGame->GetNode().GetComponentsInChildren<engine::Button>()) {
                if (control->GetNode().IsActiveInHierarchy()) {
                    shown += fmt::format(" {}:{}", control->GetNode().Path(), control->IsInteractable());
                }
            }
            shown += fmt::format(" busy:{}", preGame->IsBusy());
        }
        return shown;
    }

    /// Whether the game's auto-play plays the player's side of the battle on screen.
    static bool PlayerBotRuns() {
        for (const Main* main : engine::Scene::FindComponents<Main>()) {
            if (main->GetGameLogic() != nullptr && main->IsPlayerBotRunning()) {
                return true;
            }
        }
        return false;
    }

    /// The battle that runs on screen, if any.
    static GameLogic* RaidBattle() {
        for (const Main* main : engine::Scene::FindComponents<Main>()) {
            GameLogic* logic = main->GetGameLogic();
            if (logic != nullptr && logic->IsGameRunning()) {
                return logic;
            }
        }
        return nullptr;
    }

    /// Reads the lesson popup that shows, as a player does: with its button, or a tap on its middle. False when none
    /// shows.
    static bool ReadLessons() {
        for (const TutorialPopup* lesson : engine::Scene::FindComponents<TutorialPopup>()) {
            if (!lesson->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            for (const engine::Button* control : lesson->GetNode().GetComponentsInChildren<engine::Button>()) {
                if (control->GetNode().IsActiveInHierarchy() && control->IsInteractable()) {
                    TapIfShown(control->GetNode());
                    QaClient::StepSeconds(0.5f);
                    return true;
                }
            }
            TapTheMiddle();
            QaClient::StepSeconds(0.5f);
            return true;
        }
        return false;
    }

    static void TapIfShown(const Node& node) {
        if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(node)) {
            ScreenTour::Tap(*point);
        }
    }

    /// What the arena shows over its duels once the clock has passed the end of a period of the arena that the player
    /// fought in, as a walk that runs over the end of an arena season meets it: that period's result with its claim,
    /// and the loot that the claim opens, answered as a player answers them, and the lesson that what it paid brings,
    /// read. False when none shows.
    bool AnswerTheArenasClaim() {
        MenuSystems& menus = client.Menus();
        if (const ClaimRewardPopup* claim = menus.GetClaimDailyRewardPopup(false);
            claim != nullptr && claim->IsOpen()) {
            if (const Node* button = claim->GetNode().FindDescendant("ClaimButton");
                button != nullptr && button->IsActiveInHierarchy()) {
                TapIfShown(*button);
                Say("claims the result of the arena's period that ended, which the arena offers");
            }
            QaClient::StepSeconds(0.5f);
            return true;
        }
        if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
            if (!TapTheLootsCreature()) {
                TapTheFoot();
            }
            QaClient::StepSeconds(0.5f);
            return true;
        }
        // The currency that the claim paid may bring the lesson of the arena's store.
        return ReadLessons();
    }

    /// The profile of a creature that the loot brings enough stones of to summon waits for its Summon, and once
    /// summoned for its Back. False when no such profile shows.
    bool TapTheLootsCreature() {
        const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
        if (profile == nullptr || !profile->GetNode().IsActiveInHierarchy()) {
            return false;
        }
        for (const char* name : {"Summon", "Back"}) {
            const Node* button = profile->GetNode().FindDescendant(name);
            if (button != nullptr && button->IsActiveInHierarchy()) {
                TapIfShown(*button);
                Say("taps {} on the profile of a creature that the loot brought", name);
                return true;
            }
        }
        return false;
    }

    /// A tap low on the screen, below what a loot shows, where it reads "Tap to continue".
    static void TapTheFoot() {
        ScreenTour::Tap(Vector2(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                static_cast<float>(engine::Screen::Height()) * kFootOfTheScreen));
    }

    static void TapTheMiddle() {
        ScreenTour::Tap(
            Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())) * 0.5f);
    }

    /// The info tab's options, Leave, and the question's yes.
    void LeaveByTaps(GuildMenu& menu) {
        const UserProgressionData& record = client.Progression().userProgressionData;
        const std::string name = record.guild.guildState != nullptr ? record.guild.guildState->guildName : "";
        TapToggle(*menu.guildInfoToggle);
        Node* options = menu.infoContainer->FindDescendant("Options");
        Expect(options != nullptr && options->IsActiveInHierarchy(), "the guild's info has no options");
        // A notice of the moment (a member kicked) may lie over the options: the player taps again once it has gone.
        const std::string leave = LocalizationUtil::GetString("term:ui/guild_option_leave");
        const auto listed = [&] { return LabelReading(client.Menus().menuCanvas.GetNode(), leave) != nullptr; };
        for (int attempt = 0; attempt < 4 && !listed(); ++attempt) {
            Tap(*options);
            QaClient::StepUntil(listed, 3);
        }
        // The last member's leave disbands the guild, and its question's yes says so.
        const bool last = record.guild.guildState != nullptr && record.guild.guildState->guildMembers.size() <= 1;
        TapOption(leave);
        // The guild challenge's question, then the leave's own, each a message popup over the options.
        for (const char* answer : {"buttons/accept", last ? "button/disband_guild" : "button/leave_guild"}) {
            MessagePopup& popup = *client.Menus().GetMessagePopup();
            Expect(QaClient::StepUntil([&] { return popup.IsOpen(); }, kWaitSeconds),
                   "leaving asks nothing; open: " + OpenScreens());
            QaClient::StepSeconds(0.5f);
            TapIn(popup.GetNode(), LocalizationUtil::GetString(answer));
        }
        Expect(QaClient::StepUntil([&] { return !record.guild.IsInGuild(); }, kWaitSeconds),
               fmt::format("Leave did not take the player out of {}", name));
        Expect(QaClient::StepUntil([&] { return menu.noGuildRoot->IsActiveInHierarchy(); }, kWaitSeconds),
               "the guild screen did not turn to its face without a guild");
        QaClient::StepSeconds(1);
        Say("leaves \"{}\"", name);
    }

    /// The create tab with a name typed and its Create.
    void CreateByTaps(GuildMenu& menu) {
        TapToggle(*menu.noGuildCreateToggle);
        GuildEdit* form = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       for (GuildEdit* shown : menu.createGuildContainer->GetComponentsInChildren<GuildEdit>()) {
                           form = shown;
                       }
                       return form != nullptr;
                   },
                   kWaitSeconds),
               "the create tab shows no form");
        Tap(form->nameField->GetNode());
        TypeInto(*form->nameField, kOwnGuildName);
        Node* create = menu.createGuildContainer->FindDescendant("Create");
        Expect(create != nullptr, "the create tab has no Create");
        Tap(*create);
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(
            QaClient::StepUntil([&] { return record.guild.IsInGuild() && record.guild.HasGuildState(); }, kWaitSeconds),
            "Create made no guild");
        const GuildMember* me = record.guild.GetMyGuildMember();
        Expect(me != nullptr && me->role == GuildMemberRole::Leader, "the founder does not lead the guild");
        Expect(QaClient::StepUntil([&] { return menu.inGuildRoot->IsActiveInHierarchy(); }, kWaitSeconds),
               "the guild screen did not turn to the member's face");
        QaClient::StepSeconds(1);
        Say("founds \"{}\" and leads it", record.guild.guildState->guildName);
    }

    /// A member's guild screen with the founder's bulletin: its line reads it whole above the chat's box, clear of
    /// the chat's lines.
    void SeesTheBulletin(GuildMenu& menu) {
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(GuildStateComes([&] {
                   return record.guild.guildState->bulletin &&
                          record.guild.guildState->bulletin->message == kPinnedBulletin;
               }),
               "the founder's bulletin did not reach the member");
        TapToggle(*menu.guildMainToggle);
        const Node& line = menu.bulletin.message->GetNode();
        Expect(QaClient::StepUntil([&] { return LabelReading(line, kPinnedBulletin) != nullptr; }, kWaitSeconds),
               fmt::format("the guild's bulletin does not read \"{}\": {}", kPinnedBulletin, TextsUnder(line)));
        const Node* chat = menu.GetNode().FindDescendant("Chat");
        Expect(chat != nullptr && chat->FindRect() != nullptr, "the guild screen has no chat");
        const float bulletinFoot = engine::WorldRectOf(*line.FindRect()).Min().y;
        const float chatTop = engine::WorldRectOf(*chat->FindRect()).Max().y;
        Expect(bulletinFoot > chatTop,
               fmt::format("the bulletin reaches {} into the chat's box", chatTop - bulletinFoot));
        Say("reads the founder's bulletin \"{}\" over the chat", kPinnedBulletin);
    }

    /// The bulletin's edit, a bulletin pinned, the description changed and saved.
    void EditByTaps(GuildMenu& menu) {
        TapToggle(*menu.guildMainToggle);
        Expect(menu.bulletin.editButton->IsActiveInHierarchy(), "the leader cannot edit the bulletin");
        Tap(*menu.bulletin.editButton);
        GuildEditPopup* popup = nullptr;
        Expect(QaClient::StepUntil(
                   [&] {
                       popup = client.Menus().menuCanvas.GetNode().GetComponentInChildren<GuildEditPopup>();
                       return popup != nullptr && popup->IsShowing();
                   },
                   kWaitSeconds),
               "the bulletin's edit did not open the guild's edit");
        QaClient::StepSeconds(0.5f);
        const std::string pinned = kPinnedBulletin;
        Tap(popup->bulletin.inputField->GetNode());
        TypeInto(*popup->bulletin.inputField, pinned);
        QaClient::StepSeconds(0.3f);
        Tap(popup->bulletin.setButton.button->GetNode());
        const UserProgressionData& record = client.Progression().userProgressionData;
        Expect(GuildStateComes([&] {
                   return record.guild.guildState->bulletin && record.guild.guildState->bulletin->message == pinned;
               }),
               "Set did not pin the bulletin");
        Say("pins the bulletin \"{}\"", pinned);

        GuildEdit* form = popup->GetNode().GetComponentInChildren<GuildEdit>();
        Expect(form != nullptr, "the guild's edit has no form");
        const std::string description = "Herons raid together";
        Tap(form->descriptionField->GetNode());
        TypeInto(*form->descriptionField, description);
        Tap(popup->saveButton->GetNode());
        Expect(GuildStateComes([&] { return record.guild.guildState->guildDescription == description; }),
               "Save did not change the description");
        Say("saves the description \"{}\"", description);
        if (popup->IsShowing()) {
            PressKey(engine::KeyCode::Escape);
            QaClient::StepSeconds(0.5f);
        }
    }

    /// The second's row in the info tab, its options and each of promote, demote and kick, and the role each leaves.
    void RolesByTaps(GuildMenu& menu, const std::string& second) {
        GuildProgression& guilds = *client.Progression().guildProgression;
        const UserProgressionData& record = client.Progression().userProgressionData;
        const auto roleOfSecond = [&]() -> std::optional<GuildMemberRole> {
            const GuildMember* member =
                record.guild.HasGuildState() ? record.guild.guildState->GetGuildMember(second) : nullptr;
            return member != nullptr ? std::optional(member->role) : std::nullopt;
        };
        guilds.SetRefreshNeeded();
        Expect(QaClient::StepUntil(
                   [&] {
                       guilds.RefreshGuildStateIfNeeded();
                       return roleOfSecond().has_value();
                   },
                   kWaitSeconds),
               "the second player is not among the guild's members");
        const struct {
            const char* option;
            std::optional<GuildMemberRole> role;
        } steps[] = {{"term:buttons/promote", GuildMemberRole::Officer},
                     {"term:buttons/demote", GuildMemberRole::Member},
                     {"term:buttons/kick", std::nullopt}};
        for (const auto& step : steps) {
            TapToggle(*menu.guildInfoToggle);
            const std::string secondName = record.guild.guildState->GetGuildMember(second)->user->displayName;
            Node* options = nullptr;
            const auto rowShows = [&] {
                engine::Label* name = LabelReading(*menu.infoContainer, secondName);
                Node* row = name != nullptr ? &name->GetNode() : nullptr;
                while (row != nullptr && row->GetComponent<PlayerListElement>() == nullptr) {
                    row = row->Parent();
                }
                options = row != nullptr ? row->FindDescendant("Options") : nullptr;
                return options != nullptr && options->IsActiveInHierarchy();
            };
            Expect(QaClient::StepUntil(rowShows, kWaitSeconds),
                   fmt::format("the info tab shows no row of \"{}\" with its options (hidden: {}; open: {}): {}",
                               secondName, FirstHidden(*menu.infoContainer), OpenScreens(),
                               TextsUnder(*menu.infoContainer)));
            // The member list is built again from its pool as each guild state comes: the row is found again once
            // the list has stood still, since the one found before may have gone back to the pool meanwhile.
            QaClient::StepSeconds(1);
            Expect(QaClient::StepUntil(rowShows, kWaitSeconds), "the second's row has no options");
            Tap(*options);
            TapOption(LocalizationUtil::GetString(step.option));
            // Each asks first.
            MessagePopup& popup = *client.Menus().GetMessagePopup();
            Expect(QaClient::StepUntil([&] { return popup.IsOpen(); }, kWaitSeconds),
                   fmt::format("{} asks nothing", step.option));
            QaClient::StepSeconds(0.5f);
            TapIn(popup.GetNode(), LocalizationUtil::GetString("term:buttons/ok"));
            Expect(GuildStateComes([&] { return roleOfSecond() == step.role; }),
                   fmt::format("{} did not change the second's role", step.option));
            Say("{}: the second is {}", LocalizationUtil::GetString(step.option),
                step.role ? EnumName(*step.role) : std::string("no member"));
        }
    }

    std::string MyId() { return client.Progression().gameServices.playerProfileService->GetMySocialUser().userId; }

    template <class... Args>
    void Say(fmt::format_string<Args...> format, Args&&... args) {
        client.Print("player {}: {}\n", number, fmt::format(format, std::forward<Args>(args)...));
    }

    int number;
    bool guildWalk = false;
    bool challengeWalk = false;
    /// How many times as fast as the machine's the back end's clock of battles runs.
    int battleClockRate = 1;
    std::string serverUrl;
    Meeting meeting;
    QaClient client;
};

/// Two whole game clients, each a program of its own driven by its own script of taps and keys, against one
/// grix-server: what one player changes, the other sees.
class TwoPlayers : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--player", player, "Play one side only (1 or 2), against --server, meeting in --meeting")
            ->check(CLI::Range(1, 2));
        line.add_option("--server", server, "The back end, as http://HOST:PORT; without it, a grix-server of its own")
            ->type_name("URL")
            ->check([](const std::string& url) {
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        line.add_option("--meeting", meeting, "The folder where the two players leave word for each other")
            ->type_name("DIR");
        line.add_flag("--verbose", verbose, "Print every line of both clients' logs, not only their errors");
        line.add_flag("--guild", guildWalk,
                      "Play the guild's walk instead: refusals by a full guild and a level limit, search, join, chat, "
                      "donation, the raid's bombs, battles, chests and season's end, leave, create, bulletin, edit, "
                      "promote, demote, kick and disband");
        line.add_flag("--challenge", challengeWalk,
                      "Play the guild challenge's walk instead: each player leads a guild of its own, which the back "
                      "end matches with the other's; each sets its defence, duels the other's and claims the end's "
                      "reward, the phases moved on by time travel")
            ->excludes("--guild");
        line.add_option("--battle-clock-rate", battleClockRate,
                        "How many times as fast as the machine's the back end's clock of battles runs (its "
                        "--machine-clock-rate): a battle played out on screen is drawn that much faster than a "
                        "device draws it; a back end of the walk's own runs it at 10")
            ->check(CLI::Range(1, 100))
            ->capture_default_str();
    }

    int Run() override {
        if (player != 0) {
            if (server.empty() || meeting.empty()) {
                throw std::runtime_error("one side plays against --server and meets the other in --meeting");
            }
            return Player(player, server, Meeting(meeting), verbose, guildWalk, challengeWalk, battleClockRate).Run();
        }
        return RunBoth();
    }

private:
    int RunBoth() {
        const std::filesystem::path data = engine::AppFolders::Persistent();
        const std::filesystem::path serverData = data / "server";
        const std::filesystem::path meetingFolder = data / "meeting";
        std::filesystem::create_directories(serverData);
        std::filesystem::create_directories(meetingFolder);
        if (std::getenv("GRIX_ADMIN_AUTHENTICATION_KEY") == nullptr) {
            setenv("GRIX_ADMIN_AUTHENTICATION_KEY", NewGuid().c_str(), 0);
        }
        std::optional<ServerProcess> ownServer;
        if (server.empty()) {
            ownServer.emplace(ServerProgram(), ServerArguments("0", serverData));
            server = ownServer->Url();
            battleClockRate = kOwnBattleClockRate;
        }
        fmt::print("back end: {}\n", server);
        std::fflush(stdout);

        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<pid_t> sides;
        for (int side = 1; side <= 2; ++side) {
            const std::filesystem::path sideData = data / fmt::format("player{}", side);
            std::filesystem::create_directories(sideData);
            std::vector<std::string> arguments{self,
                                               "two-players",
                                               "--player",
                                               std::to_string(side),
                                               "--server",
                                               server,
                                               "--meeting",
                                               meetingFolder.string(),
                                               "--data-dir",
                                               sideData.string(),
                                               "--battle-clock-rate",
                                               std::to_string(battleClockRate)};
            if (guildWalk) {
                arguments.emplace_back("--guild");
            }
            if (challengeWalk) {
                arguments.emplace_back("--challenge");
            }
            if (verbose) {
                arguments.emplace_back("--verbose");
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            pid_t pid = -1;
            if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
                throw std::runtime_error("cannot start the second program of the two players");
            }
            sides.push_back(pid);
        }
        int failed = 0;
        std::vector<bool> ended(sides.size(), false);
        const Meeting word(meetingFolder);
        while (std::ranges::find(ended, false) != ended.end()) {
            for (size_t side = 0; side < sides.size(); ++side) {
                int status = 0;
                if (ended[side] || waitpid(sides[side], &status, WNOHANG) != sides[side]) {
                    continue;
                }
                ended[side] = true;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    ++failed;
                    fmt::print("player {} FAILED\n", side + 1);
                    // The other waits for word that will not come.
                    for (const pid_t other : sides) {
                        kill(other, SIGTERM);
                    }
                }
            }
            if (std::filesystem::exists(meetingFolder / "restart") &&
                !std::filesystem::exists(meetingFolder / "restarted")) {
                word.Say("restarted", RestartTheBackEnd(ownServer, serverData));
            }
            std::this_thread::sleep_for(kPlayersLookEvery);
        }
        fmt::print("{}\n", failed == 0 ? "two players passed" : "two players FAILED");
        return failed == 0 ? 0 : 1;
    }

    static std::vector<std::string> ServerArguments(const std::string& port, const std::filesystem::path& serverData) {
        return {"--port",
                port,
                "--data-dir",
                serverData.string(),
                "--poll-seconds",
                "2",
                "--allow-cheats",
                "--machine-clock-rate",
                std::to_string(kOwnBattleClockRate)};
    }

    /// The walk's back end stopped and started again on its port and data, as a player asked between two steps.
    static std::string RestartTheBackEnd(std::optional<ServerProcess>& ownServer,
                                         const std::filesystem::path& serverData) {
        if (!ownServer) {
            return "the back end, not this program's, goes on without a restart";
        }
        const std::string url = ownServer->Url();
        const std::string port = url.substr(url.rfind(':') + 1);
        ownServer.reset();
        ownServer.emplace(ServerProgram(), ServerArguments(port, serverData));
        fmt::print("back end stopped and started again at {}\n", ownServer->Url());
        std::fflush(stdout);
        return "the back end was stopped and started again";
    }

    static constexpr std::chrono::milliseconds kPlayersLookEvery{100};
    /// The walk's own back end's clock of battles runs this many times as fast as the machine's, so that a battle
    /// played out on screen takes seconds.
    static constexpr int kOwnBattleClockRate = 10;

    int player = 0;
    std::string server;
    std::string meeting;
    bool verbose = false;
    bool guildWalk = false;
    bool challengeWalk = false;
    int battleClockRate = 1;
};

const SubCommand<TwoPlayers> twoPlayers(
    "two-players",
    "Plays two whole game clients against one back end, each by its own script of taps and keys: a name and avatar "
    "changed by one are seen by the other, one registers the other's referral code, which both referral screens "
    "show, and the first meets the second's defence among the arena's duels and goes to the pre-game screen against "
    "it; or the guild's walk, or the guild challenge between the two players' guilds");

}  // namespace
}  // namespace grix
