#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "content/heroes/HeroStatsData.h"
#include "content/heroes/LevelXpTable.h"
#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class GameServices;
class HeroAvatarView;
class SoundPlayer;
class UserProgression;
struct Universe;
class MenuSystems;
struct MenuReference;
struct PlayerLevelUnlockData;

/// The panel that announces what a new level opens: its headers, its text, its icon and the chest it brings.
class LevelUpUnlock : public engine::Component {
public:
    void Describe(Archive& archive) override;
    /// A spell shows its own description where there is one; anything else the plain one.
    void Setup(bool isSpell);

    Ref<engine::Label> mainHeader;
    Ref<engine::Label> header;
    Ref<engine::Label> description;
    OptionalRef<engine::Label> spellDescription;
    Ref<engine::UiImage> icon;
    Ref<Node> iconContainer;
    Ref<Node> chestGroup;
    Ref<Node> chestContainer;
};

/// The hero's level-up: a congratulation, the hero's stats with the increases of the new level popping up one by
/// one, the energy refill and, when the level opens a feature, its panel. Taps go on and close.
class LevelUpMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "LevelUpMenu";
    static constexpr std::string_view kAssetBundleGroup = "LevelUpMenu";
    static constexpr int kModalDepth = 2200;
    static constexpr int kBackdropDepth = 450;
    static constexpr std::string_view kIncreaseMarkup = "<color=#70FF71FF> +";

    /// Raised each time the screen closes.
    static inline std::function<void()> onPlayerLeveledUpDone = [] {};

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, GameServices* gameServices);
    /// `before` is the hero's level and XP on it before `amount` XP is gained.
    void Show(LevelXpTable::LevelAndXp before, int amount, std::function<void()> onClose, std::function<void()> onShow);
    /// The tap anywhere on the screen.
    void OnDismiss();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The level-up is left by its taps alone, and the back key goes no further: the screens below wait for it.
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    int LevelAfter() const { return levelAfter; }

private:
    void Setup(const HeroStatsData& statsDelta, int newLevel, std::function<void()> onShow);
    void ShowStatValue(engine::Label& label, int base, int increase) const;
    void ShowStats();
    void PopUpStat(std::string_view term, int amount);
    engine::Routine CongratulationSequence(int newLevel);
    engine::Routine LevelUpSequence();
    engine::Routine StatsSequence();
    engine::Routine UnlockSequence();

    Ref<engine::Label> text;
    Ref<engine::Label> newHeroLevelText;
    Ref<engine::Label> healthValue;
    Ref<engine::Label> manaValue;
    Ref<engine::Label> spellPowerValue;
    Ref<engine::Label> wallPowerValue;
    Ref<engine::Label> colorBombPowerValue;
    Ref<engine::Label> maxEnergyValue;
    Ref<engine::Label> potencyValue;
    Ref<Node> wallPowerSceneNode;
    Ref<Node> colorbombPowerSceneNode;
    Ref<Node> potencySceneNode;
    Ref<Node> firstGroup;
    Ref<Node> secondGroup;
    Ref<engine::Label> tapToContinue;
    Ref<Node> statIncreaseGroup;
    Ref<Node> unlocksLocator;
    Ref<Node> unlockTextLocator;
    Ref<Node> heroLocator;
    Ref<Node> unlockTextBlueprint;
    Ref<Node> statIncreaseBlueprint;
    Ref<Node> levelUnlockBlueprint;
    Color tapToContinueTextColor = Color::White();
    Color tapToContinueTextColorTutorial = Color::White();
    float congratulationTextDelay = 0.5f;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    GameServices* gameServices = nullptr;
    Vector3 secondGroupStartPosition;
    bool canHide = false;
    bool showNewUnlockOnContinue = false;
    bool fromWorldMap = false;
    /// The circle's first level-up in this showing has started the sequence.
    bool levelUpSequenceStarted = false;
    /// Where the circle's group stood before this screen placed it; it goes back there on closing.
    std::optional<Vector3> savedXpProgressPosition;
    int levelAfter = 0;
    HeroStatsData statsDelta;
    std::function<void()> onClose;
    Node* newUnlock = nullptr;
    /// The hero, made on the first showing and kept.
    Ref<HeroAvatarView> hero;
    const PlayerLevelUnlockData* playerLevelUnlockData = nullptr;
    Tween heroStatsMoveTween;
};

}  // namespace grix
