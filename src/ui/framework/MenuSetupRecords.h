#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroStatsWithBoosts.h"

namespace grix {

namespace engine {
class Material;
class Sprite;
}  // namespace engine

// The small records of the menu setup, each filled from the designed asset.

/// A colour for encounters whose mastery level lies this far from the player's.
struct EncounterDifficultyColor {
    int masteryLevelDiff = 0;
    Color color = Color::White();

    void Describe(Archive& archive);
};

/// The base and body materials of an idol's mesh, for one rarity.
struct IdolMaterials {
    std::shared_ptr<engine::Material> baseMaterial;
    std::shared_ptr<engine::Material> bodyMaterial;

    void Describe(Archive& archive);
};

/// When a stat is first explained: the first-time step that must be reached, and the value from which it shows.
struct DisplayableStatFtue {
    /// None when the stat needs no introduction.
    FtueStep ftueStep = FtueStep::None;
    int showTreshold = 0;

    void Describe(Archive& archive);
};

/// How a unit or hero stat is shown: its name, description, colour and icon.
struct DisplayableStat {
    /// Term keys.
    std::string displayName;
    std::string description;
    Color textColor = Color::White();
    const engine::Sprite* icon = nullptr;
    /// Shown as a percentage.
    bool percent = false;
    DisplayableStatFtue ftue;

    bool hasFtue() const { return ftue.ftueStep != FtueStep::None; }
    std::string GetDisplayName() const;
    std::string GetDescription() const;
    void Describe(Archive& archive);
};

/// The icon of one kind of stat boost in the stat tooltips.
struct DisplayableBuffSource {
    BoostSourceType boostSourceType = BoostSourceType::None;
    const engine::Sprite* icon = nullptr;

    void Describe(Archive& archive);
};

/// How a guild buff is shown.
struct GuildBuffVisuals {
    std::string id;
    OptionalRef<Node> blueprint;
    /// A term key.
    std::string name;

    std::string GetDisplayName() const;
    void Describe(Archive& archive);
};

GRIX_ENUM(GuildBossTierPaletteElement, UpperBg, LowerBg, SetFrameNotReached, SetPanelNotReached, SetFrameActive,
          FrameActive, PanelActiveVertical, PanelActiveHorizontal, Decoration);

/// The colours of a guild-boss tier's screens.
struct GuildBossTierPalette {
    Color upperBg = Color::White();
    Color lowerBg = Color::White();
    Color bgGradient = Color::White();
    Color setFrameNotReached = Color::White();
    Color setPanelNotReached = Color::White();
    Color setPanelNotReachedGradient = Color::White();
    Color setFrameActive = Color::White();
    Color setPanelActive = Color::White();
    Color setPanelActiveGradient = Color::White();
    Color frameActive = Color::White();
    Color panelActive = Color::White();
    Color panelActiveGradient = Color::White();
    int setDecorationsIndex = 0;

    void Describe(Archive& archive);
};

/// The look of one guild-boss tier; copied by value.
struct GuildBossTierVisuals {
    std::string id;
    /// A term key.
    std::string name;
    int headerStyleIndex = 0;
    GuildBossTierPalette palette;

    void Describe(Archive& archive);
};

GRIX_ENUM(PvpLeaguePaletteElement, Background, Frame, HorizontalGradient, VerticalGradient, DuelBackground, Decoration,
          PopupHeaderBackground, BoostedSeasonDecoration);

/// The colours of a PvP league's screens.
struct PvpLeaguePalette {
    Color backgroundTop = Color::White();
    Color backgroundBottom = Color::White();
    Color frame = Color::White();
    Color horizontalGradientLeft = Color::White();
    Color horizontalGradientRight = Color::White();
    Color verticalGradientTop = Color::White();
    Color verticalGradientBottom = Color::White();
    Color duelBackgroundLeft = Color::White();
    Color duelBackgroundRight = Color::White();
    Color popupHeaderBackground = Color::White();
    int decorationIndex = 0;

    void Describe(Archive& archive);
};

/// The look of one PvP league; copied by value.
struct PvpLeagueVisuals {
    std::string id;
    /// A term key.
    std::string name;
    const engine::Sprite* emblem = nullptr;
    OptionalRef<Node> emblemBlueprint;
    PvpLeaguePalette palette;
    bool hidePositionBuffs = false;
    bool hideInactiveBooster = false;

    void Describe(Archive& archive);
};

/// A country that a player may show, with its flag.
struct CountryEntry {
    /// A term key.
    std::string name;
    /// The country code.
    std::string id;
    const engine::Sprite* sprite = nullptr;

    /// None for an entry without a code.
    std::optional<std::string> GetCountryCode() const;
    void Describe(Archive& archive);
};

struct RegionEntry {
    std::string name;
    std::vector<CountryEntry> countries;

    void Describe(Archive& archive);
};

/// The countries of the country picker, by region.
struct CountrySetup {
    std::vector<RegionEntry> regions;
    CountryEntry defaultCountry;

    void Describe(Archive& archive);
};

/// How a text that pops up over a widget appears, stays and goes.
struct TextPopupSetup {
    OptionalRef<Node> textBlueprint;
    float textAppearDuration = 0;
    Curve textAppearCurve;
    float textShowDuration = 0;
    float textHideDuration = 0;
    Curve textHideCurve;

    void Describe(Archive& archive);
};

/// The icons that menus show beside energy and PvP tokens.
struct MenuSetupIcons {
    const engine::Sprite* energyIcon = nullptr;
    const engine::Sprite* pvpTokenIcon = nullptr;

    void Describe(Archive& archive);
};

/// How the model of a mold sits in its item icon.
struct MoldItemIconSetup {
    float modelScaleMoldSize = 1.0f;
    float moldHeightOffset = 0.1f;

    void Describe(Archive& archive);
};

/// The guild icons that players choose from.
struct GuildMenuSetup {
    std::vector<AvatarEntry> guildIcons;
    AvatarEntry defaultGuildIcon;

    void Describe(Archive& archive);
};

/// The guild challenge's colours: the names of each guild in the activity feed.
struct GuildChallengeMenuSetup {
    Color ownGuildColor = Color::FromBytes(0x4f, 0xa8, 0xff);
    Color opponentGuildColor = Color::FromBytes(0xff, 0x6f, 0x66);

    void Describe(Archive& archive);
};

/// A creature that speaks in dialogs: its template and the side of the screen it stands on.
struct TalkingCreature {
    GRIX_NESTED_ENUM(Anchor, Left, Right);

    AssetBundleBlueprintReference blueprintReference;
    Anchor position = Anchor::Left;

    void Describe(Archive& archive);
};

}  // namespace grix
