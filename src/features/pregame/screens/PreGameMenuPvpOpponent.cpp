/*
 * Fills the opponent's side of the pre-game screen for a duel. Init has to run before Show,
 * because Show falls back on the menu setup kept there when it draws buff icons. Show writes the
 * texts, health and buffs and passes the name and title on to the overlay, if Init was given one.
 * ShowMatch fills the team power and the creature cards on its own, from the match.
 */
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"

#include "base/Archive.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/pvp/PvpMatch.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"

namespace grix {

void PregameMenuPvpOpponentOverlay::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentName, opponentTitle);
}

void PregameMenuPvpOpponentOverlay::Show(const std::string& name, const std::string& title) {
    // Another player's name is shown as it stands.
    opponentName->SetTextAsTyped(name);
    // The title label may be absent, while the name label is a plain Ref and is used without a
    // test.
    if (opponentTitle) {
        opponentTitle->SetText(title);
    }
    GetNode().SetActive(true);
}

void PregameMenuPvpOpponentOverlay::Hide() {
    GetNode().SetActive(false);
}

void PreGameMenuPvpOpponent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentRating, opponentPosition, opponentHp, opponentTitle, opponentName, boostedHpColor,
                nonBoostedHpColor, opponentBuffContainer, opponentSpecialBuff, unitCards, teamPower,
                statBuffIconBlueprint, buffGroup, boosterGroup);
}

void PreGameMenuPvpOpponent::Init(UserProgression& userProgression, const GameConfig& config, const MenuSetup& setup,
                                  MenuSystems& menuSystems, PregameMenuPvpOpponentOverlay* newOverlay) {
    // These are kept as bare pointers, so the setup must outlive the last Show, and so must the
    // overlay unless it is null.
    menuSetup = &setup;
    overlay = newOverlay;
    gameConfig = &config;
    if (unitCards) {
        unitCards->Init(setup, userProgression, config, &menuSystems, false);
    }
}

void PreGameMenuPvpOpponent::Show(const std::string& position, const std::string& rating, const std::string& name,
                                  const std::string& title, int hp, const std::vector<const BuffConfig*>& opponentBuffs,
                                  bool hideInactiveBooster, bool hidePositionBuffs) {
    if (opponentPosition) {
        opponentPosition->SetText(position);
    }
    if (opponentRating) {
        opponentRating->SetText(rating);
    }
    if (overlay != nullptr && !name.empty()) {
        overlay->Show(name, title);
    }

    const bool hasBuffs = !opponentBuffs.empty();
    if (opponentBuffContainer) {
        // Old icons go even when the new opponent has no buffs, so showing a second opponent does
        // not add to the first one's row.
        RenderUtil::DestroyChildren(opponentBuffContainer.Get());
        // The block's own blueprint wins over the one from the setup; with neither, the container
        // stays empty.
        const Node* icon = statBuffIconBlueprint ? statBuffIconBlueprint.Get() : menuSetup->statBuffIcon.Get();
        if (hasBuffs && icon != nullptr) {
            const SimpleBuffEffect effect(BuffConfig::GetTotalEffect(opponentBuffs));
            UIUtils::SetupBuffEffects(&effect, *opponentBuffContainer, *menuSetup, *icon);
        }
    }
    // One matching buff is enough for either flag. A null entry is skipped here but still counts
    // for hasBuffs, so a list with just one null entry leaves both flags false while hasBuffs is
    // true.
    bool special = false;
    bool boostedHp = false;
    for (const BuffConfig* buff : opponentBuffs) {
        if (buff == nullptr) {
            continue;
        }
        special = special || buff->HasEffect(SpecialBuffEffect::IncreaseMana);
        boostedHp = boostedHp || (buff->buffEffect && buff->buffEffect->HasHpBuff());
    }
    if (opponentSpecialBuff) {
        opponentSpecialBuff->SetActive(special);
    }
    if (opponentHp) {
        opponentHp->SetText(std::to_string(hp));
        opponentHp->SetColor(boostedHp ? boostedHpColor : nonBoostedHpColor);
    }
    if (buffGroup) {
        buffGroup->SetActive(hasBuffs && !hidePositionBuffs);
    }
    if (boosterGroup) {
        // The group is hidden in one case alone: no special buff, and a caller that asks for
        // inactive boosters to be hidden.
        boosterGroup->SetActive(special || !hideInactiveBooster);
    }
}

void PreGameMenuPvpOpponent::ShowMatch(const PvpMatch& match,
                                       const std::vector<UnitStatModifier>& playerUnitStatModifiers,
                                       const std::string& assetBundleGroup) {
    if (teamPower) {
        teamPower->SetText(std::to_string(match.opponentTeamPower));
    }
    if (!unitCards) {
        return;
    }
    // The opponent's own levels and gear, not the player's.
    UnitCardConfig options;
    options.showHeader = false;
    options.showShardProgress = false;
    options.hideRedDot = true;
    options.whiteGlow = true;
    options.assetGroup = assetBundleGroup;
    options.equipmentLevel = match.opponentEquipmentLevel;
    unitCards->Populate(match.unitConfigs, options, true, &playerUnitStatModifiers);
}

}  // namespace grix
