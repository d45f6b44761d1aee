/*
 * Draws one contestant's card with one of three faces: a masked one while the enemy prepares, a
 * regular one with health and units, and a defeated one. ShowForContestant stores the data, picks
 * the face and then decides between the plain avatar and the two fighting ones; Init has to come
 * before it. What was last seen lets the health bar count down and tells a new fight from a
 * running one. Unit cards are cached, so hiding and showing the card need not rebuild them.
 * AnimateAvatarTo flies a copy of the avatar to a placeholder, and OnDisable ends both flight and
 * count.
 */
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/chat/screens/ChatElement.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElementPlaceholder.h"
#include "features/guildchallenge/screens/GuildChallengeEncounterDataExtensions.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/units/screens/FilteredUnitView.h"
#include "presentation/effects/Effects.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/layout/LayoutBehaviours.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"

namespace grix {

namespace {

constexpr float kHealthCountDuration = 0.8f;
constexpr float kHealthCountDelay = 0.5f;
// Local z that the flying copy is put back to on each update, since following the list rewrites
// its whole position.
constexpr float kFlyingAvatarDepth = -300;
// Used only by the debug flight, which takes the fighting avatars down again by itself.
constexpr float kDebugFightingAvatarsSeconds = 2;

/// A member's name is the player's own text: shown as typed, never read as markup.
void ShowName(engine::Label& label, const std::string& name) {
    label.SetTextAsTyped(name);
}

// The player's own guild always shows its units, an opponent only from the Duels phase on. In
// Preparation, for instance, an own member's units are visible and an opponent's are not.
bool ShowsUnits(bool isInOwnGuild, GuildChallengePhase phase) {
    return isInOwnGuild || phase == GuildChallengePhase::Duels || phase == GuildChallengePhase::DuelsEnding ||
           phase == GuildChallengePhase::ChallengeEnded || phase == GuildChallengePhase::ChallengeClaimable;
}

// Does nothing for an unset node, so a layout may leave optional parts out.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// Changed when the counts differ or any place holds another creature.
bool IsOtherLineup(const std::vector<const UnitTypeConfig*>& shown, const std::vector<const UnitTypeConfig*>& next) {
    // Compares config pointers place by place, so {A, B} against {B, A} counts as another line-up.
    return shown != next;
}

}  // namespace

// Last seen

int ContestantDataLastSeen::SumCurrentHealthForAllEncounters() const {
    // Healths of 0, 40 and 100 give 140. With nothing stored the sum is 0, and UpdateHealthBar
    // then has nothing to count down from.
    int sum = 0;
    for (const int health : currentHealthPerBout) {
        sum += health;
    }
    return sum;
}

bool ContestantDataLastSeen::DidFightStartThisUpdate(const GuildChallengeContestantData& contestantData) const {
    // An empty attackerId means that no attacker was known at the last look. The question has to
    // be asked before StoreData takes in the new state, because that fills the id and the start
    // would go unnoticed.
    return attackerId.empty() && contestantData.boutData != nullptr &&
           contestantData.boutData->IsCurrentlyFoughtAgainst();
}

void ContestantDataLastSeen::StoreData(const GuildChallengeContestantData& contestantData) {
    // Cleared before the check for a bout, so a contestant without one leaves no health or
    // attacker from an earlier look.
    currentHealthPerBout.clear();
    attackerId.clear();
    if (contestantData.boutData == nullptr) {
        return;
    }
    const GuildChallengeBoutData& bout = *contestantData.boutData;
    for (const std::shared_ptr<GuildChallengeEncounterData>& encounter : bout.encounters) {
        // A missing encounter is stored as 0 rather than skipped, which keeps one entry per
        // encounter in the bout's order.
        currentHealthPerBout.push_back(encounter != nullptr ? encounter->currentHp : 0);
    }
    if (bout.IsCurrentlyFoughtAgainst()) {
        const GuildChallengeEncounterData* fought = bout.GetEncounterWithActiveEncounter();
        // The full user record is preferred; until it is there, the id on the active encounter
        // itself stands in.
        if (fought != nullptr && fought->activeEncounter && fought->activeEncounter->attackingUser) {
            attackerId = fought->activeEncounter->attackingUser->userId;
        } else if (fought != nullptr && fought->activeEncounter) {
            attackerId = fought->activeEncounter->userId;
        }
    }
}

// Template records

void GuildChallengeContestantElement::Regular::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, scorePoints, unitView, copyRectTransform, darkOverlay);
}

void GuildChallengeContestantElement::EnemyPreparationPhase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, copyRectTransform);
}

void GuildChallengeContestantElement::Defeated::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, containerForeground, containerOpponentGuild, containerOwnGuild, name,
                copyRectTransform);
}

void GuildChallengeContestantElement::AnimatedAvatars::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, animation, avatar1, avatar2);
}

void GuildChallengeContestantElement::ShieldGroupColorSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ownActive, ownInactive, opponentActive, opponentInactive);
}

void GuildChallengeContestantElement::SharedBetweenRegularAndPreparation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, containerOpponentGuild, containerOwnGuild, containerMeInOwnTeam,
                containerMeInOpponentTeam, teamPower, fortificationTierText, name, lineUpCountGroupColorSettings,
                healthBar, coloredImages, colorOpponent, colorOwn, colorMeInOwnTeam);
    GRIX_FIELDS(archive, colorMeInOpponentTeam, healthLip, healthLipAnchors);
}

// Does not touch unitBundlesLoaded. Callers follow up with ClearUnitView, which resets that flag
// and empties the view.
void GuildChallengeContestantElement::CachedUnitsData::Clear() {
    units.clear();
    unitConfigs.clear();
    unitViewConfig.reset();
    unitCardsGroup.clear();
}

// The card

void GuildChallengeContestantElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, regularContainer, enemyPreparationPhaseContainer, defeatedContainer, animatedAvatars,
                sharedBetweenRegularAndPreparation, avatar, stingerTarget, avatarTweenAnimation, button,
                testAvatarAnimation, avatarAnimationTarget);
    GRIX_METHODS(archive, HandleOnClick, Button_Avatar);
}

void GuildChallengeContestantElement::Init(const Universe& catalogue, const MenuSetup& setup,
                                           UserProgression& progression, const GameConfig& config, MenuSystems& menus) {
    universe = &catalogue;
    menuSetup = &setup;
    userProgression = &progression;
    gameConfig = &config;
    menuSystems = &menus;
    // The unit view is optional, here and wherever else it is used.
    if (regularContainer.unitView) {
        regularContainer.unitView->Init(setup, progression, config, &menus, false, nullptr);
    }
}

// The single test for the masked face. ShowForContestant and CopyContestantRectTransform both ask
// it, so card and placeholder agree on the phase.
bool GuildChallengeContestantElement::IsEnemyPreparation(bool isInOwnGuild, GuildChallengePhase phase) {
    return !isInOwnGuild && (phase == GuildChallengePhase::Preparation || phase == GuildChallengePhase::DuelsStarting);
}

std::string GuildChallengeContestantElement::LoggedInUserId() const {
    return userProgression != nullptr ? userProgression->clientApi.GetLoginUser().userId : std::string();
}

void GuildChallengeContestantElement::ShowForContestant(const GuildChallengeContestantData& data,
                                                        const ContestantDataLastSeen* seen) {
    // Without a bout the card is left exactly as it was, including its visibility.
    if (data.boutData == nullptr) {
        return;
    }
    const GuildChallengeBoutData& bout = *data.boutData;
    // Adding the encounter set gives each line-up its own group: "Overview" and "set7" make
    // "Overview-set7". Unloading one card's group then leaves cards with other sets alone.
    assetBundleGroup = data.assetBundleGroup + "-" + bout.encounterSetId;
    // These fields are stored before a face is drawn, because the drawing reads them back:
    // GetTeamPower uses boutData and liveEvent, ShowAvatar uses avatarEntry.
    boutData = data.boutData;
    avatarEntry = data.avatarEntry;
    onClickedCallback = data.onClickedCallback;
    liveEvent = data.liveEvent;
    isMe = data.isMe;
    contestantData = data;
    // Switched on first because the card is reused and may come from the masked face, which locks
    // the button.
    SetButtonEnabled(true);

    // Checked before the bout's state, so that an enemy in preparation gets the masked face
    // whatever its encounters hold.
    if (IsEnemyPreparation(data.isInOwnGuild, data.currentState.phase)) {
        ShowAsEnemyPreparation(bout);
        SetButtonEnabled(false);
    } else if (bout.HasUnfinishedEncountersLeft()) {
        ShowAsRegular(bout, data.isInOwnGuild, data.isMe, data.currentState, seen);
    } else {
        ShowAsDefeated(bout, data.isInOwnGuild);
    }

    // A tier with index 3 reads "T3". A dash stands for a missing config or a current value that
    // yields no tier.
    if (sharedBetweenRegularAndPreparation.fortificationTierText) {
        const FortificationConfig* config = data.fortificationData.fortificationConfig;
        sharedBetweenRegularAndPreparation.fortificationTierText->SetText(
            config != nullptr && config->GetTier(data.fortificationData.current) != nullptr
                ? fmt::format("T{}", config->GetTier(data.fortificationData.current)->tierIndex)
                : "-");
    }

    // A fight that began with this update stays plain: the overview flies the attacker in.
    const bool fightRunsOn =
        bout.IsCurrentlyFoughtAgainst() && (seen == nullptr || !seen->DidFightStartThisUpdate(data));
    // With no last-seen data the fight counts as already running, so the fighting avatars appear
    // at once.
    if (fightRunsOn) {
        ShowAvatar(true, AttackerAvatar(bout));
    } else {
        ShowAvatar(false, nullptr);
    }
    // Activated after everything is filled in. A card that was hidden until now therefore takes
    // its health without a countdown, as UpdateHealthBar looks at the visibility.
    GetNode().SetActive(true);
}

// Null when no encounter is being fought or Init has not run.
const AvatarEntry* GuildChallengeContestantElement::AttackerAvatar(const GuildChallengeBoutData& bout) const {
    const GuildChallengeEncounterData* fought = bout.GetEncounterWithActiveEncounter();
    if (universe == nullptr || fought == nullptr || !fought->activeEncounter) {
        return nullptr;
    }
    const std::optional<SocialPlayerDto>& attacker = fought->activeEncounter->attackingUser;
    // An attacker not known yet shows the default avatar.
    if (!attacker) {
        return universe->GetAvatarEntry("", false);
    }
    // The flag tells the catalogue whether the attacker is the logged-in player.
    return universe->GetAvatarEntry(attacker->avatar, attacker->userId == LoggedInUserId());
}

void GuildChallengeContestantElement::ShowAsRegular(const GuildChallengeBoutData& bout, bool isInOwnGuild, bool me,
                                                    const GuildChallengeState& state,
                                                    const ContestantDataLastSeen* seen) {
    SharedBetweenRegularAndPreparation& shared = sharedBetweenRegularAndPreparation;
    // Each face switches the other faces' containers off as well as its own on, since the card may
    // have shown any of them before.
    SetActive(defeatedContainer.container, false);
    SetActive(defeatedContainer.containerForeground, false);
    SetActive(enemyPreparationPhaseContainer.container, false);
    SetActive(regularContainer.container, true);
    SetActive(shared.container, true);

    const bool showUnits = ShowsUnits(isInOwnGuild, state.phase);
    if (regularContainer.unitView) {
        regularContainer.unitView->GetNode().SetActive(showUnits);
    }

    // The four conditions exclude one another and cover every case, so exactly one frame is on.
    // The player's own card in the own guild, for example, gets only containerMeInOwnTeam.
    SetActive(shared.containerOwnGuild, isInOwnGuild && !me);
    SetActive(shared.containerOpponentGuild, !isInOwnGuild && !me);
    SetActive(shared.containerMeInOwnTeam, isInOwnGuild && me);
    SetActive(shared.containerMeInOpponentTeam, !isInOwnGuild && me);
    if (shared.teamPower) {
        shared.teamPower->GetNode().SetActive(true);
    }
    if (me) {
        ColorImages(isInOwnGuild ? shared.colorMeInOwnTeam : shared.colorMeInOpponentTeam);
    } else {
        ColorImages(isInOwnGuild ? shared.colorOwn : shared.colorOpponent);
    }

    // The line-up on show is the first with health left: for healths 0, 40 and 100 it is the
    // second. None left gives null, which empties the unit view below.
    const GuildChallengeEncounterData* next = bout.GetFirstEncounterWithNonZeroHp();
    std::vector<const UnitTypeConfig*> unitTypes;
    if (next != nullptr && gameConfig != nullptr) {
        unitTypes = gameConfig->GetUnits(next->units, true);
    }
    UnitCardConfig cardConfig;
    cardConfig.showHeader = false;
    cardConfig.hideRedDot = true;
    cardConfig.showShardProgress = false;
    // The cards load into this card's own group, so UnloadAssetBundleGroup releases what they use.
    cardConfig.assetGroup = assetBundleGroup;
    cardConfig.raycastTarget = false;
    cardConfig.collected = true;

    if (shared.teamPower) {
        shared.teamPower->SetText(fmt::format("{}", GetTeamPower()));
    }
    if (shared.name) {
        ShowName(*shared.name, bout.opponent.displayName);
    }
    UpdateHealthBar(bout, seen);
    if (regularContainer.scorePoints) {
        regularContainer.scorePoints->SetText(
            fmt::format("{}", bout.GetScoreForBeatingActiveEncounterIncludingBoutWinScoreIfNecessary()));
    }

    // A null entry is a unit without a config. One is enough to empty the whole view, rather than
    // show a line-up with a gap.
    const bool anyMissing = std::ranges::find(unitTypes, nullptr) != unitTypes.end();
    if (anyMissing || !showUnits || next == nullptr) {
        ClearUnitView();
    } else {
        // Compared before the cache is overwritten; afterwards the two would always be equal.
        const bool changed = IsOtherLineup(cachedUnitsData.units, unitTypes);
        cachedUnitsData.units = unitTypes;
        cachedUnitsData.unitViewConfig = cardConfig;
        // Renewed even for an unchanged line-up, so that a later PopulateUnits works with current
        // configs.
        cachedUnitsData.unitConfigs = next->CreateUnitConfigs(userProgression->userProgressionData, *gameConfig);
        // A new line-up is built afresh and an unloaded one is brought back. If it is the same and
        // still loaded, neither branch runs and the cards stay.
        if (changed) {
            PopulateUnits();
        } else if (!cachedUnitsData.unitBundlesLoaded) {
            ShowUnits();
        }
    }
    if (regularContainer.copyRectTransform) {
        regularContainer.copyRectTransform->Execute();
    }
}

void GuildChallengeContestantElement::PopulateUnits() {
    // Any missing piece leaves both the view and the loaded flag untouched.
    if (cachedUnitsData.units.empty() || cachedUnitsData.unitConfigs.empty() || !cachedUnitsData.unitViewConfig ||
        !regularContainer.unitView) {
        return;
    }
    cachedUnitsData.unitBundlesLoaded = true;
    regularContainer.unitView->Populate(cachedUnitsData.unitConfigs, *cachedUnitsData.unitViewConfig, true);
    // Records which group the cards were built for; ShowUnits compares it to decide whether they
    // can be kept.
    cachedUnitsData.unitCardsGroup = assetBundleGroup;
}

// Brings the units back after an unload. If cards built for the current group still exist, only
// the flag is set; after ClearUnitView the recorded group is empty, so they are built again.
void GuildChallengeContestantElement::ShowUnits() {
    // Reopening the challenge shows the same line-ups: their cards are still there, and what they draw loads again
    // as they are drawn.
    if (!cachedUnitsData.unitCardsGroup.empty() && cachedUnitsData.unitCardsGroup == assetBundleGroup) {
        cachedUnitsData.unitBundlesLoaded = true;
        return;
    }
    PopulateUnits();
}

void GuildChallengeContestantElement::UpdateHealthBar(const GuildChallengeBoutData& bout,
                                                      const ContestantDataLastSeen* seen) {
    SegmentedProgressBar* bar = sharedBetweenRegularAndPreparation.healthBar.Get();
    if (bar == nullptr) {
        return;
    }
    const int total = bout.SumHealthForAllEncounters();
    const int now = bout.SumCurrentHealthForAllEncounters();
    // Reversed so that the first encounter's segment comes last: {100, 200, 300} becomes {300,
    // 200, 100}.
    std::vector<int> segments = bout.GetHpForAllEncounters();
    std::ranges::reverse(segments);
    bar->Init(segments);
    // Without last-seen data the start equals the current health, so nothing is counted.
    const int from = seen != nullptr ? seen->SumCurrentHealthForAllEncounters() : now;
    // Forgets the end of an earlier count, which OnDisable would otherwise still apply.
    healthCountEnd.reset();
    // Only a bar in sight counts down: a hidden one takes the health at once, and so shows it once back in sight.
    if (now != 0 && now < from && bar->GetNode().IsActiveInHierarchy()) {
        // Noted before the count starts so that OnDisable can finish it early. With 300 seen last,
        // 180 now and a total of 300, the bar runs from 300 to 180 and {180, 300} is kept until
        // the callback clears it.
        healthCountEnd = std::pair{now, total};
        bar->CountUp(from, now, total, 0, total, {}, Bind(this, [this] { healthCountEnd.reset(); }),
                     kHealthCountDuration, kHealthCountDelay, false);
    } else {
        // Also taken when the health is 0, unchanged or higher than last seen.
        bar->SetProgress(static_cast<float>(now), total, false);
    }
    // The text shows the current encounter alone, not the sum behind the bar: 40 of 100 for one
    // line-up while the bar stands at 240 of 300.
    const std::optional<int> current = bout.GetCurrentEncounterIndex();
    if (const GuildChallengeEncounterData* encounter = current ? bout.GetEncounter(*current) : nullptr) {
        bar->SetProgressText(encounter->currentHp, encounter->hp);
    }
    const std::vector<Ref<Node>>& anchors = sharedBetweenRegularAndPreparation.healthLipAnchors;
    // The lip needs an anchor for the current index. With three anchors, index 2 uses the last
    // one, while index 3 or no current encounter hides the lip.
    const bool marked = current && *current >= 0 && *current < static_cast<int>(anchors.size());
    SetActive(sharedBetweenRegularAndPreparation.healthLip, marked);
    if (sharedBetweenRegularAndPreparation.healthLip && marked) {
        sharedBetweenRegularAndPreparation.healthLip->SetPosition(anchors[static_cast<size_t>(*current)]->Position());
    }
}

// The shared container goes off here, which is why this face has a name label of its own.
void GuildChallengeContestantElement::ShowAsDefeated(const GuildChallengeBoutData& bout, bool isInOwnGuild) {
    SetActive(regularContainer.container, false);
    SetActive(enemyPreparationPhaseContainer.container, false);
    SetActive(defeatedContainer.container, true);
    SetActive(defeatedContainer.containerForeground, true);
    SetActive(sharedBetweenRegularAndPreparation.container, false);
    for (const Ref<Node>& node : defeatedContainer.containerOwnGuild) {
        node->SetActive(isInOwnGuild);
    }
    for (const Ref<Node>& node : defeatedContainer.containerOpponentGuild) {
        node->SetActive(!isInOwnGuild);
    }
    // With the cached line-up gone, the next regular showing that has units finds a difference and
    // builds its cards anew.
    cachedUnitsData.Clear();
    if (defeatedContainer.name) {
        ShowName(*defeatedContainer.name, bout.opponent.displayName);
    }
    if (defeatedContainer.copyRectTransform) {
        defeatedContainer.copyRectTransform->Execute();
    }
    ClearUnitView();
}

void GuildChallengeContestantElement::ShowAsEnemyPreparation(const GuildChallengeBoutData& bout) {
    SharedBetweenRegularAndPreparation& shared = sharedBetweenRegularAndPreparation;
    // The opponent's frame is the only one that fits, because the masked face is never used for
    // the player's own guild.
    SetActive(shared.containerOpponentGuild, true);
    if (shared.teamPower) {
        shared.teamPower->GetNode().SetActive(true);
        // Power, score and health are replaced with unknowns, so that values from an earlier use
        // of the card do not remain readable.
        shared.teamPower->SetText("?");
    }
    SetActive(enemyPreparationPhaseContainer.container, true);
    SetActive(shared.container, true);
    SetActive(defeatedContainer.container, false);
    SetActive(defeatedContainer.containerForeground, false);
    SetActive(regularContainer.container, false);
    SetActive(shared.containerOwnGuild, false);
    SetActive(shared.containerMeInOwnTeam, false);
    SetActive(shared.containerMeInOpponentTeam, false);
    // Drops the line-up from the cache as well, so that the first regular showing after the
    // preparation builds its cards.
    cachedUnitsData.Clear();
    ColorImages(shared.colorOpponent);
    if (regularContainer.scorePoints) {
        regularContainer.scorePoints->SetText("?");
    }
    if (shared.healthBar) {
        shared.healthBar->SetUnknownProgress();
    }
    // Which line-up is fought next is as hidden as the line-ups.
    SetActive(shared.healthLip, false);
    if (enemyPreparationPhaseContainer.copyRectTransform) {
        enemyPreparationPhaseContainer.copyRectTransform->Execute();
    }
    ClearUnitView();
    if (shared.name) {
        ShowName(*shared.name, bout.opponent.displayName);
    }
}

// Empties the view but keeps the cached line-up. Should the same units be shown next, no change is
// found, yet the cleared flag leads to ShowUnits and the cleared group makes it populate again.
void GuildChallengeContestantElement::ClearUnitView() {
    if (regularContainer.unitView) {
        regularContainer.unitView->Populate(std::vector<UnitConfig>{}, UnitCardConfig{}, true);
    }
    cachedUnitsData.unitBundlesLoaded = false;
    cachedUnitsData.unitCardsGroup.clear();
}

void GuildChallengeContestantElement::ColorImages(const Color& color) {
    for (const Ref<engine::UiImage>& image : sharedBetweenRegularAndPreparation.coloredImages) {
        image->SetColor(color);
    }
}

void GuildChallengeContestantElement::SetButtonEnabled(bool enabled) {
    if (button) {
        button->SetInteractable(enabled);
    }
}

// Rates only the next encounter to be fought, not the whole bout. The result is 0 when data is
// missing or no encounter has health left.
int GuildChallengeContestantElement::GetTeamPower() const {
    if (boutData == nullptr || liveEvent == nullptr || liveEvent->guildChallenge == nullptr ||
        userProgression == nullptr || gameConfig == nullptr || universe == nullptr) {
        return 0;
    }
    const GuildChallengeEncounterData* next = boutData->GetFirstEncounterWithNonZeroHp();
    if (next == nullptr) {
        return 0;
    }
    return GuildChallengeEncounterDataExtensions::GetTeamPower(
        next, *liveEvent->guildChallenge, boutData->opponent, boutData->encounterSetId,
        userProgression->userProgressionData, *gameConfig, menuSetup, *universe);
}

void GuildChallengeContestantElement::CopyContestantRectTransform(const GuildChallengeBoutData& bout, bool isInOwnGuild,
                                                                  const GuildChallengeState& currentState,
                                                                  engine::LayoutElement* layoutElement,
                                                                  RectTransform* rectTransform) const {
    // Makes the same choice in the same order as ShowForContestant, so that the given layout
    // matches the face the card shows. A change to one has to be made in the other.
    CopyRectTransform2* copy = nullptr;
    if (IsEnemyPreparation(isInOwnGuild, currentState.phase)) {
        copy = enemyPreparationPhaseContainer.copyRectTransform.Get();
    } else if (bout.HasUnfinishedEncountersLeft()) {
        copy = regularContainer.copyRectTransform.Get();
    } else {
        copy = defeatedContainer.copyRectTransform.Get();
    }
    if (copy != nullptr) {
        copy->Execute(layoutElement, rectTransform);
    }
}

// In a fight avatar1 is this contestant and avatar2 the attacker; otherwise the attacker argument
// is ignored. The single avatar and the animated pair are never on together.
void GuildChallengeContestantElement::ShowAvatar(bool fighting, const AvatarEntry* attacker) {
    if (avatar) {
        avatar->GetNode().SetActive(!fighting);
    }
    SetActive(regularContainer.darkOverlay, fighting);
    SetActive(animatedAvatars.container, fighting);
    if (!fighting) {
        if (avatar) {
            avatar->Set(avatarEntry);
        }
        return;
    }
    if (animatedAvatars.avatar1) {
        animatedAvatars.avatar1->Set(avatarEntry);
    }
    if (animatedAvatars.avatar2) {
        animatedAvatars.avatar2->Set(attacker);
    }
    // Every fight on screen runs in step.
    if (animatedAvatars.animation) {
        animatedAvatars.animation->Play({}, engine::Time::Now());
    }
}

void GuildChallengeContestantElement::AnimateAvatarTo(GuildChallengeContestantElementPlaceholder& target,
                                                      bool isDebug) {
    if (menuSystems == nullptr || !avatar || !avatarTweenAnimation) {
        return;
    }
    GuildChallengeMenu* menu = menuSystems->GetGuildChallengeMenu(false);
    // The flight is only for an open challenge menu; otherwise nothing is copied.
    if (menu == nullptr || !menu->IsOpen()) {
        return;
    }
    // One flight at a time: a copy still under way is removed before the next is made.
    DropAvatarCopy();
    Node& original = avatar->GetNode();
    // Under the overview, so that the copy flies over both columns.
    auto* overviewMenu = GetNode().GetComponentInParent<GuildChallengeOverviewMenu>(true);
    // Outside an overview the copy falls back to the card's own parent.
    Node* overview = overviewMenu != nullptr ? &overviewMenu->GetNode() : GetNode().Parent();
    Node& copy = engine::Instantiate(original, overview);
    // The copy has another parent than the original, so its place and rotation are taken over
    // explicitly for it to start right on top.
    copy.SetPosition(original.Position());
    copy.SetRotation(original.Rotation());
    engine::LayoutElement* layout = copy.GetComponent<engine::LayoutElement>();
    if (layout == nullptr) {
        layout = &copy.AddComponent<engine::LayoutElement>();
    }
    // Otherwise a layout group on the new parent could move the copy away from its flight path.
    layout->SetIgnoreLayout(true);
    if (engine::Button* copyButton = copy.GetComponent<engine::Button>()) {
        // The copy is for show only and must not react to touches.
        copyButton->SetInteractable(false);
    }
    copy.SetActive(true);
    copyOfAvatar = copy;
    initialScrollPosition = original.Position();

    avatarTweenAnimation->OverwriteObjectToTween(copy);
    // Object, target and callbacks are all set before Play, since the same tween is used again for
    // each flight.
    avatarTweenAnimation->OverwriteMoveTarget(target.GetAnimatingAvatarTargetPosition());
    avatarTweenAnimation->SetOnUpdate(Bind(this, [this] {
        if (!copyOfAvatar || !avatar) {
            return;
        }
        // The flight follows the list's scrolling.
        const Vector3 moved = avatar->GetNode().Position() - initialScrollPosition;
        // The reference moves along on each update, so a shift is added once. If the list scrolls
        // from 500 to 520 the copy moves by 20, and the next update starts from 520.
        initialScrollPosition = avatar->GetNode().Position();
        copyOfAvatar->SetPosition(copyOfAvatar->Position() + moved);
        Vector3 local = copyOfAvatar->LocalPosition();
        local.z = kFlyingAvatarDepth;
        copyOfAvatar->SetLocalPosition(local);
    }));
    // A Ref is captured instead of the reference because the placeholder can go away during the
    // flight; the callback then passes null.
    Ref<GuildChallengeContestantElementPlaceholder> targetRef = target;
    avatarTweenAnimation->SetOnComplete(Bind(
        this, [this, targetRef, isDebug] { OnAvatarMovedComplete(targetRef ? targetRef.Get() : nullptr, isDebug); }));
    if (Effects* effects = copy.GetComponent<Effects>()) {
        effects->PlayEffect("AnimateAvatar");
    }
    avatarTweenAnimation->Play();
}

void GuildChallengeContestantElement::OnAvatarMovedComplete(GuildChallengeContestantElementPlaceholder* target,
                                                            bool isDebug) {
    // Without a placeholder to land on, no fight is shown. The copy is then removed by the next
    // flight or by OnDisable.
    if (target == nullptr || !target->HasInstance() || !copyOfAvatar) {
        return;
    }
    // The fighting avatars appear before the copy goes, so there is no moment without an avatar at
    // the target.
    target->ShowFightingAvatars(avatarEntry);
    DropAvatarCopy();
    if (isDebug) {
        StartRoutine(DelayedHideFightingAvatars(*target), "DelayedHideFightingAvatars");
    }
}

// Takes the Ref by value, because the routine runs on after its caller has returned, and tests it
// again after the wait.
engine::Routine GuildChallengeContestantElement::DelayedHideFightingAvatars(
    Ref<GuildChallengeContestantElementPlaceholder> target) {
    co_await engine::Wait::Seconds(kDebugFightingAvatarsSeconds);
    if (target && target->HasInstance()) {
        target->HideFightingAvatars(avatarEntry);
    }
}

// Does nothing harmful without a copy, so callers need not check. The copy is hidden first and is
// out of sight even if its destruction takes effect later.
void GuildChallengeContestantElement::DropAvatarCopy() {
    if (copyOfAvatar) {
        copyOfAvatar->SetActive(false);
        copyOfAvatar->Destroy();
    }
    copyOfAvatar = {};
}

void GuildChallengeContestantElement::OnDisable() {
    // The copy lives under another parent, so hiding this card would not hide it.
    DropAvatarCopy();
    // Hiding the card stops its bar's count where it stood: the bar takes the health it was counting to.
    if (healthCountEnd && sharedBetweenRegularAndPreparation.healthBar) {
        sharedBetweenRegularAndPreparation.healthBar->SetProgress(static_cast<float>(healthCountEnd->first),
                                                                  healthCountEnd->second, false);
    }
    healthCountEnd.reset();
}

void GuildChallengeContestantElement::HandleOnClick() {
    if (onClickedCallback) {
        // Called through a local copy: the callback may lead to ShowForContestant, which replaces
        // the member and would destroy the function while it runs.
        const auto clicked = onClickedCallback;
        clicked(boutData);
    }
}

void GuildChallengeContestantElement::Button_Avatar() {
    if (boutData == nullptr || liveEvent == nullptr || liveEvent->guildChallenge == nullptr || menuSystems == nullptr) {
        return;
    }
    PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu();
    if (profile == nullptr) {
        return;
    }
    // The team is looked up by the contestant's id, so the profile gets the fortification of that
    // contestant's side, or null if it has none.
    const GuildChallengeTeamData& team = liveEvent->guildChallenge->GetTeam(boutData->opponent.userId);
    profile->ShowForGuildChallenge(boutData->opponent.userId, boutData->opponent.avatarId, "guild_challenge", isMe,
                                   *liveEvent,
                                   team.offensiveFortificationConfig ? &*team.offensiveFortificationConfig : nullptr);
}

// Switches the units off and on while the card itself stays. Off unloads the assets and clears the
// loaded flag; on finds the flag cleared and calls ShowUnits, which reuses the cards if the group
// is the same.
void GuildChallengeContestantElement::ChangeRenderingOfContent(bool render) {
    if (regularContainer.unitView) {
        regularContainer.unitView->GetNode().SetActive(render);
    }
    if (!render) {
        UnloadAssetBundleGroup();
    } else if (!cachedUnitsData.unitBundlesLoaded) {
        ShowUnits();
    }
}

void GuildChallengeContestantElement::UnloadAssetBundleGroup() {
    // The unit view shows nothing while unloaded; its cards wait, hidden, for the same line-up.
    if (regularContainer.unitView) {
        regularContainer.unitView->GetNode().SetActive(false);
    }
    // unitCardsGroup is left set on purpose of reuse: it is how ShowUnits knows that the cards
    // still exist.
    cachedUnitsData.unitBundlesLoaded = false;
    // The group is empty until the first contestant is shown, and then there is nothing to unload.
    if (!assetBundleGroup.empty()) {
        GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    }
}

// Releases the assets and hides the unit view; the card's own node stays as it is.
void GuildChallengeContestantElement::Hide() {
    UnloadAssetBundleGroup();
}

// The contestant's data and click callback remain in the pooled card until the next
// ShowForContestant overwrites them.
void GuildChallengeContestantElement::HandleOnWasReturnedToPool() {
    UnloadAssetBundleGroup();
}

}  // namespace grix
