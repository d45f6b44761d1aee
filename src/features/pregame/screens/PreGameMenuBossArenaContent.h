#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class CostButton;
class MenuSetup;
class MenuSystems;
class Settings;
class TabButtonBar;
class UserProgression;
struct Encounter;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// The pre-game screen's block of a festival boss: its health or score mode, the best damage and score, and a tab per
/// rarity level that shows the screen for that level's fight instead.
class PreGameMenuBossArenaContent : public Component {
public:
    using UpdatePregameAction = std::function<void(std::shared_ptr<Encounter>)>;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, Settings* settings,
              MenuSystems& menuSystems, UpdatePregameAction updatePregameAction, const std::string& assetBundleGroup);
    void Setup(std::shared_ptr<Encounter> encounter);

    Ref<engine::Label> bossProgressText;
    OptionalRef<engine::UiImage> bossProgressFill;
    Ref<engine::Label> mostDamageText;
    Ref<engine::Label> scoreText;
    Ref<TabButtonBar> tabBar;
    OptionalRef<Node> hpModeGroup;
    OptionalRef<Node> scoreModeGroup;

private:
    void SetupTabBar();
    void OnTab(const std::shared_ptr<struct LiveEventEncounterProgressionData>& tabEncounter);

    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    UpdatePregameAction updatePregameAction;
    std::string assetBundleGroup;
    std::shared_ptr<Encounter> encounter;
    bool skipTabBarInit = false;
};

/// The boss arena's auto-win on the pre-game screen: the team power it asks for and the score it grants, usable once
/// the line-up is strong enough and not exhausted.
class PreGameMenuAutoWinContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<Encounter> encounter);
    void UpdateCanAutoWin(bool canBeInteractable, bool isExhausted);
    void UpdateOnlineAvailability(bool needToWaitForOnline, bool waitingForOnlineStart, bool waitingForOnlinePlay);
    void Button_AutoWinInfo();

    Ref<CostButton> autoWinButton;
    Ref<Node> autoWinButtonRoot;
    OptionalRef<Node> autoWinEnabledRoot;
    OptionalRef<Node> autoWinDisabledRoot;
    OptionalRef<Node> autoWinNeedMorePowerContent;
    OptionalRef<engine::Label> autoWinScoreText;
    OptionalRef<engine::Label> autoWinPowerReqText;
    OptionalRef<Node> autoWinTooltipRoot;
    OptionalRef<Node> autoWinExhaustedReqText;

private:
    std::shared_ptr<Encounter> encounter;
    int power = 0;
};

}  // namespace grix
