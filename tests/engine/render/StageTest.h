#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "support/engine/Pixels.h"

namespace grix::engine {

/// A black screen of 100 by 100 pixels that shows the world from (0, 0) to (10, 10): ten pixels to the unit.
class StageTest : public testing::Test {
protected:
    StageTest() {
        Screen::SetSize(100, 100);
        camera.orthographic = true;
        camera.GetNode().SetPosition({5, 5, -50});
    }

    /// Instantiates the elements below a new node.
    Node& Show(const std::string& elements) {
        const std::string path = "stage/" + std::to_string(++templateCount) + ".xml";
        Assets::AddFile(path, "<Node>" + elements + "</Node>");
        return Instantiate(Required(Assets::Load<Node>(path)));
    }

    template <class T>
    T& Show(const std::string& elements) {
        return Required(Show(elements).GetComponentInChildren<T>());
    }

    Camera& camera = Node::Create("Camera").AddComponent<Camera>();

private:
    int templateCount = 0;
};

}  // namespace grix::engine
