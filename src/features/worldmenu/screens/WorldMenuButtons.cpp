#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

/// The four buttons of the bottom bar: where each leads, the flag of its live press and what a confirmed press does.
/// A screen that comes later plugs in at the Show operation its button names.
struct WorldMenuButtons {
    struct Entry {
        WorldMenu::Screen destination;
        Ref<ButtonEx> WorldMenu::* button;
        bool WorldMenu::* down;
        /// The store and the guild take no press while they are still locked.
        bool (WorldMenu::*disabled)() const;
        void (WorldMenu::*confirm)();
    };

    static constexpr Entry kEntries[] = {
        {WorldMenu::Screen::Store, &WorldMenu::storeButton, &WorldMenu::storeButtonDown, &WorldMenu::IsStoreDisabled,
         &WorldMenu::OnStoreConfirmed},
        {WorldMenu::Screen::Play, &WorldMenu::playButton, &WorldMenu::playButtonDown, nullptr,
         &WorldMenu::OnPlayButton},
        {WorldMenu::Screen::Team, &WorldMenu::teamButton, &WorldMenu::teamButtonDown, nullptr,
         &WorldMenu::OnTeamButton},
        {WorldMenu::Screen::Guild, &WorldMenu::guildButton, &WorldMenu::guildButtonDown, &WorldMenu::IsGuildDisabled,
         &WorldMenu::OnGuildButton},
    };

    static void Wire(WorldMenu& menu, const Entry& entry);
    static void OnUp(WorldMenu& menu, const Entry& entry);
};

namespace {

// The locked hint fades over 100 steps and stays hidden for another 100 before it goes.
constexpr int kHintFadeSteps = 200;
constexpr float kHintFadeStepSeconds = 0.02f;
constexpr float kHintFadeStepAlpha = 0.01f;

}  // namespace

void WorldMenuButtons::Wire(WorldMenu& menu, const Entry& entry) {
    ButtonEx* button = (menu.*entry.button).Get();
    if (button == nullptr) {
        return;
    }
    button->onDown.Subscribe(&menu, [&menu, entry] {
        if (entry.disabled != nullptr && (menu.*entry.disabled)()) {
            return;
        }
        menu.*entry.down = true;
    });
    button->onEnter.Subscribe(&menu, [&menu, entry] { menu.*entry.down = true; });
    button->onExit.Subscribe(&menu, [&menu, entry] { menu.*entry.down = false; });
    button->onUp.Subscribe(&menu, [&menu, entry] { OnUp(menu, entry); });
}

void WorldMenuButtons::OnUp(WorldMenu& menu, const Entry& entry) {
    // A locked guild answers every release with its hint, wherever the press began.
    if (entry.destination == WorldMenu::Screen::Guild && menu.IsGuildDisabled()) {
        menu.FadeOutGuild();
        return;
    }
    if (!(menu.*entry.down)) {
        return;
    }
    menu.*entry.down = false;
    menu.TryNavigate(Bind(&menu, [&menu, entry] {
        // Whatever the template binds to the store button's click hears every confirmed press of the bar.
        if (menu.storeButton && entry.button != &WorldMenu::storeButton) {
            menu.storeButton->onClick();
        }
        (menu.*entry.confirm)();
    }));
}

void WorldMenu::WireButtons() {
    for (const WorldMenuButtons::Entry& entry : WorldMenuButtons::kEntries) {
        WorldMenuButtons::Wire(*this, entry);
    }
}

void WorldMenu::OnStoreConfirmed() {
    if (IsStoreDisabled()) {
        FadeOutStore();
        return;
    }
    ShowStoreDelayed({});
}

void WorldMenu::OnTeamButton() {
    if (!CheckNavigationAllowed()) {
        return;
    }
    UIUtils::WaitForEndOfFrame(*this, Bind(this, [this] { ShowTeam(); }));
}

void WorldMenu::OnGuildButton() {
    if (!CheckNavigationAllowed()) {
        return;
    }
    UIUtils::WaitForEndOfFrame(*this, Bind(this, [this] { ShowGuild(false); }));
}

void WorldMenu::OnPlayButton() {
    if (!CheckNavigationAllowed()) {
        return;
    }
    if (currentScreen == Screen::Play) {
        DropReleasedPlayMenus();
        showCurrentPlayMenu = {};
        for (const PlayMenu& playMenu : playMenus) {
            if (playMenu.isOpen && playMenu.isOpen()) {
                const auto close = playMenu.close;
                if (close) {
                    close();
                }
                break;
            }
        }
    }

    bool pressedBefore = true;
    if (userProgressionData != nullptr) {
        pressedBefore = userProgressionData->ftue.IsStepCompleted(FtueStep::FirstTimePressPlay);
        userProgressionData->ftue.SetStepCompleted(FtueStep::FirstTimePressPlay);
    }
    const bool newFtueFlow = gameConfig != nullptr && gameConfig->newFtueFlowEnabled;
    // The map stays in the scene behind every screen: it is shown only while it is drawn. From the map Play opens the
    // game modes; from any other screen, the list of game modes among them, it leads back to the map.
    const bool mapShown = IsOnWorldMap() && worldMap->IsVisible();
    const DisplayMode mode =
        mapShown && (!newFtueFlow || pressedBefore) ? DisplayMode::GameModeScreen : DisplayMode::CampaignOverlay;
    ShowPlay(false, true, mode);
}

// The locked hints

void WorldMenu::FadeOutStore() {
    if (isFadingStoreTooltip) {
        return;
    }
    storeTooltipFade = StartRoutine(FadeOutGroup(storeTooltipCanvasGroup.Get(), &isFadingStoreTooltip));
}

void WorldMenu::FadeOutGuild() {
    if (isFadingGuildTooltip) {
        return;
    }
    // The hint names the hero level that opens the guilds, where their lock is one.
    const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
    const int heroLevel = unlocks != nullptr ? unlocks->unlockGuilds.heroLevel : 0;
    engine::Label* text = guildTooltipCanvasGroup
                              ? guildTooltipCanvasGroup->GetNode().GetComponentInChildren<engine::Label>(true)
                              : nullptr;
    if (text != nullptr) {
        text->SetText(heroLevel > 0 ? LocalizationUtil::GetString2("term:worldmenu/guild_locked_at_level")
                                          .Replace("hero_level", heroLevel)
                                          .ToString()
                                    : LocalizationUtil::GetString("term:worldmenu/guild_locked"));
    }
    guildTooltipFade = StartRoutine(FadeOutGroup(guildTooltipCanvasGroup.Get(), &isFadingGuildTooltip));
}

Routine WorldMenu::FadeOutGroup(engine::CanvasGroup* group, bool* fadingFlag) {
    *fadingFlag = true;
    if (group != nullptr) {
        group->GetNode().SetActive(true);
        group->SetAlpha(1);
    }
    for (int step = 0; step < kHintFadeSteps; ++step) {
        co_await Wait::Seconds(kHintFadeStepSeconds);
        if (group != nullptr) {
            group->SetAlpha(std::max(0.0f, group->Alpha() - kHintFadeStepAlpha));
        }
    }
    if (group != nullptr) {
        group->GetNode().SetActive(false);
    }
    *fadingFlag = false;
}

}  // namespace grix
