/*
 * Fills and runs a sliding page about one player, either the local one or another. Opening it
 * wipes the widgets, draws what is already known, asks the profile service for the full profile
 * and slides the page in; the reply then fills in the units, guild, campaign and, where it is
 * still lacking, the hero. The player id kept in userId ties a reply to the page on show, and a
 * request id of 0 means that none is pending. Closing has two stages: TryClose marks the page
 * closed, starts the slide and cancels the request, then OnClosed hides the node and frees the
 * hero. Init has to run before anything is shown, since most of its stored pointers are used
 * unchecked.
 */
#include "features/profiles/screens/PlayerProfileMenu.h"

#include <algorithm>
#include <array>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

// One card at most per element, and the cards appear in this order. A unit of another element
// never enters the line-up, though it can still be the single strongest unit.
constexpr std::array kLineupElements{UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};

// Labels are optional in the layout, so a missing one is passed over and callers need no check of
// their own.
void SetText(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

/// The unit of greatest power, the first of equals; only a power above 0 counts.
const UnitConfig* Strongest(const std::vector<UnitConfig>& units, int equipmentLevel, const GameConfig& gameConfig,
                            std::optional<UnitElement> element) {
    // The result points into the vector passed in, so it holds only while that vector lives and is
    // not changed. With powers 120, 300 and 300 the second unit wins, because a later equal does
    // not pass the strict comparison. Null comes back for an empty list or when nothing matches.
    const UnitConfig* strongest = nullptr;
    int strongestPower = 0;
    for (const UnitConfig& unit : units) {
        // Without an element the filter is off and units of all elements compete.
        if (unit.unit == nullptr || (element && unit.unit->element != *element)) {
            continue;
        }
        const int power = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(unit, equipmentLevel, gameConfig);
        if (power > strongestPower) {
            strongest = &unit;
            strongestPower = power;
        }
    }
    return strongest;
}

}  // namespace

void PlayerProfileMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, swipeToClose, displayNameText, avatarLocator, avatarButton, editProfileButton, heroPowerText,
                heroLocator, strongestUnit, unitCards, collectionSizeText, mythicalCreaturesCountText,
                legendaryCreaturesCountText, epicCreaturesCountText, campaingIconLocator, worldText,
                campaignProgressText, campaignProgressFill, campaingIconLocatorElite, worldTextElite,
                campaignProgressTextElite, campaignProgressFillElite, eliteCampaignRow, pvpRatingText, pvpTitleText,
                guildNameText, guildRatingText, guildIconContainer, goToGuildButton, teamPowerText, spinner,
                showInNormalMode, showInGuildChallengeMode, scoreLabel, attemptsLabel, fortificationElement,
                ownTeamBackground, opponentTeamBackground);
    GRIX_METHODS(archive, OnViewGuild, OnPlayerNameButton, Back);
}

// Keeps addresses, not copies, of what it is given, so those objects must outlive the menu. The
// catalogue, services, sound player and gear manager may be null and are checked where they are
// used; the others may not.
void PlayerProfileMenu::Init(MenuSystems& registry, UserProgression& progression, const Universe* catalogue,
                             GameServices* services, const MenuSetup& setup, SoundPlayer* player,
                             const GameConfig& config, HeroGearManager* gearManager) {
    menuSystems = &registry;
    userProgression = &progression;
    universe = catalogue;
    gameServices = services;
    menuSetup = &setup;
    soundPlayer = player;
    gameConfig = &config;
    heroGearManager = gearManager;
    if (fortificationElement && catalogue != nullptr) {
        fortificationElement->Init(config, *catalogue);
    }
    // onClose runs Back, which ends the showing and tells the opener; onClosed runs OnClosed,
    // which clears away the node's contents. Back does nothing on a page already marked closed, so
    // reaching it twice does no harm.
    swipeToClose->onClose = [this] { Back(); };
    swipeToClose->onClosed = [this] { OnClosed(); };
    GetNode().SetActive(false);
}

// The gear passed in counts only for another player; for the local player it is ignored in favour
// of the progression's own. This overload does not look at isOpen, so calling it on an open page
// refills that page for the new player and replaces the stored callback. The other two ways in
// check isOpen first.
void PlayerProfileMenu::Show(const std::string& playerId, const std::string& avatarId,
                             const std::string& trackingContext, bool me, std::function<void()> hideCallback,
                             Context context, std::optional<EquipmentMap> equipmentMap) {
    // While the page is still sliding away the call is dropped whole: nothing is reset or
    // requested, and hideCallback is never called.
    if (GetNode().IsActive() && swipeToClose->IsHiding()) {
        return;
    }

    // Must come before userId is set below, because the reset clears userId too.
    ResetTexts();
    onHideCallback = std::move(hideCallback);
    userIsMe = me;
    userId = playerId;
    playerProfile.reset();

    // The local player's gear is at hand, so the hero can be built at once. For another player
    // without a given map this stays empty, which tells OnGetPlayerProfile to take the gear from
    // the reply.
    equipment = me ? std::optional<EquipmentMap>(userProgression->userProgressionData.hero.GetEquipmentMapCopy())
                   : std::move(equipmentMap);
    if (equipment) {
        BuildHero(*equipment);
    } else if (heroLocator) {
        // Until the profile brings the hero's gear.
        heroLocator->SetActive(false);
    }

    // A request left from an earlier showing is cancelled first, so that only the newest one is
    // tracked by the id.
    if (lastPlayerProfileRequestId != 0 && gameServices != nullptr) {
        gameServices->playerEventService.CancelRequest(lastPlayerProfileRequestId);
    }
    lastPlayerProfileRequestId = 0;
    // userId is already set at this point, which matters because the reply is accepted only if its
    // id equals it.
    if (gameServices != nullptr && gameServices->playerProfileService) {
        lastPlayerProfileRequestId = gameServices->playerProfileService->GetPlayerProfile(
            playerId, Bind(this, &PlayerProfileMenu::OnGetPlayerProfile));
    }
    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
        tracking->TrackViewPlayerProfile(me, playerId, avatarId, trackingContext);
    }

    // The edit controls belong to the local player's page only; on others the button is hidden and
    // the avatar does not react.
    SceneNodeExtensions::SetActiveNullSafe(editProfileButton.Get(), me);
    if (avatarButton) {
        avatarButton->SetInteractable(me);
    }
    // Local progression supplies the rating and both campaign rows right away. The reply writes
    // the same widgets again later.
    if (me) {
        const UserProgressionData& player = userProgression->userProgressionData;
        SetText(pvpRatingText, std::to_string(player.pvp.GetVisibleRating()));
        SetCampaignProgress(player.locations.GetLastCompletedMainStoryLocation(false), false);
        SetCampaignProgress(player.locations.GetLastCompletedMainStoryLocation(true), true);
    }

    for (const Ref<Node>& node : showInNormalMode) {
        SceneNodeExtensions::SetActiveNullSafe(node.Get(), context == Context::None);
    }
    for (const Ref<Node>& node : showInGuildChallengeMode) {
        SceneNodeExtensions::SetActiveNullSafe(node.Get(), context == Context::GuildChallenge);
    }
    // For a guild challenge the two backgrounds are left alone, since ShowForGuildChallenge has
    // set them by the member's team before calling this.
    if (context != Context::GuildChallenge) {
        SceneNodeExtensions::SetActiveNullSafe(ownTeamBackground.Get(), true);
        SceneNodeExtensions::SetActiveNullSafe(opponentTeamBackground.Get(), false);
    }

    SceneNodeExtensions::SetActiveNullSafe(spinner.Get(), true);
    isOpen = true;
    GetNode().SetActive(true);
    swipeToClose->Open(true, false);
    menuSystems->modalManager.ShowDirection(*this, kTrackingId, kDepth, false, Direction::Up, ModalGroup::Popups);
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
    }
}

// Opens the page from a short profile whose name, avatar and levels are already known. On an open
// page it does nothing, and the callback is dropped uncalled.
void PlayerProfileMenu::Show(const BasicPlayerProfile& basicPlayerProfile, const std::string& trackingContext,
                             std::function<void()> hideCallback) {
    if (isOpen) {
        return;
    }
    const SocialUser& user = basicPlayerProfile.socialUser;
    Show(user.userId, user.avatarId, trackingContext, user.me, std::move(hideCallback), Context::None, std::nullopt);
    // Has to follow the Show above, which blanks the name and the avatar.
    ShowNameAndAvatar(user.displayName, basicPlayerProfile.avatar);
    heroLevel = user.heroLevel;
    equipmentLevel = user.equipmentLevel;
    // The team power is not known until the units arrive, so the line starts with 0 beside the
    // known level. UpdatePlayerUnits later writes both numbers.
    SetPowerLine(0, heroLevel);
}

// Fills the challenge widgets first, then opens the page. If the event has no guild challenge, or
// the player is in neither team's member data, the context stays None and an ordinary profile
// opens. The score and attempts written here survive the later reset, which does not touch those
// two labels.
void PlayerProfileMenu::ShowForGuildChallenge(const std::string& playerId, const std::string& avatarId,
                                              const std::string& trackingContext, bool me,
                                              const LiveEventProgressionData& liveEvent,
                                              const FortificationConfig* offensiveFortificationConfig) {
    if (isOpen) {
        return;
    }
    Context context = Context::None;
    if (liveEvent.guildChallenge != nullptr) {
        bool isOwnTeam = false;
        if (const GuildChallengeTeamMemberData* member =
                liveEvent.guildChallenge->GetTeamMemberData(playerId, isOwnTeam)) {
            SetText(scoreLabel, std::to_string(member->accumulatedScore));
            const int total = liveEvent.guildChallenge->GetTotalNumberOfAttempts(&liveEvent);
            // Attempts left over attempts in all: with 5 in total and 2 used the label reads
            // "3/5".
            SetText(attemptsLabel, std::to_string(total - member->numAttempts) + "/" + std::to_string(total));
            if (fortificationElement) {
                GuildChallengeFortificationData fortification;
                fortification.fortificationConfig = offensiveFortificationConfig;
                fortification.current = member->fortification;
                // The element gets a callback that does nothing, so the fortification cannot be
                // changed from this page.
                fortification.onCheatChangeFortification = [](int) {};
                fortification.isOffensive = true;
                fortification.isOwnTeam = isOwnTeam;
                fortification.showInfoPopup = true;
                fortificationElement->Show(fortification, swipeToClose.Get(), false);
            }
            SceneNodeExtensions::SetActiveNullSafe(ownTeamBackground.Get(), isOwnTeam);
            SceneNodeExtensions::SetActiveNullSafe(opponentTeamBackground.Get(), !isOwnTeam);
            context = Context::GuildChallenge;
        }
    }
    // No hide callback is passed, and Back checks for an empty one before calling.
    Show(playerId, avatarId, trackingContext, me, {}, context, std::nullopt);
}

// Completes the page once the service answers. An error, an empty reply or a reply about another
// player leaves everything as Show drew it. As userId is cleared on reset and on closing, a late
// answer for a page that is gone finds no match.
void PlayerProfileMenu::OnGetPlayerProfile(std::optional<ExtendedPlayerProfile> profile, const MaybeError& error) {
    if (error || !profile || profile->userId != userId) {
        return;
    }
    lastPlayerProfileRequestId = 0;
    playerProfile = std::move(profile);
    // Refers into the stored member, not into the parameter, which has just been moved from. It
    // stays valid as long as playerProfile is not reset or replaced.
    const ExtendedPlayerProfile& shown = *playerProfile;
    SceneNodeExtensions::SetActiveNullSafe(spinner.Get(), false);

    int epic = 0;
    int legendary = 0;
    int mythical = 0;
    for (const UnitInfo& unit : shown.units) {
        // Logs each id the content lacks; such a unit still counts toward the collection below.
        const UnitTypeConfig* type = gameConfig->GetUnit(unit.unitId, true);
        if (type == nullptr) {
            continue;
        }
        epic += type->rarity == Rarity::Epic ? 1 : 0;
        legendary += type->rarity == Rarity::Legendary ? 1 : 0;
        mythical += type->rarity == Rarity::Mythical ? 1 : 0;
    }

    // Only when Show had no gear to work with. Otherwise the hero already stands, and building it
    // again would throw away the parts loaded so far.
    if (!equipment) {
        equipment = shown.equipment;
        BuildHero(*equipment);
    }

    StringReplaceParameters collection;
    collection.AddParameter("num_collected", static_cast<int>(shown.units.size()));
    // The total counts player units that have a gem; null entries and units without one are left
    // out.
    collection.AddParameter("total",
                            static_cast<int>(std::ranges::count_if(gameConfig->playerUnits, [](const auto* unit) {
                                return unit != nullptr && unit->gem != nullptr;
                            })));
    SetText(collectionSizeText, LocalizationUtil::GetString("term:collection/num_collected", collection));
    SetText(mythicalCreaturesCountText, "x" + std::to_string(mythical));
    SetText(legendaryCreaturesCountText, "x" + std::to_string(legendary));
    SetText(epicCreaturesCountText, "x" + std::to_string(epic));

    // Both levels must be set before UpdatePlayerUnits, which reads them for the card figures and
    // the team power.
    heroLevel = shown.level;
    equipmentLevel = shown.equipmentLevel;
    UpdatePlayerUnits(shown);

    SetText(pvpRatingText, std::to_string(shown.pvpRating.value_or(0)));
    if (guildNameText) {
        if (shown.guildName.empty()) {
            guildNameText->SetText(LocalizationUtil::GetString("term:ui/player_not_in_a_guild"));
        } else {
            // A guild name is written by players, so it is shown as typed, while the text for
            // having no guild comes from the localization.
            guildNameText->SetTextAsTyped(shown.guildName);
        }
    }
    if (goToGuildButton) {
        // Without a guild there is nothing to view: the button goes rather than standing there unusable.
        goToGuildButton->SetInteractable(!shown.guildId.empty());
        goToGuildButton->GetNode().SetActive(!shown.guildId.empty());
    }
    if (guildIconContainer) {
        if (shown.guildId.empty()) {
            RenderUtil::DestroyChildren(guildIconContainer.Get());
        } else {
            UIUtils::SetAvatar(*guildIconContainer, &menuSetup->GetGuildIcon(shown.guildIcon));
        }
    }
    // The menu setup answers the title's name already in the player's language.
    SetText(pvpTitleText, menuSetup->GetPvpTitleName(shown.pvpTitleId.value_or("")));

    // A missing or empty id gives null, which SetCampaignProgress takes as no progress: world 0,
    // order 0.
    const auto location = [this](const std::optional<std::string>& id) -> const LocationConfig* {
        return id && !id->empty() ? gameConfig->GetLocation(*id, false) : nullptr;
    };
    SetCampaignProgress(location(shown.lastCompletedLocationId), false);
    SetCampaignProgress(location(shown.lastCompletedEliteLocationId), true);

    // Compares against the logged-in user rather than trusting the flag given to Show, as this
    // decides which avatar entry the catalogue returns.
    const bool profileIsMe = gameServices != nullptr && shown.userId == gameServices->GetLoginUser().userId;
    ShowNameAndAvatar(shown.displayName,
                      universe != nullptr ? universe->GetAvatarEntry(shown.avatar, profileIsMe) : nullptr);
    SilenceHero();
    // Stays last, so that the cards, icons and hero created above are already below this node.
    UIUtils::InheritSortingLayer(GetNode(), true);
}

// Builds unit configs from the profile, picks the line-up and the strongest unit from them, and
// replaces the cards on show. Needs heroLevel and equipmentLevel to be those of the profile
// already.
void PlayerProfileMenu::UpdatePlayerUnits(const ExtendedPlayerProfile& profile) {
    std::vector<UnitConfig> units;
    for (const UnitInfo& info : profile.units) {
        // Passes false because the count in OnGetPlayerProfile has already logged the unknown ids.
        if (gameConfig->GetUnit(info.unitId, false) == nullptr) {
            continue;
        }
        UnitConfig unit = UnitConfigFactory::CreateFromUnitInfo(info, {}, {}, {}, *gameConfig);
        if (unit.unit != nullptr) {
            units.push_back(std::move(unit));
        }
    }

    // Powers count the player's own gear, as every card of the player's does.
    const int ownGearLevel = userProgression->userProgressionData.items.GetTotalHeroGearLevel(true);
    std::vector<UnitConfig> lineup;
    // With red units of 500 and 700 and a green one of 300, the line-up is the red 700 followed by
    // the green 300. Elements without a unit leave no gap, so there may be fewer cards than
    // elements.
    for (UnitElement element : kLineupElements) {
        if (const UnitConfig* strongest = Strongest(units, ownGearLevel, *gameConfig, element)) {
            lineup.push_back(*strongest);
        }
    }

    if (unitCards) {
        RenderUtil::DestroyChildren(unitCards.Get());
        for (const UnitConfig& unit : lineup) {
            ShowUnitCard(*unitCards, unit);
        }
    }
    // The figure over the cards is what they show added up: each card counts the gear in its own power, which the
    // line-up's power counts once and rounds once, so that its figure would stand apart from the cards under it.
    int cardsPower = 0;
    for (const UnitConfig& unit : lineup) {
        cardsPower += UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(unit, equipmentLevel, *gameConfig);
    }
    SetText(teamPowerText, std::to_string(cardsPower));
    // The line beside the hero keeps the line-up's own power, so it may differ from the sum just
    // written to teamPowerText.
    SetPowerLine(UnitCalculator::GetTeamPowerWithEquipment(lineup, heroLevel, equipmentLevel, *gameConfig),
                 profile.level);

    if (strongestUnit) {
        RenderUtil::DestroyChildren(strongestUnit.Get());
        if (const UnitConfig* strongest = Strongest(units, ownGearLevel, *gameConfig, std::nullopt)) {
            ShowUnitCard(*strongestUnit, *strongest);
        }
    }
}

// Adds one card under the given root, for looking at only. Callers clear the root first, because
// cards are appended here. If the blueprint yields no card, nothing is shown and the rest of the
// page carries on.
void PlayerProfileMenu::ShowUnitCard(Node& root, const UnitConfig& unit) {
    auto* card = RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(), &root);
    if (card == nullptr) {
        return;
    }
    card->GetNode().SetActive(true);
    UnitCardConfig config;
    config.unit = unit.unit;
    config.collected = true;
    config.unitConfig = unit;
    config.showShardProgress = false;
    config.hideRedDot = true;
    // Loads under the page's own asset group, the one OnClosed unloads.
    config.assetGroup = kAssetBundleGroup;
    config.raycastTarget = false;
    // The shown player's gear, as the figure over the cards counts it.
    config.equipmentLevel = equipmentLevel;
    card->Init(userProgression->userProgressionData, *gameConfig, *menuSetup, config);
    // Runs after Init, so it has the last word on the state of the card's buttons.
    for (engine::Button* button : card->GetNode().GetComponentsInChildren<engine::Button>(true)) {
        button->SetInteractable(false);
    }
}

// Null stands for no completed location and is shown as the start of world 0.
void PlayerProfileMenu::SetCampaignProgress(const LocationConfig* location, bool elite) {
    SetCampaignProgress(location != nullptr ? location->world : 0, location != nullptr ? location->worldOrder : 0,
                        elite);
}

// Writes one campaign row, normal or elite, with the same steps for both; the flag picks the
// widgets and the list of world ends. Worlds count from 0, and order is the place within the
// world, not within the whole campaign.
void PlayerProfileMenu::SetCampaignProgress(int world, int order, bool elite) {
    const OptionalRef<engine::Label>& text = elite ? worldTextElite : worldText;
    const OptionalRef<Node>& icon = elite ? campaingIconLocatorElite : campaingIconLocator;
    const OptionalRef<engine::Label>& progress = elite ? campaignProgressTextElite : campaignProgressText;
    const OptionalRef<engine::UiImage>& fill = elite ? campaignProgressFillElite : campaignProgressFill;

    if (universe != nullptr) {
        SetText(text, universe->GetWorldName(world));
        // A world the catalogue does not know leaves the icon as it was.
        if (const Universe::World* designed = universe->GetWorld(world); designed != nullptr && icon) {
            UIUtils::SetAvatar(*icon, designed->crestBlueprint.Get());
        }
    }

    // The world's places run from the end of the world before it to the end of this one.
    const std::vector<const LocationConfig*>& ends =
        elite ? gameConfig->standardLocations.endOfWorldElite : gameConfig->standardLocations.endOfWorld;
    if (elite) {
        // Without an elite campaign the row would only ever read the first world's name over a bar of nothing.
        SceneNodeExtensions::SetActiveNullSafe(eliteCampaignRow.Get(), !ends.empty());
    }
    // An index outside the list or a null entry gives 0, so a short or empty list is never read
    // past its end.
    const auto orderOf = [&ends](int index) {
        return index >= 0 && index < static_cast<int>(ends.size()) && ends[index] != nullptr ? ends[index]->order : 0;
    };
    // If world 0 ends at order 12 and world 1 at order 30, world 1 has 30 - 12 = 18 places. World
    // 0 has nothing before it and keeps its 12.
    const int total = orderOf(world) - (world > 0 ? orderOf(world - 1) : 0);

    StringReplaceParameters parameters;
    parameters.AddParameter("num_completed", order);
    parameters.AddParameter("total", total);
    SetText(progress, LocalizationUtil::GetString("term:campaign/gms_progress_text2", parameters));
    if (fill) {
        // 9 of 18 places fill half the bar, and an order above the total stops at full. A total
        // below 1 gives a full bar without dividing, which keeps a zero out of the division.
        fill->SetFillAmount(total < 1 ? 1.0f
                                      : std::clamp(static_cast<float>(order) / static_cast<float>(total), 0.0f, 1.0f));
    }
}

// Both numbers sit in one localized sentence, so each call rewrites both and a caller that knows
// only one still has to supply the other.
void PlayerProfileMenu::SetPowerLine(int teamPower, int level) {
    StringReplaceParameters parameters;
    parameters.AddParameter("team_power", teamPower);
    parameters.AddParameter("hero_level", level);
    SetText(heroPowerText, LocalizationUtil::GetString("term:ui/player_profile_team_power_and_level", parameters));
}

// The avatar may be null, for instance when there is no catalogue to look it up in, and is passed
// on as it is.
void PlayerProfileMenu::ShowNameAndAvatar(const std::string& name, const AvatarEntry* avatar) {
    if (displayNameText) {
        // Another player's name is shown as typed, never read as markup.
        displayNameText->SetTextAsTyped(name);
    }
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, avatar);
    }
}

// Replaces the hero in the locator with one wearing the given gear. Both callers pass the
// equipment member, which outlives this call; keep it so, since the view is handed the map's
// address.
void PlayerProfileMenu::BuildHero(const EquipmentMap& equipmentMap) {
    if (heroGearManager == nullptr) {
        // The gear's manager may come up after the menu was made.
        if (Globals* globals = Globals::GetDontCreate()) {
            // Kept in the member, so later calls skip the lookup.
            heroGearManager = globals->heroGearManager.Get();
        }
    }
    if (!heroLocator) {
        return;
    }
    // Where no hero can be built, the line-up takes its place rather than leaving it empty.
    heroLocator->SetActive(heroGearManager != nullptr);
    if (heroGearManager == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(heroLocator.Get());
    // The avatar is drawn into a picture of the locator's size: a model under a plain rectangle would not show.
    HeroAvatarView* view =
        HeroAvatarView::Show(*heroGearManager, *heroLocator, {0, 0}, &equipmentMap, kAssetBundleGroup);
    if (view != nullptr) {
        // Its parts arrive as they load, each with its own effects.
        view->onBuildDone.Subscribe(this, [this](bool) { SilenceHero(); });
    }
    // Covers the effects that are there already, while the subscription above covers those that
    // come with parts loaded later.
    SilenceHero();
}

// Works on whatever hangs under the locator at this moment and may be repeated freely. Parts added
// afterwards are not covered, which is why it is called again after each build and after the
// reply.
void PlayerProfileMenu::SilenceHero() {
    if (!heroLocator) {
        return;
    }
    // The profile is looked at, not played: the hero stays silent, whether its effects play a sound themselves or
    // hand their animation events on.
    for (Effects* effects : heroLocator->GetComponentsInChildren<Effects>(true)) {
        effects->GetEffectsPlayer().playSounds = false;
    }
    for (EffectsRedirector* redirector : heroLocator->GetComponentsInChildren<EffectsRedirector>(true)) {
        redirector->playSounds = false;
        redirector->redirectToSoundManager = false;
    }
}

// Brings the page back to a state that shows nothing of the player before. Counts that only the
// reply can give read "?", while the rating and campaign start from 0. Clearing userId also makes
// a reply still under way fail its id check.
void PlayerProfileMenu::ResetTexts() {
    userId.clear();
    SetText(teamPowerText, "?");
    StringReplaceParameters collection;
    collection.AddParameter("num_collected", "?");
    collection.AddParameter("total", "?");
    SetText(collectionSizeText, LocalizationUtil::GetString("term:collection/num_collected", collection));
    SetText(mythicalCreaturesCountText, "x?");
    SetText(legendaryCreaturesCountText, "x?");
    SetText(epicCreaturesCountText, "x?");
    RenderUtil::DestroyChildren(unitCards.Get());
    RenderUtil::DestroyChildren(strongestUnit.Get());
    for (const OptionalRef<engine::Label>* label :
         {&displayNameText, &guildNameText, &guildRatingText, &pvpTitleText, &worldText, &worldTextElite}) {
        SetText(*label, {});
    }
    SetText(pvpRatingText, "0");
    StringReplaceParameters none;
    none.AddParameter("num_completed", 0);
    none.AddParameter("total", 0);
    const std::string noProgress = LocalizationUtil::GetString("term:campaign/gms_progress_text2", none);
    SetText(campaignProgressText, noProgress);
    SetText(campaignProgressTextElite, noProgress);
    for (const OptionalRef<engine::UiImage>* fill : {&campaignProgressFill, &campaignProgressFillElite}) {
        if (*fill) {
            (*fill)->SetFillAmount(0);
        }
    }
    RenderUtil::DestroyChildren(campaingIconLocator.Get());
    RenderUtil::DestroyChildren(campaingIconLocatorElite.Get());
    RenderUtil::DestroyChildren(avatarLocator.Get());
    RenderUtil::DestroyChildren(guildIconContainer.Get());
    SetPowerLine(0, 0);
    if (goToGuildButton) {
        // Only blocks the button until a reply brings a guild id; whether its node is visible is
        // decided there.
        goToGuildButton->SetInteractable(false);
    }
}

// Returns true only for the call that really closes the page, which lets Back notify the opener
// once per showing. Called on its own it leaves onHideCallback uncalled.
bool PlayerProfileMenu::TryClose() {
    if (!isOpen) {
        return false;
    }
    // Cleared before Hide, so that if hiding leads back here through onClose, the second call ends
    // at the check above.
    isOpen = false;
    swipeToClose->Hide(true);
    if (lastPlayerProfileRequestId != 0 && gameServices != nullptr) {
        gameServices->playerEventService.CancelRequest(lastPlayerProfileRequestId);
    }
    lastPlayerProfileRequestId = 0;
    return true;
}

void PlayerProfileMenu::Back() {
    if (TryClose()) {
        // Moved into a local before the call, so the callback can set a new onHideCallback without
        // replacing the function that is running.
        if (auto hidden = std::move(onHideCallback)) {
            hidden();
        }
    }
}

// Runs once the slide has ended, so the page keeps its contents while it is still visible. The
// hero goes before its asset group is unloaded, because it is built from that group.
void PlayerProfileMenu::OnClosed() {
    GetNode().SetActive(false);
    userId.clear();
    RenderUtil::DestroyChildren(heroLocator.Get());
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

// The press is consumed in every case, so nothing further handles it. The page closes only if
// nobody consumed the press before and the edit popup is not open on top of it.
void PlayerProfileMenu::OnModalBackButtonPressed(bool& consume) {
    const EditProfilePopup* edit = menuSystems != nullptr ? menuSystems->GetEditProfilePopup(false) : nullptr;
    if (!consume && (edit == nullptr || !edit->IsOpen())) {
        Back();
    }
    consume = true;
}

// The page must not be swiped away from under a unit's profile or the edit popup. A menu that
// comes back null counts as not open.
bool PlayerProfileMenu::CanSwipe() const {
    if (menuSystems == nullptr) {
        return true;
    }
    const UnitProfileMenu* unitProfile = menuSystems->GetUnitProfileMenu(false);
    const EditProfilePopup* edit = menuSystems->GetEditProfilePopup(false);
    return (unitProfile == nullptr || !unitProfile->IsOpen()) && (edit == nullptr || !edit->IsOpen());
}

void PlayerProfileMenu::OnFrame() {
    // Asked anew every frame, so opening or closing one of those menus needs no notice to this
    // page.
    swipeToClose->SetEnabled(CanSwipe());
}

void PlayerProfileMenu::OnViewGuild() {
    // Before the reply there is no guild id to show, and a player without a guild has an empty
    // one.
    if (!playerProfile || playerProfile->guildId.empty()) {
        return;
    }
    GuildInfoSlideUp* slideUp = menuSystems->GetGuildInfoSlideUp();
    if (slideUp == nullptr) {
        return;
    }
    // A slide-up already open, perhaps on another guild, is closed first so that Show starts it
    // afresh.
    if (slideUp->IsOpen()) {
        slideUp->Close();
    }
    slideUp->Show(playerProfile->guildId, Bind(this, [this] {
                      // The player joined the guild on show: its screen follows.
                      Back();
                      if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
                          worldMenu->ShowGuild();
                      }
                  }));
}

// Opens the name and avatar popup, on the local player's page only. The page must have finished
// sliding in, so a tap during the movement does nothing.
void PlayerProfileMenu::OnPlayerNameButton() {
    if (!userIsMe || !swipeToClose->IsFullyOpen() || gameServices == nullptr || !gameServices->playerProfileService) {
        return;
    }
    PlayerProfileService& profiles = *gameServices->playerProfileService;
    const BasicPlayerProfile& mine = profiles.GetMyBasicPlayerProfile();
    EditProfilePopup* edit = menuSystems->GetEditProfilePopup();
    // Even on a page marked as the local player's, the id must match the service's own profile;
    // otherwise the popup would start from a name and avatar other than those shown.
    if (edit == nullptr || mine.socialUser.userId != userId) {
        return;
    }
    // With no name change done yet the popup opens as the first time; from one change on it opens
    // as NonForced.
    const EditProfilePopup::EditProfileSource source = profiles.GetNumHeroNameChangesDone() == 0
                                                           ? EditProfilePopup::EditProfileSource::NonForcedFirstTime
                                                           : EditProfilePopup::EditProfileSource::NonForced;
    edit->Show(mine.socialUser.displayName, mine.socialUser.avatarId, source,
               Bind(this,
                    [this](const std::string&, const std::string&) {
                        // Reads the profile again instead of using the callback's strings, because
                        // ShowNameAndAvatar needs the avatar's entry and the callback only brings
                        // its id.
                        const BasicPlayerProfile& updated =
                            gameServices->playerProfileService->GetMyBasicPlayerProfile();
                        ShowNameAndAvatar(updated.socialUser.displayName, updated.avatar);
                    }),
               {});
}

}  // namespace grix
