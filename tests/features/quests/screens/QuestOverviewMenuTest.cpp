/*
 * Exercises the quest overview, its entries, the quest details and the progress toasts against a
 * player's test progression. The fixture fills the content, makes the progression from it, starts
 * the quests and then puts up the menus. A test changes progress, hero level or settings directly,
 * opens a screen through the shell, steps the frames until delays and transitions have run, and
 * looks at the elements that came of it. Screens and toasts of one test share the quest records
 * and one view lock, so entries and quest instances are looked up anew after anything rebuilds
 * them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Unlocks.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/settings/Locks.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestClaimButton.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestElement.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/quests/screens/QuestObjectiveElement.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestRewardView.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/quests/screens/UnitProfileMenuQuestButton.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressUpdater.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/OneStepLesson.h"
#include "support/client/SharedRedDots.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TestQuests.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// Two quests of their own, each shown in a tab of its own of the quest layout.
class QuestOverviewMenuTest : public testing::Test {
protected:
    /// `moreAlphaQuests` more quests of the first tab, listed after the others, make its list longer than the view.
    /// `withLadder` adds to the first tab a ladder of two steps, of two and four raids, whose first step is started.
    explicit QuestOverviewMenuTest(int moreAlphaQuests = 0, bool withLadder = false) {
        // A fixed moment keeps whatever reads the device clock the same from one run to the next.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        GameConfig& content = progression.Content();
        alphaConfig = &AddQuest("quest_alpha", "Alpha", 25);
        betaConfig = &AddQuest("quest_beta", "Beta", 40);
        // Two objectives of two raids each, and it shares the first tab with quest_alpha. Complete
        // fills objective 0 alone, so this quest stays unfinished after it; a test that wants it
        // done adds progress to objective 1 as well.
        AddQuest("quest_gamma", "Alpha", 10, 2);
        // quest_delta is named here although its content is added further down. The list is read
        // only by the loop that starts the quests, and by then the content holds each of them.
        std::vector<std::string> ids = {"quest_alpha", "quest_beta", "quest_gamma", "quest_delta"};
        for (int index = 0; index < moreAlphaQuests; ++index) {
            ids.push_back(fmt::format("quest_more_{}", index));
            // The falling priority settles the order: with six extra quests the values run from -1
            // for quest_more_0 to -6 for quest_more_5, which therefore stands last. The long-list
            // tests rely on that to have a quest below the visible part of the list.
            AddQuest(ids.back(), "Alpha", 5).presentations.presentations["Alpha"].priority = -1 - index;
        }
        // The last one gives a chest.
        auto chest = std::make_shared<Reward>();
        // A probability of 1 and equal bounds leave nothing to chance: the chest holds exactly 30
        // gold. The amount of 0 handed to AddQuest below goes unused, as a given reward takes the
        // place of the plain gold.
        chest->chestReward.emplace().loot.emplace().items.emplace(
            "gold", LootItem{.item = &progression.Test().gold, .probability = 1, .min = 30, .max = 30});
        deltaConfig = &AddQuest("quest_delta", "Delta", 0, 1, chest);
        if (withLadder) {
            QuestSequenceConfig& ladder = content.Add(content.questSequences, "ladder");
            ladder.sequenceType = QuestSequenceType::Ladder;
            for (int index = 0; index < 2; ++index) {
                QuestConfig& step = AddQuest(fmt::format("quest_ladder_{}", index), "Alpha", 10);
                // AddQuest has made an objective of two raids. The step takes a copy of it, which
                // keeps the objective's index and link, and sets its own target: 2 * (0 + 1) = 2
                // for the first step and 2 * (1 + 1) = 4 for the second.
                auto raids = std::make_shared<RaidQuestObjectiveConfig>(
                    Required(step.objectives.front()->As<RaidQuestObjectiveConfig>()));
                raids->targetValue = 2 * (index + 1);
                step.objectives = {raids};
                // The link runs both ways: the step names its ladder and its place in it, and the
                // ladder lists the steps in the order of those places. Whoever adds a step has to
                // keep sequenceIndex equal to its position in questConfigs.
                step.sequence = &ladder;
                step.sequenceIndex = index;
                ladder.questConfigs.push_back(content.quests.at(step.id));
            }
            // The second step is left unstarted. It is in the content all the same, and its target
            // of 4 is what lets the shared count of the ladder run past the first step's target of
            // 2.
            ids.push_back("quest_ladder_0");
        }
        StoreLayoutConfig& layout = content.Add(content.storeLayouts, GameConfig::questLayout);
        // The order of these lines gives the tab indices used throughout the tests: 0 for Alpha, 1
        // for Beta, 2 for Delta. Tabs 0 and 2 carry the same visual id, so a badge has to be told
        // apart by its tab and not by its look.
        layout.tabs.push_back(Tab("tab_alpha", "Alpha", "quests_daily"));
        layout.tabs.push_back(Tab("tab_beta", "Beta", "quests_story"));
        layout.tabs.push_back(Tab("tab_delta", "Delta", "quests_daily"));
        progression.Test().settings.SetAlwaysReportOnline(true);
        // Content and settings are complete before the progression is made, and the quests are
        // loaded before one is started. The unit profile test, which adds a quest after this
        // point, calls InitModel on the player's quests before it looks that quest up.
        progression.Make();
        progression.Player().quests.OnLoad();
        for (const std::string& id : ids) {
            // EXPECT and not ASSERT, since a fatal assertion returns from its function in a way
            // that a constructor does not allow. A quest that fails to start is reported here, and
            // the others are still started.
            EXPECT_TRUE(progression.progression->questsProgression->StartQuest(Quest(id), false));
        }
        // The menus are handed the progression that Make has just produced, so they can be built
        // no earlier. The shell is a plain pointer into them: a test that replaces the menus has
        // to fetch it again.
        menus = std::make_unique<TestMenus>(*progression.progression);
        shell = &Required(menus->Menus().WorldMenu());
        shell->Show(nullptr);
        Step();
    }

    // Adds a story quest whose objectives each want two raids and link to the collection. The
    // location is both the key and the display location of its presentation, and has to equal the
    // location of a tab's section for the quest to be listed there. A given reward replaces the
    // gold amount. The returned content may still be changed by a test, as the battle pass and
    // experience tests do.
    QuestConfig& AddQuest(const std::string& id, const std::string& location, int gold, int objectives = 1,
                          std::shared_ptr<const Reward> reward = nullptr) {
        GameConfig& content = progression.Content();
        QuestConfig& quest = AddClientQuest(content, id);
        quest.type = QuestType::Story;
        for (int index = 0; index < objectives; ++index) {
            auto objective = std::make_shared<RaidQuestObjectiveConfig>();
            objective->targetValue = 2;
            objective->objectiveIndex = index;
            objective->goLink = DeepLink::Create(DeepLink::DeepLinkPart::Collection);
            quest.objectives.push_back(objective);
        }
        // A single tier with threshold 0. GiveExperience and the live event test rely on it being
        // there, since they take the first tier without checking for one.
        quest.rewardTiers.push_back(
            {.threshold = 0,
             .reward = reward != nullptr ? reward : Reward::CreateFromItemAmounts({{&progression.Test().gold, gold}})});
        quest.presentations.presentations[location] = {.displayLocation = location};
        return quest;
    }

    // Makes a tab of one section without a header. The location picks the quests it lists, the
    // visual id only its look. Red dots are switched on for the section, which the badge tests
    // need.
    static StoreTabConfig Tab(const std::string& id, const std::string& location, const std::string& visual) {
        StoreTabConfig tab;
        tab.tabId = id;
        tab.tabVisualId = visual;
        tab.sections.push_back({.header = "", .displayLocation = location});
        tab.sections.back().parameters = StoreSectionConfigParametersDto{.ShowRedDots = true};
        return tab;
    }

    /// Adds the hero's experience to the quest's reward, drawn by a look of its own, and opens the overview.
    void GiveExperience(QuestConfig& quest, int xp) {
        // The universe is given bare pointers to these looks, so they are members of the fixture
        // and not locals: they have to last as long as screens may still draw a reward after this
        // method has returned.
        xpLook.id = "xp";
        looks.xpItem = &xpLook;
        progression.services.universe.standardItems = &looks;
        // The player's records bound to the designed looks, as in the game, by which a reward's icons are drawn.
        progression.Player().InitModel(&progression.services.universe, progression.Content(),
                                       progression.Test().settings);
        // The reward is copied, changed and put back, and not edited in place, because the tier
        // shares it. The copy keeps what was there: quest_alpha ends up with 25 gold and the
        // experience, quest_delta with its chest and the experience.
        auto reward = std::make_shared<Reward>(*quest.rewardTiers.front().reward);
        reward->xp = xp;
        quest.rewardTiers.front().reward = reward;
        // Opened only now, so that the entries are made from the changed reward and the bound
        // looks.
        shell->ShowQuestOverviewMenu();
        StepSeconds(0.5f);
    }

    // Asks the records each time and keeps nothing. When the instances are made anew, a pointer
    // held from before no longer names the live quest, which the test of the replaced instance
    // below shows.
    QuestInstancePtr Quest(const std::string& id) { return progression.Player().quests.GetQuestInstance(id); }
    // Passes false, with which a menu getter may answer null for a menu that has not been up yet.
    // The tests therefore call this, and Element with it, after ShowQuestOverviewMenu.
    QuestOverviewMenu& Overview() { return Required(menus->Menus().GetQuestOverviewMenu(false)); }
    int Gold() { return progression.Player().items.GetAmountOf(&progression.Test().gold); }
    // Adds 2 to objective 0, exactly the target that AddQuest sets. It writes to the progress
    // directly and not through the updater, so a test of toasts calls OnQuestProgress itself
    // afterwards.
    void Complete(const std::string& id) { Quest(id)->progress->AddProgress(0, 2); }
    /// The season event "pass", three days into its run and three days from its end, counting into "pass_points".
    static std::shared_ptr<LiveEventProgressionData> RunningSeason() {
        auto season = std::make_shared<LiveEventProgressionData>();
        season->liveEventId = "pass";
        season->type = LiveEventType::Season;
        season->started = true;
        // Both ends are counted from the server's present time, so the slot is open whenever a
        // test asks for the event.
        season->activeTimeSlot = {TimeManager::ServerTimeUtc() - TimeSpan::FromDays(3),
                                  TimeManager::ServerTimeUtc() + TimeSpan::FromDays(3)};
        season->scorePoolId = "pass_points";
        return season;
    }

    /// The quest's entry, scrolled into view: its element is made then.
    QuestElement& Element(int tab, const std::string& id) {
        // The first lookup may find no element, but it fills in the container that stands for the
        // quest in the list. Making that container visible creates the element, and the second
        // lookup returns it. A quest that is not in this tab leaves the container null, which
        // Required does not accept. The reference is good until the list is filled again, for
        // elements go back to a pool.
        QuestsTab& quests = Required(Overview().GetQuestsTab(tab));
        QuestElementContainer* container = nullptr;
        if (quests.GetVisibleQuestElement(Quest(id), container) == nullptr) {
            Required(container).OnSetVisible(true);
        }
        return Required(quests.GetVisibleQuestElement(Quest(id), container));
    }
    // Calls the button's handler directly, so neither the entry's place on the screen nor anything
    // lying over it matters. The one step lets the claim begin; the tests step on by themselves
    // for the delay that follows.
    void PressClaim(QuestElement& element) {
        Required(element.ClaimButton().onlineButton->button.Get()).onClick();
        Step();
    }

    TestProgression progression;
    /// The content of the first and the second tab's quests, which a test may turn into another kind.
    QuestConfig* alphaConfig = nullptr;
    // Both pointers lead to the content itself and not to a copy, so a change made through them is
    // seen by the started quest as well. The battle pass test turns quest_beta into a quest of the
    // pass in this way.
    QuestConfig* betaConfig = nullptr;
    /// The content of the quest that gives a chest, on the third tab.
    QuestConfig* deltaConfig = nullptr;
    /// The look of the hero's experience, which GiveExperience sets.
    Item xpLook;
    // Stands in for the universe's whole set of standard looks once GiveExperience has run, with
    // no look set by the fixture but that of the experience.
    StandardItems looks;
    // Declared after the progression and the looks, and so destroyed before them: the menus refer
    // to both and must not outlive them. Moving this member further up would turn that order
    // round.
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
};

// Follows the tab choice through three openings of the same menu. A quest given as context wins
// and also brings up its details; a tab chosen by hand is written to the shared menu state; an
// opening without context reads it back from there. Escape takes one layer at a time, the details
// first and the overview after them.
TEST_F(QuestOverviewMenuTest, AQuestOpensTheTabItIsShownInAndBackLeavesTheOverview) {
    shell->ShowQuestOverviewMenu({}, Quest("quest_beta"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Overview().IsOpen());
    EXPECT_EQ(Overview().CurrentTabIndex(), 1);
    EXPECT_EQ(Required(Overview().GetQuestsTab(1)).QuestCount(), 1);
    EXPECT_EQ(Element(1, "quest_beta").DisplayState(), QuestDisplayState::InProgress);
    QuestDetailsPopupContainer& details = Required(menus->Menus().GetQuestDetailsPopup(false));
    EXPECT_TRUE(details.IsOpen()) << "the quest it was opened for shows its details";
    EXPECT_EQ(Required(details.Content()).Quest(), Quest("quest_beta"));
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(details.IsOpen());
    EXPECT_TRUE(Overview().IsOpen()) << "back leaves the details first";

    Overview().ShowTab(0);
    Step();
    EXPECT_EQ(menus->Menus().states.questOverviewMenuState.lastOpenTab, 0) << "the tab opened last is remembered";
    EXPECT_EQ(Overview().GetTabIndexForContext(nullptr, nullptr, "Beta"), 1);
    EXPECT_EQ(Overview().GetTabIndexForContext(nullptr, nullptr, "Nowhere"), 0) << "no match opens the first tab";

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(Overview().IsOpen());

    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    EXPECT_EQ(Overview().CurrentTabIndex(), 0) << "without a context the overview opens on the tab seen last";
}

TEST_F(QuestOverviewMenuTest, EveryTabWithAQuestToClaimShowsItsBadgeGreen) {
    const SharedRedDots redDots(progression);
    // Marked as seen, the quests no longer count as new. A badge that shows afterwards can only
    // come from a quest to claim, which is what this test is about.
    for (const char* id : {"quest_alpha", "quest_beta", "quest_gamma", "quest_delta"}) {
        progression.Player().quests.SetQuestSeen(Quest(id));
    }
    // The story quest is claimable: the second tab; the first two tabs share a visual, each counting its own quests.
    Complete("quest_beta");
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    // Looks the badge up by its tab at each call, through the toggle of the tab bar. Both the
    // toggle and its dot have to exist even where the dot is not showing.
    const auto badge = [this](int tab) -> const RedDot& {
        const TextToggle& toggle = Required(Overview().storeLayoutTabbedView->tabButtonBar->GetToggle(tab));
        return Required(toggle.redDot.Get());
    };
    EXPECT_FALSE(badge(0).IsShowingDot()) << "nothing new or done among the first tab's quests";
    ASSERT_TRUE(badge(1).IsShowingDot()) << "the claimable story quest";
    EXPECT_TRUE(ShowsGreenDot(badge(1)));
    EXPECT_FALSE(badge(2).IsShowingDot());

    Complete("quest_delta");
    // Complete writes to the record without telling the screens, so the open overview is asked to
    // count its dots again. Without the request the badge of the third tab would be left to
    // whatever else refreshes it.
    GlobalEvents::RequestRedDotUpdate();
    StepSeconds(0.5f);
    ASSERT_TRUE(badge(2).IsShowingDot()) << "a quest done while the overview is open marks its tab";
    EXPECT_TRUE(ShowsGreenDot(badge(2)));
}

// A new story quest marks its tab and its entry red until the player has seen it there: opening the tab shows the
// entry, which marks it seen, and the tab's badge goes, where it stayed with nothing to claim for good.
TEST_F(QuestOverviewMenuTest, ANewQuestMarksItsTabUntilThePlayerHasSeenItsEntryInIt) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    const SharedRedDots redDots(progression);
    // quest_beta is left out on purpose: it is the one quest that is still new, and the one quest
    // of the second tab. The badge there thus hangs on this quest alone.
    for (const char* id : {"quest_alpha", "quest_gamma", "quest_delta"}) {
        progression.Player().quests.SetQuestSeen(Quest(id));
    }
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    const RedDot& tabBadge =
        Required(Required(Overview().storeLayoutTabbedView->tabButtonBar->GetToggle(1)).redDot.Get());
    ASSERT_TRUE(tabBadge.IsShowingDot()) << "the new story quest";
    EXPECT_FALSE(ShowsGreenDot(tabBadge)) << "nothing to claim";

    Overview().ShowTab(1);
    StepSeconds(0.5f);
    // Element makes the entry where the list has not done so yet, and an entry that shows is what
    // marks its quest as seen. The half second after it gives both the record and the tab's badge
    // time to follow.
    const QuestElement& entry = Element(1, "quest_beta");
    ASSERT_TRUE(entry.redDot) << "the entry shows what is new";
    StepSeconds(0.5f);
    EXPECT_TRUE(progression.Player().quests.IsQuestSeen(*Quest("quest_beta")));
    EXPECT_FALSE(tabBadge.IsShowingDot()) << "seen, and nothing to claim";
}

// Below the battle pass's hero level the pass's tab shows a lock: a quest of the pass that is done neither marks its
// tab nor pops up until the hero reaches that level.
TEST_F(QuestOverviewMenuTest, ABattlePassQuestBelowThePassesLevelNeitherMarksItsTabNorPopsUp) {
    const SharedRedDots redDots(progression);
    for (const char* id : {"quest_alpha", "quest_beta", "quest_gamma", "quest_delta"}) {
        progression.Player().quests.SetQuestSeen(Quest(id));
    }
    Required(betaConfig).type = QuestType::BattlePass;
    // The lock is tried on both sides of its edge: level 4 is below the minimum of 5 and hides the
    // quest, level 5 is equal to it and already enough. The same completed quest is told to the
    // toasts at either level, so only the hero's level can make the difference.
    progression.Content().locks->battlePass.minHeroLevel = 5;
    progression.Player().hero.level = 4;
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    const QuestInstancePtr beta = Quest("quest_beta");
    Complete("quest_beta");
    toasts.OnQuestProgress(beta, *beta->config->objectives[0]);
    EXPECT_TRUE(toasts.Queue().empty()) << "no toast of a quest behind the lock";
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    const RedDot& badge = Required(Required(Overview().storeLayoutTabbedView->tabButtonBar->GetToggle(1)).redDot.Get());
    EXPECT_FALSE(badge.IsShowingDot()) << "no mark on a tab behind the lock";

    progression.Player().hero.level = 5;
    GlobalEvents::RequestRedDotUpdate();
    StepSeconds(0.5f);
    EXPECT_TRUE(badge.IsShowingDot()) << "at the pass's level its done quest marks the tab";
    EXPECT_TRUE(ShowsGreenDot(badge));
    // The first call, made at level 4, was dropped and not kept for later: the queue fills only
    // because the progress is told again here.
    toasts.OnQuestProgress(beta, *beta->config->objectives[0]);
    EXPECT_EQ(toasts.Queue().size(), 1u);
}

TEST_F(QuestOverviewMenuTest, NoQuestIsToldOfBeforeTheQuestScreenOpens) {
    // The unlocks are a local that the universe points to. The pointer is put back to null at the
    // end of the test, since the fixture's progression lives on after this object is gone.
    Unlocks unlocks;
    unlocks.unlockTutorialMenu.heroLevel = 3;
    progression.services.universe.unlocks = &unlocks;
    progression.Player().hero.level = 2;
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    const QuestInstancePtr beta = Quest("quest_beta");
    Complete("quest_beta");

    toasts.OnQuestProgress(beta, *beta->config->objectives[0]);
    EXPECT_TRUE(toasts.Queue().empty()) << "no \"Completed!\" of a quest that the player can neither see nor claim";

    // The edge is inclusive here too: at level 2 the quest screen is closed and the toast is
    // refused, at level 3, which equals the unlock level, the same progress is queued.
    progression.Player().hero.level = 3;
    toasts.OnQuestProgress(beta, *beta->config->objectives[0]);
    EXPECT_EQ(toasts.Queue().size(), 1u) << "once the quest screen opens";
    progression.services.universe.unlocks = nullptr;
}

TEST_F(QuestOverviewMenuTest, AClaimPaysOnceAndTheLockOutlivesTheElementThatTookIt) {
    Complete("quest_alpha");
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    QuestElement& element = Element(0, "quest_alpha");
    EXPECT_EQ(element.DisplayState(), QuestDisplayState::Completed);
    // Read before the claim, as the tests compare amounts and do not expect the player to start
    // with none. The claim adds the 25 gold of quest_alpha's reward within the single step of
    // PressClaim, while the lock is let go only later.
    const int gold = Gold();

    PressClaim(element);
    EXPECT_EQ(Gold(), gold + 25);
    EXPECT_EQ(progression.Player().quests.GetState(*Quest("quest_alpha")), QuestState::Claimed);
    ViewSemaphore& semaphore = menus->Menus().viewSemaphore;
    EXPECT_TRUE(semaphore.IsLocked()) << "the claim holds the view for a moment after it ends";

    // The list is rebuilt and the element goes back to its pool before the delay is over: the lock is still let go.
    Required(Overview().GetQuestsTab(0)).PopulateQuests();
    // Longer than the claim's hold on the view. From here on the element taken at the start may
    // belong to another quest or to none, so the second press looks the entry up again.
    StepSeconds(0.6f);
    EXPECT_FALSE(semaphore.IsLocked());

    PressClaim(Element(0, "quest_alpha"));
    EXPECT_EQ(Gold(), gold + 25) << "a claimed quest pays nothing more";
}

TEST_F(QuestOverviewMenuTest, AQuestOfALiveEventShowsThePointsThatItAddsToTheEventsScore) {
    const std::shared_ptr<LiveEventProgressionData> season = RunningSeason();
    // Pairs the name used in a quest's reward, battlepass_points, with the event's own pool,
    // pass_points, which RunningSeason sets as its score pool. The 60 points added to the reward
    // below count for the event through this pair, and the label shows 60.
    season->scorePools = {{"battlepass_points", "pass_points"}};
    ASSERT_TRUE(progression.Player().liveEvents.Add(season, nullptr));
    // The reward is copied before the points go in, as the tier shares it. quest_gamma keeps its
    // reward of gold alone, although it belongs to the same event, and shows that the label
    // depends on the points and not on the event.
    auto reward = std::make_shared<Reward>(*alphaConfig->rewardTiers.front().reward);
    reward->points["battlepass_points"] = 60;
    alphaConfig->rewardTiers.front().reward = reward;
    Quest("quest_alpha")->parentLiveEvent = season;
    // Of the event too, but its reward adds nothing to the event's score.
    Quest("quest_gamma")->parentLiveEvent = season;

    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);

    const QuestLiveEventPointsLabel& points = Required(Element(0, "quest_alpha").liveEventPointsLabel.Get());
    EXPECT_TRUE(points.GetNode().IsActiveInHierarchy());
    EXPECT_EQ(Required(points.liveEventPointsLabel.Get()).Text(), "60");
    EXPECT_FALSE(Required(Element(0, "quest_gamma").liveEventPointsLabel.Get()).GetNode().IsActiveInHierarchy())
        << "no points, no label";
}

TEST_F(QuestOverviewMenuTest, InCheatModeAnEntryCarriesARowThatDrawsAChosenStateAndCompletesTheQuest) {
    progression.Test().settings.SetCheatMode(true);
    // The menus are built again, this time with the settings in which cheat mode is on. The old
    // menus go with the assignment and the shell pointer into them goes stale, so it is fetched
    // anew and shown before it is used.
    menus = std::make_unique<TestMenus>(*progression.progression, MenuRootServices{}, &progression.Test().settings);
    shell = &Required(menus->Menus().WorldMenu());
    shell->Show(nullptr);
    Step();
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    QuestElement& element = Element(0, "quest_alpha");
    QuestElementCheats& cheats = Required(element.cheats.Get());
    ASSERT_TRUE(cheats.GetNode().IsActive());
    // The row shows the quest's id without its leading quest_ part, so quest_alpha reads alpha.
    EXPECT_EQ(cheats.questId->Text(), "alpha");
    EXPECT_TRUE(cheats.questInfo->Text().starts_with("InProgress\n"))
        << "a quest of neither chain nor ladder: " << cheats.questInfo->Text();
    EXPECT_TRUE(cheats.completeButton->IsActive());

    const std::vector<std::string>& states = cheats.questDisplayStateDropdown->Options();
    const auto completed = std::ranges::find(states, "Completed");
    ASSERT_NE(completed, states.end());
    // The handler takes a position in the dropdown and not a state, so the position is found by
    // the option's text: the distance from the first option to Completed. The assertion before it
    // keeps a missing option from becoming an index past the end.
    cheats.OnDebugChangeDisplayState(static_cast<int>(completed - states.begin()));
    EXPECT_EQ(element.DisplayState(), QuestDisplayState::Completed) << "drawn as chosen";
    EXPECT_EQ(progression.Player().quests.GetState(*Quest("quest_alpha")), QuestState::InProgress) << "and only drawn";

    element.DebugResetState();
    EXPECT_EQ(element.DisplayState(), QuestDisplayState::InProgress);
    cheats.OnCheatCompleteButton();
    // The cheat is judged by what was sent and not by the player's record. One event goes out for
    // an objective, and quest_alpha has a single one, so exactly one is expected.
    const auto completions = std::ranges::count_if(progression.Sent(), [](const GameEvent* event) {
        return event->gameEventType == "CHEAT__SET_QUEST_OBJECTIVE_STATE";
    });
    EXPECT_EQ(completions, 1) << "the back end completes its one objective";
}

TEST_F(QuestOverviewMenuTest, OutsideCheatModeNoEntryShowsTheDevelopersRow) {
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    // The row is part of the entry in either mode, which Required checks; outside cheat mode it is
    // there but switched off.
    EXPECT_FALSE(Required(Element(0, "quest_alpha").cheats.Get()).GetNode().IsActive());
}

TEST_F(QuestOverviewMenuTest, AClaimPresentsOnlyWhatItGaveNotAnOlderRewardInTheInbox) {
    auto older = std::make_shared<RewardResult>(true);
    // 500 gold, far from the 25 that the claim gives, so the two cannot be mistaken for each
    // other. The gold is counted after this reward has gone into the inbox and before the claim;
    // had the claim paid it out too, the sum below would be 525 more and not 25.
    older->everything.Add(&progression.Test().gold, 500);
    older->lootResult = older->everything;
    progression.Player().inbox.AddNewInboxItem(older);
    ASSERT_TRUE(progression.Player().inbox.HasInboxItem());

    Complete("quest_alpha");
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    const int gold = Gold();
    PressClaim(Element(0, "quest_alpha"));
    StepSeconds(0.5f);

    EXPECT_EQ(Gold(), gold + 25);
    LootOpeningMenu* loot = menus->Menus().GetLootOpeningMenu(false);
    // The loot menu may not have been made at all, in which case the getter gives null, or may
    // exist and be closed. Either counts as not having presented the older reward.
    EXPECT_TRUE(loot == nullptr || !loot->IsOpen()) << "the older reward waits for the screen that owns it";
    EXPECT_TRUE(progression.Player().inbox.HasInboxItem());
}

TEST_F(QuestOverviewMenuTest, AnEntryOpensItsDetailsWhoseGoButtonLeadsToTheObjectivesScreen) {
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    Element(0, "quest_alpha").OnPressed();
    Step();
    QuestDetailsPopupContainer& popup = Required(menus->Menus().GetQuestDetailsPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    QuestDetailsPopup& details = Required(popup.Content());
    EXPECT_EQ(details.Quest(), Quest("quest_alpha"));
    ASSERT_EQ(details.Objectives().size(), 1u);
    QuestObjectivesGoButton& go = Required(details.Objectives().front()->goButton.Get());
    ASSERT_TRUE(go.GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(go.IsGoButtonValid());

    // The objective's link was set to the collection by AddQuest. Following it closes two layers,
    // the details and the overview under them, before the team menu stands open.
    go.OnGoButton();
    StepSeconds(0.5f);
    EXPECT_FALSE(popup.IsOpen()) << "the popup closes before the player is taken away";
    const CollectionMenu* team = menus->Menus().MainNavigationMenus()->GetTeamMenu();
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->IsOpen()) << "the objective's link leads to the team";
    EXPECT_FALSE(Overview().IsOpen());
}

TEST_F(QuestOverviewMenuTest, ClaimingInTheDetailsClosesThemOnceTheClaimHasSettled) {
    Complete("quest_alpha");
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    Element(0, "quest_alpha").OnPressed();
    Step();
    QuestDetailsPopupContainer& popup = Required(menus->Menus().GetQuestDetailsPopup(false));
    QuestDetailsPopup& details = Required(popup.Content());
    EXPECT_EQ(details.DisplayState(), QuestDisplayState::Completed);
    EXPECT_FALSE(details.Objectives().front()->goButton->GetNode().IsActiveInHierarchy())
        << "a completed objective shows its checkmark, not the go button";
    const int gold = Gold();

    Required(details.ClaimButton().onlineButton->button.Get()).onClick();
    Step();
    EXPECT_EQ(Gold(), gold + 25);
    // The gold is paid after a single step, yet the details stay open while the claim settles.
    // Only after the longer wait below are they closed and the view lock free again, in time for
    // the entry in the list to be asked for its state.
    EXPECT_TRUE(popup.IsOpen());
    StepSeconds(0.8f);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(menus->Menus().viewSemaphore.IsLocked());
    EXPECT_EQ(Element(0, "quest_alpha").DisplayState(), QuestDisplayState::Claimed);
}

TEST_F(QuestOverviewMenuTest, ProgressQueuesOneToastPerQuestWithItsLatestValueAndSeenProgressDropsIt) {
    // No view is initialised and nothing is shown in this test: it looks at the queue alone, which
    // OnQuestProgress fills and SetProgressSeen empties.
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    const QuestInstancePtr gamma = Quest("quest_gamma");
    const AQuestObjectiveConfig& first = *gamma->config->objectives[0];
    const AQuestObjectiveConfig& second = *gamma->config->objectives[1];
    // Two single raids bring objective 0 from 0 to 1 and then to 2, with the toasts told after
    // each. One entry is left in the queue and it holds the value 2, the later of the two.
    for (int step = 0; step < 2; ++step) {
        gamma->progress->AddProgress(0, 1);
        toasts.OnQuestProgress(gamma, first);
    }
    ASSERT_EQ(toasts.Queue().size(), 1u) << "each step replaces the one queued before";
    EXPECT_EQ(toasts.Queue().front().objectiveValue, 2);

    gamma->progress->AddProgress(1, 1);
    toasts.OnQuestProgress(gamma, second);
    ASSERT_EQ(toasts.Queue().size(), 1u) << "a second objective joins the quest's toast";
    EXPECT_EQ(toasts.Queue().front().objectives.size(), 2u);

    // The seen value of 2 covers all that the first objective has. The whole entry leaves the
    // queue with it, though it had also taken in the second objective's progress of 1.
    progression.Player().quests.SetProgressSeen(gamma, first, 2);
    EXPECT_TRUE(toasts.Queue().empty()) << "progress seen on a quest screen does not pop up afterwards";
}

class QuestLadderToastTest : public QuestOverviewMenuTest {
protected:
    // No extra quests, but the ladder: its first step wants two raids and is started, its second
    // wants four and is not.
    QuestLadderToastTest() : QuestOverviewMenuTest(0, true) {}
};

// The steps of a ladder share one count, which goes on past a step's target for the steps after it, battle after
// battle until the step is claimed: the step was completed once and is told of once.
TEST_F(QuestLadderToastTest, ACompletedStepIsToldOfOnceWhileItsLadderCountsOn) {
    // Static, so that it outlasts the notification view it is handed to. The view belongs to the
    // fixture's menus, which are destroyed after the locals of the test.
    static const BuildSettings buildSettings;
    Required(menus->Menus().NotificationView()).Init(menus->Menus().menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    QuestsProgressUpdater& updater = progression.Player().quests.questsProgressUpdater;
    const QuestInstancePtr step = Quest("quest_ladder_0");
    const AQuestObjectiveConfig& raids = *step->config->objectives.front();
    // The limit for a step of a ladder is the target of the ladder's last step, 4, and not the
    // step's own 2. That is how the count can go on while the first step waits for its claim.
    const int limit = QuestsProgressUpdater::GetObjectiveMaxProgressValue(*step, raids);
    ASSERT_EQ(limit, 4);

    // One raid, then a reward of several at once that carries the count past the step's target.
    ASSERT_TRUE(updater.ProgressQuest(step, raids, 1, limit, ""));
    ASSERT_TRUE(updater.ProgressQuest(step, raids, 2, limit, ""));
    ASSERT_EQ(toasts.Queue().size(), 1u);
    EXPECT_EQ(toasts.Queue().front().type, QuestNotificationType::Completed);
    EXPECT_EQ(toasts.Queue().front().objectiveValue, 2);
    toasts.TryShowNotifications();
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    // The key of the toast on show is kept. The raid below takes the count from 3 to 4, and an
    // unchanged key then proves that the same toast still stands and was not replaced by another.
    const int shown = toasts.ActiveNotifications().begin()->first;

    ASSERT_TRUE(updater.ProgressQuest(step, raids, 1, limit, ""));
    EXPECT_EQ(progression.Player().quests.GetQuestObjectiveProgressValue(*step, raids, false), 4);
    EXPECT_TRUE(toasts.Queue().empty()) << "the completed step is not told of again";
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u) << "nor is its toast taken down for a copy of it";
    EXPECT_EQ(toasts.ActiveNotifications().begin()->first, shown);
}

// A finished quest waits for its claim while battle after battle goes by; a player state may bring its count back
// below the target and the next battle count it up to it again. Its completion was told once and stays told, until
// a claim starts a new run of it.
TEST_F(QuestOverviewMenuTest, AFinishedQuestsCompletionIsToldOnceUntilItIsClaimed) {
    static const BuildSettings buildSettings;
    Required(menus->Menus().NotificationView()).Init(menus->Menus().menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    QuestsProgressUpdater& updater = progression.Player().quests.questsProgressUpdater;
    const QuestInstancePtr quest = Quest("quest_beta");
    const AQuestObjectiveConfig& plays = *quest->config->objectives.front();
    const int target = progression.Player().quests.GetQuestObjectiveProgressTarget(*quest, plays);
    ASSERT_GE(target, 1);
    // Sets the count outright, past the updater, so nothing is told to the toasts. It plays the
    // part of a player state that arrives with a lower count. With a target of 2 the tests set 1,
    // and the next raid brings the count up to 2 again.
    auto countTo = [&](int count) {
        QuestObjectiveProgress held;
        held.progress = count;
        quest->progress->SetObjectiveProgress(plays.objectiveIndex, held);
    };

    countTo(target - 1);
    ASSERT_TRUE(updater.ProgressQuest(quest, plays, 1, target, ""));
    ASSERT_EQ(toasts.Queue().size(), 1u);
    EXPECT_EQ(toasts.Queue().front().type, QuestNotificationType::Completed);
    toasts.TryShowNotifications();
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    // Reports the toast as finished, so that it no longer counts as active. The rounds below then
    // start with neither a queued nor a standing toast, and a repeated completion could not hide
    // behind the first.
    toasts.OnNotificationCompleted(toasts.ActiveNotifications().begin()->first);

    for (int battle = 0; battle < 3; ++battle) {
        countTo(target - 1);
        ASSERT_TRUE(updater.ProgressQuest(quest, plays, 1, target, ""));
        EXPECT_TRUE(toasts.Queue().empty()) << "battle " << battle << " told the completion again";
        // Gives the hold that a starting toast has on the view time to pass. Without it a toast
        // could fail to appear merely because the view was still taken.
        StepSeconds(0.5f);
        toasts.TryShowNotifications();
        EXPECT_TRUE(toasts.ActiveNotifications().empty());
    }

    // A claim starts the quest's next run, whose completion is news again.
    quest->progress->timesClaimed += 1;
    countTo(target - 1);
    ASSERT_TRUE(updater.ProgressQuest(quest, plays, 1, target, ""));
    ASSERT_EQ(toasts.Queue().size(), 1u);
    EXPECT_EQ(toasts.Queue().front().type, QuestNotificationType::Completed);
}

TEST_F(QuestOverviewMenuTest, ProgressOfAnInstanceThatAStateReplacedIsToldOfTheLiveOneOrNotAtAll) {
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    const QuestInstancePtr made = Quest("quest_beta");
    // A copy of the progress from before the completion. The instance's own progress moves on to 2
    // in the next line, while this one stays at 0, so the test has both an old and a current state
    // to hand to the live quest.
    const auto before = std::make_shared<QuestProgressionData>(*made->progress);
    Complete("quest_beta");
    // The state that comes in before the toast is queued brings the quest anew.
    progression.Player().quests.gameConfigQuestInstances.Init(progression.Content());
    const QuestInstancePtr live = Quest("quest_beta");
    ASSERT_NE(live, made);

    // The toasts are told of the old instance both times, and only the progress of the live one
    // differs. Holding 0 it does not bear the news out, and nothing is queued; holding the
    // completed progress it does, and the queued toast names the live instance and not the one
    // that was reported.
    live->SetProgress(before);
    toasts.OnQuestProgress(made, *made->config->objectives[0]);
    EXPECT_TRUE(toasts.Queue().empty()) << "the state does not hold the progress, so nothing is told";

    live->SetProgress(made->progress);
    toasts.OnQuestProgress(made, *made->config->objectives[0]);
    ASSERT_EQ(toasts.Queue().size(), 1u) << "the state holds it";
    EXPECT_EQ(toasts.Queue().front().quest, live);
    EXPECT_EQ(toasts.Queue().front().type, QuestNotificationType::Completed);
}

TEST_F(QuestOverviewMenuTest, AToastStartsWhenTheViewIsFreeAndATapOpensTheQuestsDetails) {
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    // The view of a running client, which a test's registry leaves uninitialised.
    static const BuildSettings buildSettings;
    Required(menus->Menus().NotificationView()).Init(menus->Menus().menuReference, buildSettings);
    const QuestInstancePtr gamma = Quest("quest_gamma");
    gamma->progress->AddProgress(0, 1);
    toasts.OnQuestProgress(gamma, *gamma->config->objectives[0]);
    ViewSemaphore& semaphore = menus->Menus().viewSemaphore;

    // The lock is taken by the test itself, as a claim or a transition would hold it.
    // TryShowNotifications may be called meanwhile without harm to the queue: the toast stays in
    // it and starts at the first call after the release.
    ASSERT_TRUE(semaphore.Lock());
    toasts.TryShowNotifications();
    EXPECT_EQ(toasts.Queue().size(), 1u) << "a held view keeps the toast waiting";
    semaphore.Release();

    toasts.TryShowNotifications();
    EXPECT_TRUE(toasts.Queue().empty());
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    NotificationView& view = Required(MenuOf(menus->Menus().notificationView, false));
    QuestNotificationElement* toast = nullptr;
    // The view holds notifications of several kinds, so the quest's toast is found by its type.
    // Its pointer is needed to tap it directly.
    for (const Ref<ANotificationElement>& shown : view.ActiveNotifications()) {
        if (auto* quest = dynamic_cast<QuestNotificationElement*>(shown.Get())) {
            toast = quest;
        }
    }
    ASSERT_NE(toast, nullptr);
    StepSeconds(0.3f);
    EXPECT_FALSE(semaphore.IsLocked()) << "the next toast may start 0.2 s later";

    toast->OnClick();
    Step();
    // Asked for again after the wait as well, since the popup may be made only when it opens. A
    // null answer at this point means the same as a closed one.
    QuestDetailsPopupContainer* details = menus->Menus().GetQuestDetailsPopup(false);
    EXPECT_TRUE(details == nullptr || !details->IsOpen()) << "the details open a moment after the tap";
    StepSeconds(0.2f);
    details = menus->Menus().GetQuestDetailsPopup(false);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->IsOpen());
    EXPECT_EQ(Required(details->Content()).Quest(), gamma);
    StepSeconds(4);
    EXPECT_TRUE(toasts.ActiveNotifications().empty()) << "the closed toast is forgotten";
}

// A quest's progress that the back end takes back before its toast's turn is not told, where the toast announced it
// and the quest screen then showed less.
TEST_F(QuestOverviewMenuTest, ProgressTakenBackBeforeItsToastsTurnIsNotTold) {
    static const BuildSettings buildSettings;
    NotificationView& view = Required(menus->Menus().NotificationView());
    view.Init(menus->Menus().menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    // Another message takes the view first, so that the quest's toast has to wait. The progress
    // can then be taken back between queueing and showing, which is the case in question.
    view.ShowNotification("The back end refused the claim.", 2);
    const QuestInstancePtr beta = Quest("quest_beta");
    beta->progress->AddProgress(0, 1);
    toasts.OnQuestProgress(beta, *beta->config->objectives[0]);
    ASSERT_EQ(toasts.Queue().size(), 1u);

    // The back end's state holds none of it.
    beta->progress->AddProgress(0, -1);
    // Tries in each of 240 frames, long enough for the refusal to come and go, so the toast is
    // offered its turn both while the view is taken and after it is free.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        toasts.TryShowNotifications();
        Step();
        menus->Menus().viewSemaphore.Update(engine::Time::Delta());
    }
    EXPECT_TRUE(toasts.Queue().empty());
    EXPECT_TRUE(toasts.ActiveNotifications().empty()) << "no toast of progress the quest does not hold";
    EXPECT_TRUE(view.ActiveNotifications().empty());
}

TEST_F(QuestOverviewMenuTest, ToastsStandOneAfterAnotherClearOfTheOverviewsTitleAndTabs) {
    // A phone's screen.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    static const BuildSettings buildSettings;
    NotificationView& view = Required(menus->Menus().NotificationView());
    view.Init(menus->Menus().menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    for (const char* id : {"quest_alpha", "quest_beta", "quest_gamma"}) {
        toasts.QueueTestNotification(Quest(id), *Quest(id)->config->objectives[0],
                                     QuestNotifications::QuestNotificationType::Progress);
        toasts.TryShowNotifications();
        // The hold on the view that a starting toast takes has passed by then, so the next one is
        // accepted. All three are active afterwards, though only one of them is standing.
        StepSeconds(0.3f);
    }
    ASSERT_EQ(toasts.ActiveNotifications().size(), 3u);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const auto rectOf = [&](const std::string& name) {
        return ScreenRectOf(Required(Overview().GetNode().FindDescendant(name)), camera);
    };
    const Rect title = rectOf("Title");
    const Rect tabs = rectOf("Tabs");
    // Each reads whole in its turn: one stands at a time, in the place of the one before.
    std::vector<std::string> read;
    // Looks twice a second, forty times at most, so a toast that never went away would end the
    // loop after 20 seconds and not hang the test. A name is noted only when it differs from the
    // one before, so a toast seen in several looks counts once and three names mean three turns.
    for (int look = 0; look < 40 && !view.ActiveNotifications().empty(); ++look) {
        int standing = 0;
        for (const Ref<ANotificationElement>& toast : view.ActiveNotifications()) {
            if (!Required(toast.Get()).GetNode().IsActive()) {
                continue;
            }
            ++standing;
            const Rect shown = ScreenRectOf(toast->GetNode(), camera);
            EXPECT_FALSE(shown.Overlaps(title)) << "a toast leaves the title to read";
            EXPECT_FALSE(shown.Overlaps(tabs)) << "and the tabs to tap";
            const std::string name(Required(toast->GetNode().FindDescendant("Name")).GetComponent<Label>()->Text());
            if (read.empty() || read.back() != name) {
                read.push_back(name);
            }
        }
        EXPECT_LE(standing, 1);
        StepSeconds(0.5f);
    }
    EXPECT_EQ(read.size(), 3u);
}

TEST_F(QuestOverviewMenuTest, ToastsStepAsideWhileALessonShowsAndComeBackAfterIt) {
    static const BuildSettings buildSettings;
    NotificationView& view = Required(menus->Menus().NotificationView());
    view.Init(menus->Menus().menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(menus->Menus().viewSemaphore, menus->Menus(), progression.Player().quests,
                progression.Player().questsDataView);
    const auto queue = [&](const char* id) {
        toasts.QueueTestNotification(Quest(id), *Quest(id)->config->objectives[0],
                                     QuestNotifications::QuestNotificationType::Progress);
    };
    queue("quest_alpha");
    toasts.TryShowNotifications();
    ASSERT_EQ(view.ActiveNotifications().size(), 1u);
    ANotificationElement& shown = Required(view.ActiveNotifications().front().Get());
    // Lets the first toast's own hold on the view pass. When the second one is held back below,
    // the lesson is the reason and not the toast before it.
    StepSeconds(0.3f);

    const std::unique_ptr<MetaTutorial> tutorial = OneStepLesson("map_lesson", "tutorial/first_battle/attack_charges");
    BasicPopupContainer lesson(tutorial.get(), menus->Menus(), menus->Menus().menuSetup, nullptr, "map_lesson");
    lesson.Show({});
    StepSeconds(0.5f);
    ASSERT_TRUE(menus->Menus().IsShowingTutorial());
    EXPECT_FALSE(shown.GetNode().IsActiveInHierarchy()) << "the toast up leaves the lesson's guide in view";
    queue("quest_beta");
    toasts.TryShowNotifications();
    EXPECT_EQ(toasts.Queue().size(), 1u) << "and the next waits";

    lesson.CloseAndTrack();
    StepSeconds(0.5f);
    ASSERT_FALSE(menus->Menus().IsShowingTutorial());
    // The toast does not return with the end of the lesson but a set delay later, so the test
    // waits for that constant as well and follows it if it is changed.
    StepSeconds(NotificationView::kUnhideDelay);
    EXPECT_TRUE(shown.GetNode().IsActiveInHierarchy()) << "the toast is back once the lesson is over";
    toasts.TryShowNotifications();
    EXPECT_TRUE(toasts.Queue().empty()) << "and the waiting one starts";
}

TEST_F(QuestOverviewMenuTest, TheQuestsVipUnlockWaitsForAPassAndLetsTheViewGoAfterIt) {
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    engine::Assets::AddFile("tests/quests_blocker.xml",
                            R"(<MenuInputBlocker blocker="#Catcher"><Touchable name="Catcher"/></MenuInputBlocker>)");
    MenuInputBlocker& blocker =
        engine::Instantiate(Required(engine::Assets::Load<MenuInputBlocker>("tests/quests_blocker.xml")));
    QuestsTab& tab = Required(Overview().GetQuestsTab(0));
    ViewSemaphore& semaphore = menus->Menus().viewSemaphore;

    // Starts as true, so that the false checked after the first call must have been written by
    // that call. Without a pass the attempt leaves the view lock alone too, and the next attempt
    // can start from a free view.
    bool played = true;
    EXPECT_FALSE(tab.TryTransitionUnlockSequence(blocker, false, played)) << "no battle pass, nothing to unlock";
    EXPECT_FALSE(played);
    EXPECT_FALSE(semaphore.IsLocked());

    ASSERT_TRUE(tab.TryTransitionUnlockSequence(blocker, true, played));
    EXPECT_TRUE(played);
    EXPECT_TRUE(semaphore.IsLocked()) << "the sequence holds the view";
    EXPECT_FALSE(tab.TryTransitionUnlockSequence(blocker, true, played)) << "one sequence at a time";
    StepSeconds(0.6f);
    EXPECT_FALSE(semaphore.IsLocked()) << "and lets it go after it";
    // The blocker was instantiated by the test and not by a menu, so the test takes it down
    // itself, once the sequence that used it is over.
    blocker.GetNode().DestroyNow();
}

// The hero's experience that a quest gives is named "Hero XP" after its sparkle, the last of the reward's icons, as
// the win screen names it; a quest that gives none shows no caption.
TEST_F(QuestOverviewMenuTest, TheHerosExperienceAmongAQuestsRewardIsCaptionedAfterItsIcons) {
    GiveExperience(*alphaConfig, 20);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    // Makes the entry, and the step after it lets the layout place the icons and the caption.
    // Measured in the frame that made them, they would not be in their places yet.
    Element(0, "quest_alpha");
    Step();
    const QuestRewardView& alpha = Required(Element(0, "quest_alpha").questRewardView.Get());
    const Node& caption = Required(alpha.xpCaption.Get());
    ASSERT_TRUE(caption.IsActiveInHierarchy()) << "with the experience";
    EXPECT_EQ(Required(caption.GetComponent<engine::Label>()).Text(), "Hero XP");
    const std::vector<Ref<ItemIcon>>& icons = alpha.lootGrid->GetItemIcons();
    // The 25 gold and the 20 experience, in that order. The looks tell them apart, as only the
    // experience is drawn with xpLook.
    ASSERT_EQ(icons.size(), 2U);
    EXPECT_EQ(icons.back()->GetItem().visuals, &xpLook) << "the experience comes last, just before its caption";
    EXPECT_GE(ScreenRectOf(caption, camera).x,
              ScreenRectOf(Required(alpha.GetNode().FindDescendant("Items")), camera).Max().x - 1)
        << "it stands after the room of the icons, not over them";

    EXPECT_FALSE(Required(Element(0, "quest_gamma").questRewardView.Get()).xpCaption->IsActiveInHierarchy())
        << "gold alone, no caption";

    // The details, with room under their larger icons, caption the sparkle there.
    Element(0, "quest_alpha").OnPressed();
    Step();
    QuestDetailsPopupContainer& popup = Required(menus->Menus().GetQuestDetailsPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    const Node& room = Required(popup.GetNode().FindDescendant("Reward"));
    std::vector<std::string> captions;
    for (const RewardItemHolder* holder : room.GetComponentsInChildren<RewardItemHolder>()) {
        // A holder may have no caption or a hidden one, and both are passed over. The list
        // compared below therefore has to contain the experience's caption once and no caption
        // under the gold.
        if (holder->caption && holder->caption->GetNode().IsActiveInHierarchy()) {
            captions.push_back(holder->caption->Text());
            EXPECT_GE(ScreenRectOf(holder->caption->GetNode(), camera).y, ScreenRectOf(room, camera).y - 1)
                << "it hangs out of the reward's room";
        }
    }
    EXPECT_EQ(captions, std::vector<std::string>{"Hero XP"});
}

TEST(QuestEntry, ItsNameStandsClearOfItsBadge) {
    UiStage stage;
    // As wide as an entry of the list on the phone's screen.
    stage.ShowXml(R"(<Node with="Rect" size="516 250"><Include src="ui/quests/quest_element.xml"/></Node>)");
    const Rect badge = stage.ScreenRect("RedDot");
    // The one unit of slack is for rounding. The width is checked as well, because a name squeezed
    // to nothing would also stay clear of the badge.
    EXPECT_LE(stage.ScreenRect("Name").Max().x, badge.x + 1) << "a name as long as its room would run under the badge";
    EXPECT_GT(stage.ScreenRect("Name").width, 0) << "and it has room";
}

TEST_F(QuestOverviewMenuTest, AChestThatAQuestGivesOpensAsAPreviewOfWhatItHolds) {
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    EXPECT_FALSE(Required(Element(0, "quest_alpha").questRewardView.Get()).chestView->GetNode().IsActive())
        << "a quest without a chest shows none";
    Overview().ShowTab(2);
    Step();
    QuestRewardView& reward = Required(Element(2, "quest_delta").questRewardView.Get());
    LootChestView& chest = Required(reward.chestView.Get());
    ASSERT_TRUE(chest.GetNode().IsActiveInHierarchy());

    // Presses the chest itself and not the entry, whose own press would open the quest's details.
    // The preview of the contents is shown by the purchase popup.
    Required(chest.GetNode().GetComponent<engine::Button>()).onClick();
    StepSeconds(0.5f);
    EXPECT_TRUE(Required(menus->Menus().GetPurchasePopup(false)).IsOpen());
}

/// A chest's items are what the chest pays: the entry shows them in the chest's frame, as its content, and beside it
/// only what the quest gives besides the chest, so that a player does not read the chest and its items as two rewards.
TEST_F(QuestOverviewMenuTest, AQuestsChestShowsWhatItHoldsInItsOwnFrameAsOneReward) {
    // The reward now has two parts: the chest with its 30 gold, and 100 experience next to it.
    // quest_alpha is untouched and serves as the case without a chest.
    GiveExperience(*deltaConfig, 100);
    // A reward without a chest keeps its items in the one row, with no frame.
    const QuestRewardView& alpha = Required(Element(0, "quest_alpha").questRewardView.Get());
    EXPECT_FALSE(Required(alpha.chestReward.Get()).IsActive());
    EXPECT_EQ(alpha.lootGrid->GetItemIcons().size(), 1U);

    Overview().ShowTab(2);
    Step();
    Element(2, "quest_delta");
    Step();
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const QuestRewardView& view = Required(Element(2, "quest_delta").questRewardView.Get());
    const Node& frame = Required(view.chestReward.Get());
    ASSERT_TRUE(frame.IsActiveInHierarchy());
    const Rect frameRect = ScreenRectOf(frame, camera);

    const std::vector<Ref<ItemIcon>>& contents = Required(view.chestContents.Get()).GetItemIcons();
    ASSERT_EQ(contents.size(), 1U) << "the chest's 30 gold";
    EXPECT_NE(contents.front()->GetItem().visuals, &xpLook);
    const Rect gold = ScreenRectOf(contents.front()->GetNode(), camera);
    const Rect chest = ScreenRectOf(Required(view.chestView.Get()).GetNode(), camera);
    EXPECT_GE(gold.x, chest.Max().x - 1) << "the content stands after the chest, not over it";
    EXPECT_GE(gold.x, frameRect.x - 1);
    EXPECT_LE(gold.Max().x, frameRect.Max().x + 1) << "inside the chest's frame";
    EXPECT_LE(chest.Max().x, frameRect.Max().x + 1);

    const std::vector<Ref<ItemIcon>>& beside = view.lootGrid->GetItemIcons();
    ASSERT_EQ(beside.size(), 1U) << "only the experience, which the chest does not hold, stands beside it";
    EXPECT_EQ(beside.front()->GetItem().visuals, &xpLook);
    EXPECT_GE(ScreenRectOf(beside.front()->GetNode(), camera).x, frameRect.Max().x - 1) << "outside the chest's frame";
}

TEST_F(QuestOverviewMenuTest, ADebugSectionListsFiveMadeUpStoryQuestsEachWithACreature) {
    // The made-up quests each name a unit, so the content needs at least one for them to draw on.
    progression.Content().playerUnits.push_back(&progression.Test().AddUnit("unit_fox", UnitElement::RED));
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    QuestsTab& tab = Required(Overview().GetQuestsTab(0));
    // Called twice to show that a second call adds a section of its own, numbered 1, and leaves
    // section 0 in place.
    tab.DebugAddCreatureQuests();
    tab.DebugAddCreatureQuests();
    Step();
    EXPECT_EQ(tab.GetSection("debug_section_0") != nullptr, true);
    QuestElementSection& section = Required(tab.GetSection("debug_section_1"));
    int made = 0;
    for (int index = 0; index < 5; ++index) {
        // A fresh config with nothing but an id is enough to find the entry, so the section
        // compares quests by their id and not by identity. A container that is found is made
        // visible at once, since the elements counted below exist only for visible ones.
        auto probe = std::make_shared<QuestInstanceConfig>();
        probe->questId = fmt::format("debugDisplayLocation_{}", index);
        if (QuestElementContainer* container = section.GetContainerOfElement(probe)) {
            container->OnSetVisible(true);
            ++made;
        }
    }
    EXPECT_EQ(made, 5);
    int shown = 0;
    section.CallOnAllVisibleElements([&](QuestElement& element) {
        // A failed ASSERT in here leaves only this callback and not the test. The element is then
        // not counted, and the check for five after the loop fails too.
        ASSERT_NE(element.Quest(), nullptr);
        EXPECT_EQ(element.Quest()->config->type, QuestType::Story);
        EXPECT_EQ(element.Quest()->config->parameters.iconId, "Creature");
        EXPECT_FALSE(element.Quest()->config->parameters.unitId.empty());
        ++shown;
    });
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(tab.QuestCount(), 2) << "the made-up quests are not counted as the player's";
}

TEST_F(QuestOverviewMenuTest, TheDailyQuestClaimTutorialWaitsWhileAQuestsDetailsCoverTheList) {
    RegisterClientTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    // Names the quest that the claim tutorial is about. The tutorial is due only when that quest
    // is also waiting for its claim, which is why it is completed before the condition is
    // asserted.
    progression.Player().quests.standardQuests.dailyQuestTutorialQuest = Quest("quest_alpha");
    Complete("quest_alpha");
    ASSERT_TRUE(progression.progression->ftueProgression->DailyQuestTutorialClaimTime());
    const auto tutorialShown = [] {
        // A popup may exist and be hidden, so its presence in the scene says nothing yet: only one
        // that is active in the hierarchy counts as shown.
        for (TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
            if (popup->GetNode().IsActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    };

    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    ASSERT_TRUE(Overview().IsOpen());
    QuestsTab& tab = Required(Overview().GetQuestsTab(Overview().CurrentTabIndex()));
    Element(Overview().CurrentTabIndex(), "quest_alpha");
    StepSeconds(1);
    ASSERT_TRUE(tutorialShown()) << "the claim tutorial points at the tutorial quest";

    // Another quest's details open over the list: the tutorial makes way, also when a synchronisation lists the
    // quests anew, and points at the entry again once the details have closed.
    QuestDetailsPopupContainer& details = Required(menus->Menus().GetQuestDetailsPopup());
    details.Show(Quest("quest_gamma"), std::nullopt);
    StepSeconds(1);
    ASSERT_TRUE(details.IsOpen());
    EXPECT_FALSE(tutorialShown()) << "no tutorial over the details";
    // Fills the list while the details still cover it. The entry is made again right after, so the
    // tutorial has something to point at and stays away only because of the details.
    tab.PopulateQuests();
    Element(Overview().CurrentTabIndex(), "quest_alpha");
    StepSeconds(1);
    EXPECT_FALSE(tutorialShown()) << "nor after the list was made anew";

    details.Close();
    Element(Overview().CurrentTabIndex(), "quest_alpha");
    StepSeconds(1);
    EXPECT_TRUE(Overview().IsOpen());
    EXPECT_TRUE(tutorialShown()) << "the tutorial comes back with the list";
}

/// The first tab lists eight quests, more than its view shows at once.
class QuestOverviewLongListTest : public QuestOverviewMenuTest {
protected:
    // Six extra quests join quest_alpha and quest_gamma in the first tab, which makes the eight
    // that the test below counts.
    QuestOverviewLongListTest() : QuestOverviewMenuTest(6) {}

    // Reaches the scroll view through the behaviour that turns the list to a quest, so the tests
    // measure the same view that it moves. A vertical position of 1 is the top and 0 the bottom.
    ScrollView& List() { return Required(Required(Overview().GetQuestsTab(0)).focusOnBehavior->scrollRect.Get()); }
};

TEST_F(QuestOverviewLongListTest, TheListOpensAtItsTopUnlessTheClaimTutorialPointsAtTheQuestLowerDown) {
    RegisterClientTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    // The tutorial's quest is the last of the list.
    progression.Player().quests.standardQuests.dailyQuestTutorialQuest = Quest("quest_more_5");

    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    ASSERT_EQ(Overview().CurrentTabIndex(), 0);
    ASSERT_EQ(Required(Overview().GetQuestsTab(0)).QuestCount(), 8);
    EXPECT_FLOAT_EQ(List().VerticalPosition(), 1) << "no tutorial is due: the first quests show";

    // Scrolled down by the player, closed, and opened again: the top once more.
    List().SetVerticalPosition(0);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(List().VerticalPosition(), 1);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);

    // Done and waiting for its claim, the quest is what the tutorial points at: the list turns to it.
    Complete("quest_more_5");
    ASSERT_TRUE(progression.progression->ftueProgression->DailyQuestTutorialClaimTime());
    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    EXPECT_LT(List().VerticalPosition(), 1) << "the claim tutorial's quest is scrolled into view";
}

TEST_F(QuestOverviewLongListTest, TheClaimTutorialsQuestStandsWhollyInsideTheListAtEitherScreenSize) {
    RegisterClientTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    progression.Player().quests.standardQuests.dailyQuestTutorialQuest = Quest("quest_more_5");
    Complete("quest_more_5");
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    for (const auto [width, height] : kScreenSizes) {
        const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        // The size is set while the overview is closed, and the overview is closed again at the
        // end of each round. Each size thus gets an opening of its own, with the list filled and
        // turned to the quest from the start.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(screen);
        shell->ShowQuestOverviewMenu();
        // The list is filled and turned to the quest in the frame that shows it, before anything has placed its
        // entries.
        Step();
        StepSeconds(1);

        QuestElementContainer* container = nullptr;
        // Only the container is wanted, which this call fills in whether or not an element has
        // been made. It marks the entry's place in the list, and that place is what has to lie
        // inside the viewport.
        Required(Overview().GetQuestsTab(0)).GetVisibleQuestElement(Quest("quest_more_5"), container);
        const Rect view = ScreenRectOf(List().Viewport().GetNode(), camera);
        const Rect entry = ScreenRectOf(Required(container).GetNode(), camera);
        // An entry taller than the view could not fit, whatever the list did, so the two checks
        // below would say nothing about the scrolling.
        ASSERT_GT(view.height, entry.height);
        EXPECT_GE(entry.Min().y, view.Min().y) << "its title is not under the tabs";
        EXPECT_LE(entry.Max().y, view.Max().y) << "nor its claim below the list";

        TestInput::PressKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
    }
}

TEST_F(QuestOverviewMenuTest, TheTutorialOfTheBattlePassSaysWhatItMeansWithAButtonAndGoesWithTheOverview) {
    RegisterClientTypes();
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    const std::shared_ptr<LiveEventProgressionData> season = RunningSeason();
    // The parameter marks the season as the battle pass, and the quests given to it below make it
    // one with quests of its own. Both are in place before the event is added and before the
    // condition for dismissing the early daily quests is asserted.
    season->parameters["battlepass_event"] = "true";
    season->quests = LiveEventQuestsProgressionData{};
    ASSERT_TRUE(progression.Player().liveEvents.Add(season, nullptr));
    ASSERT_TRUE(progression.progression->ftueProgression->ReadyToDismissEarlyDailyQuests());
    const auto shownPopup = [] {
        for (TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
            if (popup->GetNode().IsActiveInHierarchy()) {
                return popup;
            }
        }
        // The cast keeps the lambda's return type the same on both paths: a bare nullptr would be
        // deduced as a type of its own and would not compile beside the popup pointer.
        return static_cast<TutorialPopup*>(nullptr);
    };

    // Opened, and left by its button.
    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    TutorialPopup* popup = shownPopup();
    ASSERT_NE(popup, nullptr) << "the quests have made way for the battle pass";
    ASSERT_EQ(popup->Popups().size(), 1u);
    const TutorialPopupPopup& panel = *popup->Popups().front();
    EXPECT_EQ(Required(panel.message.Get()).Text(),
              "The battle pass has begun: its quests now take the place of the early daily quests.");
    EXPECT_GT(Required(panel.canvasGroup.Get()).Alpha(), 0.9f) << "it has faded in";
    engine::Button& close = Required(panel.closeButton.Get());
    ASSERT_TRUE(close.GetNode().IsActiveInHierarchy()) << "a player can leave it";
    close.onClick();
    StepSeconds(0.5f);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_TRUE(Overview().IsOpen()) << "its button leaves the overview open";
    EXPECT_TRUE(progression.progression->ftueProgression->DoneWithEarlyDailyQuests()) << "it is told once";

    // Opened again for a player who has not seen it, and left with the overview.
    progression.Player().ftue.TempRemoveFtueSteps(FtueProgressionData::ftueDoneWithDailyQuests);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_GT(Required(Required(shownPopup()).Popups().front()->canvasGroup.Get()).Alpha(), 0.9f);
    Overview().Close();
    StepSeconds(0.5f);
    EXPECT_EQ(shownPopup(), nullptr) << "it speaks of the quests there, and goes with them";

    // And a third time, as a player who leaves the overview with it open and comes back.
    progression.Player().ftue.TempRemoveFtueSteps(FtueProgressionData::ftueDoneWithDailyQuests);
    shell->ShowQuestOverviewMenu();
    StepSeconds(1);
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_GT(Required(Required(shownPopup()).Popups().front()->canvasGroup.Get()).Alpha(), 0.9f);
    Overview().Close();
    StepSeconds(0.5f);
    EXPECT_EQ(shownPopup(), nullptr) << "it speaks of the quests there, and goes with them";
    // The mark in the shared menu state has to be cleared even though the tutorial was never left
    // by its button. Left set, it would outlast the popup it speaks of.
    EXPECT_FALSE(menus->Menus().states.questOverviewMenuState.isTutorialActive);
}

TEST_F(QuestOverviewMenuTest, TheUnitProfilesQuestButtonTakesAQuestThatStartsAndIgnoresEventsOnceItsNodeIsGone) {
    UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    // Added after the fixture made the progression, so the player's quests are initialised again
    // to bring an instance of it. The quest exists from then on but is not started, which is why
    // the button is still hidden.
    AddQuest("quest_fox", "Beta", 30).parameters.unitId = "unit_fox";
    progression.Player().quests.InitModel();
    Node& profile = Node::Create("Profile", &menus->SafeCanvas());
    Node& node = Node::Create("QuestButton", &profile);
    auto& button = node.AddComponent<UnitProfileMenuQuestButton>();
    // Sets up the buttons found below the profile's node, so the button has to be part of that
    // tree before this call. From here on it hears of quests that start, which the StartQuest
    // below shows without a further call to the button.
    UnitProfileMenuQuestButton::ShowAll(profile, menus->Menus(), *progression.progression, &fox);
    EXPECT_FALSE(node.IsActive()) << "no quest is about the fox yet";

    ASSERT_TRUE(progression.progression->questsProgression->StartQuest(Quest("quest_fox"), false));
    EXPECT_TRUE(node.IsActive()) << "the quest about the fox started while its profile was open";
    EXPECT_EQ(button.Quest(), Quest("quest_fox"));

    // Gone without a Clear: what still reaches it does nothing.
    node.DestroyNow();
    button.OnQuestStarted(Quest("quest_alpha"));
    button.OnRefreshQuest(Quest("quest_fox"));
    // The quest is still the fox's, so neither call has changed the button. The warnings below,
    // one for each handler, prove that both calls arrived and were turned away. They are compared
    // as whole lines, so a change to their wording has to be made here too.
    EXPECT_EQ(button.Quest(), Quest("quest_fox"));
    const std::vector<std::string> warnings = TestLog::Lines(TestLog::Level::Warning);
    const auto warned = [&warnings](const std::string& text) {
        return std::ranges::find(warnings, text) != warnings.end();
    };
    EXPECT_TRUE(
        warned("UnitProfileMenuQuestButton: OnQuestStarted called on destroyed sceneNode. Make sure to call "
               "Clear()."));
    EXPECT_TRUE(
        warned("UnitProfileMenuQuestButton: OnRefreshQuest called on destroyed sceneNode. Make sure to call "
               "Clear()."));
    Step();
}

// A tab's badge goes once every quest of it has been claimed, the quests having been seen.
TEST_F(QuestOverviewMenuTest, ClaimingEveryQuestOfATabTakesItsBadgeAway) {
    const SharedRedDots redDots(progression);
    for (const char* id : {"quest_alpha", "quest_beta", "quest_gamma", "quest_delta"}) {
        progression.Player().quests.SetQuestSeen(Quest(id));
    }
    Complete("quest_alpha");
    // Complete would fill only the first of this quest's two objectives. Both are brought to their
    // target of 2, so the tab starts with two quests to claim and the badge has to outlast the
    // first claim.
    Quest("quest_gamma")->progress->AddProgress(0, 2);
    Quest("quest_gamma")->progress->AddProgress(1, 2);
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    const RedDot& badge = Required(Required(Overview().storeLayoutTabbedView->tabButtonBar->GetToggle(0)).redDot.Get());
    ASSERT_TRUE(badge.IsShowingDot());
    PressClaim(Element(0, "quest_alpha"));
    // Waits until the first claim has let go of the view, so that the second one is not refused
    // for a view that is still held.
    StepSeconds(0.6f);
    EXPECT_TRUE(badge.IsShowingDot()) << "one of the tab's two quests is still to claim";
    EXPECT_TRUE(ShowsGreenDot(badge));
    PressClaim(Element(0, "quest_gamma"));
    StepSeconds(0.6f);
    EXPECT_FALSE(badge.IsShowingDot()) << "nothing left to claim and nothing new";

    // The overview opened again counts afresh, and finds nothing either.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    shell->ShowQuestOverviewMenu();
    StepSeconds(0.5f);
    EXPECT_FALSE(badge.IsShowingDot());
}

}  // namespace
}  // namespace grix
