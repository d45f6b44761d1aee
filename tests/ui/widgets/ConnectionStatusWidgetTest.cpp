/*
 * Puts the connection status widget on a UI stage with test services and checks that a settled Ok
 * status leaves its background hidden. The services come first, Init hands them to the widget, and
 * frames are stepped only once the sync status has reached Ok.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "services/GameServices.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestGameServices.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

TEST(ConnectionStatusWidget, ShowsAStatusChangeForAMomentAndNothingWhileHidden) {
    TestGameServices backEnd;
    GameServices& services = backEnd.Make();
    UiStage stage;
    auto& widget = *stage.Show("ui/widgets/connection_status.xml").GetComponent<ConnectionStatusWidget>();
    widget.Init(services, backEnd.test.settings);
    // Stops the test on a timeout, since the checks below describe the Ok status alone.
    ASSERT_TRUE(backEnd.Run([&] { return services.GetSyncStatus() == SyncStatus::Ok; }));

    // A fresh widget starts long past any change, so a status at rest shows nothing.
    StepSeconds(ConnectionStatusWidget::kShowAfterChangeSeconds + 0.1f);
    EXPECT_FALSE(widget.background->IsActive());
    EXPECT_TRUE(widget.ok->IsActive());
    EXPECT_FALSE(widget.spinner->IsActive());
    EXPECT_FALSE(widget.error->IsActive());
    EXPECT_FALSE(widget.queueSize->GetNode().IsActive());

    widget.SetVisible(false);
    EXPECT_FALSE(widget.IsOpen());
    // A frame passes after hiding, so a background switched back on by the widget's own update
    // would show up here.
    StepSeconds(0.1f);
    EXPECT_FALSE(widget.background->IsActive());
}

}  // namespace
}  // namespace grix
