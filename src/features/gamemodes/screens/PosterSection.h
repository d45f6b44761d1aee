#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

class AdsManager;
class GameModesMenu;
class GameModesMenuPanel;
class GmsSpecialOfferPanel;
class MenuSetup;
class PageIndicators;
class UserProgressionData;
struct GuildBossSeasonGmsNotification;
struct GuildChallengeGmsNotification;
struct HeroChallengeGmsNotification;
struct LiveEventProgressionData;
struct Product;
struct PvpSeasonGmsNotification;

/// The strip of posters at the top of the game-modes screen and of the festival overview: the live events, the
/// offers, the reminders of running PvP, guild-boss, hero-challenge and guild-challenge seasons and the well's
/// rewarded ad, ordered by a priority key. It is recomputed on every update and rebuilt only when the posters in
/// sight change; between rebuilds it keeps their countdowns, cooldowns and eligibility current.
class PosterSection : public Component {
public:
    /// One candidate poster and its priority key, smaller first. Each has one source.
    struct PrioritizedLiveEvent {
        std::shared_ptr<LiveEventProgressionData> liveEvent;
        std::shared_ptr<const Product> offerProduct;
        TimeSpan timeUntilNextAttempt;
        const GuildBossSeasonGmsNotification* guildBossSeasonGmsNotification = nullptr;
        const PvpSeasonGmsNotification* pvpSeasonGmsNotification = nullptr;
        const HeroChallengeGmsNotification* heroChallengeGmsNotification = nullptr;
        const GuildChallengeGmsNotification* guildChallengeGmsNotification = nullptr;
        /// The hero-challenge or guild-challenge event of a reminder.
        std::shared_ptr<LiveEventProgressionData> gameModeLiveEvent;
        std::optional<ProductDisplayLocationConfig::MenuLinkPanelConfig> menuLinkPanelConfig;

        void Reset() { *this = {}; }
        void InitZereviVoru();
        /// The same poster: the same sources and an equal menu link.
        bool IsSame(const PrioritizedLiveEvent& other) const;
    };

    struct LiveEventPanel {
        std::string id;
        GameModesMenuPanel* panel = nullptr;
    };

    struct NotificationPanel {
        std::function<TimeSpan()> timeLeft;
        GameModesMenuPanel* panel = nullptr;
    };

    void Describe(Archive& archive) override;

    void Init(const DisplayLocationConfig& displayLocationConfig, const MenuReference& menuReference,
              AdsManager* adsManager, bool showHeader, const std::string& assetBundleGroup);
    /// The whole update; `parentLiveEventId` names the festival of the festival overview, else empty.
    void UpdatePosters(const std::string& parentLiveEventId, bool forceRefresh);
    void EnableAutoUpdate(bool enable) { autoUpdate = enable; }
    /// The next frame scrolls to that poster; nothing for a node that is none of the strip's.
    void FocusOnSceneNode(const Node& node);
    void ToggleDebugShowPvpPanel() { debugShowPvpPanel = !debugShowPvpPanel; }
    void ToggleDebugShowGuildBossPanel() { debugShowGuildBossPanel = !debugShowGuildBossPanel; }

    GameModesMenuPanel* FirstActiveRainbowEventPanel() const { return firstActiveRainbowEventPanel; }
    GameModesMenuPanel* FirstActiveTreasureEventPanel() const { return firstActiveTreasureEventPanel; }
    GameModesMenuPanel* FirstActiveBountyEventPanel() const { return firstActiveBountyEventPanel; }
    const std::vector<PrioritizedLiveEvent>& CurrentPosters() const { return *currentPosters; }

    /// Whether a collection requirement keeps the player out of the event for now.
    static bool HasCollectionLock(const LiveEventProgressionData& liveEvent,
                                  const UserProgressionData& userProgressionData);
    static void SetupCollectionLock(Node& panel, const LiveEventProgressionData& liveEvent,
                                    const UserProgressionData& userProgressionData, const MenuSetup& menuSetup,
                                    bool small);
    /// The share of the boss's HP that is left, in whole percent rounded down; 0 for a boss without HP.
    static int BossHpLeftInPercent(int hpLeft, int hp);
    /// Smaller keys first; candidates of equal keys keep the order in which they were gathered.
    static void SortPosters(std::vector<PrioritizedLiveEvent>& posters);
    /// Two lists are equal over their first `maxNumPosters` candidates (all of them for 0).
    static bool ComparePosterListsEqual(const std::vector<PrioritizedLiveEvent>* left,
                                        const std::vector<PrioritizedLiveEvent>* right, int maxNumPosters);

    Ref<Node> liveEventsRoot;
    OptionalRef<LayoutElement> liveEventsLayoutElement;
    OptionalRef<LayoutElement> scrollContentLayoutElement;
    int liveEventsEmtpyHeight = 0;
    int liveEventsNotEmptyHeight = 0;
    int scrollContentEmtpyHeight = 0;
    int scrollContentNotEmptyHeight = 0;
    OptionalRef<Node> rainbowEventBlueprint;
    OptionalRef<Node> bossEventBlueprint;
    OptionalRef<Node> treasureEventBlueprint;
    OptionalRef<Node> bountyEventBlueprint;
    OptionalRef<Node> emberstonesEventBlueprint;
    OptionalRef<Node> pvpSeasonBlueprint;
    OptionalRef<Node> guildBossSeasonBlueprint;
    OptionalRef<Node> festivalTeaserBlueprint;
    OptionalRef<Node> offerPanelLWPBlueprint;
    OptionalRef<Node> eventTeaserBlueprint;
    OptionalRef<Node> headerGroup;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<PageIndicators> pageIndicators;
    int numElementsPerRow = 0;
    OptionalRef<Node> scrollCover;
    OptionalRef<Node> connect2LiveEventsFrame;
    OptionalRef<Node> connect3LiveEventsFrame;

private:
    void OnFrame() override;
    void UpdatePageIndicators();
    int PostersPerPage(int posters) const;
    std::vector<PrioritizedLiveEvent>& GetUnsortedPosterList();
    void AddLiveEventPosters(std::vector<PrioritizedLiveEvent>& posters);
    void AddOfferPosters(std::vector<PrioritizedLiveEvent>& posters);
    void AddReminderPosters(std::vector<PrioritizedLiveEvent>& posters);
    void AddWellPoster(std::vector<PrioritizedLiveEvent>& posters);
    bool IsLiveEventCandidate(const LiveEventProgressionData& liveEvent) const;
    bool HasPanel(const LiveEventProgressionData& liveEvent) const;
    void SetPosterPriorities(std::vector<PrioritizedLiveEvent>& posters, int& numLinkedEvents, bool isSubEvent) const;
    bool SetLiveEventPriority(PrioritizedLiveEvent& poster, const LiveEventProgressionData* creatureSeason,
                              int& numLinkedEvents, bool isSubEvent) const;
    void SetGeneralPriority(PrioritizedLiveEvent& poster) const;
    void SetupPanels(const std::vector<PrioritizedLiveEvent>& posters, int maxNumVisiblePosters, int maxNumPosters,
                     int numLinkedEvents);
    GameModesMenuPanel* CreateLiveEventPanel(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    GameModesMenuPanel* InstantiatePoster(const Node* blueprint, bool named);
    /// A poster of a blueprint that the content names, placed as a named poster is; null without the blueprint.
    GameModesMenuPanel* InstantiateNamedPoster(const std::string& blueprintId, const MenuSetup& menuSetup);
    /// A live event's reminder of a blueprint that the content names: a tap opens the event by `open`, its featured
    /// items show, and its notification counts down the time that `timeLeft` gives. Null without the blueprint.
    GameModesMenuPanel* AddLiveEventReminder(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                             const std::string& blueprintId,
                                             void (GameModesMenu::*open)(std::shared_ptr<LiveEventProgressionData>),
                                             const AssetBundleBlueprintReference& customContent,
                                             std::function<TimeSpan(const LiveEventProgressionData&)> timeLeft,
                                             const MenuSetup& menuSetup);
    GameModesMenuPanel* AddReminderPanel(GameModesMenuPanel* panel, std::function<void()> onClicked,
                                         const AssetBundleBlueprintReference& customContent);
    void UpdateLiveEventState();
    void UpdateNotifications();
    GameModesMenu* MainScreen() const;
    const LiveEventProgressionData* FindCreatureSeason() const;

    MenuReference menuReference;
    AdsManager* adsManager = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    DisplayLocationConfig displayLocationConfig;
    std::string assetBundleGroup;
    std::vector<LiveEventPanel> liveEventPanels;
    std::vector<GmsSpecialOfferPanel*> offerPanels;
    std::vector<NotificationPanel> notificationPanels;
    GameModesMenuPanel* firstActiveRainbowEventPanel = nullptr;
    GameModesMenuPanel* firstActiveTreasureEventPanel = nullptr;
    GameModesMenuPanel* firstActiveBountyEventPanel = nullptr;
    bool autoUpdate = false;
    std::string parentLiveEventId;
    int numPageIndicators = -1;
    int focusOnProductIndex = -1;
    IntervalScheduler scheduler{1.0f};
    // Two lists in turn: the last update's stays valid while the next one is made.
    std::vector<PrioritizedLiveEvent> posters1;
    std::vector<PrioritizedLiveEvent> posters2;
    std::vector<PrioritizedLiveEvent>* currentPosters = &posters2;
    bool debugShowPvpPanel = false;
    bool debugShowGuildBossPanel = false;
};

}  // namespace grix
