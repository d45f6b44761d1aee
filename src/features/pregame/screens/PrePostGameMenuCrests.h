#pragma once

#include <vector>

#include "content/Rarity.h"
#include "content/world/CrestType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Graphic;
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
struct Encounter;
struct GuildState;
struct Level;

/// The colouring every crest template shares: its images take the material of the crest type and rarity.
class PrePostGameMenuCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& newMenuSetup) { menuSetup = &newMenuSetup; }
    void Show(CrestType crestType, Rarity rarity, bool elite);

    std::vector<Ref<engine::Graphic>> lutImages;

private:
    const MenuSetup* menuSetup = nullptr;
};

/// The crest of a bounty: the villain's portrait, and a tooltip of the villains' total power.
class PrePostGameMenuBountyCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    /// Coloured by the encounter's rarity, with its villain's portrait.
    void Show(const Encounter& encounter);
    /// Coloured by `rarity`; `avatarBlueprint`, when given, becomes the portrait.
    void Show(const Encounter& encounter, Rarity rarity, const Node* avatarBlueprint);
    /// Shows the tooltip, or hides it when it shows.
    void OnTotalVillainsPowerInfoButtonPressed();

    OptionalRef<Node> bountyTotalVillainTooltip;
    OptionalRef<engine::Button> bountyTotalVillainTooltipButton;
    OptionalRef<Node> avatarRoot;

private:
    OptionalRef<PrePostGameMenuCrest> prePostGameMenuCrest;
};

/// The crest of a PvP duel: the opponent's avatar.
class PrePostGameMenuPvpCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    void Show(const Encounter& encounter);

    OptionalRef<Node> avatarRoot;

private:
    OptionalRef<PrePostGameMenuCrest> prePostGameMenuCrest;
};

/// The crest of the treasure caves: the level's icon.
class PrePostGameMenuTreasureCavesCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    void Show(const Encounter& encounter);
    void Show(const Encounter& encounter, Rarity rarity);

    OptionalRef<engine::UiImage> icon;

private:
    OptionalRef<PrePostGameMenuCrest> prePostGameMenuCrest;
};

/// The crest of a treasure hunt: the enemy's power.
class TreasureHuntCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    void Show(const Encounter& encounter);
    void Show(const Encounter& encounter, Rarity rarity);

    OptionalRef<engine::Label> powerText;
    OptionalRef<Node> cheats;

private:
    OptionalRef<PrePostGameMenuCrest> prePostGameMenuCrest;
};

/// The crest of a festival's boss arena.
class PrePostGameMenuFestivalBossArenaCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    /// Coloured by the encounter's rarity; common without an encounter. The boss's portrait, that of the encounter's
    /// level, stands in `portraitLocator` when the template has one.
    void Show(const Encounter* encounter);
    void Show(Rarity rarity);

    OptionalRef<Node> portraitLocator;

private:
    OptionalRef<PrePostGameMenuCrest> prePostGameMenuCrest;
};

/// The crest of a guild boss raid: the guild's icon and name beside the boss's. It has no colouring of its own.
class PregameMenuGuildBossCrest : public Component {
public:
    static constexpr std::string_view kDefaultGuildIcon = "UI_GuildIcon_1";
    static constexpr std::string_view kDefaultGuildNameTerm = "ui/guild_boss_default_guild_name";
    static constexpr std::string_view kDefaultBossNameTerm = "ui/guild_boss_default_boss_name";

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& newMenuSetup) { menuSetup = &newMenuSetup; }
    /// Without a guild, the default icon and names.
    void Show(const Level* level, const GuildState* guild);

    OptionalRef<Node> guildIconRoot;
    OptionalRef<Node> bossIconRoot;
    OptionalRef<engine::Label> guildName;
    OptionalRef<engine::Label> bossName;

private:
    const MenuSetup* menuSetup = nullptr;
};

/// One troll of a rainbow crest: where its avatar goes, and its name.
class TrollAvatar : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> icon;
    OptionalRef<engine::Label> name;
};

/// A rainbow crest for one number of trolls.
class RainbowCrest : public Component {
public:
    void Describe(Archive& archive) override;

    /// Each of the level's trolls, as far as the crest has avatars.
    void Setup(const Level& level, const MenuSetup& menuSetup);

    std::vector<Ref<TrollAvatar>> avatars;
};

/// The rainbow event's crests, one for each number of trolls; only the one for the level's trolls shows.
class RainbowCrests : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const Level* level, const MenuSetup& menuSetup);

    std::vector<Ref<RainbowCrest>> crests;
};

}  // namespace grix
