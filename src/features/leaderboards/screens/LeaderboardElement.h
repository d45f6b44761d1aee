#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/store/UiComposerCommands.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class LeaderboardElementLayoutTemplate;
class MenuSetup;
class MenuSystems;
class UiComposer;
struct PvpLeaderboardPlayer;
struct Universe;

/// What one leaderboard row shows and in which layout: the texts, the avatar or guild icon, the promotional widget
/// composed into it and the place, for the podium's ornaments. Made per row by the leaderboard menu.
struct LeaderboardElementVisual {
    const LeaderboardElementLayoutTemplate* layoutTemplateBlueprint = nullptr;
    std::string widgetSlotsComponentPromotionalAssetId;
    /// Each is a term resolved with `parameters`; an empty one hides its text.
    std::string positionTerm;
    std::string mainHeaderTerm;
    std::string subHeaderTerm;
    std::string customTextTerm;
    /// A player's avatar id or a guild's icon id.
    std::string avatarId;
    /// From 0.
    int position = 0;
    std::vector<UiComposerTargetCommand> promotionalAssetSlots;
    StringReplaceParameters parameters;

    /// The look of `player`'s row at `location` ("hero_challenge", "hero_challenge_top", "event_leaderboard",
    /// "event_leaderboard_top"); another location gives no layout.
    static LeaderboardElementVisual GetLeaderboardElementVisual(const std::string& location,
                                                                const PvpLeaderboardPlayer& player,
                                                                const Universe& universe, const MenuSetup& menuSetup);
};

/// One row layout of a leaderboard, a designed template: whichever texts, avatar, ornaments and widget place it has.
class LeaderboardElementLayoutTemplate : public Component {
public:
    LeaderboardElementLayoutTemplate();
    ~LeaderboardElementLayoutTemplate() override;

    void Describe(Archive& archive) override;

    void Setup(const LeaderboardElementVisual& visual, const Universe& universe, const MenuSetup& menuSetup,
               MenuSystems& menuSystems, const std::string& assetBundleGroup);

    OptionalRef<engine::Label> positionText;
    OptionalRef<engine::Label> mainHeaderText;
    OptionalRef<engine::Label> subHeaderText;
    OptionalRef<engine::Label> customText1;
    OptionalRef<Node> avatarRoot;
    /// One per podium place, from the first.
    std::vector<Ref<Node>> positionBasedOrnament;
    OptionalRef<Node> promotionalAssetRoot;

private:
    std::unique_ptr<UiComposer> composer;
};

/// A leaderboard row: holds the layout that its visual names and runs its press action.
class LeaderboardElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const LeaderboardElementVisual& visual, std::function<void()> onPressed, const Universe& universe,
               const MenuSetup& menuSetup, MenuSystems& menuSystems, const std::string& assetBundleGroup);
    void OnPressed();

    Ref<Node> layoutRoot;

private:
    std::function<void()> onPressed;
};

}  // namespace grix
