/*
 * Fills one portrait from an encounter, either with a bounty's villain or with an opponent's name.
 * Init clears what the last encounter left in the name lookup, then runs the villain part, the
 * opponent part or both, the opponent coming last so that its name and hidden portrait win. When a
 * hero challenge comes without a name, the user id kept from the match lets OnFrame ask the player
 * profiles each frame until one is found.
 */
#include "ui/widgets/portraits/BountyPortrait.h"

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/pvp/PvpMatch.h"

namespace grix {

using RenderUtil::SetActive;

void BountyPortrait::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelText, portrait, encounterIcon, spikes, nameText, ratingRoot, ratingText,
                reinforcementsRoot, reinforcementsText);
}

void BountyPortrait::Init(const Encounter& encounter, bool showSpikes, UserProgressionData* progressionData) {
    // Kept as a plain pointer and read in later frames, so the data must outlive the wait for a
    // name. Null simply means that no name is looked up.
    userProgressionData = progressionData;
    isHeroChallenge = false;
    hasNameSet = false;
    userId.clear();
    if (encounter.bounty != nullptr) {
        InitVillain(encounter, showSpikes);
    }
    // A PvP encounter counts only once it has a match, while the two challenges go ahead without
    // one and start with an empty name.
    const bool pvp = encounter.pvp != nullptr && encounter.GetPvPMatch() != nullptr;
    if (pvp || encounter.heroChallenge != nullptr || encounter.guildChallenge != nullptr) {
        InitOpponent(encounter);
    }
}

// Call it after Init, which sets the spikes itself and would undo this.
void BountyPortrait::SetAsBoss() {
    SetActive(spikes.Get(), true);
}

void BountyPortrait::InitVillain(const Encounter& encounter, bool showSpikes) {
    const BountyEncounter& bounty = *encounter.bounty;
    if (Node* locator = portrait.Get()) {
        SetActive(locator, true);
        // A card filled again for the same villain keeps the portrait it made.
        if (bounty.villain != shownVillain || locator->ChildCount() == 0) {
            RenderUtil::DestroyChildren(locator);
            if (bounty.villain != nullptr) {
                RenderUtil::InstantiateBlueprint(bounty.villain->portraitBlueprint.Get(), locator);
            }
            shownVillain = bounty.villain;
        }
    }
    if (engine::Label* text = levelText.Get()) {
        text->SetText(std::to_string(bounty.villainLevel));
    }
    // A card is filled again for the next villain: a level without an icon must not keep the last one's.
    if (engine::UiImage* icon = encounterIcon.Get()) {
        const bool hasIcon = encounter.level != nullptr && encounter.level->icon.HasReference();
        icon->SetSprite(hasIcon ? GrixAssets::LoadAsset<engine::Sprite>(encounter.level->icon, true) : nullptr);
        SetActive(&icon->GetNode(), hasIcon);
    }
    if (bounty.villain != nullptr) {
        SetName(bounty.villain->GetTitle());
    }
    SetActive(spikes.Get(), showSpikes);
}

void BountyPortrait::InitOpponent(const Encounter& encounter) {
    const PvpMatch* match = encounter.GetPvPMatch();
    const std::string name = match != nullptr ? match->opponentName : std::string();
    SetName(name);
    // Only hidden: the villain's portrait stays under the locator, so a later Init for the same
    // villain can show it again without a new copy.
    SetActive(portrait.Get(), false);
    SetActive(spikes.Get(), false);
    if (encounter.heroChallenge != nullptr || encounter.guildChallenge != nullptr) {
        // An empty name leaves this false, which keeps the lookup in OnFrame going for a hero
        // challenge. A guild challenge stores the same values but is never looked up, since
        // OnFrame stops at isHeroChallenge.
        hasNameSet = !name.empty();
        userId = match != nullptr ? match->opponentId : std::string();
        isHeroChallenge = encounter.heroChallenge != nullptr;
    }
}

void BountyPortrait::SetName(const std::string& name) {
    if (engine::Label* text = nameText.Get()) {
        text->SetText(name);
    }
}

void BountyPortrait::OnFrame() {
    if (!isHeroChallenge || hasNameSet || userId.empty() || userProgressionData == nullptr) {
        return;
    }
    const std::string name = userProgressionData->playerProfiles.GetDisplayName(userId);
    if (!name.empty()) {
        SetName(name);
        hasNameSet = true;
    }
}

}  // namespace grix
