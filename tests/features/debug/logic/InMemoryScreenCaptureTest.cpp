/*
 * Checks that the screenshot routine captures the full screen at the end of a frame and only then
 * replaces the stored picture.
 */
#include <gtest/gtest.h>

#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/images/Image.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "features/debug/logic/ReportingTool.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

TEST(InMemoryScreenCapture, TakesTheWholeScreenAtTheFramesEndInPlaceOfTheLastScreenshot) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#f00" anchor="fill"/>)");
    engine::Display::OpenOffscreen();
    InMemoryScreenCapture::SetScreenshot("an older one");

    // The routine needs a component to run on, and the canvas serves. Starting it leaves the old
    // picture in place until a frame is stepped.
    stage.CanvasNode().GetComponent<engine::Canvas>()->StartRoutine(InMemoryScreenCapture::TakeScreenshot());
    EXPECT_EQ(InMemoryScreenCapture::GetScreenshot(), "an older one") << "not before the frame is drawn";
    engine::FrameLoop::StepFrames(1);

    ASSERT_TRUE(InMemoryScreenCapture::HasScreenshot());
    // The store holds an encoded image, so it is decoded before its size and pixels are read.
    const engine::Image shot = engine::Image::Decode(InMemoryScreenCapture::GetScreenshot());
    EXPECT_EQ(shot.Width(), engine::Screen::kDefaultWidth);
    EXPECT_EQ(shot.Height(), engine::Screen::kDefaultHeight);
    EXPECT_TRUE(Pixels::Is(shot, {10, 10}, Color::Red(), 0.05f));
    // The store is static and would otherwise carry this picture into later tests.
    InMemoryScreenCapture::Clear();
}

}  // namespace
}  // namespace grix
