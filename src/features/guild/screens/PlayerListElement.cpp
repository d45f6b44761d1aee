/*
 * Fills one player row for four uses: a guild's member list, the leave popup, boss battle
 * contributions and guild buff contributions. Each use has its own setup method, which stores the
 * context and the services the row will need, then writes the labels and shows or hides the
 * optional parts. Only rows set up for a member list with a progression go on working in OnFrame,
 * which refreshes the options button and the time of the last activity. From there the options
 * popup leads to role changes, kicks and the cheats, each guarded by a Can method that reads the
 * stored context and member.
 */
#include "features/guild/screens/PlayerListElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/math/Curve.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "settings/SettingsData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

constexpr float kTimestampRefreshSeconds = 5;
constexpr float kNoticeSeconds = 5;
// An age above this many days is shown as "never" and not as a huge number of days.
constexpr int kNeverDays = 10000;
// How far back the cheat for an inactive member sets the time.
constexpr int kInactiveDays = 30;

/// A player's name as the player typed it, never read as markup.
void ShowName(engine::Label& label, const std::string& name) {
    label.SetTextAsTyped(name);
}

// The default case covers plain members and whatever other value may arrive, so the row is never
// without a role text.
std::string RoleText(GuildMemberRole role) {
    switch (role) {
        case GuildMemberRole::Leader:
            return LocalizationUtil::GetString("term:ui/guild_member_role_leader");
        case GuildMemberRole::Officer:
            return LocalizationUtil::GetString("term:ui/guild_member_role_officer");
        default:
            return LocalizationUtil::GetString("term:ui/guild_member_role_member");
    }
}

// The row's uses come with different templates, so a part may be missing; Show and Write then do
// nothing. The setups can thus name parts that just some of the templates have.
void Show(OptionalRef<Node>& node, bool shown) {
    if (Node* alive = node.Get()) {
        alive->SetActive(shown);
    }
}

void Write(OptionalRef<engine::Label>& label, const std::string& text) {
    if (engine::Label* alive = label.Get()) {
        alive->SetText(text);
    }
}

}  // namespace

void PlayerListElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bg1, bg2, nameText, avatarRoot, avatar3dRoot, panelAppear, contributionText, subText,
                orderRoot, orderText, damageDoneRoot, bossDamageDoneText, crystalDamageDoneText, levelRoot, levelText,
                optionsButton, meRoot, timestampText, shine, amountOfDungeonBombs, amountOfDungeonAttempts,
                buff1IconRoot, buff1Count, buff2IconRoot, buff2Count);
    GRIX_METHODS(archive, OnClicked, OnOptionButtonClicked);
}

namespace {

/// How many guild boss battles the location's start cooldown allows a day; 0 without a cooldown.
int GuildBossAttemptsPerDay(const UserProgressionData& player, const GameConfig& gameConfig) {
    const LocationConfig* location = gameConfig.standardLocations.guildBoss;
    if (location == nullptr) {
        return 0;
    }
    // The limit is read from the cooldown that the location puts on starting an encounter, with
    // the player's present progress there. A cooldown without a config counts as none.
    const std::shared_ptr<GeneralCooldownData> cooldown = player.locations.GetStartEncounterCooldown(
        location, {}, nullptr, player.locations.GetLocationProgress(location).get());
    return cooldown != nullptr && cooldown->config ? cooldown->config->maxActivations : 0;
}

}  // namespace

bool PlayerListElement::Uses3DAvatar() const {
    // The player's own toggle, whichever screen made the row: the leave popup and the buffs popup hand no settings.
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    const Settings* shown = globals != nullptr && globals->settings != nullptr ? globals->settings : settings;
    // The 3-D hero needs its root in the template, a gear manager to build it and the toggle
    // switched on. A screen that passes a null gear manager therefore gets pictures whatever the
    // toggle says. Callers rely on a true answer to use the root and the manager without testing
    // them again.
    return avatar3dRoot && heroGearManager != nullptr && shown != nullptr &&
           shown->GetFeatureToggle(FeatureToggle::Use3DAvatars);
}

void PlayerListElement::SetAvatar(const std::string& avatarEntryId, const Universe& universe) {
    // Cleared before the choice is made, so a row used again does not keep an old hero when it now
    // gets a picture.
    if (Node* root = avatar3dRoot.Get()) {
        RenderUtil::DestroyChildren(root);
    }
    if (Uses3DAvatar()) {
        // The picture's root is emptied as well, or the old picture would stand together with the
        // hero.
        RenderUtil::DestroyChildren(avatarRoot.Get());
        heroGearManager->GetTopbarZozaz(*avatar3dRoot, heroGearManager->GetRandomEquipment(), assetBundleGroup);
        return;
    }
    // An entry may bring a blueprint, a sprite or both, and the blueprint wins. The row's own me
    // flag takes part in the lookup, so the setups must assign it before they call this method.
    const AvatarEntry* entry = universe.GetAvatarEntry(avatarEntryId, me);
    const Node* blueprint = entry != nullptr ? entry->blueprint.Get() : nullptr;
    const engine::Sprite* sprite = entry != nullptr ? entry->sprite.Get() : nullptr;
    // A player whose avatar the catalogue does not picture keeps the template's own.
    if (blueprint == nullptr && sprite == nullptr) {
        return;
    }
    // Emptied only now that a replacement is certain; earlier, the template's own picture would be
    // lost for an unknown avatar.
    RenderUtil::DestroyChildren(avatarRoot.Get());
    if (blueprint != nullptr) {
        RenderUtil::InstantiateBlueprint(blueprint, avatarRoot.Get());
    } else {
        // The image component is reused if the root has one, so setting the row up again does not
        // stack a second one.
        avatarRoot->GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
    }
}

// The lines shared by the member list and the leave popup: role, donations, hero level and the
// mark for the player's own row. The member must have a user, which is read without a test.
void PlayerListElement::ShowRole(const GuildMember& member) {
    subText->SetText(RoleText(member.role));
    if (engine::Label* donations = contributionText.Get()) {
        donations->SetText(LocalizationUtil::GetString2("term:ui/guild_member_donations")
                               .Replace("donated_amount", member.contributionAmount)
                               .ToString());
    }
    Show(levelRoot, true);
    Write(levelText, fmt::format("{}", member.user->heroLevel));
    Show(meRoot, member.user->me);
}

// Sets the row up for a member list and is the one setup that keeps the member's record, the kick
// callback and the options popup. The services are stored first because SetAvatar and
// UpdateTimestamp, called further down, read them from the fields and not from the parameters.
void PlayerListElement::SetupForGuildInfo(UserProgression& progression, MenuSystems& registry,
                                          const Universe& catalogue, const std::shared_ptr<GuildMember>& guildMember,
                                          std::function<void(const MaybeError&)> kicked, int index,
                                          OptionPopupMenu* options, const Settings* gameSettings, bool inPlayersGuild,
                                          float appearDelay, float appearDuration, const engine::Curve& appearCurve,
                                          HeroGearManager* gear, const GameConfig& content, const std::string& group) {
    userProgression = &progression;
    menuSystems = &registry;
    universe = &catalogue;
    settings = gameSettings;
    gameConfig = &content;
    heroGearManager = gear;
    assetBundleGroup = group;
    memberKickedCallback = std::move(kicked);
    optionPopupMenu = options;
    // Kicking, promoting and demoting ask for PlayerGuild, so a row of another guild offers none
    // of them, even in cheat mode.
    playerContext = inPlayersGuild ? Context::PlayerGuild : Context::OtherGuild;
    forGuildInfo = true;
    // The record is held by shared pointer, so it stays alive with the row even if the guild's
    // state lets go of it. The Can methods read the role from it at the time they are asked.
    guildMemberInfo = guildMember;
    playerId = guildMember->user->userId;
    playerName = guildMember->user->displayName;
    avatarId = guildMember->user->avatarId;
    me = guildMember->user->me;

    ShowName(*nameText, playerName);
    SetAvatar(avatarId, catalogue);
    // A first guess for this frame: OnFrame then shows the button by CanDoAction, which also looks
    // at the roles and at the popup.
    Show(optionsButton, inPlayersGuild);
    Show(damageDoneRoot, false);
    Show(orderRoot, false);
    // Rows alternate between two backgrounds: index 0 and 2 take bg1, index 1 and 3 take bg2.
    bg1->SetActive(index % 2 == 0);
    bg2->SetActive(index % 2 != 0);
    ShowRole(*guildMember);

    // The day's guild-boss counts, of the player's own guild only.
    const GuildState* guild = progression.userProgressionData.guild.GetGuildState();
    if (AmountWithCheckmark* bombs = amountOfDungeonBombs.Get()) {
        // Zero days ago means today. Without a guild state the used count is 0 and just the limit
        // is real.
        const int used = guild != nullptr ? guild->GetAmountOfBombsUsedDaysAgo(guildMember.get(), 0) : 0;
        bombs->Setup(used, progression.guildBossProgression->bombProgression.GetMaxBombs());
    }
    if (AmountWithCheckmark* attempts = amountOfDungeonAttempts.Get()) {
        const int used = guild != nullptr ? guild->GetAmountOfGuildBossAttemptsUsedDaysAgo(guildMember.get(), 0) : 0;
        attempts->Setup(used, GuildBossAttemptsPerDay(progression.userProgressionData, content));
    }
    if (PanelAppear* appear = panelAppear.Get()) {
        appear->Init(appearDelay, appearDuration, appearCurve);
    }
    // Makes the next refresh due at once: even at time 0 the gap is 1000 seconds, well over the
    // limit of 5. Without it a row used again could show the former member's time for some
    // seconds.
    lastTimestampRefresh = -1000;
    UpdateTimestamp(Me());
}

// Sets up a row that is only looked at. It stores no progression, menu systems or player id, so on
// a fresh row OnFrame and OnClicked return at once and nothing brings the options or the time
// back.
void PlayerListElement::SetupForGuildLeavePopup(const std::shared_ptr<GuildMember>& guildMember, HeroGearManager* gear,
                                                const Universe& catalogue, const std::string& group) {
    heroGearManager = gear;
    assetBundleGroup = group;
    playerContext = Context::PlayerGuild;
    forGuildInfo = true;
    me = guildMember->user->me;
    ShowName(*nameText, guildMember->user->displayName);
    SetAvatar(guildMember->user->avatarId, catalogue);
    Show(optionsButton, false);
    Show(damageDoneRoot, false);
    Show(orderRoot, false);
    // There is no index to alternate by here, so the first background is fixed.
    bg1->SetActive(true);
    bg2->SetActive(false);
    ShowRole(*guildMember);
    Show(shine, false);
    // Hidden by hand, because UpdateTimestamp is not called for this kind of row.
    if (engine::Label* timestamp = timestampText.Get()) {
        timestamp->GetNode().SetActive(false);
    }
}

// Sets up a row of the boss battle list, either for the boss or for the one crystal encounter
// given by encounterIndex. The player comes from the contribution itself, not from a guild member.
void PlayerListElement::Setup(UserProgression& progression, MenuSystems& registry, const Universe& catalogue,
                              const PlayerBattleContribution& contributor, int index, const Settings* gameSettings,
                              bool boss, int encounterIndex, HeroGearManager* gear, const std::string& group) {
    userProgression = &progression;
    menuSystems = &registry;
    universe = &catalogue;
    settings = gameSettings;
    heroGearManager = gear;
    assetBundleGroup = group;
    playerContext = Context::GuildBoss;
    // Stops OnFrame, which would otherwise show the options and the time again on a row that once
    // served a member list.
    forGuildInfo = false;
    // Drops a member left from an earlier use: without one the Can methods refuse and RefreshUser
    // does not write that member's name over this one.
    guildMemberInfo = nullptr;
    playerId = contributor.socialUser.userId;
    playerName = contributor.socialUser.displayName;
    avatarId = contributor.socialUser.avatarId;
    me = contributor.socialUser.me;

    ShowName(*nameText, playerName);
    SetAvatar(avatarId, catalogue);
    Show(optionsButton, false);
    Show(damageDoneRoot, true);
    Show(orderRoot, true);
    Show(levelRoot, false);
    Write(orderText, fmt::format("{}", index + 1));
    bg1->SetActive(index % 2 == 0);
    bg2->SetActive(index % 2 != 0);
    if (engine::Label* donations = contributionText.Get()) {
        donations->GetNode().SetActive(false);
    }
    // The crystals are keyed by the encounter's index as text, so encounter 2 is looked up as "2".
    // A contributor with no entry for it has a null result here.
    const PlayerBattleContribution2* found =
        boss ? &contributor.boss : contributor.crystals.Find(fmt::format("{}", encounterIndex));
    // A missing entry becomes a default contribution, so the labels below need no case of their
    // own.
    const PlayerBattleContribution2 contribution = found != nullptr ? *found : PlayerBattleContribution2();
    subText->SetText(LocalizationUtil::GetString2("term:ui/guild_member_battles")
                         .Replace("num_battles", contribution.numBattles)
                         .ToString());
    // The boss damage is written in both views. The crystal figure differs: in the boss view it
    // sums up all crystals, in a crystal view it is the damage of that encounter alone.
    Write(bossDamageDoneText, fmt::format("{}", contributor.boss.damageDealt));
    Write(crystalDamageDoneText,
          fmt::format("{}", boss ? contributor.allCrystals.damageDealt : contribution.damageDealt));
    Show(meRoot, me);
    if (engine::Label* timestamp = timestampText.Get()) {
        timestamp->GetNode().SetActive(false);
    }
}

// Sets up a row for what a member gave to the season's buffs: up to two buff icons with their
// counts and a total below the name. It stores no progression, so a fresh row stays idle in
// OnFrame, yet a tap still opens the profile, as the menu systems and the player id are set.
void PlayerListElement::SetupGuildBuffContribution(const std::shared_ptr<GuildMember>& contributor, int index,
                                                   const GameConfig& content, const MenuSetup& /*menuSetup*/,
                                                   MenuSystems& registry, const Universe& catalogue,
                                                   HeroGearManager* gear, const std::string& group) {
    menuSystems = &registry;
    universe = &catalogue;
    gameConfig = &content;
    heroGearManager = gear;
    assetBundleGroup = group;
    playerContext = Context::GuildBuff;
    playerId = contributor->user->userId;
    avatarId = contributor->user->avatarId;
    me = contributor->user->me;
    ShowName(*nameText, contributor->user->displayName);
    SetAvatar(avatarId, catalogue);
    Show(levelRoot, false);
    Write(orderText, fmt::format("{}", index + 1));
    bg1->SetActive(index % 2 == 0);
    bg2->SetActive(index % 2 != 0);
    // The first two buffs in a fixed order of their ids, so a buff takes the same place in every row.
    std::vector<std::string> buffIds;
    // The contributions may be missing altogether. The id list then stays empty, the loop below
    // does not run and the total reads 0.
    if (contributor->seasonBuffContributions) {
        for (const auto& [buffId, count] : *contributor->seasonBuffContributions) {
            buffIds.push_back(buffId);
        }
    }
    // The ids are ordered by their hash, so the order has no meaning beyond being the same for
    // each row. std::hash promises equal results only within one run of the program, so this order
    // must not be saved or sent. Ids with equal hashes keep the order of the map.
    std::ranges::stable_sort(buffIds, {}, [](const std::string& id) { return std::hash<std::string>{}(id); });
    const std::pair<OptionalRef<Node>*, OptionalRef<engine::Label>*> slots[] = {{&buff1IconRoot, &buff1Count},
                                                                                {&buff2IconRoot, &buff2Count}};
    // A slot shows, with the column that holds it, only while it has a buff.
    const auto showSlot = [](OptionalRef<Node>& icon, bool shown) {
        // Called only for icons already known to exist; the parent is tested because an icon at
        // the top of its tree has none.
        if (Node* column = icon->Parent(); column != nullptr) {
            column->SetActive(shown);
        }
    };
    // Both slots are emptied and hidden before any is filled. A member with one buff thus shows
    // one column, and a row used again keeps no icon or count from before.
    for (const auto& [icon, count] : slots) {
        if (*icon) {
            RenderUtil::DestroyChildren(icon->Get(), true);
            showSlot(*icon, false);
        }
        if (*count) {
            (*count)->SetText({});
        }
    }
    // Icons need all four parts. If one is missing no buff is drawn, while the counting below goes
    // on.
    const bool slotsShown = buff1IconRoot && buff1Count && buff2IconRoot && buff2Count;
    int total = 0;
    // Takes at most two buffs, one for each slot: with three ids the third is left out, with one
    // id the second slot stays hidden.
    for (size_t slot = 0; slot < std::min<size_t>(2, buffIds.size()); ++slot) {
        const int* given = contributor->seasonBuffContributions->Find(buffIds[slot]);
        const int times = given != nullptr ? *given : 0;
        total += times;
        // From here each lookup passes a null on to the next: no slots, no buff, no visuals or no
        // blueprint all end in a null blueprint, and the slot stays hidden.
        const BuffConfig* buff = slotsShown ? content.GetBuff(buffIds[slot]) : nullptr;
        const Item* visuals = buff != nullptr ? MenuSetup::GetItemVisuals(buff->visualId) : nullptr;
        Node* blueprint = visuals != nullptr ? visuals->LoadBlueprint(group) : nullptr;
        if (blueprint != nullptr) {
            RenderUtil::InstantiateBlueprint(blueprint, slots[slot].first->Get());
            (*slots[slot].second)->SetText(fmt::format("{}", times));
            showSlot(*slots[slot].first, true);
        }
    }
    subText->SetText(LocalizationUtil::GetString2("term:guild_buff/guild_buff_total_contribution")
                         .Replace("count", total)
                         .ToString());
}

// The player's own member record, from which the rights over this row follow. It is null without a
// progression, and the Can methods and UpdateTimestamp accept that.
GuildMember* PlayerListElement::Me() const {
    return userProgression != nullptr ? userProgression->userProgressionData.guild.GetMyGuildMember() : nullptr;
}

// A leader can be kicked by nobody, not even in cheat mode. Otherwise a leader may kick officers
// and members, an officer plain members only. So an officer's row offers a kick to the leader but
// not to another officer. Cheat mode works here without a member record of the player's own,
// unlike in CanPromote and CanDemote.
bool PlayerListElement::CanKick(const GuildMember* myMember) const {
    if (playerContext != Context::PlayerGuild || guildMemberInfo == nullptr ||
        guildMemberInfo->role == GuildMemberRole::Leader) {
        return false;
    }
    if (settings != nullptr && settings->IsCheatMode()) {
        return true;
    }
    return myMember != nullptr &&
           (myMember->role == GuildMemberRole::Leader ||
            (myMember->role == GuildMemberRole::Officer && guildMemberInfo->role == GuildMemberRole::Member));
}

// Open to the leader, or to any member in cheat mode, for a target that is not the leader already.
bool PlayerListElement::CanPromote(const GuildMember* myMember) const {
    if (myMember == nullptr || playerContext != Context::PlayerGuild || guildMemberInfo == nullptr ||
        guildMemberInfo->role == GuildMemberRole::Leader) {
        return false;
    }
    return (settings != nullptr && settings->IsCheatMode()) || myMember->role == GuildMemberRole::Leader;
}

// Only officers can be demoted: a member has no lower role, and a leader hands the role on by
// promoting someone else.
bool PlayerListElement::CanDemote(const GuildMember* myMember) const {
    if (myMember == nullptr || playerContext != Context::PlayerGuild || guildMemberInfo == nullptr ||
        guildMemberInfo->role != GuildMemberRole::Officer) {
        return false;
    }
    return (settings != nullptr && settings->IsCheatMode()) || myMember->role == GuildMemberRole::Leader;
}

bool PlayerListElement::CanControlActivity() const {
    return settings != nullptr && settings->IsCheatMode() &&
           (playerContext == Context::PlayerGuild || playerContext == Context::OtherGuild);
}

// Decides whether the options button shows. It is true when at least one entry would stand in the
// popup, so OnOptionButtonClicked and this test must be extended together when an action is added.
bool PlayerListElement::CanDoAction(const GuildMember* myMember) const {
    if (optionPopupMenu == nullptr || guildMemberInfo == nullptr) {
        return false;
    }
    return CanKick(myMember) || CanPromote(myMember) || CanDemote(myMember) || CanControlActivity();
}

void PlayerListElement::UpdateTimestamp(const GuildMember* myMember) {
    engine::Label* timestamp = timestampText.Get();
    if (timestamp == nullptr) {
        return;
    }
    const bool officer = myMember != nullptr &&
                         (myMember->role == GuildMemberRole::Officer || myMember->role == GuildMemberRole::Leader);
    // The time of the last activity is for officers and the leader, and for rows of their own
    // guild. Cheat mode shows it elsewhere too.
    const bool shown = (settings != nullptr && settings->IsCheatMode()) ||
                       (forGuildInfo && playerContext == Context::PlayerGuild && officer);
    // Comes before the refresh limit, so a change of the player's role shows or hides the label at
    // once, not up to five seconds later.
    timestamp->GetNode().SetActive(shown);
    if (!shown || guildMemberInfo == nullptr) {
        return;
    }
    const float now = engine::Time::UnscaledNow();
    // OnFrame calls this each frame; the limit keeps the text from being built anew more than once
    // in five seconds.
    if (now - lastTimestampRefresh <= kTimestampRefreshSeconds) {
        return;
    }
    lastTimestampRefresh = now;
    // The player's own row is the player at this moment: its record's last act is only as recent as the guild's
    // state, which the device fetched a while ago. The record keeps the back end's time on the device's clock, so it
    // goes back to the back end's clock before it is measured against the back end's time.
    const TimeSpan since =
        me ? TimeSpan::Zero()
           : TimeManager::ServerTimeUtc() - TimeManager::ConvertToServerTime(guildMemberInfo->lastActivityOn);
    // An age of 12000 days reads as never, 40 seconds as just now and three hours as a time ago.
    // The player's own row has an age of zero and so reads just now, as does a slightly negative
    // age when the clocks disagree.
    if (since.TotalDays() > kNeverDays) {
        timestamp->SetText(LocalizationUtil::GetString("term:ui/timestamp_never"));
    } else if (since < TimeSpan::FromMinutes(1)) {
        timestamp->SetText(LocalizationUtil::GetString("term:ui/timestamp_just_now"));
    } else {
        timestamp->SetText(LocalizationUtil::GetString2("term:ui/timestamp_time_ago")
                               .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(since))
                               .ToString());
    }
}

void PlayerListElement::OnFrame() {
    if (userProgression == nullptr || !forGuildInfo) {
        return;
    }
    const GuildMember* myMember = Me();
    // Asked afresh each frame, so the button follows a changed role or cheat mode without a new
    // setup.
    Show(optionsButton, CanDoAction(myMember));
    UpdateTimestamp(myMember);
}

void PlayerListElement::OnClicked() {
    // Rows of the leave popup have neither value, which makes a tap on them do nothing.
    if (menuSystems == nullptr || playerId.empty()) {
        return;
    }
    if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
        // The profile gets the row's context by its name in lower case, and RefreshUser to call
        // back so that the row shows changes made there.
        profile->Show(playerId, avatarId, ToLower(EnumName(playerContext)), me, Bind(this, [this] { RefreshUser(); }),
                      PlayerProfileMenu::Context::None, std::nullopt);
    }
}

void PlayerListElement::RefreshUser() {
    if (guildMemberInfo == nullptr || universe == nullptr) {
        return;
    }
    // Read from the member's record and not from the stored copy in playerName, which still holds
    // the name from the setup.
    ShowName(*nameText, guildMemberInfo->user->displayName);
    // A true answer from Uses3DAvatar also means that the gear manager and the 3-D root exist, so
    // both are used below without a test.
    if (Uses3DAvatar() && userProgression != nullptr) {
        // Redrawn after the profile closed: the player may have dressed the hero anew there.
        RenderUtil::DestroyChildren(avatar3dRoot.Get());
        RenderUtil::DestroyChildren(avatarRoot.Get());
        heroGearManager->GetTopbarZozaz(*avatar3dRoot, userProgression->userProgressionData.hero.GetEquipmentMapCopy(),
                                        assetBundleGroup);
        return;
    }
    SetAvatar(guildMemberInfo->user->avatarId, *universe);
}

// Builds the popup's entries from the same Can methods that decide on the button, in a fixed
// order. For a leader, an officer's row offers promote, demote and kick, a member's row promote
// and kick.
void PlayerListElement::OnOptionButtonClicked() {
    if (optionPopupMenu == nullptr) {
        return;
    }
    const GuildMember* myMember = Me();
    using Color = OptionPopupMenu::ButtonColor;
    std::vector<OptionPopupMenu::ButtonDefinition> buttons;
    if (CanPromote(myMember)) {
        buttons.push_back({LocalizationUtil::GetString("term:buttons/promote"),
                           [this](CostButton& button) { OnPromoteButton(button); }, Color::Yellow});
    }
    if (CanDemote(myMember)) {
        buttons.push_back({LocalizationUtil::GetString("term:buttons/demote"),
                           [this](CostButton& button) { OnDemoteButton(button); }, Color::Yellow});
    }
    if (CanKick(myMember)) {
        buttons.push_back({LocalizationUtil::GetString("term:buttons/kick"),
                           [this](CostButton& button) { OnKickButtonClicked(button); }, Color::Red});
    }
    if (CanControlActivity()) {
        buttons.push_back({"SET INACTIVE", [this](CostButton& button) { OnSetInactiveButton(button); }, Color::Yellow});
        buttons.push_back({"SET ACTIVE", [this](CostButton& button) { OnSetActiveButton(button); }, Color::Yellow});
    }
    // The popup opens at the options button, or at the row itself if the template has no such
    // button.
    const Vector3 at = optionsButton.Get() != nullptr ? optionsButton->Position() : GetNode().Position();
    optionPopupMenu->Setup(buttons, at);
    optionPopupMenu->Show();
}

// Moves the member by one step and asks first. Promoting makes a member an officer and an officer
// the leader; demoting leads back to member. The step is worked out before the question is shown,
// so the role sent is the one the player confirmed, even if the record changes in between.
void PlayerListElement::ChangeRole(bool promote) {
    if (guildMemberInfo == nullptr || menuSystems == nullptr || userProgression == nullptr) {
        return;
    }
    const bool toLeader = promote && guildMemberInfo->role == GuildMemberRole::Officer;
    const GuildMemberRole role =
        !promote ? GuildMemberRole::Member : (toLeader ? GuildMemberRole::Leader : GuildMemberRole::Officer);
    const std::string confirm =
        !promote ? "term:ui/guild_confirm_demote_to_member"
                 : (toLeader ? "term:guild/confirm_promote_to_leader" : "term:ui/guild_confirm_promote_to_officer");
    const std::string success = !promote ? "term:notification/guild_demoted_to_member"
                                         : (toLeader ? "term:guild/promoted_to_leader_notification"
                                                     : "term:notification/guild_promoted_to_officer");
    const std::string failure = promote ? "term:ui/guild_failed_to_promote" : "term:ui/guild_failed_to_demote";
    // Copied so that the text function needs nothing of the row and can be carried into the
    // callback below.
    const std::string name = playerName;
    const auto text = [name](const std::string& term) {
        // The name is escaped because it lands in a text that is read as markup; ShowName needs no
        // such step, as it writes the name as typed.
        return LocalizationUtil::GetString2(term).Replace("player_name", engine::RichText::Escape(name)).ToString();
    };
    menuSystems->GetMessagePopup()->Show(
        text(confirm), true,
        Bind(this,
             [this, role, success, failure, text] {
                 // Runs on the confirming answer. The options are closed here and not when the
                 // question opens, so after a cancel they still stand.
                 if (optionPopupMenu != nullptr) {
                     optionPopupMenu->Hide();
                 }
                 // The row may be gone with a new list when the answer comes; the notice is not its own.
                 MenuSystems* menus = menuSystems;
                 userProgression->guildProgression->SetGuildMemberRole(
                     playerId, role, [menus, success, failure, text](const MaybeError& error) {
                         menus->NotificationView()->ShowNotification(text(error ? failure : success), kNoticeSeconds,
                                                                     true, true);
                     });
             }),
        {}, true, "buttons/ok", "buttons/cancel");
}

void PlayerListElement::OnPromoteButton(CostButton& /*button*/) {
    ChangeRole(true);
}

void PlayerListElement::OnDemoteButton(CostButton& /*button*/) {
    ChangeRole(false);
}

void PlayerListElement::OnKickButtonClicked(CostButton& button) {
    if (menuSystems == nullptr || userProgression == nullptr) {
        return;
    }
    // The button is locked and spins while the question is open, so a second tap cannot ask twice.
    // Both answers lead to restore, which undoes it.
    button.SetInteractable(false);
    button.EnableSpinner(true);
    // The popup's button may be destroyed while the question stands. The reference then yields
    // null and restore does nothing, where a plain pointer would dangle.
    Ref<CostButton> pressed(&button);
    const auto restore = [pressed] {
        if (CostButton* alive = pressed.Get()) {
            alive->SetInteractable(true);
            alive->EnableSpinner(false);
        }
    };
    menuSystems->GetMessagePopup()->Show(LocalizationUtil::GetString2("term:ui/guild_confirm_kick_player")
                                             .Replace("player_name", engine::RichText::Escape(playerName)),
                                         true,
                                         Bind(this,
                                              [this, restore] {
                                                  // The kick is only started here: the button is
                                                  // restored and the options close without waiting for
                                                  // the back end's answer.
                                                  KickUser();
                                                  restore();
                                                  if (optionPopupMenu != nullptr) {
                                                      optionPopupMenu->Hide();
                                                  }
                                              }),
                                         restore, true, "buttons/ok", "buttons/cancel");
}

// Sends the kick and passes the answer on. It asks nothing itself, so the question in
// OnKickButtonClicked has to come before it.
void PlayerListElement::KickUser() {
    // The row may be gone with a new list when the answer comes; the screen's callback and the notice are not its own.
    MenuSystems* menus = menuSystems;
    const std::string name = playerName;
    userProgression->guildProgression->KickUser(
        playerId, [menus, name, kicked = memberKickedCallback](const MaybeError& error) {
            if (error) {
                menus->NotificationView()->ShowNotification(LocalizationUtil::GetString2("term:ui/guild_failed_to_kick")
                                                                .Replace("player_name", engine::RichText::Escape(name))
                                                                .ToString(),
                                                            kNoticeSeconds, true, true);
            }
            // Called after a failure as well as a success, so the screen must look at the error
            // before it treats the member as gone.
            CallIfSet(kicked, error);
        });
}

// Reached through the cheat entries of the options popup alone. The time passed is thirty days ago
// on the device's clock, the clock that UpdateTimestamp expects a member's last activity to be on.
void PlayerListElement::OnSetInactiveButton(CostButton& /*button*/) {
    if (optionPopupMenu != nullptr) {
        optionPopupMenu->Hide();
    }
    userProgression->guildProgression->Cheat_SetGuildMemberData(
        playerId, TimeManager::CurrentClientTimeUtc() - TimeSpan::FromDays(kInactiveDays), std::nullopt);
}

void PlayerListElement::OnSetActiveButton(CostButton& /*button*/) {
    if (optionPopupMenu != nullptr) {
        optionPopupMenu->Hide();
    }
    userProgression->guildProgression->Cheat_SetGuildMemberData(playerId, TimeManager::ServerTimeUtc(), std::nullopt);
}

}  // namespace grix
