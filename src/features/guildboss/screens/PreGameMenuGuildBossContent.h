#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "ui/widgets/popups/CrystalsInfoTooltip.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class HeroGearManager;
class InputRelay;
class MenuSetup;
class MenuSystems;
class PlayerListElement;
class PreGameMenu;
class PregameMenuGuildBossCrest;
class Settings;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct GuildBossEncounter;
struct GuildState;
struct Reward;
struct Universe;

/// The pre-game screen's block for a guild boss raid: the boss, or the crystal being attacked, with its health; the
/// crystals' buffs on the boss or the crystal's own effect; the members' contributions to it; the set's reward chest;
/// and the damage of a bomb as it lands. The pre-game screen makes it from the raid's content on the first raid
/// battle it shows and keeps it until it clears.
class PreGameMenuGuildBossContent : public Component {
public:
    /// Contribution rows made of each kind as the block starts.
    static constexpr int kPooledRows = 5;
    /// The health shown while the guild's state has not come.
    static constexpr int kOfflineHp = 300;
    /// A bomb's number stands this much in front of the health it hits.
    static constexpr float kTextPopupDepth = 0.1f;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              Settings* settings, PreGameMenu* pregameMenu, const Universe* universe, HeroGearManager* heroGearManager,
              const std::string& assetBundleGroup);
    /// The guild argument is not read: the block reads the player's guild record.
    void Setup(std::shared_ptr<Encounter> encounter, const GuildState* guild, HeroGearManager* heroGearManager);
    void OnMenuRelease();

    /// The screen asks it before it lets play start; a raid never waits here.
    bool IsWaitingForRefresh() const { return false; }
    void ShowBombEffect(int damage);
    void OnToGuildClicked();
    void OnBossCrystalsInfoButton();
    /// A free row of the boss's or the crystals' pool, made when every one is in use.
    PlayerListElement* GetElement(bool boss);
    /// The crystals whose buffs work in this fight, in the order the screen lists them.
    std::vector<GuildBossCrystalData> GetActiveCrystalData(const GuildBossEncounter& bossEncounter) const;
    /// What the swipe panel must not take a drag from.
    std::vector<InputRelay*> InputRelays() const;

    const std::vector<Ref<PlayerListElement>>& BossElementPool() const { return bossElementPool; }
    const std::vector<Ref<PlayerListElement>>& CrystalElementPool() const { return crystalElementPool; }

    Ref<Node> contributorsRoot;
    OptionalRef<Node> guildOfflineRoot;
    AssetBundleBlueprintReference crystalContributorElementBlueprintReference;
    AssetBundleBlueprintReference bossContributorElementBlueprintReference;
    Ref<Node> bossRoot;
    Ref<Node> crystalBossRoot;
    Ref<Node> textPopupRoot;
    Ref<engine::Label> crystalProgressText;
    Ref<engine::UiImage> crystalProgressFill;
    Ref<Node> crystalRoot;
    AssetBundleBlueprintReference guildBossCrystalBlueprintReference;
    OptionalRef<engine::UiImage> crystalBuffImage;
    OptionalRef<engine::Label> crystalName;
    OptionalRef<engine::Label> crystalEffectText;
    OptionalRef<engine::Label> crystalDescription;
    Ref<Node> invisibleDividerBlueprint;
    Ref<Node> visibleDividerBlueprint;
    Ref<Node> dividerContainer;
    Ref<engine::Label> bossProgressText;
    Ref<engine::UiImage> bossProgressFill;
    AssetBundleBlueprintReference guildBossBuffIconBlueprintReference;
    Ref<Node> bossCrystalsRoot;
    OptionalRef<Node> bossChestContainer;
    OptionalRef<Node> bossCrystalsEmptyText;
    OptionalRef<Node> bossCrystalsInfoButton;
    OptionalRef<CrystalsInfoTooltip> bossCrystalsInfoTooltip;
    LevelProgressElementSetup setup;
    OptionalRef<PregameMenuGuildBossCrest> pregameMenuGuildBossCrest;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRefreshGuildState();
    void ShowOffline(const GuildBossEncounter& bossEncounter);
    void SetupChest(const std::shared_ptr<const Reward>& reward);
    void SetupCrystalBuffs(const GuildBossEncounter& bossEncounter);
    void SetupCrystal(const GuildBossEncounter& bossEncounter);
    void SetupContributions(bool boss, int encounterIndex);
    /// The blows' view as tall as its rows, up to its designed height: fewer blows than it holds leave no empty
    /// rows, whose room the hero's spells below need on the sheet.
    void FitContributorsView();
    void SetupProgress(const GuildBossEncounter& bossEncounter, bool boss);
    PlayerListElement* MakeRow(bool boss);
    double CrystalDamage(GuildBossEncounterType type) const;
    engine::Routine TextPopupSequence(Vector3 position, std::string text);

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    PreGameMenu* pregameMenu = nullptr;
    const Universe* universe = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    std::string assetBundleGroup;
    std::shared_ptr<Encounter> encounter;
    std::vector<Ref<PlayerListElement>> bossElementPool;
    std::vector<Ref<PlayerListElement>> crystalElementPool;
    /// The blows' view's height as designed, which shows a part of the row after the last that fits.
    std::optional<float> contributorsViewHeight;
};

}  // namespace grix
