#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

class Effects;
class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
struct Encounter;
struct ItemConfig;
struct LiveEventProgressionData;

/// One of the two hero spell buttons of a pre-game screen: the spell set for its slot, with its name.
class SelectHeroSpellButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const UserProgression& userProgression, std::string assetBundleGroup);
    void Show(const ItemConfig* heroSpell, std::function<void(SelectHeroSpellButton&)> onTapped);
    void Hide();
    void HandleOnTapped();

    const ItemConfig* GetHeroSpell() const { return heroSpell; }
    engine::Button& GetButton() const { return *button; }

    OptionalRef<engine::Label> spellName;
    Ref<Node> spellItemIconContainer;
    OptionalRef<engine::Button> button;

protected:
    void OnCreate() override;

private:
    /// Centres the icon in the container and scales the container so that the icon fits it.
    void FitIntoContainer(Node& icon) const;
    const ItemConfig* heroSpell = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const UserProgression* userProgression = nullptr;
    OptionalRef<ItemIcon> itemIcon;
    std::function<void(SelectHeroSpellButton&)> onTapped;
    std::string assetBundleGroup;
};

/// The Sun and Moon spell buttons beside a pre-game line-up. They show the spells of the line-up that serves the
/// encounter, which the line-up records hold; equipping another spell changes the encounter's spells, stores the spell
/// in the line-up and tells the server.
class PregameSelectHeroSpellButtons : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              const Settings& settings, MenuSystems& menuSystems, std::string assetBundleGroup);
    /// Hidden until the hero spells are unlocked.
    void Show(std::shared_ptr<Encounter> encounter);
    void UpdateEncounterWithCurrentSpellsAndNotifyServer();
    void UpdateSpellButtons();
    void LoadLastUsedSpellsAndUpdateEncounter();
    /// The equip action of the spell slot view: the spell becomes its slot's, while a pre-game screen is open.
    void HandleOnEquippableSpellbookItemTapped(const ItemConfig* spell);

    const ItemConfig* CurrentSunSpell() const { return currentSunSpell; }
    const ItemConfig* CurrentMoonSpell() const { return currentMoonSpell; }

    Ref<SelectHeroSpellButton> sunSpellButton;
    Ref<SelectHeroSpellButton> moonSpellButton;
    /// Plays "SunSpellChanged" and "MoonSpellChanged"; may be absent.
    OptionalRef<Effects> effects;

private:
    void HandleOnHeroSpellTapped(SelectHeroSpellButton& button);
    std::shared_ptr<LiveEventProgressionData> LiveEvent() const;
    void PlayEffect(const std::string& name) const;

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const ItemConfig* currentSunSpell = nullptr;
    const ItemConfig* currentMoonSpell = nullptr;
    std::shared_ptr<Encounter> encounter;
};

}  // namespace grix
