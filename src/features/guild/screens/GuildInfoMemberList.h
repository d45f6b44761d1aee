#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/web/Error.h"

namespace grix {

class HeroGearManager;
class OptionPopupMenu;
class PlayerListElement;
struct GuildState;
struct MenuReference;

/// The members of a guild, in the guild's order, each a row of the player list, from a pool that grows as needed.
class GuildInfoMemberList : public Component {
public:
    static constexpr int kPooledRows = 20;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, OptionPopupMenu* optionPopupMenu, HeroGearManager* heroGearManager);
    PlayerListElement* GetElement();
    void Reset();
    void Setup(const GuildState* guildState, std::function<void(const MaybeError&)> kickCallback, bool inPlayersGuild,
               const std::string& assetBundleGroup);

    /// The rows in use, in the list's order.
    std::vector<PlayerListElement*> ShownRows() const;

    Ref<Node> memberListRoot;
    Ref<Node> rowBlueprint;
    float panelAppearDelay = 0.03f;
    float panelAppearDuration = 0.2f;
    /// The share of a row's height over its appear time.
    engine::Curve panelAppearCurve = engine::Curve::EaseInOut();

private:
    const MenuReference* menuReference = nullptr;
    OptionPopupMenu* optionPopupMenu = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    std::vector<Ref<PlayerListElement>> elementPool;
};

}  // namespace grix
