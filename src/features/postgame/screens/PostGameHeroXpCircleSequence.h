#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Camera;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace engine

class Effects;
class FastForwardController;
class GameConfig;
class MenuSystems;
class Settings;
class UnitProgressBar;
struct LevelXpTable;

/// The small overlay that counts experience into a level circle: it fades in, fills the ring and the bar level by
/// level, calls back at each level reached, and fades out. The hero's level-up screen shares one; the disk's level-up
/// screen has its own, with another unit word.
class PostGameHeroXpCircleSequence : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    /// Called at each level reached, with whether the count is being fast-forwarded.
    using BoolFunction = std::function<void(bool)>;

    static constexpr std::string_view kTrackingId = "PostGameHeroXpCircleSequence";
    static constexpr std::string_view kTickEffect = "CT_Player_LevelUpTick";
    static constexpr std::string_view kTickEndEffect = "CT_Player_LevelUpTick_End";
    static constexpr std::string_view kLevelUpEffect = "CT_Player_LevelUp";

    PostGameHeroXpCircleSequence();
    ~PostGameHeroXpCircleSequence() override;

    void Describe(Archive& archive) override;

    /// `suffixTerm` is the term of the unit word: "term:ui/xp" for the hero's experience.
    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, Settings* settings, std::string suffixTerm);
    /// Counts `xpGained` in from `xpBefore` on `levelBefore`. Without `uiCamera` or `followTransform` the group stays
    /// where its caller puts it; `fixedOffset` is added to its place when it follows.
    void Show(int xpBefore, int xpGained, int levelBefore, const LevelXpTable& levelXpTable,
              const Node* followTransform, const engine::Camera* uiCamera, BoolFunction onLevelUp, Vector3 fixedOffset,
              bool onLevelUpWhenDoneIfNoLevelUp);
    /// The count has ended, or was never started.
    bool IsDone() const { return isDone; }
    void OnSkip();
    bool IsMaxLevel(int level) const;

    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

    Node& XpGroup() const { return *xpGroup; }
    int VisibleLevel() const { return visibleLevel; }
    float CurrentXp() const { return currentXp; }

protected:
    void OnFrame() override;

private:
    engine::Routine MainSequence();
    engine::Routine CountUp();
    void CalculateXp(int preXp, int addedXp);
    void ShowXpText(int current, int end);
    bool FastForwarding();
    void PlayEffect(std::string_view name, bool loop);
    void StopEffect(std::string_view name);

    Ref<engine::CanvasGroup> canvasGroup;
    OptionalRef<Node> skipButton;
    OptionalRef<Effects> effects;
    Ref<engine::UiImage> xpProgressImage;
    Ref<engine::Label> xpLevelText;
    Ref<engine::Label> xpText;
    Ref<Node> xpGroup;
    Ref<UnitProgressBar> progressBar;
    Ref<Node> maxLevelGroup;

    float currentXp = 0;
    int startXp = 0;
    int targetXp = 0;
    int levelXp = 0;
    int visibleLevel = 0;
    int xpGained = 0;
    bool isDone = true;
    float fadeAlpha = 0;
    float fadeoutDelay = 0;

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    BoolFunction onLevelUp;
    std::unique_ptr<FastForwardController> fastForwardController;
    const engine::Camera* uiCamera = nullptr;
    const Node* followTransform = nullptr;
    Vector3 fixedOffset;
    bool onLevelUpWhenDoneIfNoLevelUp = false;
    const LevelXpTable* levelXpTable = nullptr;
    std::string suffixTerm;
};

}  // namespace grix
