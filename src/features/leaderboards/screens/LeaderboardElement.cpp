/*
 * Turns a leaderboard player into display data and builds the matching row on screen.
 * GetLeaderboardElementVisual picks the layout and widget for a location and fills in the texts;
 * LeaderboardElement::Setup then clears its root, instantiates that layout and lets the layout
 * fill its own labels, avatar, widget and ornaments. A visual without a blueprint leaves the
 * element empty. Presses go to the callback given at the latest Setup.
 */
#include "features/leaderboards/screens/LeaderboardElement.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

// Ties a screen location to its layout template and to two widgets, one for the player's own row
// and one for everybody else's. An empty widget id means that such rows get no widget.
struct LocationLook {
    const char* location;
    const char* layoutTemplateId;
    const char* ownWidgetId;
    const char* otherWidgetId;
};

// Location and template id are separate columns because they can differ: "event_leaderboard" uses
// the template "event". In the two top locations only the player's own row has a widget.
constexpr LocationLook kLocationLooks[] = {
    {"hero_challenge", "hero_challenge", "leaderboard_element_hero_challenge_you",
     "leaderboard_element_hero_challenge"},
    {"hero_challenge_top", "hero_challenge_top", "leaderboard_element_hero_challenge_top_you", ""},
    {"event_leaderboard", "event", "leaderboard_element_event_you", "leaderboard_element_event"},
    {"event_leaderboard_top", "event_top", "leaderboard_element_event_top_you", ""},
};

void SetText(const OptionalRef<engine::Label>& label, const std::string& term,
             const StringReplaceParameters& parameters) {
    if (!label) {
        return;
    }
    // An empty term hides the whole label node, so a reused layout does not go on showing an old
    // text.
    label->GetNode().SetActive(!term.empty());
    if (!term.empty()) {
        label->SetText(LocalizationUtil::GetString(term, parameters, true));
    }
}

}  // namespace

LeaderboardElementVisual LeaderboardElementVisual::GetLeaderboardElementVisual(const std::string& location,
                                                                               const PvpLeaderboardPlayer& player,
                                                                               const Universe& universe,
                                                                               const MenuSetup& menuSetup) {
    LeaderboardElementVisual visual;
    // A location that is not in the table matches nothing, so no blueprint or widget is chosen
    // here, while the texts below are filled in all the same.
    for (const LocationLook& look : kLocationLooks) {
        if (location == look.location) {
            visual.layoutTemplateBlueprint =
                universe.GetLeaderboardElementVisualTemplateBlueprint(look.layoutTemplateId).Get();
            visual.widgetSlotsComponentPromotionalAssetId = player.isPlayer ? look.ownWidgetId : look.otherWidgetId;
        }
    }
    // Positions count from zero and are shown from one: position 0 reads "1" and position 402
    // reads "403".
    visual.positionTerm = std::to_string(player.position + 1);
    visual.mainHeaderTerm = player.displayName;
    visual.subHeaderTerm = menuSetup.GetPvpTitleName(player.pvpTitleId);
    visual.customTextTerm = std::to_string(player.rating);
    // Kept zero-based, unlike the text above, because the layout compares it with ornament
    // indexes.
    visual.position = static_cast<int>(player.position);
    visual.avatarId = player.avatarId;
    return visual;
}

LeaderboardElementLayoutTemplate::LeaderboardElementLayoutTemplate() = default;
LeaderboardElementLayoutTemplate::~LeaderboardElementLayoutTemplate() = default;

void LeaderboardElementLayoutTemplate::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, mainHeaderText, subHeaderText, customText1, avatarRoot, positionBasedOrnament,
                promotionalAssetRoot);
}

void LeaderboardElementLayoutTemplate::Setup(const LeaderboardElementVisual& visual, const Universe& universe,
                                             const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                             const std::string& assetBundleGroup) {
    SetText(positionText, visual.positionTerm, visual.parameters);
    SetText(subHeaderText, visual.subHeaderTerm, visual.parameters);
    SetText(customText1, visual.customTextTerm, visual.parameters);
    if (mainHeaderText) {
        // The main header is a player's or a guild's name, shown as its owner wrote it.
        mainHeaderText->GetNode().SetActive(!visual.mainHeaderTerm.empty());
        mainHeaderText->SetTextAsTyped(visual.mainHeaderTerm);
    }

    if (avatarRoot && !visual.avatarId.empty()) {
        const AvatarEntry* avatar = universe.GetAvatarEntry(visual.avatarId, false);
        // The universe's entry is accepted only when it carries the id that was asked for. With no
        // entry, or one with another id, the id is looked up among the guild icons instead.
        if (avatar == nullptr || avatar->id != visual.avatarId) {
            avatar = &menuSetup.GetGuildIcon(visual.avatarId);
        }
        UIUtils::SetAvatar(*avatarRoot, avatar);
    }

    // The widget needs a place in the layout, an id and an instantiator; if one of them is
    // missing, the rest of the row is still set up.
    if (promotionalAssetRoot && !visual.widgetSlotsComponentPromotionalAssetId.empty() &&
        menuSystems.widgetInstantiator != nullptr) {
        composer = GrixUiComposer::Compose(*menuSystems.widgetInstantiator, assetBundleGroup,
                                           visual.widgetSlotsComponentPromotionalAssetId, *promotionalAssetRoot,
                                           &visual.promotionalAssetSlots, &visual.parameters);
    }

    // At most one ornament stays on, the one whose index equals the position. With three
    // ornaments, position 1 lights the second, and position 3 or beyond lights none.
    for (size_t i = 0; i < positionBasedOrnament.size(); ++i) {
        positionBasedOrnament[i]->SetActive(static_cast<int>(i) == visual.position);
    }
}

void LeaderboardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, layoutRoot);
    GRIX_METHODS(archive, OnPressed);
}

void LeaderboardElement::Setup(const LeaderboardElementVisual& visual, std::function<void()> newOnPressed,
                               const Universe& universe, const MenuSetup& menuSetup, MenuSystems& menuSystems,
                               const std::string& assetBundleGroup) {
    // Replaced before the early return below, so an element left without a layout still drops its
    // previous callback.
    onPressed = std::move(newOnPressed);
    // The old layout goes first, so Setup can be called again on the same element without stacking
    // layouts.
    RenderUtil::DestroyChildren(layoutRoot.Get());
    if (visual.layoutTemplateBlueprint == nullptr) {
        return;
    }
    auto* layout = RenderUtil::InstantiateBlueprint<LeaderboardElementLayoutTemplate>(
        &visual.layoutTemplateBlueprint->GetNode(), layoutRoot.Get());
    if (layout != nullptr) {
        // Switched on explicitly, so the row shows even when the blueprint's own node is inactive.
        layout->GetNode().SetActive(true);
        layout->Setup(visual, universe, menuSetup, menuSystems, assetBundleGroup);
    }
}

void LeaderboardElement::OnPressed() {
    // Setup may have been given no callback, or not been called yet, and calling an empty
    // std::function throws.
    if (onPressed) {
        onPressed();
    }
}

}  // namespace grix
