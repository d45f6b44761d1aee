#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class MenuSetup;
class UserProgression;
struct AvatarEntry;
struct GuildState;

namespace engine {
class Label;
class Sprite;
class UiImage;
}  // namespace engine

/// The summary of a guild: its tag, members, description, join rule, country, donation level, activity and last
/// season's guild boss place. The player's guild on the info tab and another guild on the guild info slide-up.
class GuildInfoPanel : public Component {
public:
    /// Which one of the three marks of activity shows, with a tooltip that explains them.
    struct GuildActivityUI {
        Ref<Node> high;
        Ref<Node> medium;
        Ref<Node> low;
        OptionalRef<Node> tooltip;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig);
    void Setup(const MenuSetup& menuSetup, const GuildState* guildState, std::function<void()> onOptions);
    void Setup(const std::string& guildTag, int rank, const std::string& description, const AvatarEntry& icon,
               int memberCount, int maxMembers, int minLevel, std::function<void()> onOptions,
               const engine::Sprite* countryFlag, std::optional<int> buffLevel, int activityPercent,
               std::optional<int> lastDungeonSeasonPosition, int optedIn);
    void OnGuildOptionsButton();
    void OnActivityClicked();

    Ref<engine::Label> memberCountText;
    Ref<engine::Label> idText;
    OptionalRef<engine::Label> rankText;
    Ref<engine::Label> descriptionText;
    Ref<engine::Label> minLevelText;
    Ref<engine::Label> minLevelTitleText;
    Ref<engine::Label> lastDungeonSeasonText;
    Ref<engine::Label> buffLevelText;
    Ref<Node> closedBadgeObject;
    Ref<Node> levelBadgeObject;
    OptionalRef<Node> guildOptionsButton;
    Ref<Node> guildIconContainer;
    OptionalRef<engine::UiImage> countryFlag;
    GuildActivityUI activity;
    OptionalRef<engine::Label> optedInForGuildChallengeElement;

private:
    std::function<void()> onGuildOptionsButton;
    std::string guildTag;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
