/*
 * Follows the player's consent from the popup to the places that obey it: the data collection
 * switches, analytics, ad mediation and the advertising id. A GameRun stands for one start of the
 * game, with a presenter that keeps the answer function so that the test can reply later as the
 * player. A restart is a second GameRun built as no new install, after
 * DataCollectionConsent::Reset has cleared the state that the whole process shares. What the
 * second run knows must therefore come from the stored platform settings.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdMediation.h"
#include "platform/consent/ConsentManager.h"
#include "platform/consent/LocalConsentService.h"
#include "platform/tracking/AdvertisingIdTracker.h"
#include "platform/tracking/AnalyticsService.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "sdk/tracking/TrackingService.h"
#include "services/GameServices.h"
#include "settings/PlatformSettings.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

class CountingAnalytics : public IAnalyticsService {
public:
    void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& /*parameters*/) override {
        events.emplace_back(eventName);
    }
    void SetAnalyticsStorageConsent(bool granted) override { storage = granted; }

    std::vector<std::string> events;
    // Starts as true, so that a false proves that the consent was really withdrawn and not just
    // never set.
    bool storage = true;
};

/// One run of the game: the consent service over the device's platform settings, and the player's popup.
struct GameRun {
    explicit GameRun(bool newInstall) : platform(PlatformSettings::CreateAndLoad(newInstall)) {
        auto owned = std::make_unique<LocalConsentService>(platform);
        // The plain pointer is taken before ownership passes to the manager, and stays valid while
        // consent lives. Presenter and listener are set before Initialize, so that nothing it sets
        // off is missed.
        service = owned.get();
        service->SetPresenter([this](const std::vector<ServiceConsent>& current, IConsentService::Dismissed answer) {
            ++shown;
            shownWith = current;
            // Only stores the reply; the popup stays open until the test calls player, which gives
            // the same answer for all services. Until a popup has been shown, player is empty and
            // must not be called.
            player = [answer](bool granted) { answer(LocalConsentService::AnswerAll(granted)); };
        });
        service->onAnswerChanged.Subscribe(&listener, [this](bool all) { told.push_back(all); });
        consent = std::make_unique<ConsentManager>(std::move(owned));
        consent->Initialize({}, false);
    }

    /// Whether the collection completed at once.
    bool Collect() {
        collected = false;
        consent->TryCollectConsent([this] { collected = true; });
        return collected;
    }

    // Declared before consent, so that it is destroyed after the service that was built on it.
    PlatformSettings platform;
    LocalConsentService* service = nullptr;
    std::unique_ptr<ConsentManager> consent;
    Tracked listener;
    int shown = 0;
    bool collected = false;  // the last collection's callback ran, now or on a later answer
    std::vector<ServiceConsent> shownWith;
    std::function<void(bool)> player;
    std::vector<bool> told;
};

TEST(LocalConsent, TheFirstStartAsksAndCollectsNothingUntilTheAnswer) {
    auto analytics = std::make_shared<CountingAnalytics>();
    // Set before the run starts, so that this service receives the consent that the start applies.
    FirebaseAnalyticsWrapper::SetService(analytics);
    GameRun first(true);
    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed());
    EXPECT_FALSE(DataCollectionConsent::IsAdvertisingAllowed());
    EXPECT_FALSE(analytics->storage);
    FirebaseAnalyticsWrapper::LogEvent("level_up", {});
    EXPECT_TRUE(analytics->events.empty()) << "nothing is tracked before the player has answered";

    bool done = false;
    first.consent->TryCollectConsent([&done] { done = true; });
    ASSERT_EQ(first.shown, 1);
    EXPECT_FALSE(done) << "the start-up waits for the answer";
    // The choices offered at the first start are all off, so nothing is granted by leaving them as
    // they are.
    for (const ServiceConsent& choice : first.shownWith) {
        EXPECT_FALSE(choice.status) << choice.templateId;
    }

    first.player(false);
    EXPECT_TRUE(done);
    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed());
    EXPECT_FALSE(DataCollectionConsent::IsAdvertisingAllowed());
    // HasConsent is asked of the desktop class, hence the cast; the check for null stops the test
    // if another mediation is in place.
    auto* ads = dynamic_cast<DesktopAdMediation*>(&AdMediation::Service());
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->HasConsent()) << "declined: no personalised ads";
    FirebaseAnalyticsWrapper::LogEvent("level_up", {});
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(first.told, std::vector<bool>{false});

    // A refusal is kept too: the next start asks nothing and still collects nothing.
    DataCollectionConsent::Reset();
    GameRun second(false);
    EXPECT_TRUE(second.Collect());
    EXPECT_EQ(second.shown, 0);
    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed());
}

TEST(LocalConsent, AnAcceptanceAppliesIsToldOnceAndSurvivesARestart) {
    GameRun first(true);
    first.Collect();
    // Calling an empty std::function would throw, so the test stops here if no popup came.
    ASSERT_TRUE(first.player);
    first.player(true);
    EXPECT_TRUE(DataCollectionConsent::IsTrackingAllowed());
    EXPECT_TRUE(DataCollectionConsent::IsAdvertisingAllowed());

    // The settings' privacy button shows the choice made; the same answer again is not told again.
    first.consent->ShowConsentScreen({});
    ASSERT_EQ(first.shown, 2);
    for (const ServiceConsent& choice : first.shownWith) {
        EXPECT_TRUE(choice.status) << choice.templateId;
    }
    first.player(true);
    // Two acceptances, one entry: only a change of the answer is told.
    EXPECT_EQ(first.told, std::vector<bool>{true});

    DataCollectionConsent::Reset();
    GameRun second(false);
    EXPECT_TRUE(second.Collect());
    EXPECT_EQ(second.shown, 0) << "an answer is asked once";
    EXPECT_TRUE(DataCollectionConsent::IsTrackingAllowed());
    // An answer loaded from the settings is applied, but is no change, so the listener hears
    // nothing.
    EXPECT_TRUE(second.told.empty());

    // Changing the mind later turns collection off at once.
    second.consent->ShowConsentScreen({});
    second.player(false);
    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed());
    EXPECT_FALSE(DataCollectionConsent::IsAdvertisingAllowed());
}

TEST(AdvertisingId, WaitsForConsentAndIsKeptOnlyAsADigest) {
    TestGameServices fixture;
    GameServices& services = fixture.Make();
    std::vector<std::string> tracked;
    Tracked listener;
    services.trackingService->onTrackingEvent.Subscribe(&listener,
                                                        [&tracked](const std::string& type, const std::string& json) {
                                                            if (type == "Advertising") {
                                                                tracked.push_back(json);
                                                            }
                                                        });
    const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";

    // Consent is refused before the id arrives, so the id may be neither stored nor reported. It
    // is still held in memory: granting consent below sends it without a second SaveAdvertisingId.
    DataCollectionConsent::Set(false, false);
    services.advertisingIdTracker->SaveAdvertisingId(id, true);
    EXPECT_TRUE(fixture.platformSettings.advertisingId.empty());
    EXPECT_TRUE(tracked.empty()) << "the id leaves only with consent";

    DataCollectionConsent::Set(true, true);
    ASSERT_EQ(tracked.size(), 1U) << "the id held back goes once consent comes";
    // The tracking event carries the id itself; the digest is for the settings alone.
    EXPECT_NE(tracked.front().find(id), std::string::npos);
    EXPECT_FALSE(fixture.platformSettings.advertisingId.empty());
    EXPECT_EQ(fixture.platformSettings.advertisingId.find("38400000"), std::string::npos)
        << "the platform settings keep a digest, not the id";

    services.advertisingIdTracker->SaveAdvertisingId(id, true);
    EXPECT_EQ(tracked.size(), 1U) << "the same id is not reported again";
    // The id is the same but the flag goes from true to false, and the pair is what decides
    // whether to report.
    services.advertisingIdTracker->SaveAdvertisingId(id, false);
    EXPECT_EQ(tracked.size(), 2U) << "a changed flag alone is reported";

    // All but the last four characters are masked: the 36 characters of the id become 32 stars and
    // "000d". A text of three characters has no such tail to spare and is masked whole.
    EXPECT_EQ(AdvertisingIdTracker::MaskAdvertisingId(id), std::string(id.size() - 4, '*') + "000d");
    EXPECT_EQ(AdvertisingIdTracker::MaskAdvertisingId("abc"), "***");
}

}  // namespace
}  // namespace grix
