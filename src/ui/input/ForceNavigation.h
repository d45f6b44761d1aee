#pragma once

#include <memory>
#include <optional>
#include <typeindex>

#include "content/Rarity.h"
#include "content/world/DeepLink.h"

namespace grix {

struct QuestInstanceConfig;
struct UnitTypeConfig;

/// One pending navigation that a screen leaves for the world menu, which performs it when it is shown and clears it.
namespace ForceNavigation {

/// The screen class to open.
inline std::optional<std::type_index> menu;
inline const UnitTypeConfig* unit = nullptr;
inline std::shared_ptr<QuestInstanceConfig> questInstance;
inline Rarity rarity = Rarity::Poor;
inline std::optional<DeepLink> deepLink;

inline void ForceNavigate(DeepLink link) {
    deepLink = std::move(link);
}

inline void ForceNavigate(std::type_index menuType, const UnitTypeConfig* unitConfig) {
    menu = menuType;
    unit = unitConfig;
}

inline void ForceNavigate(std::type_index menuType, std::shared_ptr<QuestInstanceConfig> questInstanceConfig) {
    menu = menuType;
    questInstance = std::move(questInstanceConfig);
}

inline void ForceNavigate(std::type_index menuType, Rarity menuRarity) {
    menu = menuType;
    rarity = menuRarity;
}

inline void ForceNavigate(std::type_index menuType, const UnitTypeConfig* unitConfig,
                          std::shared_ptr<QuestInstanceConfig> questInstanceConfig) {
    menu = menuType;
    unit = unitConfig;
    questInstance = std::move(questInstanceConfig);
}

inline bool IsForceNavigate() {
    return menu.has_value() || deepLink.has_value();
}

inline void Clear() {
    menu.reset();
    unit = nullptr;
    questInstance.reset();
    rarity = Rarity::Poor;
    deepLink.reset();
}

}  // namespace ForceNavigation
}  // namespace grix
