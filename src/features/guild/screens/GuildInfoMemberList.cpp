/*
 * Shows a guild's members as rows taken from a pool. Init empties the list root and builds the
 * first hidden rows, and Setup hides them all and then takes one for each member. A row's active
 * flag is the only record of whether it is in use, so code that toggles a row's node also changes
 * what GetElement hands out and what ShownRows returns.
 */
#include "features/guild/screens/GuildInfoMemberList.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "features/guild/screens/PlayerListElement.h"
#include "progress/guild/GuildState.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void GuildInfoMemberList::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, memberListRoot, rowBlueprint, panelAppearDelay, panelAppearDuration, panelAppearCurve);
}

void GuildInfoMemberList::Init(const MenuReference& reference, OptionPopupMenu* options, HeroGearManager* gear) {
    menuReference = &reference;
    optionPopupMenu = options;
    heroGearManager = gear;
    // Removes whatever the root held, including rows of an earlier Init, before the pool that
    // refers to them is cleared.
    RenderUtil::DestroyChildren(memberListRoot.Get(), true);
    elementPool.clear();
    for (int row = 0; row < kPooledRows; ++row) {
        if (PlayerListElement* made =
                RenderUtil::InstantiateBlueprint<PlayerListElement>(rowBlueprint.Get(), memberListRoot.Get())) {
            made->GetNode().SetActive(false);
            elementPool.emplace_back(made);
        }
    }
}

// Takes the first hidden row, so after a Reset the rows come out in pool order. With 23 members
// and 20 pooled rows, the last three are made here and stay in the pool. Returns null if the
// blueprint yields no row.
PlayerListElement* GuildInfoMemberList::GetElement() {
    for (const Ref<PlayerListElement>& row : elementPool) {
        if (PlayerListElement* alive = row.Get(); alive != nullptr && !alive->GetNode().IsActive()) {
            alive->GetNode().SetActive(true);
            return alive;
        }
    }
    PlayerListElement* made =
        RenderUtil::InstantiateBlueprint<PlayerListElement>(rowBlueprint.Get(), memberListRoot.Get());
    if (made != nullptr) {
        made->GetNode().SetActive(true);
        elementPool.emplace_back(made);
    }
    return made;
}

void GuildInfoMemberList::Reset() {
    for (const Ref<PlayerListElement>& row : elementPool) {
        if (PlayerListElement* alive = row.Get()) {
            alive->GetNode().SetActive(false);
        }
    }
}

void GuildInfoMemberList::Setup(const GuildState* guildState, std::function<void(const MaybeError&)> kickCallback,
                                bool inPlayersGuild, const std::string& assetBundleGroup) {
    if (guildState == nullptr || menuReference == nullptr) {
        return;
    }
    // Frees the rows of the previous guild; without it they would stay visible and the new members
    // would get rows after them.
    Reset();
    int index = 0;
    for (const std::shared_ptr<GuildMember>& member : guildState->guildMembers) {
        if (PlayerListElement* row = GetElement()) {
            row->SetupForGuildInfo(
                *menuReference->userProgression, *menuReference->menuSystems, *menuReference->universe, member,
                kickCallback, index, optionPopupMenu, menuReference->settings, inPlayersGuild, panelAppearDelay * index,
                panelAppearDuration, panelAppearCurve, heroGearManager, *menuReference->gameConfig, assetBundleGroup);
        }
        // Counts members, not rows, so a member left without a row still takes up its index and
        // its delay. With a delay of 0.03, index 3 appears after 0.09.
        ++index;
    }
}

std::vector<PlayerListElement*> GuildInfoMemberList::ShownRows() const {
    std::vector<PlayerListElement*> rows;
    for (const Ref<PlayerListElement>& row : elementPool) {
        if (PlayerListElement* alive = row.Get(); alive != nullptr && alive->GetNode().IsActive()) {
            rows.push_back(alive);
        }
    }
    return rows;
}

}  // namespace grix
