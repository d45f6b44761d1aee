#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/progress/AnimationStep.h"

namespace grix {

namespace engine {
class ClipPlayer;
class Label;
class LayoutElement;
}  // namespace engine

class CopyRectTransform2;
class GameConfig;
class GuildChallengeFortificationTooltip;
class ProgressBar2;
class SwipeToClose;
struct Universe;
struct FortificationConfig;

/// What a fortification gauge shows: a guild's defence or a member's offence on its tier ladder, and the value the
/// player saw last, from which a loss is animated.
struct GuildChallengeFortificationData {
    const FortificationConfig* fortificationConfig = nullptr;
    int current = 0;
    /// A developer's change of one tier up (a positive argument) or down.
    std::function<void(int)> onCheatChangeFortification;
    std::function<void()> onFortificationPressed;
    bool isOffensive = false;
    bool isOwnTeam = false;
    int lastSeen = 0;
    /// With `start`, which archers defend the guild.
    int numWipes = 0;
    int start = 0;
    bool showInfoPopup = false;
};

/// The gauge of one guild challenge fortification: its points, the progress through the tier it stands in, the
/// tier's name, and on a tap a tooltip of what the tier sets against the attacker. It can count a loss down tier by
/// tier. Shown by the bout menu, the overview's columns, the contestant cards, the pre-game and post-game contents and
/// the player profile.
class GuildChallengeFortificationElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const Universe& universe);
    void Show(const GuildChallengeFortificationData& data, SwipeToClose* closingParent, bool animate);
    /// Counts a loss (a negative change) down from `startValue` over `duration` seconds, tier by tier.
    void VisualizeChange(int change, float duration, int startValue);
    void VisualizeChange(int change, float duration) { VisualizeChange(change, duration, fortificationData.current); }
    void UpdateTexts(int tier);
    void Hide() { UnloadAssetBundleGroup(); }
    void UnloadAssetBundleGroup();
    void CopyFortificationRectTransform(engine::LayoutElement* layoutElement, RectTransform* rectTransform);

    void Button_Fortification();
    void Button_CheatFortification(bool increase);
    void Button_CheatFortificationUp() { Button_CheatFortification(true); }
    void Button_CheatFortificationDown() { Button_CheatFortification(false); }
    void TryToHideTooltip();
    GuildChallengeFortificationTooltip* GetFortificationTooltip() const { return fortificationTooltip.Get(); }

    /// The legs of a loss from `startValue`: one per tier it passes through, each ending on the tier index it leaves
    /// the gauge on (the secondary end value). Empty for a rise, no change or a value in tier 0.
    static std::vector<AnimationStep> BuildLossSteps(const FortificationConfig& config, int change, float duration,
                                                     int startValue);
    /// Where `value` stands within its tier, as the bar shows it, and out of how much.
    static int PositionInTier(const FortificationConfig& config, int tierIndex, int value);
    static int TierDelta(const FortificationConfig& config, int tierIndex);
    /// The tier's name: the wyrms of an offence or the defence of a guild, destroyed at tier 0.
    static std::string HeaderText(bool offensive, int tier);

    const GuildChallengeFortificationData& ShownData() const { return fortificationData; }

    Ref<ProgressBar2> progressBar;
    OptionalRef<CopyRectTransform2> copyRectTransform;
    Ref<engine::Label> headerText;
    OptionalRef<Node> offensiveRoot;
    OptionalRef<Node> defensiveRoot;
    OptionalRef<Node> ownGuildRoot;
    OptionalRef<Node> enemyGuildRoot;
    Color ownGuildColor = Color::White();
    Color enemyGuildColor = Color::White();
    OptionalRef<Node> destroyedGroup;
    OptionalRef<Node> notDestroyedGroup;
    OptionalRef<Node> fortificationTooltipBlueprint;
    OptionalRef<Node> fortificationTooltipRoot;
    OptionalRef<RectTransform> stingerTarget;
    OptionalRef<engine::ClipPlayer> animation;
    OptionalRef<engine::Label> totalFortification;
    /// Shown in developer sessions only.
    OptionalRef<Node> cheatButtons;

private:
    void PlayStep(std::vector<AnimationStep> steps, size_t index);

    std::function<void(int)> onCheatChangeFortification;
    std::optional<std::string> assetBundleGroup;
    GuildChallengeFortificationData fortificationData;
    OptionalRef<GuildChallengeFortificationTooltip> fortificationTooltip;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    SwipeToClose* closingParent = nullptr;
};

}  // namespace grix
