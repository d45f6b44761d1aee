/*
 * Plays named effects on a small caster and checks what reaches the scene, the EffectPool and the
 * player's list of active records. A play gathers the matching effects from the caster's own list
 * and its packages, takes their parts from the pool after any delay, and places and tints them.
 * Looping effects stay on record until they are stopped or killed, while one-shots return by
 * themselves. Further tests cover what ends or starts effects from outside, such as node activity
 * and animator states, and the lookup of packages by id.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/KillDuration.h"
#include "presentation/effects/UniverseExtensions.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

/// A caster with a hand locator, whose effects are written as XML items.
Effects& Caster(const std::string& effects, const std::string& packages = {}) {
    // The two templates decide how an effect behaves: glow has no poolAfterSeconds, so an effect
    // made of it loops, while flash returns after 1 second and makes a one-shot. Both are
    // registered before the caster that refers to them. The result is a live instance, not the
    // template.
    Assets::AddFile("fx/glow.xml", R"(<PoolableEffect name="FX_Glow"><SpriteRenderer sprite="builtin:white"/>
        </PoolableEffect>)");
    Assets::AddFile("fx/flash.xml", R"(<PoolableEffect name="FX_Flash" poolAfterSeconds="1">
        <SpriteRenderer sprite="builtin:white"/></PoolableEffect>)");
    Assets::AddFile("caster.xml", "<Effects name=\"Caster\">" + packages + "<effects>" + effects +
                                      "</effects><Node name=\"Hand\" position=\"1 2 0\"/></Effects>");
    return engine::Instantiate(Required(Assets::Load<Effects>("caster.xml")));
}

// Unwraps the record's Refs into plain pointers, so that a whole list can be compared with an
// expected one.
std::vector<Node*> Spawned(const ActiveEffect& record) {
    std::vector<Node*> nodes;
    for (const Ref<Node>& node : record.components) {
        nodes.push_back(node);
    }
    return nodes;
}

TEST(Effects, ADelayedTintedLoopIsPlayedStoppedAndReused) {
    Effects& caster = Caster(R"(<item name="Burn"><components>
        <item effectReference="fx/glow.xml" locatorId="Hand" delay="0.5" color="#f00"/></components></item>)");
    ASSERT_TRUE(caster.IsLooping("Burn"));

    caster.PlayEffect("Burn");
    // Just short of the 0.5 second delay: the record exists from the start, but its part has not
    // spawned.
    FrameLoop::StepSeconds(0.45f);
    // A reference to the player's own list, so the checks further down see records come and go
    // without asking again.
    const auto& records = caster.GetEffectsPlayer().ActiveEffects();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->components.empty());

    FrameLoop::StepSeconds(0.1f);
    ASSERT_EQ(records[0]->components.size(), 1u);
    const Ref<Node> glow = records[0]->components[0];
    EXPECT_EQ(glow->Position(), Vector3(1, 2, 0));
    EXPECT_EQ(glow->GetComponentInChildren<engine::SpriteRenderer>()->color, Color::Red());

    // For a looping effect PlayEffect acts as a singleton, so a second call while it plays adds no
    // record.
    caster.PlayEffect("Burn");
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(records.size(), 1u) << "a singleton starts once";

    // Stopping removes the record at once but leaves the instance in the scene to fade. It is
    // still active after 1.9 seconds and back in the pool after 2.1.
    caster.StopEffect("Burn");
    EXPECT_TRUE(records.empty());
    FrameLoop::StepSeconds(1.9f);
    EXPECT_TRUE(glow->IsActive()) << "particles have two seconds to fade";
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(glow->IsActive());

    // The call asks for blue, but the part is designed red and lacks inheritColor, so the reused
    // instance has to come out red again.
    EffectsPlayer::PlayEffectParameters tinted{
        .effectType = Effects::EffectType::Stoppable, .overrideColor = true, .overrideColorColor = Color::Blue()};
    caster.PlayEffectWithParameters("Burn", tinted);
    FrameLoop::StepSeconds(0.6f);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Spawned(*records[0]), std::vector<Node*>{glow}) << "the instance comes back from the pool";
    EXPECT_EQ(glow->GetComponentInChildren<engine::SpriteRenderer>()->color, Color::Red())
        << "only parts that inherit the colour take the call's";

    // Unlike a stop, a kill grants no time to fade: one step later the instance is inactive in the
    // pool.
    caster.KillEffect("Burn");
    FrameLoop::Step();
    EffectPool& pool = EffectPool::GetInstance();
    EXPECT_EQ(pool.GetNumActiveEffects(), 0);
    EXPECT_EQ(pool.GetNumInactiveEffects(), 1);
    EXPECT_EQ(pool.debugData.active, 0);
}

TEST(Effects, StoppingBeforeTheDelayMeansThePartNeverSpawns) {
    Effects& caster = Caster(R"(<item name="Burn"><components>
        <item effectReference="fx/glow.xml" delay="0.5"/></components></item>)");
    caster.PlayEffectStoppable("Burn");
    // No time has passed since the play, so the part is still waiting for its 0.5 seconds. The
    // stop has to cancel that wait, or a glow would appear with no record left to end it.
    caster.StopEffect("Burn");
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal, 0);
}

TEST(Effects, OneShotsReturnThemselvesAndAreNotKept) {
    Effects& caster = Caster(R"(<item name="Hit"><components>
        <item effectReference="fx/flash.xml" scale="2"/></components></item>)");
    EXPECT_FALSE(caster.IsLooping("Hit"));

    const std::shared_ptr<ActiveEffect> record = caster.PlayEffectWithOffset("Hit", {0, 0, 3});
    ASSERT_EQ(record->components.size(), 1u);
    // A scale other than 1 puts the instance below a container node, and the record then holds the
    // container. Scale and offset are therefore read from it: 2 on each axis, and 3 along z.
    const Ref<Node> container = record->components[0];
    EXPECT_EQ(container->Name(), "ScaleContainer");
    EXPECT_EQ(container->LocalScale(), Vector3(2));
    EXPECT_EQ(container->Position(), Vector3(0, 0, 3));
    // The caller gets the record of a one-shot, but the player does not list it, so it cannot be
    // found there to be stopped.
    EXPECT_TRUE(caster.GetEffectsPlayer().ActiveEffects().empty());

    // The flash leaves for the pool after its 1 second. The container is not pooled, and is
    // destroyed once it has nothing left to hold.
    FrameLoop::StepSeconds(1.1f);
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0);
    FrameLoop::Step();
    EXPECT_EQ(container, nullptr) << "the emptied container goes";
}

TEST(Effects, OnePlayKeepsOneRecordOfEveryListItPlayedFrom) {
    Assets::AddFile("fx/extra.json", R"({"$type": "EffectPackage", "effects": [
        {"name": "Burn", "components": [{"effectReference": "fx/glow.xml"}]}]})");
    Effects& caster = Caster(R"(<item name="Burn"><components><item effectReference="fx/glow.xml"/></components></item>
        <item name="Burn"><components><item effectReference="fx/glow.xml"/></components></item>)");
    caster.AddEffectPackage(Assets::Load<EffectPackage>("fx/extra.json"), true);
    // Adding the same package again is ignored. A second entry would play its Burn twice and make
    // four parts below instead of three.
    caster.AddEffectPackage(Assets::Load<EffectPackage>("fx/extra.json"), true);
    ASSERT_EQ(caster.overridePackages.size(), 1u);

    caster.PlayEffectStoppable("Burn");
    const auto& records = caster.GetEffectsPlayer().ActiveEffects();
    ASSERT_EQ(records.size(), 1u);
    // Two parts come from the caster's two items of the same name and one from the package, all in
    // a single record, so that one kill reaches them all.
    EXPECT_EQ(records[0]->components.size(), 3u);

    caster.KillEffect("Burn");
    FrameLoop::Step();
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0) << "every part of the play stops";
}

TEST(Effects, AnOverridingEffectSilencesTheListsBelowIt) {
    Assets::AddFile("fx/override.json", R"({"$type": "EffectPackage", "effects": [
        {"name": "Burn", "overrides": true, "components": [{"effectReference": "fx/flash.xml"}]}]})");
    Effects& caster =
        Caster(R"(<item name="Burn"><components><item effectReference="fx/glow.xml"/></components></item>)");
    caster.AddEffectPackage(Assets::Load<EffectPackage>("fx/override.json"), true);

    const std::shared_ptr<ActiveEffect> record = caster.PlayEffectWithOffset("Burn", {});
    ASSERT_EQ(record->components.size(), 1u);
    // Only flash has a poolAfterSeconds, so a value other than zero shows that the package's part
    // played and the caster's glow did not.
    EXPECT_NE(record->components[0]->GetComponent<PoolableEffect>()->poolAfterSeconds, 0);
}

TEST(Effects, AnOverrideOnALaterPackageEntryPlaysAloneInTheEntrysColour) {
    Assets::AddFile("fx/first.json", R"({"$type": "EffectPackage", "effects": [
        {"name": "Burn", "components": [{"effectReference": "fx/flash.xml", "inheritColor": true}]}]})");
    Assets::AddFile("fx/later.json", R"({"$type": "EffectPackage", "effects": [
        {"name": "Burn", "overrides": true, "components": [{"effectReference": "fx/glow.xml", "inheritColor": true}]}]})");
    Effects& caster = Caster("");
    // Both parts inherit colour, but only the second entry sets one, so green also proves which
    // entry the tint came from.
    caster.effectPackages.push_back({.package = Assets::Load<EffectPackage>("fx/first.json")});
    caster.effectPackages.push_back({.package = Assets::Load<EffectPackage>("fx/later.json"),
                                     .overrideColor = true,
                                     .overrideColorColor = Color::Green()});

    const std::shared_ptr<ActiveEffect> record = caster.PlayEffectWithOffset("Burn", {});
    ASSERT_EQ(record->components.size(), 1u);
    EXPECT_EQ(record->components[0]->GetComponent<PoolableEffect>()->poolAfterSeconds, 0) << "the later entry's";
    EXPECT_EQ(record->components[0]->GetComponentInChildren<engine::SpriteRenderer>()->color, Color::Green());
}

TEST(Effects, TintsWithTheCallsOrTheDesignedColourAndWarnsOfInvisibleOnes) {
    Effects& caster = Caster(R"(
        <item name="Clear"><components><item effectReference="fx/glow.xml" color="0 0 0 0"/></components></item>
        <item name="Transparent"><components><item effectReference="fx/glow.xml" color="1 0 0 0"/></components></item>
        <item name="Designed"><components><item effectReference="fx/glow.xml" color="#0f0"/></components></item>
        <item name="Inherit"><components><item effectReference="fx/glow.xml" color="#0f0" inheritColor="true"/>
        </components></item>)");
    // A designed colour of all zeros means no tint, so Clear stays white whatever the call asks.
    // Red with zero alpha does tint, but warns. A call's colour reaches only parts that inherit
    // it; when it is clear, the sprite turns black at its own alpha, and a warning follows.
    const struct {
        const char* effect;
        bool overrideColor;
        Color call;
        Color shown;  // sprites keep their own alpha
        const char* warning;
    } cases[] = {
        {"Clear", false, Color::White(), Color::White(), nullptr},
        {"Clear", true, Color::Blue(), Color::White(), nullptr},
        {"Transparent", false, Color::White(), Color::Red(), "COLOR FULLY TRANSPARENT"},
        {"Designed", true, Color::Blue(), Color::Green(), nullptr},
        {"Inherit", true, Color::Blue(), Color::Blue(), nullptr},
        {"Inherit", true, Color::Clear(), Color::Black(), "COLOR overridden to CLEAR!"},
        {"Inherit", false, Color::Blue(), Color::Green(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.effect, c.overrideColor));
        // The log keeps growing over the cases, so each one compares with the number of warnings
        // it started from.
        const std::size_t warningsBefore = TestLog::Lines(TestLog::Level::Warning).size();
        EffectsPlayer::PlayEffectParameters parameters{.overrideColor = c.overrideColor, .overrideColorColor = c.call};
        const auto record = caster.PlayEffectWithParameters(c.effect, parameters);
        ASSERT_EQ(record->components.size(), 1u);
        EXPECT_EQ(record->components[0]->GetComponentInChildren<engine::SpriteRenderer>()->color, c.shown);
        const auto warnings = TestLog::Lines(TestLog::Level::Warning);
        if (c.warning == nullptr) {
            EXPECT_EQ(warnings.size(), warningsBefore);
        } else {
            ASSERT_EQ(warnings.size(), warningsBefore + 1);
            EXPECT_NE(warnings.back().find(c.warning), std::string::npos) << warnings.back();
        }
    }
}

TEST(Effects, PartsThatCannotPlayAreReportedAndTheRestPlays) {
    Effects& caster = Caster(R"(<item name="Hum"><components><item effectReference="fx/glow.xml" scale="0"/>
        </components><soundComponents><item stopOnEffectStop="true"/></soundComponents></item>)");
    const auto record = caster.PlayEffectWithOffset("Hum", {}, Effects::EffectType::Stoppable);
    // A scale of zero is reported and then ignored: the glow plays unscaled, directly in the
    // record.
    ASSERT_EQ(record->components.size(), 1u);
    EXPECT_EQ(record->components[0]->Name(), "FX_Glow") << "no scale container";
    EXPECT_TRUE(TestLog::Contains("Effect is played with scale <= 0 : FX_Glow"));
    EXPECT_TRUE(TestLog::Contains("Missing sound event on effect Hum on scenenode Caster"));
    // The handle node exists to hold a playing sound together with its effect. The sound part
    // names no event, so none is made.
    EXPECT_EQ(caster.GetNode().Find("EffectHandle(Dynamic)"), nullptr);

    caster.KillEffect("Hum");
    const int made = EffectPool::GetInstance().debugData.createdTotal;
    // This switch differs from the DisableEffects toggle, with which a play returns null: here the
    // effect is recorded as playing but no part is taken from the pool.
    EffectsPlayer::disableEffects = true;
    const auto silent = caster.PlayEffectWithOffset("Hum", {}, Effects::EffectType::Singleton);
    ASSERT_NE(silent, nullptr) << "the developer switch still keeps a record";
    EXPECT_TRUE(silent->components.empty());
    EXPECT_TRUE(caster.GetEffectsPlayer().EffectIsPlaying("Hum"));
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal, made);
}

TEST(Effects, APartThatInheritsTheSortingLayerTakesThatOfTheCanvasAboveIt) {
    Assets::AddFile("screen.xml", R"(<Canvas name="Screen" sortingLayer="UI Popup 3"/>)");
    Node& screen = engine::Instantiate(Required(Assets::Load<Node>("screen.xml")));
    Effects& caster = Caster(R"(<item name="Glow"><components><item effectReference="fx/glow.xml"/>
        <item effectReference="fx/flash.xml" followLocator="true" inheritSortingLayer="true"/></components></item>)");
    // The canvas is not part of the caster's file, so the layer can only be found by looking up
    // through the parents.
    caster.GetNode().SetParent(&screen);

    const std::shared_ptr<ActiveEffect> record = caster.PlayEffectWithOffset("Glow", {});
    ASSERT_EQ(record->components.size(), 2u);
    const auto layerOf = [](const Node& node) {
        return node.GetComponentInChildren<engine::SpriteRenderer>()->sortingLayer.Name();
    };
    EXPECT_EQ(layerOf(*record->components[0]), "Default");
    EXPECT_EQ(layerOf(*record->components[1]), "UI Popup 3");
}

TEST(Effects, StretchesBetweenTwoPoints) {
    Effects& caster =
        Caster(R"(<item name="Beam"><components><item effectReference="fx/flash.xml"/></components></item>)");
    const auto record = caster.PlayEffectStretched("Beam", {0, 0, 0}, {0, 0, 4}, {0, 0, 1}, false, Color::White());
    ASSERT_EQ(record->components.size(), 1u);
    // The flash stretches along z by the distance between the points, here 4, and keeps 1 on the
    // other axes.
    EXPECT_EQ(record->components[0]->LocalScale(), Vector3(1, 1, 4));

    // The same record is stretched anew, as for a beam whose ends move: the length drops to 2 and
    // the instance moves to the new start point.
    Effects::StretchEffect(record.get(), {1, 0, 0}, {1, 0, 2}, {0, 0, 1});
    EXPECT_EQ(record->components[0]->LocalScale(), Vector3(1, 1, 2));
    EXPECT_EQ(record->components[0]->Position(), Vector3(1, 0, 0));
}

TEST(Effects, AMissingTemplateIsReportedAndTheRestOfTheEffectPlays) {
    TestLog::ExpectError("missing effect blueprint");
    Effects& caster = Caster(R"(<item name="Hit"><components><item/><item effectReference="fx/flash.xml"/>
        </components></item>)");
    const auto record = caster.PlayEffectWithOffset("Hit", {});
    // The first item has no effectReference and is skipped, so the flash is the only part. A name
    // that no list knows gives no record at all.
    EXPECT_EQ(record->components.size(), 1u);
    EXPECT_EQ(caster.PlayEffectWithOffset("Nothing", {}), nullptr);
}

TEST(Effects, WithEffectsDisabledNothingIsMade) {
    Settings settings;
    settings.SetFeatureToggle(FeatureToggle::DisableEffects, true);
    settings.UpdateCachedSettings();
    // Set before the caster is instantiated, because the component switches itself off on creation
    // and its autoStart effect must not run.
    EffectsPlayer::settings = &settings;

    Effects& caster = Caster(R"(<item name="Glow" autoStart="true"><components>
        <item effectReference="fx/glow.xml"/></components></item>)");
    EXPECT_FALSE(caster.IsEnabled());
    caster.PlayEffect("Glow");
    EXPECT_EQ(caster.PlayEffectWithOffset("Glow", {}, Effects::EffectType::Stoppable), nullptr);
    FrameLoop::Step();
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal, 0);
    // The toggle stops instances, not loading: the template is still there.
    EXPECT_EQ(Required(Assets::Load<Node>("fx/glow.xml")).Name(), "FX_Glow");
}

TEST(Effects, AutoStartsWhenTheirInstanceIsHandedOutAgain) {
    // Called only to register the flash file, which the aura below plays; the caster itself is not
    // used.
    Caster("");
    Assets::AddFile("fx/aura.xml", R"(<PoolableEffect name="FX_Aura"><Effects><effects>
        <item name="Sparkle" autoStart="true"><components><item effectReference="fx/flash.xml"/></components></item>
        </effects></Effects></PoolableEffect>)");
    const Node& aura = Required(Assets::Load<Node>("fx/aura.xml"));
    EffectPool& pool = EffectPool::GetInstance();
    Node* first = EffectPool::Get(&aura);
    // Handing out the aura starts Sparkle at once, without a frame step, so one Get makes two
    // instances: the aura and its flash.
    EXPECT_EQ(pool.debugData.createdTotal, 2);

    EffectPool::Release(first);
    EXPECT_EQ(EffectPool::Get(&aura), first);
    // No time has passed, so the first flash is still out. With the aura and the flash started by
    // this second Get, that makes three.
    EXPECT_EQ(pool.GetNumActiveEffects(), 3);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(EffectHandle, KillsItsEffectWhenThePlayingNodeIsSwitchedOff) {
    Assets::AddFile("fx/hum.json", R"({"$type": "SoundEvent"})");
    Effects& caster = Caster(R"(<item name="Hum"><components><item effectReference="fx/glow.xml"/></components>
        <soundComponents><item soundEvent="fx/hum.json" stopOnEffectStop="true"/></soundComponents></item>)");
    ASSERT_TRUE(caster.IsLooping("Hum"));
    caster.PlayEffectSingleton("Hum");
    // An effect with a sound to stop gets a handle node below the caster. It is switched off along
    // with the caster, and that is what ends the effect.
    const Ref<Node> handle = caster.GetNode().Find("EffectHandle(Dynamic)");
    ASSERT_NE(handle, nullptr);
    const Ref<Node> glow = caster.GetEffectsPlayer().ActiveEffects().at(0)->components.at(0);

    caster.GetNode().SetActive(false);
    EXPECT_TRUE(caster.GetEffectsPlayer().ActiveEffects().empty());
    EXPECT_FALSE(glow->IsActive()) << "back in the pool at once";
    // The handle is destroyed rather than pooled, which shows after a step, while record and glow
    // are already gone before it.
    FrameLoop::Step();
    EXPECT_EQ(handle, nullptr);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(Effects, APartWhoseLocatorIsNowhereSpawnsAtThePlayingNode) {
    Effects& caster = Caster(R"(<item name="Hit"><components><item effectReference="fx/flash.xml" locatorId="Tail"/>
        </components></item>)");
    // Moved away from the origin, so that falling back to the playing node cannot be mistaken for
    // a part that was never placed.
    caster.GetNode().SetPosition({3, 0, 0});
    const auto record = caster.PlayEffectWithOffset("Hit", {});
    ASSERT_EQ(record->components.size(), 1u);
    EXPECT_EQ(record->components[0]->Position(), Vector3(3, 0, 0));
    // The failed lookup leaves no entry behind for the unknown name.
    EXPECT_FALSE(caster.Locators().contains("Tail"));
}

TEST(KillDuration, DestroysItsNodeOnceItsTimeIsUpButNeverAtZero) {
    const Ref<Node> timed = &Node::Create("Timed");
    timed->AddComponent<KillDuration>().killDuration = 0.5f;
    const Ref<Node> zero = &Node::Create("Zero");
    // The duration stays at its default of zero, which is reported in the log and does not destroy
    // the node.
    zero->AddComponent<KillDuration>();

    FrameLoop::StepSeconds(0.4f);
    EXPECT_NE(timed, nullptr);
    FrameLoop::StepSeconds(0.2f);
    EXPECT_EQ(timed, nullptr);
    EXPECT_NE(zero, nullptr);
    EXPECT_TRUE(TestLog::Contains("Zero has 0ms before being destroyed using KillDuration component"));
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(EffectBehaviour, PlaysAndKillsTheEffectOfItsAnimatorState) {
    // A behaviour without parameterType plays its effect, and KillEffect ends it. Burning
    // therefore starts Burn, and Calm ends it when the animator comes back.
    Assets::AddFile("fx/burning.json", R"({"$type": "AnimatorController", "triggers": ["Ignite", "Douse"],
        "layers": [{"states": {
          "Calm": {"transitions": [{"to": "Burning", "when": ["Ignite"]}],
                   "behaviours": [{"$type": "EffectBehaviour", "parameterType": "KillEffect", "eventName": "Burn"}]},
          "Burning": {"transitions": [{"to": "Calm", "when": ["Douse"]}],
                      "behaviours": [{"$type": "EffectBehaviour", "eventName": "Burn"}]}}}]})");
    Effects& caster =
        Caster(R"(<item name="Burn"><components><item effectReference="fx/glow.xml"/></components></item>)");
    auto& animator = caster.GetNode().AddComponent<engine::Animator>();
    animator.SetController(Assets::Load<engine::AnimatorController>("fx/burning.json"));
    FrameLoop::Step();

    // A trigger only takes effect when the animator updates, so each one is followed by a step
    // before the effect is checked.
    animator.SetTrigger("Ignite");
    FrameLoop::Step();
    EXPECT_TRUE(caster.GetEffectsPlayer().EffectIsPlaying("Burn"));

    animator.SetTrigger("Douse");
    FrameLoop::Step();
    EXPECT_FALSE(caster.GetEffectsPlayer().EffectIsPlaying("Burn"));
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0);
}

TEST(Effects, TheCatalogueFindsAPackageByItsDesignedId) {
    Assets::AddFile("fx/hit.json", R"({"$type": "EffectPackage", "effectPackageId": "hit", "effects": []})");
    Assets::AddFile("fx/heal.json", R"({"$type": "EffectPackage", "effectPackageId": "heal", "effects": []})");
    Universe universe;
    // The empty entry stands between the two packages, so a search from either end has to pass
    // over it to find both.
    universe.effectPackages = {LazyAsset<EffectPackage>("fx/hit.json"), LazyAsset<EffectPackage>(),
                               LazyAsset<EffectPackage>("fx/heal.json")};

    EXPECT_EQ(UniverseExtensions::GetEffectPackage(universe, "heal"), Assets::Load<EffectPackage>("fx/heal.json"));
    EXPECT_EQ(UniverseExtensions::GetEffectPackage(universe, "hit"), Assets::Load<EffectPackage>("fx/hit.json"));
    EXPECT_EQ(UniverseExtensions::GetEffectPackage(universe, "poison"), nullptr);
}

}  // namespace
}  // namespace grix
