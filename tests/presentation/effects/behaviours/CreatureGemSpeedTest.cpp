/*
 * Checks that gem clips take random playback speeds from the range held in the menu setup, and
 * that they keep speed 1 when no application root exists. Both tests build the same row of gems
 * from files registered in memory, step one frame so the gems start, and then read each clip's
 * speed by clip name. The first test creates the global root before the gems are shown, and the
 * second leaves it out.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "app/GrixAssetBundles.h"
#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/behaviours/animation/CreatureGemSetup.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

// The root, loader and bundles are global state. Dropping them after a test is what lets the
// second test run without a root, whatever ran before it.
const TestHook dropRoot({.after = [] {
    Globals::Reset();
    Loader::Reset();
    GrixAssetBundles::Reset();
    HeadlessGlobals::Reset();
}});

constexpr int kGems = 6;
const char* const kClips[] = {"gems/idle.json", "gems/shine.json"};

/// A row of gems, each with two clips and random speeds.
std::vector<ClipPlayer*> ShowGems() {
    for (const char* clip : kClips) {
        engine::Assets::AddFile(clip, R"({"$type": "AnimationClip", "length": 1, "loop": true, "tracks": []})");
    }
    engine::Assets::AddFile("gems/gem.xml", R"(<ClipPlayer clips="gems/idle.json, gems/shine.json"
                                                           playOnEnable="true" with="RandomAnimSpeed"/>)");
    std::vector<ClipPlayer*> gems;
    for (int index = 0; index < kGems; ++index) {
        gems.push_back(&engine::Instantiate(Required(engine::Assets::Load<ClipPlayer>("gems/gem.xml"))));
    }
    engine::FrameLoop::Step();
    return gems;
}

TEST(CreatureGemSpeed, EveryClipTakesASpeedInTheRangeOfTheCreatureGemSetup) {
    RegisterClientTypes();
    GrixAssets::InitHeadless();
    Globals::SetServerAddress(RefusingUrl());
    // Loading the real configuration logs these errors, so they are allowed up front, before the
    // root is created.
    for (const char* battleSlot : {"Failed to find level: ", "Can't find unit type with id: ",
                                   "Unit exists in gameconfig but not as a unittype: "}) {
        TestLog::AllowErrors(battleSlot);
    }
    const Globals* root = Globals::Get(true, false);
    ASSERT_NE(root, nullptr);
    const CreatureGemSetup& setup = Required(Required(root->menuSetup()).creatureGemSetup);
    // The range must have some width, or the check for differing speeds at the end could not hold.
    ASSERT_LT(setup.animationSpeedRandomRangeLow, setup.animationSpeedRandomRangeHigh);

    // A set merges equal values. Six gems with two clips give twelve draws, so a size above one
    // shows that they do not all share a single speed.
    std::set<float> speeds;
    for (const ClipPlayer* gem : ShowGems()) {
        for (const char* clip : kClips) {
            const float speed = gem->ClipSpeed(Required(engine::Assets::Load<engine::AnimationClip>(clip)).Name());
            EXPECT_GE(speed, setup.animationSpeedRandomRangeLow);
            EXPECT_LE(speed, setup.animationSpeedRandomRangeHigh);
            speeds.insert(speed);
        }
    }
    EXPECT_GT(speeds.size(), 1u) << "each clip draws its own speed";
}

TEST(CreatureGemSpeed, WithoutTheApplicationRootTheClipsKeepTheirSpeed) {
    RegisterClientTypes();
    for (const ClipPlayer* gem : ShowGems()) {
        for (const char* clip : kClips) {
            EXPECT_EQ(gem->ClipSpeed(Required(engine::Assets::Load<engine::AnimationClip>(clip)).Name()), 1);
        }
    }
}

}  // namespace
}  // namespace grix
