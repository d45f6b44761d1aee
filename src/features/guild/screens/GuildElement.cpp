/*
 * Fills one row of the guild search list from plain values and passes a tap on to whoever filled
 * it. Setup does the whole job in one pass and can run again on the same row, since it clears the
 * old icon and sets each label anew. It also keeps the click function that OnGuildElementButton
 * later runs. The icon, flag and appear effect depend on what the menu setup and the layout
 * provide, so those parts are checked for null first.
 */
#include "features/guild/screens/GuildElement.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/math/Curve.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/widgets/animation/VisualBehaviours.h"

namespace grix {

void GuildElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, background1, background2, guildName, joinCriteriaText, populationText, placementText,
                guildIconRoot, flag, criteriaObject, statusText, panelAppear);
    GRIX_METHODS(archive, OnGuildElementButton);
}

void GuildElement::Setup(const GameConfig& gameConfig, const MenuSetup& menuSetup, const std::string& name,
                         const std::string& iconId, int minLevel, int members, int maxMembers,
                         std::optional<int> placement, const std::string& countryCode, int index,
                         std::function<void()> click, float appearDelay, float appearDuration,
                         const engine::Curve& appearCurve) {
    onClick = std::move(click);
    // Another player named the guild: its name is shown as typed, never read as markup.
    guildName->SetTextAsTyped(name);
    joinCriteriaText->SetText(fmt::format("{}", minLevel));
    populationText->SetText(fmt::format("{}/{}", members, maxMembers));
    // Rows alternate between two backgrounds: index 0 and 2 show the first, index 1 and 3 the
    // second.
    background1->SetActive(index % 2 == 0);
    background2->SetActive(index % 2 != 0);
    // Without this, a second Setup would stack a new icon on the old one.
    RenderUtil::DestroyChildren(guildIconRoot.Get());
    const AvatarEntry& icon = menuSetup.GetGuildIcon(iconId);
    if (const Node* blueprint = icon.blueprint.Get()) {
        RenderUtil::InstantiateBlueprint(blueprint, guildIconRoot.Get());
    } else if (const engine::Sprite* sprite = icon.sprite.Get()) {
        // The sprite goes on the root itself, so no child is made here.
        guildIconRoot->GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
    }
    if (PanelAppear* appear = panelAppear.Get()) {
        appear->Init(appearDelay, appearDuration, appearCurve);
    }
    if (engine::UiImage* image = flag.Get()) {
        const engine::Sprite* sprite = menuSetup.GetCountry(countryCode).sprite;
        image->SetSprite(sprite);
        image->GetNode().SetActive(sprite != nullptr);
    }
    // A missing place and a place below 1 both show as a dash.
    placementText->SetText(placement && *placement >= 1 ? fmt::format("{}", *placement) : "-");
    // The top level of the join rule doubles as the mark of a closed guild: were it 50, a minimum
    // of 50 would read as closed and hide the level, while 12 would read as open.
    const int closedLevel = gameConfig.guild->joinCriteriaLevelMax;
    criteriaObject->SetActive(minLevel < closedLevel);
    statusText->SetText(LocalizationUtil::GetString(minLevel == closedLevel ? "guild/guild_join_criteria_closed"
                                                                            : "guild/guild_join_criteria_open"));
}

void GuildElement::OnGuildElementButton() {
    if (onClick) {
        // Runs a copy, so the function stays alive even if the click sets this row up again or
        // destroys it.
        const std::function<void()> click = onClick;
        click();
    }
}

}  // namespace grix
