#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/settings/screens/AttPreConsentPopup.h"
#include "progress/UserProgressionData.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

/// The note before the tracking-permission prompt, made from its template, without a creature to load.
class AttPreConsent : public testing::Test {
protected:
    AttPreConsent() {
        GrixAssets::InitHeadless();
        popup = &stage.Get<AttPreConsentPopup>(stage.Show("startup/att_pre_consent_popup.xml").Name());
        popup->creatureId.clear();
        popup->Init(config, nullptr, record);
    }

    void Show() {
        popup->Show([this] { ++accepted; }, [this] { ++declined; }, "Why we ask", "Ads that suit you");
        // Laid out, as on the frame after it shows.
        engine::FrameLoop::StepFrames(1);
    }

    UiStage stage;
    GameConfig config;
    UserProgressionData record;
    AttPreConsentPopup* popup = nullptr;
    int accepted = 0;
    int declined = 0;
};

TEST_F(AttPreConsent, HidesUntilShownWithTheCallersTexts) {
    EXPECT_FALSE(popup->GetNode().IsActive());
    Show();
    EXPECT_TRUE(popup->GetNode().IsActive());
    EXPECT_EQ(popup->text->Text(), "Why we ask");
    EXPECT_EQ(popup->header->Text(), "Ads that suit you");
}

TEST_F(AttPreConsent, EachAnswerRunsItsOwnCallbackOnceAndHides) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        accepted = declined = 0;
        Show();
        if (accept) {
            stage.Click("AcceptButton");
        } else {
            stage.Click("DeclineButton");
        }
        EXPECT_FALSE(popup->GetNode().IsActive());
        EXPECT_EQ(accepted, accept ? 1 : 0);
        EXPECT_EQ(declined, accept ? 0 : 1);

        // A late second press, as from a double tap, answers nothing more.
        popup->OnAcceptButton();
        popup->OnDeclineButton();
        EXPECT_EQ(accepted + declined, 1);
    }
}

}  // namespace
}  // namespace grix
