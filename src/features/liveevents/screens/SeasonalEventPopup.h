#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CostButton;
class CountDownTextBehavior;
class GameConfig;
class IStringReplaceParameters;
class MenuSetup;
class MenuSystems;
class MenuUnitView;
class ModalComponent;
class ModalManager;
class SoundPlayer;
class UiComposer;
class UnitViewChanging;
class UserProgression;
struct FestivalEvent;
struct LiveEventConfiguration;
struct LiveEventProgressionData;
struct LiveEventVisuals;
struct MetaEvent;
struct TradeInOffer;
struct UnitTypeConfig;
struct UiComposerTargetCommand;
struct Universe;

namespace engine {
class UiImage;
class Label;
}  // namespace engine

/// A festival's special message, on the seasonal popups and on the event panels.
class SeasonalEventSpecialMessage : public Component {
public:
    void Describe(Archive& archive) override;
    /// Hidden without a festival, or when the festival shows no message.
    void Setup(const FestivalEvent* festival);

    Ref<engine::Label> header;
    Ref<engine::Label> description;
};

/// A localised header between two sections.
class SeasonalEventSplitSectionHeader : public Component {
public:
    void Describe(Archive& archive) override;
    void Show(const std::string& headerStringId);

    Ref<engine::Label> headerText;
};

/// One trade-in offer of the end-of-event popup: what the left-over currency costs, and the chest and items that it
/// buys for sure.
class EventTradeOfferElement : public Component {
public:
    void Describe(Archive& archive) override;
    /// `heroLevel` picks the products' content tiers, whose rewards decide which of them show as a chest.
    void SetTradeOffer(const TradeInOffer& offer, std::function<void()> onTradeIn, const LiveEventVisuals* visuals,
                       const MenuSetup& menuSetup, const GameConfig& gameConfig, const std::string& assetBundleGroup,
                       int heroLevel);
    void OnTradeInButton();
    /// While a trade runs, its button shows a spinner and takes no press.
    void SetTradeInStarted();

    OptionalRef<engine::Label> header;
    OptionalRef<Node> inputGroup;
    OptionalRef<Node> inputIcon;
    OptionalRef<engine::Label> inputAmountText;
    OptionalRef<Node> result1NoChestGroup;
    OptionalRef<Node> result1NoChestRoot;
    Ref<Node> result1Group;
    Ref<Node> result1Root;
    Ref<Node> plusGroup;
    Ref<Node> result2Group;
    Ref<Node> result2Root;
    Ref<Node> chestGroup;
    Ref<Node> chestContainer;
    OptionalRef<engine::Label> chestAmountText;
    Ref<CostButton> buttonBlueprint;
    OptionalRef<Node> secondaryContentGroup;
    OptionalRef<Node> inputGroup2;
    OptionalRef<Node> inputIcon2;
    OptionalRef<engine::Label> inputAmountText2;
    OptionalRef<Node> resultGroup2;
    OptionalRef<Node> resultRoot2;

private:
    std::function<void()> onTradeIn = [] {};
};

/// Announces a seasonal live event (a creature event, a festival or its teaser, a bounty teaser) and, at its end,
/// offers to trade the left-over event currency. The registry holds three, from the start, end and teaser templates;
/// each fills the parts its template has. The caller gives the texts and the actions: the popup starts no event and
/// sends nothing.
class SeasonalEventPopup : public Component, public IMenuView {
public:
    static constexpr const char* kUiTrackingId = "SeasonalEventPopup";

    SeasonalEventPopup();
    ~SeasonalEventPopup() override;

    void Describe(Archive& archive) override;

    void Init(ModalManager& modalManager, UserProgression& userProgression, const GameConfig& gameConfig,
              const MenuSetup& menuSetup, MenuSystems& menuSystems, const Universe& universe, SoundPlayer* soundPlayer);
    /// `onTradeIn` and `onGoToEvent` may be empty. `parameters` may be null.
    void Show(const std::string& eventNameTerm, const std::string& descriptionTerm, const std::string& calloutTerm,
              const std::string& promotionalAssetId, const std::vector<UiComposerTargetCommand>& slotConfigs,
              const IStringReplaceParameters* parameters, std::shared_ptr<LiveEventProgressionData> liveEvent,
              std::function<void()> onClose, std::function<void(int)> onTradeIn, std::function<void()> onGoToEvent);
    void SetTradeOffers(const std::vector<TradeInOffer>& offers, const std::string& currencyItemId);
    void SetTradeInStarted();
    bool SetupTeaserWithBountyEvent(const MetaEvent* metaEvent);
    void SetupBountyEvent(const LiveEventProgressionData& activeBountyEvent);

    void OnGoToEventButton();
    void OnCloseButton();
    void Close() override;
    bool IsOpen() const override;
    const std::shared_ptr<LiveEventProgressionData>& GetLiveEvent() const { return liveEvent; }
    int NumTradeOfferRows() const { return static_cast<int>(tradeOfferElements.size()); }

    OptionalRef<Node> promotionalAssetRoot;
    OptionalRef<engine::Label> eventEndsInText;
    OptionalRef<Node> buttonGroup;
    OptionalRef<Node> notEligibleGroup;
    OptionalRef<engine::Label> notEligibleText;
    OptionalRef<engine::Label> extraBoostedCreatureString;
    OptionalRef<MenuUnitView> extraBoostedCreatureView;
    OptionalRef<Node> extraBoostedCreaturesRoot;
    OptionalRef<Node> menuUnitViewBlueprint;
    OptionalRef<engine::Label> eventHeader;
    OptionalRef<engine::Label> eventDescription;
    OptionalRef<Node> featuredUnitsHolder;
    OptionalRef<SeasonalEventSpecialMessage> seasonalEventSpecialMessage;
    OptionalRef<engine::UiImage> progressImage;
    OptionalRef<engine::Label> progressText;
    OptionalRef<engine::Label> explainingText;
    std::string explainingTextStringKey;
    /// What of the currency no offer takes, which expires with the event; hidden when the trade takes it all.
    OptionalRef<engine::Label> leftoverText;
    OptionalRef<EventTradeOfferElement> tradeOfferBlueprint;
    OptionalRef<Node> tradeGroup;
    OptionalRef<Node> noOfferGroup;
    OptionalRef<Node> noOfferCurrencyImage;
    OptionalRef<engine::Label> noOfferCurrencyText;
    OptionalRef<Node> tradeOffersRoot;
    OptionalRef<Node> leaderboardGroup;
    OptionalRef<engine::Label> leaderboardPositionText;
    OptionalRef<engine::Label> scoreText;
    OptionalRef<engine::Label> creatureNoLongerBoostedText;
    OptionalRef<Node> offlineGroup;
    OptionalRef<Node> bountyGroup;
    OptionalRef<Node> bountyBossRoot;
    OptionalRef<Node> bountySmallBoss1;
    OptionalRef<Node> bountySmallBoss2;
    OptionalRef<engine::Label> descriptionWithGangName;
    std::string descriptionWithGangNameTerm;
    OptionalRef<CountDownTextBehavior> countDownText;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowUnlockProgress(const MetaEvent& metaEvent);
    /// The creatures of the event boosted beside its promoted ones.
    std::vector<const UnitTypeConfig*> ExtraBoostedCreatures(const MetaEvent& metaEvent) const;
    void ShowAlsoBoosted(const MetaEvent& metaEvent, const std::vector<const UnitTypeConfig*>& extra);
    void ShowNotEligible();
    void ShowLeaderboard();
    void ShowEndsIn();
    void WatchOnline();
    /// Tells what of the event's currency is left beyond what the offer trades, none without one.
    void ShowLeftover(const TradeInOffer* offer);

    ModalManager* modalManager = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const LiveEventConfiguration* liveEventConfiguration = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    std::function<void()> onClose;
    std::function<void(int)> onTradeIn;
    std::function<void()> onGoToEvent;
    /// Seconds until the bounty teaser looks for its event again; not armed below 0.
    float refreshTeaserTimer = -1;
    std::vector<Ref<EventTradeOfferElement>> tradeOfferElements;
    bool isTradeInStarted = false;
    bool wasOnline = true;
    OptionalRef<UnitViewChanging> featuredUnitsView;
    std::string assetBundleGroup;
    OptionalRef<ModalComponent> modalComponent;
    std::string explainingTextStringKey2;
    std::unique_ptr<UiComposer> uiComposer;
};

}  // namespace grix
