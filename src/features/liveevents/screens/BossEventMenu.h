#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "core/engine/IntervalScheduler.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class GameModeMenu;
class MenuSetup;
class MenuSystems;
class ProgressBar2;
class Settings;
class UserProgression;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;
struct Universe;

namespace engine {
class Label;
class Button;
}  // namespace engine

/// One boss of the boss arena's ladder: its name, its state (not reached, fighting now, beaten, missed), its rules,
/// its health and the time left in its window, and the button that fights it.
class BossEventElement : public Component {
public:
    GRIX_NESTED_ENUM(State, NotReached = 0, Active = 1, Completed = 2, Failed = 3);

    void Describe(Archive& archive) override;

    void Setup(const std::string& name, const Node* bossIconBlueprint, const std::string& lockedText,
               std::function<void()> onPlay);
    void SetState(State newState, TimeSpan newTimeLeft, const LiveEventEncounterProgressionData* bossEncounter,
                  const MenuSetup* menuSetup);
    void SetupHp(int currentHp, int startHp);
    void OnPlayButtonPressed();
    void SetCheatsEnabled(bool enabled);
    State GetState() const { return state; }
    TimeSpan GetTimeLeft() const { return timeLeft; }

    void Cheat_SetActive();
    void Cheat_SetDefeated();
    void Cheat_SetFailed();
    void Cheat_SetNotReached();

    Ref<engine::Label> header;
    Ref<engine::Label> lockedText;
    Ref<Node> notCompletedGroup;
    Ref<Node> notReachedGroup;
    Ref<Node> activeGroup;
    Ref<Node> completedGroup;
    Ref<Node> failedGroup;
    OptionalRef<Node> cheatGroup;
    Ref<Node> bossIconRoot;
    Ref<engine::Label> timeLeftText;
    Ref<engine::Label> rulesHeader;
    Ref<engine::Label> rulesBody;
    Ref<Node> goButton;
    Ref<Node> layoutElement;
    float heightActive = 300;
    float heightInactive = 150;
    Ref<ProgressBar2> hpProgressBar;

protected:
    void OnFrame() override;

private:
    void ShowTimeLeft();

    std::function<void()> onPlay;
    const LiveEventEncounterProgressionData* encounter = nullptr;
    const MenuSetup* menuSetup = nullptr;
    IntervalScheduler secondTimer{1};
    State state = State::NotReached;
    TimeSpan timeLeft;
};

/// What the boss-arena screen shows: the boss rows, the event's state with its texts and the countdown of the arena.
class BossEventMenuView : public Component {
public:
    GRIX_NESTED_ENUM(State, EventActive = 0, EventCompleted = 1, EventFailed = 2, EventMissed = 3, NoEventAvailable = 4,
                     EventAboutToStart = 5);
    using OnCheatSetState = std::function<void(State state)>;

    void Describe(Archive& archive) override;

    void Init(std::function<void()> onBack, const MenuSetup* menuSetup, MenuSystems* menuSystems,
              std::function<void()> onCheatReset, OnCheatSetState onCheatSetState);
    void Clear();
    BossEventElement* AddBoss(const LiveEventEncounterProgressionData& liveEventEncounter, std::function<void()> onPlay,
                              BossEventElement::State rowState, TimeSpan timeLeft, int currentHp,
                              const std::string& lockedString);
    void SetEventState(State eventState, const LiveEventEncounterProgressionData* encounter);
    void SetEventTimeLeft(TimeSpan timeLeft, bool hasStarted);
    void SetCheatsEnabled(bool enabled);
    void OnBackButtonPressed();
    const std::vector<BossEventElement*>& Bosses() const { return bosses; }

    void Cheat_Reset();
    void Cheat_SetStarting();
    void Cheat_SetMissed();
    void Cheat_SetVictory();
    void Cheat_SetFailed();
    void Cheat_SetNoEvent();
    void Cheat_SetActive();

    Ref<Node> menuRoot;
    Ref<Node> bossEventElementBlueprint;
    Ref<Node> bossEventsRoot;
    Ref<engine::Label> eventTimeLeftText;
    Ref<Node> eventMissedGroup;
    Ref<Node> eventSuccessfulGroup;
    Ref<Node> eventSuccessfulHeader;
    Ref<Node> eventFailedGroup;
    Ref<Node> eventActiveGroup;
    Ref<Node> noEventAvailableGroup;
    Ref<Node> eventAboutToStartGroup;
    OptionalRef<Node> cheatGroup;
    Ref<engine::Label> eventFailedText;
    Ref<Node> eventFailedHeader;
    Ref<Node> eventActiveHeader;
    OptionalRef<Node> cheatResetButton;

private:
    void CheatSetState(State state);

    std::vector<BossEventElement*> bosses;
    std::function<void()> onBack;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onCheatReset;
    StringReplaceParameters localizationParameters;
    OnCheatSetState onCheatSetState;
};

/// The boss-arena live event: a ladder of bosses on the content's boss-event location, each fought in its own window
/// of the event's time once the bosses before it are beaten. Lists the bosses with their states, rules, health and
/// time, shows the event's state with its countdown, and starts a boss's battle through the pre-game screen. Stands in
/// the mode menus' frame.
class BossEventMenu : public Component, public IMenuView {
public:
    using State = BossEventMenuView::State;
    static constexpr const char* kUiTrackingId = "BossEventMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const Universe* universe, const GameConfig* gameConfig,
              UserProgression* userProgression, Settings* settings, const MenuSetup* menuSetup);
    /// For the event on the boss-event location, none when there is no such event.
    void Show(std::function<void()> onBack);
    void Show(std::function<void()> onBack, std::shared_ptr<LiveEventProgressionData> liveEvent);
    State GetEventState() const { return eventState; }
    /// Another screen stands over this one; a lesson's popup is not counted, since a lesson stands over its screen as a
    /// part of it.
    bool IsCovered() const;
    void Back();
    void Close() override;
    bool IsOpen() const override;

    std::shared_ptr<LiveEventProgressionData> GetLiveEvent() const;
    /// The boss whose window holds the time, and the time left in it; -1 and zero without an event.
    int GetCurrentTimeSlotEncounter(TimeSpan& timeLeft) const;
    TimeSpan GetTimeLeftOfEvent() const;
    TimeSpan GetTimeTilEventStarts() const;
    void OnPlayEncounter(int encounterIndex);
    void OnCheatSetState(State state);
    BossEventMenuView* GetView() const { return bossEventMenuView; }

    Ref<Node> bossEventMenuViewBlueprint;
    /// Where the view is made: the frame's body.
    Ref<Node> viewRoot;

protected:
    void OnFrame() override;

private:
    /// The back press goes to a screen over this one first.
    bool CanBack() const;

    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onBack;
    BossEventMenuView* bossEventMenuView = nullptr;
    State eventState = State::EventFailed;
    State forcedEventState = State::EventFailed;
    bool forceEventState = false;
};

}  // namespace grix
