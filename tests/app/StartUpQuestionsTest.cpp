/*
 * Steps the real start-up from the loader scene to the first battle and checks which questions
 * stand in the way, in what order, and what each answer leaves behind. Each test loads the scene,
 * steps frames until a popup shows, presses its buttons directly and steps on. Consent comes
 * first, then the terms, with the Korean pages ahead of the general terms in that region. Game
 * config and menu setup are reached through the Globals root, which exists once loading has begun,
 * so tests change them while the consent popup holds the load.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/engine/SceneLoader.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/Browser.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "settings/PlatformSettings.h"
#include "settings/Settings.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

// Finds the first popup of the type whose node is active in the whole hierarchy, or nullptr. A
// popup that exists but is hidden, itself or through a parent, does not count.
template <class Popup>
Popup* Showing() {
    for (Popup* popup : engine::Scene::FindComponents<Popup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            return popup;
        }
    }
    return nullptr;
}

// False also while no Main exists yet, so it can be polled from the first frame of the load.
bool InTheFirstBattle() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    return main && main->IsStarted();
}

/// A new player on a new device: what may be collected is asked first, then the terms, before the game is played.
class StartUpQuestions : public testing::Test {
protected:
    void SetUp() override {
        // Both answers are reset before every test, so that an answer given in one does not make
        // the next skip its question.
        PrepareClientStartUp(RefusingUrl());
        ForgetDataCollectionConsent();
        AgreeToTheTermsAtStartUp(false);
    }
};

TEST_F(StartUpQuestions, ConsentThenTermsComeFirstAndADeclineCollectsNothing) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<ConsentPopup>() != nullptr; }, 60));
    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed()) << "nothing is collected while the question stands";
    EXPECT_EQ(Showing<UpdatedTerms>(), nullptr) << "one question at a time";
    EXPECT_FALSE(InTheFirstBattle());

    Showing<ConsentPopup>()->OnDeclineButton();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<UpdatedTerms>() != nullptr; }, 10));
    // A further second is stepped with the terms unanswered, which gives the battle time to start
    // if it did not wait for them.
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(InTheFirstBattle()) << "the game waits for the terms";
    ASSERT_NE(Showing<UpdatedTerms>(), nullptr);
    EXPECT_EQ(Showing<UpdatedTerms>()->header->Text(), LocalizationUtil::GetString("ui/first_terms_message_header"))
        << "a first acceptance is asked as one, not as a change";

    // Where no browser opens, the page itself gives the address of what the player asked to read.
    std::vector<std::string> opened;
    // The opener captures this flag by reference, so setting it to true later changes the outcome
    // without installing another opener.
    bool browserOpens = false;
    engine::Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return browserOpens;
    });
    UpdatedTerms& terms = *Showing<UpdatedTerms>();
    terms.OnTermsOfServiceButton();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(terms.linkNote->GetNode().IsActiveInHierarchy());
    // The note is compared with the very address handed to the opener, so no address is written
    // into the test.
    EXPECT_NE(terms.linkNote->Text().find(opened[0]), std::string::npos) << terms.linkNote->Text();
    browserOpens = true;
    terms.OnPrivacyPolicyButton();
    EXPECT_FALSE(terms.linkNote->GetNode().IsActiveInHierarchy()) << "once a page opens, the note has done its work";
    EXPECT_EQ(Showing<UpdatedTerms>(), &terms) << "reading the terms does not agree to them";

    Showing<UpdatedTerms>()->OnAgreeButton();
    ASSERT_TRUE(FrameLoop::StepUntil(InTheFirstBattle, 60));
    // The message popup is made on demand; false asks for it without making one, and null then
    // means no message was shown.
    const MessagePopup* message = Required(Globals::GetDontCreate()).menuSystems->GetMessagePopup(false);
    EXPECT_TRUE(message == nullptr || !message->IsOpen()) << "the page told where the terms are, and nothing again";

    EXPECT_FALSE(DataCollectionConsent::IsTrackingAllowed());
    EXPECT_FALSE(DataCollectionConsent::IsAdvertisingAllowed());
    const Globals& root = Required(Globals::GetDontCreate());
    EXPECT_FALSE(root.userProgressionData->tos.NeedsToAcceptTermsOfService());
    // Loaded afresh rather than read from the running game, so this shows that the answer was
    // stored. It checks that an answer exists; the two checks above cover what it was.
    const PlatformSettings kept = PlatformSettings::CreateAndLoad(false);
    ASSERT_TRUE(kept.consents) << "the refusal is kept";
}

TEST_F(StartUpQuestions, AcceptedTermsAreAskedAgainForANewerVersion) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<ConsentPopup>() != nullptr; }, 60));
    Showing<ConsentPopup>()->OnAcceptButton();
    // No frame is stepped after the button, so acceptance has to take effect within the call.
    EXPECT_TRUE(DataCollectionConsent::IsTrackingAllowed());
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<UpdatedTerms>() != nullptr; }, 10));
    Showing<UpdatedTerms>()->OnAgreeButton();
    ASSERT_TRUE(FrameLoop::StepUntil(InTheFirstBattle, 60));

    FrameLoop::StepSeconds(2);
    // A newer version of the terms asks again on the next load.
    Globals& root = Required(Globals::GetDontCreate());
    // Raises the version in the loaded config itself. Had the player accepted version 3, the
    // config would now say 4, and the accepted version is behind.
    const_cast<TermsOfServiceConfig&>(*root.gameConfig->tos).termsVersion += 1;
    Loader::LoadWorld();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<UpdatedTerms>() != nullptr; }, 60));
    // The header differs from the one for a first acceptance, which shows that the earlier
    // agreement was remembered.
    EXPECT_EQ(Showing<UpdatedTerms>()->header->Text(), LocalizationUtil::GetString("ui/updated_terms_message_header"));
    EXPECT_EQ(Showing<ConsentPopup>(), nullptr) << "the data-collection answer stands";
}

TEST_F(StartUpQuestions, TermsWithoutAPopupToShowAddNoWaitToTheLoad) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<ConsentPopup>() != nullptr; }, 60));
    // The terms need accepting, but there is no popup template to ask them with.
    Globals& root = Required(Globals::GetDontCreate());
    // Without this the test could pass simply because no terms were due.
    ASSERT_TRUE(root.userProgressionData->tos.NeedsToAcceptTermsOfService());
    // The menu setup is the package's, which later tests load again as it is.
    MenuSetup& menuSetup = const_cast<MenuSetup&>(Required(root.menuSetup()));
    // Exchanging with an empty reference takes the template away and keeps the old one for the
    // last line. The checks from here on are EXPECTs, which do not leave the test, so that line is
    // reached even when one fails.
    const AssetBundleBlueprintReference template_ = std::exchange(menuSetup.updatedTermsPopup, {});
    Showing<ConsentPopup>()->OnAcceptButton();

    // The terms step follows the answer at once; the battle's scene comes with the end of the load, about a second
    // later. A popup that showed would add half a second after it, and half a second before the next.
    int frames = 0;
    // The cap of 3600 frames ends the loop if the battle never comes.
    while (!engine::Scene::FindComponent<Main>() && frames < 60 * 60) {
        EXPECT_EQ(Showing<UpdatedTerms>(), nullptr);
        FrameLoop::Step();
        ++frames;
    }
    // The limit lies between the two cases: about 1 second without a popup, about 2 with one. With
    // frames of 1/60 second it would be about 90 frames.
    EXPECT_LT(frames, static_cast<int>(1.5f / FrameLoop::kDefaultFrameSeconds));
    EXPECT_TRUE(root.userProgressionData->tos.NeedsToAcceptTermsOfService()) << "terms that no popup showed stand";
    menuSetup.updatedTermsPopup = template_;
}

TEST_F(StartUpQuestions, InKoreaTheRegionsTermsThenItsPrivacyPolicyAreAskedEachOnItsOwnPage) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<ConsentPopup>() != nullptr; }, 60));
    Globals& root = Required(Globals::GetDontCreate());
    // The region and the version are set before consent is answered, because the terms step
    // follows that answer at once.
    root.settings->SetRegionKorea(true);
    TermsOfServiceConfig& tos = const_cast<TermsOfServiceConfig&>(*root.gameConfig->tos);
    const int version = std::exchange(tos.koreanTermsVersion, 1);
    Showing<ConsentPopup>()->OnAcceptButton();

    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<KtfcPopup>() != nullptr; }, 10));
    KtfcPopup& terms = *Showing<KtfcPopup>();
    const std::string termsHeader = terms.header->Text();
    EXPECT_EQ(termsHeader, LocalizationUtil::GetString("tos/tos_title"));
    terms.OnAgreeButton();
    FrameLoop::StepSeconds(0.5f);
    // Agreeing without the tick must leave the same popup up, hence the comparison of addresses
    // and not only of the type.
    EXPECT_EQ(Showing<KtfcPopup>(), &terms) << "agreeing needs the tick";
    terms.OnAcceptToggleButton();
    terms.OnAgreeButton();
    EXPECT_EQ(root.userProgressionData->tos.acceptedKoreanTermsVersion, 1);

    // Both Korean pages are of the same popup type, so waiting for one to show could catch the
    // terms page just agreed to. A page not yet accepted tells the second from the first.
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] { return Showing<KtfcPopup>() != nullptr && !Showing<KtfcPopup>()->IsAccepted(); }, 10 * 60));
    KtfcPopup& privacy = *Showing<KtfcPopup>();
    EXPECT_EQ(privacy.header->Text(), LocalizationUtil::GetString("tpp/tpp_title"));
    privacy.OnAcceptToggleButton();
    privacy.OnAgreeButton();
    EXPECT_EQ(root.userProgressionData->tos.acceptedKoreanPrivacyVersion, 1);

    // The Korean pages do not replace the general terms, which still have to be agreed to before
    // the battle starts.
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Showing<UpdatedTerms>() != nullptr; }, 10 * 60));
    Showing<UpdatedTerms>()->OnAgreeButton();
    ASSERT_TRUE(FrameLoop::StepUntil(InTheFirstBattle, 60));
    // Puts back the version saved above, since the config was changed in place.
    tos.koreanTermsVersion = version;
}

}  // namespace
}  // namespace grix
