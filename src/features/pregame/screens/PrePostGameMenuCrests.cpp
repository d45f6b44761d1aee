/*
 * Fills the crests of the pre- and post-game screens from an encounter, a level or a guild. Most
 * crests keep their content and colouring apart: Init looks for a PrePostGameMenuCrest on the same
 * node and gives it the MenuSetup, and Show later colours through it with the crest's type and a
 * rarity. Init therefore has to come before Show, or the colours stay as they are. The guild crest
 * and the rainbow crests have no such part and take only icons and names. Template parts held as
 * optional references are tested before use, so a template may leave them out.
 */
#include "features/pregame/screens/PrePostGameMenuCrests.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/guild/GuildState.h"
#include "progress/pvp/PvpMatch.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {

/// The colouring part on the crest's own node, found once when the crest is initialised.
void FindColouring(Component& crest, OptionalRef<PrePostGameMenuCrest>& colouring, const MenuSetup& menuSetup) {
    // Only the crest's own node is searched. If nothing is found there, the reference stays empty
    // and Colour later does nothing.
    colouring = crest.GetNode().GetComponent<PrePostGameMenuCrest>();
    if (PrePostGameMenuCrest* found = colouring.Get()) {
        found->Init(menuSetup);
    }
}

// Crests coloured through here get the ordinary material, since elite is passed as false.
void Colour(const OptionalRef<PrePostGameMenuCrest>& colouring, CrestType crestType, Rarity rarity) {
    if (PrePostGameMenuCrest* crest = colouring.Get()) {
        crest->Show(crestType, rarity, false);
    }
}

}  // namespace

void PrePostGameMenuCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lutImages);
}

void PrePostGameMenuCrest::Show(CrestType crestType, Rarity rarity, bool elite) {
    // The material comes from the MenuSetup that Init stores, so a call before Init leaves the
    // images unchanged.
    if (menuSetup == nullptr) {
        return;
    }
    // Looked up once and shared by all the images, so they hold the same material object and not
    // copies of it.
    const std::shared_ptr<engine::Material> material = menuSetup->GetCrestMaterial(crestType, rarity, elite);
    for (const Ref<engine::Graphic>& image : lutImages) {
        image->SetMaterial(material);
    }
}

void PrePostGameMenuBountyCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyTotalVillainTooltip, bountyTotalVillainTooltipButton, avatarRoot);
    GRIX_METHODS(archive, OnTotalVillainsPowerInfoButtonPressed);
}

void PrePostGameMenuBountyCrest::Init(const MenuSetup& menuSetup) {
    FindColouring(*this, prePostGameMenuCrest, menuSetup);
    // The tooltip starts hidden, whatever state the template was saved in.
    if (bountyTotalVillainTooltip) {
        bountyTotalVillainTooltip->SetActive(false);
    }
    if (engine::Button* button = bountyTotalVillainTooltipButton.Get()) {
        // Unsubscribing first keeps a single subscription when Init runs again. With two, one
        // press would toggle the tooltip twice and leave it as it was.
        button->onClick.Unsubscribe(this, &PrePostGameMenuBountyCrest::OnTotalVillainsPowerInfoButtonPressed);
        button->onClick.Subscribe(this, &PrePostGameMenuBountyCrest::OnTotalVillainsPowerInfoButtonPressed);
    }
}

void PrePostGameMenuBountyCrest::Show(const Encounter& encounter) {
    Colour(prePostGameMenuCrest, CrestType::Bounty, encounter.rarity);
    // An encounter without a bounty, or a bounty without a villain, gives null here, and that null
    // still goes to SetAvatar below.
    const BountyVillain* villain = encounter.bounty != nullptr ? encounter.bounty->villain : nullptr;
    if (Node* root = avatarRoot.Get()) {
        UIUtils::SetAvatar(*root, villain != nullptr ? villain->portraitBlueprint.Get() : nullptr);
    }
}

void PrePostGameMenuBountyCrest::Show(const Encounter& /*encounter*/, Rarity rarity, const Node* avatarBlueprint) {
    Colour(prePostGameMenuCrest, CrestType::Bounty, rarity);
    // Unlike the overload above, a null blueprint skips the call, so the portrait already in place
    // stays.
    if (Node* root = avatarRoot.Get(); root != nullptr && avatarBlueprint != nullptr) {
        UIUtils::SetAvatar(*root, avatarBlueprint);
    }
}

void PrePostGameMenuBountyCrest::OnTotalVillainsPowerInfoButtonPressed() {
    // A second press puts the tooltip away again.
    if (bountyTotalVillainTooltip) {
        bountyTotalVillainTooltip->SetActive(!bountyTotalVillainTooltip->IsActive());
    }
}

void PrePostGameMenuPvpCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, avatarRoot);
}

void PrePostGameMenuPvpCrest::Init(const MenuSetup& menuSetup) {
    FindColouring(*this, prePostGameMenuCrest, menuSetup);
}

void PrePostGameMenuPvpCrest::Show(const Encounter& encounter) {
    if (Node* root = avatarRoot.Get()) {
        // An encounter that has no PvP match passes a null avatar on, so SetAvatar is called
        // either way.
        const PvpMatch* match = encounter.GetPvPMatch();
        UIUtils::SetAvatar(*root, match != nullptr ? match->opponentAvatarEntry : nullptr);
    }
    Colour(prePostGameMenuCrest, CrestType::Pvp, encounter.rarity);
}

void PrePostGameMenuTreasureCavesCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, icon);
}

void PrePostGameMenuTreasureCavesCrest::Init(const MenuSetup& menuSetup) {
    FindColouring(*this, prePostGameMenuCrest, menuSetup);
}

void PrePostGameMenuTreasureCavesCrest::Show(const Encounter& encounter) {
    Show(encounter, encounter.rarity);
}

void PrePostGameMenuTreasureCavesCrest::Show(const Encounter& encounter, Rarity rarity) {
    Colour(prePostGameMenuCrest, CrestType::TreasureCaves, rarity);
    engine::UiImage* image = icon.Get();
    // The crest is coloured by now. Without a level or an icon reference the image keeps its
    // present sprite, as it does when the load below returns null.
    if (image == nullptr || encounter.level == nullptr || !encounter.level->icon.HasReference()) {
        return;
    }
    if (const engine::Sprite* sprite = GrixAssets::LoadAsset<engine::Sprite>(encounter.level->icon, false)) {
        image->SetSprite(sprite);
    }
}

void TreasureHuntCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, powerText, cheats);
}

void TreasureHuntCrest::Init(const MenuSetup& menuSetup) {
    FindColouring(*this, prePostGameMenuCrest, menuSetup);
}

void TreasureHuntCrest::Show(const Encounter& encounter) {
    Show(encounter, encounter.rarity);
}

// `rarity` changes only the colour; the power shown is the encounter's own.
void TreasureHuntCrest::Show(const Encounter& encounter, Rarity rarity) {
    if (engine::Label* text = powerText.Get()) {
        text->SetText(
            LocalizationUtil::GetString2("term:ui/general_npc_power").Replace("power", encounter.power).ToString());
    }
    Colour(prePostGameMenuCrest, CrestType::TreasureHuntEvent, rarity);
}

void PrePostGameMenuFestivalBossArenaCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, portraitLocator);
}

void PrePostGameMenuFestivalBossArenaCrest::Init(const MenuSetup& menuSetup) {
    FindColouring(*this, prePostGameMenuCrest, menuSetup);
}

void PrePostGameMenuFestivalBossArenaCrest::Show(const Encounter* encounter) {
    // Colouring comes before the check of the locator, so a template without a portrait place
    // still gets its colour.
    Show(encounter != nullptr ? encounter->rarity : Rarity::Common);
    if (!portraitLocator) {
        return;
    }
    // The old portrait goes first, so repeated calls don't pile portraits up. Without an encounter
    // or level the place is left empty.
    RenderUtil::DestroyChildren(portraitLocator.Get(), true);
    if (encounter != nullptr && encounter->level != nullptr) {
        RenderUtil::InstantiateBlueprint(encounter->level->festivalBossIconBlueprintReference,
                                         GrixAssets::GroupFor(false), portraitLocator.Get());
    }
}

// Changes the colour alone and leaves the portrait as it is.
void PrePostGameMenuFestivalBossArenaCrest::Show(Rarity rarity) {
    Colour(prePostGameMenuCrest, CrestType::BossArena, rarity);
}

void PregameMenuGuildBossCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildIconRoot, bossIconRoot, guildName, bossName);
}

void PregameMenuGuildBossCrest::Show(const Level* level, const GuildState* guild) {
    // Without a guild the level is ignored, even when one is given: the boss gets the default name
    // and its icon isn't touched. The guild icon also needs the MenuSetup from Init, while the
    // names don't.
    if (guild == nullptr) {
        if (Node* root = guildIconRoot.Get(); root != nullptr && menuSetup != nullptr) {
            UIUtils::SetAvatar(*root, &menuSetup->GetGuildIcon(kDefaultGuildIcon));
        }
        if (guildName) {
            guildName->SetText(LocalizationUtil::GetString(kDefaultGuildNameTerm));
        }
        if (bossName) {
            bossName->SetText(LocalizationUtil::GetString(kDefaultBossNameTerm));
        }
        return;
    }
    if (guildName) {
        // The guild's name is its founder's own text, shown as typed.
        guildName->SetTextAsTyped(guild->guildName);
    }
    if (Node* root = guildIconRoot.Get(); root != nullptr && menuSetup != nullptr) {
        UIUtils::SetAvatar(*root, &menuSetup->GetGuildIcon(guild->guildIcon));
    }
    // The guild's half is filled by now; without a level the boss's icon and name stay as they
    // were.
    if (level == nullptr) {
        return;
    }
    if (Node* root = bossIconRoot.Get()) {
        UIUtils::SetAvatar(*root, level->iconBlueprint.HasReference()
                                      ? GrixAssets::LoadBlueprint(level->iconBlueprint, false)
                                      : nullptr);
    }
    if (bossName) {
        bossName->SetText(level->GetDisplayName());
    }
}

void TrollAvatar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, icon, name);
}

void RainbowCrest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, avatars);
}

void RainbowCrest::Setup(const Level& level, const MenuSetup& menuSetup) {
    const std::vector<std::string>& names = level.rainbowTrollNames;
    // Stops at the shorter list. With 5 names and 3 avatars the first 3 names are shown; with 2
    // names and 3 avatars the third avatar isn't touched.
    for (size_t i = 0; i < names.size() && i < avatars.size(); ++i) {
        TrollAvatar& avatar = *avatars[i];
        if (Node* icon = avatar.icon.Get()) {
            // Each troll gets the same avatar from the MenuSetup, so only the name tells them
            // apart.
            UIUtils::SetAvatar(*icon, &menuSetup.rainbowTrollAvatar);
        }
        if (avatar.name) {
            avatar.name->SetText(LocalizationUtil::GetString(LocalizationUtil::GetUppercaseTerm(names[i])));
        }
    }
}

void RainbowCrests::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crests);
}

void RainbowCrests::Setup(const Level* level, const MenuSetup& menuSetup) {
    // The empty checks also guard the subtraction below: the sizes are unsigned, so 0 - 1 would
    // wrap to a huge index.
    if (level == nullptr || level->rainbowTrollNames.empty() || crests.empty()) {
        return;
    }
    // Relies on the crests being ordered by number of trolls, starting with one. With 5 crests, 3
    // names give index 2, the third crest; 7 names are capped to index 4, the last.
    const size_t shown = std::min(crests.size(), level->rainbowTrollNames.size()) - 1;
    for (size_t i = 0; i < crests.size(); ++i) {
        // The other crests are switched off as well, so a later call for a different number of
        // trolls leaves no earlier crest showing.
        crests[i]->GetNode().SetActive(i == shown);
    }
    crests[shown]->Setup(*level, menuSetup);
}

}  // namespace grix
