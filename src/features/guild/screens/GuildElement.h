/*
 * Declares a search row that holds no guild data of its own, only the scene parts it writes to and
 * the action for a tap.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class MenuSetup;

class PanelAppear;

namespace engine {
class Curve;
class Label;
class UiImage;
}  // namespace engine

/// One guild of a search: its icon, name, join rule, members, country and last season's place. A tap opens it.
class GuildElement : public Component {
public:
    void Describe(Archive& archive) override;

    // The index picks the background only; the caller works out appearDelay itself, so staggering
    // the rows is up to the caller.
    void Setup(const GameConfig& gameConfig, const MenuSetup& menuSetup, const std::string& name,
               const std::string& iconId, int minLevel, int members, int maxMembers, std::optional<int> placement,
               const std::string& countryCode, int index, std::function<void()> onClick, float appearDelay,
               float appearDuration, const engine::Curve& appearCurve);
    void OnGuildElementButton();

    // Exactly one of the two backgrounds is active after Setup.
    Ref<Node> background1;
    Ref<Node> background2;
    Ref<engine::Label> guildName;
    Ref<engine::Label> joinCriteriaText;
    Ref<engine::Label> populationText;
    Ref<engine::Label> placementText;
    Ref<Node> guildIconRoot;
    OptionalRef<engine::UiImage> flag;
    // Hidden for a closed guild, whose minimum level means nothing to the player.
    Ref<Node> criteriaObject;
    Ref<engine::Label> statusText;
    OptionalRef<PanelAppear> panelAppear;

private:
    // May be empty, in which case a tap does nothing.
    std::function<void()> onClick;
};

}  // namespace grix
