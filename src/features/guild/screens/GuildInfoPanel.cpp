/*
 * Fills the guild summary panel from either a full guild state or a set of separate values. The
 * first Setup breaks the state down and hands it to the second, which writes all the labels,
 * badges and images. Init supplies the game config that holds the level and activity limits, and
 * the overload for a guild state needs it beforehand. Two taps are handled: the options button
 * runs the stored action, and the activity mark toggles its tooltip.
 */
#include "features/guild/screens/GuildInfoPanel.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"

namespace grix {

void GuildInfoPanel::GuildActivityUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, high, medium, low, tooltip);
}

void GuildInfoPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, memberCountText, idText, rankText, descriptionText, minLevelText, minLevelTitleText,
                lastDungeonSeasonText, buffLevelText, closedBadgeObject, levelBadgeObject, guildOptionsButton,
                guildIconContainer, countryFlag, activity, optedInForGuildChallengeElement);
    GRIX_METHODS(archive, OnGuildOptionsButton, OnActivityClicked);
}

// Stores addresses only, so both objects must outlive the panel.
void GuildInfoPanel::Init(UserProgression& progression, const GameConfig& content) {
    userProgression = &progression;
    gameConfig = &content;
}

void GuildInfoPanel::Setup(const MenuSetup& menuSetup, const GuildState* guildState, std::function<void()> onOptions) {
    // Copied rather than moved, as the other overload still needs the function below.
    onGuildOptionsButton = onOptions;
    if (guildState == nullptr) {
        // With no state, the action is replaced but the panel's contents stay as they were.
        return;
    }
    const CountryEntry& country = menuSetup.GetCountry(guildState->countryCode);
    Setup(guildState->guildTag, guildState->guildRank, guildState->guildDescription,
          menuSetup.GetGuildIcon(guildState->guildIcon), static_cast<int>(guildState->guildMembers.size()),
          guildState->maxNumMembers, guildState->minLevelCriteria, std::move(onOptions), country.sprite,
          GuildProgressionData::GetBuffLevel(guildState->totalDonated, *gameConfig), guildState->activityScorePct,
          guildState->lastSeasonDungeonPlacement, guildState->GetNumGuildMembersOptedInAndEligibleForGuildChallenge());
}

// Can be called without a guild state, for a guild known only by its summary. Missing values have
// their own display: a null flag hides the image, and an absent buff level or season place shows a
// dash.
void GuildInfoPanel::Setup(const std::string& tag, int rank, const std::string& description, const AvatarEntry& icon,
                           int memberCount, int maxMembers, int minLevel, std::function<void()> onOptions,
                           const engine::Sprite* flag, std::optional<int> buffLevel, int activityPercent,
                           std::optional<int> lastDungeonSeasonPosition, int optedIn) {
    guildTag = tag;
    onGuildOptionsButton = std::move(onOptions);
    // Another guild's summary has no options to offer.
    if (Node* options = guildOptionsButton.Get()) {
        // An empty function hides the button, so the caller decides by its argument whether
        // options are offered.
        options->SetActive(static_cast<bool>(onGuildOptionsButton));
    }
    memberCountText->SetText(fmt::format("{}/{}", memberCount, maxMembers));
    idText->SetText(LocalizationUtil::GetString2("term:ui/guild_tag").Replace("guild_tag", tag).ToString());
    if (engine::Label* label = rankText.Get()) {
        label->SetText(LocalizationUtil::GetString2("term:ui/guild_rank").Replace("guild_rank", rank).ToString());
    }
    // A player wrote the description, so it is set as typed, like the guild name in the search
    // list.
    descriptionText->SetTextAsTyped(description);
    // A guild is closed when its minimum level equals the config's top level. Without a config it
    // can't be told, and the guild is shown as open.
    const bool closed = gameConfig != nullptr && minLevel == gameConfig->guild->joinCriteriaLevelMax;
    closedBadgeObject->SetActive(closed);
    levelBadgeObject->SetActive(!closed);
    // The level is blanked when closed, because the title then says so and a number beside it
    // would mislead.
    minLevelText->SetText(closed ? std::string() : fmt::format("{}", minLevel));
    minLevelTitleText->SetText(LocalizationUtil::GetString(closed ? "ui/guild_closed" : "ui/guild_min_lvl"));
    if (engine::UiImage* image = countryFlag.Get()) {
        image->SetSprite(flag);
        image->GetNode().SetActive(flag != nullptr);
    }
    // Clears the previous guild's icon, since an icon made from a blueprint is added as a child
    // each time.
    RenderUtil::DestroyChildren(guildIconContainer.Get());
    if (const Node* blueprint = icon.blueprint.Get()) {
        RenderUtil::InstantiateBlueprint(blueprint, guildIconContainer.Get());
    } else if (const engine::Sprite* sprite = icon.sprite.Get()) {
        guildIconContainer->GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
    }
    buffLevelText->SetText(buffLevel ? fmt::format("{}", *buffLevel) : "-");
    // A place of 0 or less counts as no place, the same as a missing one.
    lastDungeonSeasonText->SetText(lastDungeonSeasonPosition && *lastDungeonSeasonPosition > 0
                                       ? fmt::format("{}", *lastDungeonSeasonPosition)
                                       : "-");
    // Without a config both limits are 0, so any percentage from 0 up counts as high.
    const int high = gameConfig != nullptr ? gameConfig->guild->highActivityPct : 0;
    const int medium = gameConfig != nullptr ? gameConfig->guild->mediumActivityPct : 0;
    // The lower end of each band belongs to it: with limits of 70 and 40, 70 is high, 69 and 40
    // are medium and 39 is low. One mark shows at a time as long as the medium limit isn't above
    // the high one.
    activity.high->SetActive(activityPercent >= high);
    activity.medium->SetActive(activityPercent < high && activityPercent >= medium);
    activity.low->SetActive(activityPercent < medium);
    if (engine::Label* optIn = optedInForGuildChallengeElement.Get()) {
        // Measured against the current members, not the maximum: 12 of 30 members reads "12/30".
        optIn->SetText(fmt::format("{}/{}", optedIn, memberCount));
    }
}

void GuildInfoPanel::OnGuildOptionsButton() {
    if (onGuildOptionsButton) {
        // The copy keeps the action alive if it leads to a new Setup, which replaces the stored
        // one.
        const std::function<void()> action = onGuildOptionsButton;
        action();
    }
}

// The same tap opens and closes the tooltip; a layout without one ignores it.
void GuildInfoPanel::OnActivityClicked() {
    if (Node* tooltip = activity.tooltip.Get()) {
        tooltip->SetActive(!tooltip->IsActive());
    }
}

}  // namespace grix
