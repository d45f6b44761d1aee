#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "content/heroes/LevelXpTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameServices;
class HeroAvatarView;
class MenuSystems;
class PostGameHeroXpCircleSequence;
class SoundPlayer;
class UserProgression;
class GameConfig;
struct ItemConfig;
struct MenuReference;

/// One panel of the disk's level-up: a spell that the new attunement level makes available, or a level of it that
/// the new attunement level lets the player upgrade to.
struct DiskAttunementUnlockData {
    const ItemConfig* spellItem = nullptr;
    bool unlocked = false;
    /// The spell level that can now be reached; 0 for an unlock.
    int upgradeableToLevel = 0;
};

/// The level-up of the hero spells' attunement disk: its own circle counts the attunement experience in, a
/// congratulation with the new disk level, and then, a tap at a time, a panel for each spell and spell level that
/// the new level opens.
class DiskLevelUpMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "DiskLevelUpMenu";
    static constexpr std::string_view kAssetBundleGroup = "LevelUpMenu";
    static constexpr int kModalDepth = 2200;
    static constexpr int kBackdropDepth = 450;
    static constexpr std::string_view kSuffixTerm = "term:disk_attunement/disk_point_short_header";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, GameServices* gameServices);
    /// `before` is the disk's level and experience on it before `amount` is gained; 0 when only the hero spells'
    /// unlock is to be shown. Ignored while open.
    void Show(LevelXpTable::LevelAndXp before, int amount, std::function<void()> onBack, std::function<void()> onShow);
    /// The tap anywhere on the screen.
    void OnContinue();
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The back key does nothing here, nor below: the level-up is left by taps, and the screens under it wait for it.
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    const std::vector<DiskAttunementUnlockData>& Unlocks() const { return unlocks; }
    int LevelAfter() const { return levelAfter; }

protected:
    /// A screen closed from outside, by its node, may be shown again.
    void OnDisable() override;

private:
    engine::Routine CongratulationSequence(int newLevel);
    engine::Routine LevelUpSequence();
    engine::Routine ShowUnlocks();
    engine::Routine UnlockSequence(DiskAttunementUnlockData unlock);

    Ref<engine::Label> text;
    Ref<engine::Label> newHeroLevelText;
    float congratulationTextDelay = 0.5f;
    Ref<Node> firstGroup;
    Ref<Node> secondGroup;
    Ref<engine::Label> tapToContinue;
    Ref<Node> unlocksLocator;
    Ref<Node> unlockTextLocator;
    Ref<Node> heroLocator;
    Ref<Node> unlockTextBlueprint;
    Ref<Node> levelUnlockBlueprint;
    Color tapToContinueTextColor = Color::White();
    Ref<PostGameHeroXpCircleSequence> xpCircle;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    GameServices* gameServices = nullptr;

    bool canHide = false;
    bool showNewUnlockOnContinue = false;
    bool fromWorldMap = false;
    bool open = false;
    bool levelUpSequenceStarted = false;
    int levelAfter = 0;
    int unlockIndex = 0;
    std::vector<DiskAttunementUnlockData> unlocks;
    std::vector<Node*> unlockPanels;
    /// The hero, made on the first showing and kept.
    Ref<HeroAvatarView> hero;
    std::function<void()> onBack;
    std::optional<Vector3> savedXpProgressPosition;
    Vector3 secondGroupStartPosition;
};

}  // namespace grix
