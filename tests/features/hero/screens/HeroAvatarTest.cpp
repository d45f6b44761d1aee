/*
 * Builds hero avatars from real gear parts and checks what they wear, what they draw and what they
 * release. A look goes to HeroGearManager, which returns a HeroGearCustomization; its parts arrive
 * through the loader, bundles not yet present go through the downloads, and the build is reported
 * through a callback on a later frame. HeldLoader and HeldDownloads let a test stop either step
 * and finish it in an order of its choice. The tests therefore request a look, step some frames
 * and then inspect the avatar.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/hero/avatar/HeroGearPart.h"
#include "progress/hero/HeroProgressionData.h"
#include "services/PlayerProfileService.h"
#include "support/TestLog.h"
#include "support/engine/Pixels.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// Loads the real parts, at once or, while `holding`, when the test lets them through.
class HeldLoader final : public IBlueprintLoader {
public:
    // Whether the load fails is settled at the request, so a later change of failing does not
    // touch a load already held. The lambda copies its arguments, since it may run long after the
    // caller's references are gone. A failure is reported as a null node through onLoaded; the
    // abort callback is not used.
    void LoadBlueprintAsync(const AssetBundleBlueprintReference& reference, const std::string& group,
                            std::function<void(Node*)> onLoaded, std::function<void()> /*onAborted*/) override {
        const bool fails = !failing.empty() && reference.AssetName() == failing;
        Deliver([reference, group, onLoaded, fails] {
            onLoaded(fails ? nullptr : GrixAssets::LoadBlueprint(reference, group));
        });
    }
    // A caller that wants the node at once gets it: neither holding nor failing applies here.
    Node* LoadBlueprint(const AssetBundleBlueprintReference& reference, const std::string& group) override {
        return GrixAssets::LoadBlueprint(reference, group);
    }
    // Objects wait like blueprints while holding is set, but failing does not affect them.
    void LoadObjectAsync(const AssetBundleReference& reference, const engine::ObjectType& type,
                         const std::string& group, std::function<void(engine::Object*)> onDone,
                         std::function<void()> /*onAborted*/) override {
        Deliver([reference, type, group, onDone] { onDone(GrixAssets::LoadObject(reference, type, group)); });
    }

    /// The loads held since the last call, in the order asked.
    std::vector<std::function<void()>> TakeHeld() { return std::exchange(held, {}); }

    // Read at each request. Switching it off lets new loads through but does not release the held
    // ones, which a test must take and run itself.
    bool holding = false;
    /// The asset name of a template that never arrives.
    std::string failing;

private:
    // When not holding, the load runs inside the request, so the caller's callback comes before
    // the request has returned.
    void Deliver(std::function<void()> load) {
        if (holding) {
            held.push_back(std::move(load));
        } else {
            load();
        }
    }

    std::vector<std::function<void()>> held;
};

/// Bundles that are missing until a download that the test finishes.
class HeldDownloads final : public IHeroGearDownloads {
public:
    // Keeps the order of the names and drops repeats: with "a" missing, the names a, b, a give
    // just a.
    std::vector<std::string> GetPendingBundleNames(const std::vector<std::string>& names) override {
        std::vector<std::string> found;
        for (const std::string& name : names) {
            if (missing.contains(name) && std::ranges::find(found, name) == found.end()) {
                found.push_back(name);
            }
        }
        return found;
    }
    // The names are ignored, because Finish decides for every running download together. The
    // counter rises with each request, failed ones included, so tests can see whether a download
    // was asked for again.
    void DownloadHighPrio(const std::vector<std::string>& /*names*/, std::function<void(bool)> onComplete) override {
        ++started;
        running.push_back(std::move(onComplete));
    }

    void Finish(bool success) {
        if (success) {
            // Cleared before the callbacks run, so that an avatar which asks again from inside its
            // callback finds the bundles present. After a failure the set stays as it was.
            missing.clear();
        }
        // The list is swapped out first. A callback that starts another download then adds to the
        // new list and not to the one being walked through.
        for (const auto& done : std::exchange(running, {})) {
            done(success);
        }
    }

    std::set<std::string> missing;
    std::vector<std::function<void(bool)>> running;
    int started = 0;
};

class HeroAvatarTest : public testing::Test {
protected:
    // Sets up three pieces of gear, binds them, and gives the manager its two test doubles. The
    // default gear comes from the shared config, so a look that names one piece still yields a
    // whole hero.
    HeroAvatarTest() {
        GrixAssets::InitHeadless();
        AddGear("chest_skald", EquipmentSlot::Body, "hg_zozaz_skald_upperbody_01");
        AddGear("helm_skald", EquipmentSlot::Head, "hg_zozaz_skald_head_01");
        // The visual id here is that of a starter item, which the catalogue treats as another name
        // for the default head.
        AddGear("hero_item_head_common_1", EquipmentSlot::Head, "hero_item_head_common_1");
        test.Bind();
        test.content.equipmentConfig->gameConfig = &test.content;

        auto heldLoader = std::make_unique<HeldLoader>();
        // The raw pointer is taken before ownership moves to the manager below, so that tests can
        // still steer the loader. It is valid for as long as the manager keeps it; the same goes
        // for downloads.
        loader = heldLoader.get();
        auto heldDownloads = std::make_unique<HeldDownloads>();
        downloads = heldDownloads.get();
        manager.Init(test.content, engine::Assets::Load<HeroGearConfig>("herogear/shared/hero_gear_config.json"),
                     std::move(heldLoader), nullptr, &test.player, std::move(heldDownloads), nullptr);
    }

    void AddGear(const std::string& id, EquipmentSlot slot, const std::string& visualId) {
        EquipmentItemConfig& gear = test.AddItem(id, ItemType::Equipment).equipment.emplace();
        gear.slot = slot;
        gear.visualId = visualId;
        // Variant 0 keeps the gear's own colours and variant 1 paints it red. The colour tests
        // switch between the two and count red pixels or baked textures.
        gear.variants.resize(2);
        gear.variants[1].overrideGearRgb = Color(0.8f, 0.1f, 0.1f, 1);
    }

    // A look with a single filled slot; the avatar fills the others with defaults.
    static EquipmentMap Look(EquipmentSlot slot, const std::string& itemId, int variant = 0) {
        EquipmentMap look;
        look.SetEquipmentInSlot(slot, itemId, variant);
        return look;
    }

    HeroGearCustomization& Avatar(const EquipmentMap& look) {
        HeroGearCustomization& avatar = Required(manager.GetZozazForUI(stage, look, "test"));
        // Subscribing after the request is early enough, because the build is reported on a later
        // frame even if the loader delivered its parts at once. The flag is true when temporary
        // parts are worn in place of gear whose bundle is still to be downloaded.
        avatar.onBuildCallback.Subscribe(&avatar, [this](bool hasDlcParts) { builds.push_back(hasDlcParts); });
        return avatar;
    }

    static bool Wears(const HeroGearCustomization& avatar, std::string_view part) {
        // Entries can be null, so each is checked before its name is read. The comparison takes
        // the start of the name, which leaves room for an ending after the part's id.
        return std::ranges::any_of(avatar.Parts(), [part](const Ref<HeroGearPart>& worn) {
            return worn != nullptr && worn->GetNode().Name().starts_with(part);
        });
    }

    TestPlayer test;
    Node& stage = Node::Create("Stage");
    HeroGearManager& manager = Node::Create("Gear").AddComponent<HeroGearManager>();
    HeldLoader* loader = nullptr;
    HeldDownloads* downloads = nullptr;
    // One entry for each reported build, in order, for the avatars made through Avatar. Comparing
    // the whole list checks both how many builds there were and of which kind.
    std::vector<bool> builds;
};

TEST_F(HeroAvatarTest, TheWholeLookMergesOnOneSkeletonWithTheWeaponInTheRightHand) {
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald", 1));
    engine::FrameLoop::StepFrames(2);

    // One build, and no temporary parts in it.
    EXPECT_EQ(builds, std::vector{false});
    // The eight gear slots with their defaults, and the base head and body.
    EXPECT_EQ(avatar.Parts().size(), 10u);
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_skald_upperbody_01"));
    engine::SkinnedMeshRenderer& merged = Required(avatar.MergedMesh());
    Node* hand = avatar.GetBoneByName("zozaz_r_wrist_jnt");
    ASSERT_NE(hand, nullptr);
    // Finding the wrist among the bones of the merged mesh shows that the weapon's target belongs
    // to the very skeleton that the mesh is skinned to.
    EXPECT_TRUE(std::ranges::any_of(merged.bones, [hand](const Ref<Node>& bone) { return bone.Get() == hand; }));
    Node& weapon = Required(avatar.GetWeaponSceneNode());
    // The weapon is a node of its own, held to the wrist by a constraint and not merged into the
    // mesh.
    EXPECT_EQ(Required(weapon.GetComponentInChildren<SimpleParentConstraint>(true)).target.Get(), hand);
    EXPECT_TRUE(weapon.IsActive());

    // What is worn hides the body beneath, twelve triangles a box, kept as triangles that draw nothing: the chest its
    // torso (two boxes), the trousers its hips (one), the gloves its hands and the boots its feet (two each).
    int empty = 0;
    for (int submesh = 0; submesh < merged.mesh->SubmeshCount(); ++submesh) {
        const auto list = merged.mesh->Triangles(submesh);
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            // A hidden triangle keeps its place in the list but has all three indices at 0, so it
            // covers no area.
            empty += list[i] == 0 && list[i + 1] == 0 && list[i + 2] == 0 ? 1 : 0;
        }
    }
    // Seven boxes of twelve triangles each, which makes 84.
    EXPECT_EQ(empty, 12 * (2 + 1 + 2 + 2));
}

/// Pixels whose red stands well above their green and blue: the recoloured chest.
int Reddish(const engine::Image& image) {
    // The red of variant 1 is about (204, 26, 26), and 204 is above 2 * 26 + 20 = 72, so it
    // counts. A grey of (200, 200, 200) would need more than 420. The 20 keeps very dark pixels
    // out, such as (10, 2, 2).
    return static_cast<int>(std::ranges::count_if(image.Pixels(), [](engine::Color32 pixel) {
        return pixel.r > 2 * pixel.g + 20 && pixel.r > 2 * pixel.b + 20;
    }));
}

TEST_F(HeroAvatarTest, TheBattleAvatarDrawsItsPartsFromTheAtlas) {
    engine::Display::OpenOffscreen();
    // The camera shows 2.4 units on 100 pixels, nearly 42 pixels a unit, and from its height of
    // 1.1 it sees from -0.1 to 2.3. More than 80 rows of ink therefore means a hero more than 1.9
    // units tall.
    engine::Screen::SetSize(100, 100);
    Node& eye = Node::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1.2f;
    eye.SetPosition({0, 1.1f, -10});
    // Asked for directly from the manager, so builds stays empty in this test.
    HeroGearCustomization& avatar =
        Required(manager.GetZozazForBattle(stage, Look(EquipmentSlot::Body, "chest_skald", 1), "test"));
    engine::FrameLoop::StepFrames(3);
    ASSERT_NE(avatar.MergedMesh(), nullptr);
    const engine::Image shot = Pixels::Capture();
    const Rect ink = Pixels::InkBounds(shot, Color::Black());
    // The whole hero, from boots to hat, in the camera's 2.4 units.
    EXPECT_GT(ink.height, 80);
    EXPECT_LT(ink.width, 60);
    const int red = Reddish(shot);
    EXPECT_GT(red, 100);

    // The chest's plain colour repaints its rectangle of the atlas, and nothing else is made again.
    engine::SkinnedMeshRenderer* merged = avatar.MergedMesh();
    // Only the variant changes, from 1 to 0. No part has to be loaded, so the avatar is not
    // building even right after the call, and the merged mesh stays the same object.
    avatar.UpdateVisuals(Look(EquipmentSlot::Body, "chest_skald"));
    EXPECT_FALSE(avatar.IsBuilding());
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(avatar.MergedMesh(), merged);
    // A quarter and not zero, which leaves room for reddish pixels outside the chest.
    EXPECT_LT(Reddish(Pixels::Capture()), red / 4);
}

TEST_F(HeroAvatarTest, AnOlderLoadThatFinishesLastNeverReplacesTheLatestLook) {
    // Set before the avatar is made, so that its first loads are already held.
    loader->holding = true;
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald"));
    // Taking the first look's loads empties the list, so the next TakeHeld returns just those of
    // the second look.
    std::vector<std::function<void()>> older = loader->TakeHeld();
    avatar.UpdateVisuals(Look(EquipmentSlot::Head, "helm_skald"));
    EXPECT_TRUE(avatar.IsBuilding());
    // The newer loads finish first and the older ones after them, with no frame in between. The
    // late parts must not get into the avatar.
    for (const auto& load : loader->TakeHeld()) {
        load();
    }
    for (const auto& load : older) {
        load();
    }
    engine::FrameLoop::StepFrames(2);

    EXPECT_FALSE(avatar.IsBuilding());
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_skald_head_01"));
    EXPECT_FALSE(Wears(avatar, "hg_zozaz_skald_upperbody_01"));
    // A single report: the request that was overtaken does not announce a build of its own.
    EXPECT_EQ(builds, std::vector{false});
    // The older load's parts went with it.
    EXPECT_EQ(avatar.partsInstantiationContainer->ChildCount(), static_cast<int>(avatar.Parts().size()));
}

TEST_F(HeroAvatarTest, APartThatCannotBeLoadedIsReportedAndTheRestIsBuilt) {
    // The error names the blueprint, which is the visual id with "_p" at the end, and failing has
    // to match that name too.
    TestLog::ExpectError("Could not load herogear part from asset bundle hg_zozaz_skald_upperbody_01_p");
    loader->failing = "hg_zozaz_skald_upperbody_01_p";
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald"));
    engine::FrameLoop::StepFrames(2);

    EXPECT_FALSE(avatar.IsBuilding());
    // A part that failed to load is not a part awaiting a download, so the flag is false.
    EXPECT_EQ(builds, std::vector{false});
    // One fewer than the ten of a full look: the chest is left out, and no default takes its
    // place.
    EXPECT_EQ(avatar.Parts().size(), 9u);
    EXPECT_FALSE(Wears(avatar, "hg_zozaz_skald_upperbody_01"));
}

TEST_F(HeroAvatarTest, APendingBundleShowsTemporaryPartsUntilItHasDownloaded) {
    // Set before the avatar is made, since the request is what asks which bundles are pending.
    downloads->missing = {"herogear/skald"};
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald"));
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(builds, std::vector{true});
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_default_upperbody_01"));
    EXPECT_EQ(downloads->started, 1);

    // The finished download is enough to start the second build; the test does not ask for the
    // look again. The real chest then replaces the default one, and no further download is
    // started.
    downloads->Finish(true);
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(builds, (std::vector{true, false}));
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_skald_upperbody_01"));
    EXPECT_EQ(downloads->started, 1);
}

TEST_F(HeroAvatarTest, AFailedDownloadLeavesTheTemporaryPartAndTheNextRequestTriesAgain) {
    downloads->missing = {"herogear/skald"};
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald"));
    engine::FrameLoop::StepFrames(2);
    // After a failure the bundle is still missing and nothing is rebuilt, so builds keeps its
    // single true.
    downloads->Finish(false);
    engine::FrameLoop::StepFrames(2);

    EXPECT_EQ(downloads->started, 1) << "not asked for again by itself, which would loop while the network is down";
    EXPECT_EQ(builds, std::vector{true});
    EXPECT_FALSE(avatar.IsBuilding());
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_default_upperbody_01"));

    // The same look picked again, or the profile opened again.
    avatar.UpdateVisuals(Look(EquipmentSlot::Body, "chest_skald"));
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(downloads->started, 2);
    downloads->Finish(true);
    engine::FrameLoop::StepFrames(2);
    // Temporary parts at first, temporary parts again on the second request, and the real chest
    // after the download.
    EXPECT_EQ(builds, (std::vector{true, true, false}));
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_skald_upperbody_01"));
}

TEST_F(HeroAvatarTest, AColourChangeRepaintsInPlaceAndTheAvatarOwnsEveryBake) {
    HeroGearCustomization& avatar = Avatar(Look(EquipmentSlot::Body, "chest_skald", 1));
    engine::FrameLoop::StepFrames(2);
    // The skins of head and body, the hair and the recoloured chest.
    ASSERT_EQ(avatar.BakeRenderTextures().size(), 4u);
    // Weak pointers do not keep the textures alive, so an expired one shows that the avatar has
    // let go of it.
    std::vector<std::weak_ptr<engine::RenderTexture>> first(avatar.BakeRenderTextures().begin(),
                                                            avatar.BakeRenderTextures().end());
    // The addresses serve only to compare identity: after a repaint the first part must still be
    // the same object.
    std::vector<HeroGearPart*> worn;
    for (const Ref<HeroGearPart>& part : avatar.Parts()) {
        worn.push_back(part.Get());
    }
    engine::SkinnedMeshRenderer* merged = avatar.MergedMesh();

    avatar.UpdateVisuals(Look(EquipmentSlot::Body, "chest_skald"));
    EXPECT_FALSE(avatar.IsBuilding());
    engine::FrameLoop::StepFrames(2);
    // A repaint is reported like a build, although nothing was loaded or merged.
    EXPECT_EQ(builds, (std::vector{false, false}));
    EXPECT_EQ(avatar.MergedMesh(), merged);
    EXPECT_EQ(avatar.Parts().size(), worn.size());
    EXPECT_EQ(avatar.Parts().front().Get(), worn.front());
    // The chest's bake went, the others stay.
    EXPECT_EQ(std::ranges::count_if(first, [](const auto& bake) { return bake.expired(); }), 1);
    // The chest in its own colours needs no bake, so four textures become three: the two skins and
    // the hair.
    EXPECT_EQ(avatar.BakeRenderTextures().size(), 3u);

    // Other pieces are loaded and merged anew, and the bakes of the last build go.
    avatar.UpdateVisuals(Look(EquipmentSlot::Head, "helm_skald"));
    engine::FrameLoop::StepFrames(2);
    // Compared by address only, as the earlier mesh renderer may be gone by now.
    EXPECT_NE(avatar.MergedMesh(), merged);
    EXPECT_TRUE(std::ranges::all_of(first, [](const auto& bake) { return bake.expired(); }));
    std::vector<std::weak_ptr<engine::RenderTexture>> second(avatar.BakeRenderTextures().begin(),
                                                             avatar.BakeRenderTextures().end());
    // The skins of head and body: a helmet in its first colour is drawn as it comes.
    EXPECT_EQ(second.size(), 2u);

    // Destroy takes effect as frames run, so two are stepped before the textures are expected to
    // be gone.
    avatar.GetNode().Destroy();
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(std::ranges::all_of(second, [](const auto& bake) { return bake.expired(); }));
}

TEST_F(HeroAvatarTest, AnAvatarLeavesNoTextureBehind) {
    engine::Display::OpenOffscreen();
    // One full life of an avatar: built, repainted without the red, then destroyed, with two
    // frames after each step for the work to finish.
    const auto buildAndDrop = [this](const EquipmentMap& look) {
        HeroGearCustomization& avatar = Avatar(look);
        engine::FrameLoop::StepFrames(2);
        avatar.UpdateVisuals(Look(EquipmentSlot::Body, "chest_skald"));
        engine::FrameLoop::StepFrames(2);
        avatar.GetNode().Destroy();
        engine::FrameLoop::StepFrames(2);
    };
    // A first round runs before the count, so textures that are made once and then kept are
    // already in it. After that each avatar must give back as many as it took: a single texture
    // left behind per round would raise the count by three.
    buildAndDrop(Look(EquipmentSlot::Body, "chest_skald", 1));
    const int textures = engine::GlObject::LiveTextureCount();
    for (int round = 0; round < 3; ++round) {
        buildAndDrop(Look(EquipmentSlot::Body, "chest_skald", 1));
    }
    EXPECT_EQ(engine::GlObject::LiveTextureCount(), textures);
}

TEST_F(HeroAvatarTest, OnlyTheLocalHerosTopBarAvatarFollowsTheHerosEquipmentOncePerFrame) {
    // Without a look the avatar shows the local hero and is registered with the manager. The one
    // below is given a fixed look and is not, hence one registration for two avatars.
    HeroGearCustomization& local = Required(manager.GetTopbarZozaz(stage, "test"));
    HeroGearCustomization& other =
        Required(manager.GetTopbarZozaz(stage, Look(EquipmentSlot::Head, "helm_skald"), "test"));
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(Wears(local, "hg_zozaz_default_head_01"));
    EXPECT_EQ(manager.RegisteredCustomizations().size(), 1u);

    test.player.hero.equipmentMap = Look(EquipmentSlot::Body, "chest_skald");
    test.player.hero.equipmentMap.SetEquipmentInSlot(EquipmentSlot::Head, "helm_skald");
    // Two changes within one frame lead to one rebuild. The latest request is therefore 2, the
    // first build and this one, while the avatar with the fixed look stays at 1.
    manager.OnHeroEquipmentChanged();
    manager.OnHeroEquipmentChanged();
    engine::FrameLoop::StepFrames(2);

    EXPECT_EQ(local.LatestRequest(), 2u);
    EXPECT_TRUE(Wears(local, "hg_zozaz_skald_upperbody_01"));
    EXPECT_TRUE(Wears(local, "hg_zozaz_skald_head_01"));
    EXPECT_EQ(other.LatestRequest(), 1u);

    // Destroying the avatar also ends its registration, so the manager does not go on to update a
    // node that is gone.
    local.GetNode().Destroy();
    engine::FrameLoop::StepFrames(1);
    EXPECT_TRUE(manager.RegisteredCustomizations().empty());
}

TEST_F(HeroAvatarTest, TheMapPortraitOfThePlayerShowsTheHerosHeadAndFollowsASavedChange) {
    engine::Display::OpenOffscreen();
    MapProfilePictureContainer& group = engine::Instantiate(
        Required(engine::Assets::Load<MapProfilePictureContainer>("ui/world/profile_pictures.xml")));
    group.Init(nullptr, nullptr);
    // The group is given the addresses of these profiles, and the same address is used below to
    // remove one, so both live on the stack until the test ends.
    BasicPlayerProfile me;
    me.socialUser.userId = "me";
    me.socialUser.me = true;
    BasicPlayerProfile other;
    other.socialUser.userId = "other";
    // The other profile is added first, yet the player's own picture is expected at the front of
    // the list and the other at the back.
    group.AddPlayerProfile(&other);
    group.AddPlayerProfile(&me);
    MapProfilePicture& mine = *group.GetProfilePictures().front();
    // Called for the player's picture alone; the other one keeps no hero picture.
    mine.ShowHero(manager);
    engine::FrameLoop::StepFrames(3);

    ASSERT_NE(mine.HeroPicture(), nullptr);
    EXPECT_EQ(group.GetProfilePictures().back()->HeroPicture(), nullptr) << "others keep their own sprite";
    ASSERT_NE(mine.spriteRenderer->sprite, nullptr);
    EXPECT_TRUE(mine.spriteRenderer->GetNode().IsActive());
    const engine::Image bare = mine.HeroPicture()->ReadPixels();
    // It shows a copy of the picture, with the mip levels that the picture drawn into lacks.
    const std::shared_ptr<engine::Texture> shown = Required(mine.spriteRenderer->sprite).GetTexture();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, mine.HeroPicture());
    const engine::Image copy = shown->ReadPixels();
    EXPECT_TRUE(std::ranges::equal(copy.Pixels(), bare.Pixels()));
    // Measured against transparent black, so everything that was drawn counts as ink.
    const Rect head = Pixels::InkBounds(bare, Color(0, 0, 0, 0));
    EXPECT_GT(head.width, bare.Width() / 3) << "the head fills the picture";
    // The baseline for the red helmet below: fewer than 20 reddish pixels now, more than 100 once
    // it is worn.
    EXPECT_LT(Reddish(bare), 20);

    // The hero profile saves a red helmet: the equipment changes, and the portrait's head wears it.
    test.player.hero.equipmentMap = Look(EquipmentSlot::Head, "helm_skald", 1);
    manager.OnHeroEquipmentChanged();
    engine::FrameLoop::StepFrames(4);
    EXPECT_TRUE(Wears(Required(mine.HeroAvatar()), "hg_zozaz_skald_head_01"));
    EXPECT_GT(Reddish(mine.HeroPicture()->ReadPixels()), 100);
    EXPECT_GT(Reddish(Required(mine.spriteRenderer->sprite).GetTexture()->ReadPixels()), 100) << "the copy follows";

    // The portrait takes its stage, its avatar and its picture with it.
    std::weak_ptr<engine::RenderTexture> picture = mine.HeroPicture();
    group.RemoveProfile(&me);
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(picture.expired());
    EXPECT_TRUE(manager.RegisteredCustomizations().empty());
}

TEST_F(HeroAvatarTest, ALevelUpsCheeringHeroIsMadeOnceRisesIntoPlaceAndFollowsTheHerosLook) {
    engine::Display::OpenOffscreen();
    Node& locator = Node::Create("Hero");
    HeroAvatarView& view = Required(HeroAvatarView::ShowCheering(manager, locator, "test"));
    engine::FrameLoop::StepFrames(3);
    HeroGearCustomization& avatar = Required(view.Avatar());
    EXPECT_TRUE(avatar.HasBuilt());
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_default_head_01"));
    // After three frames the hero is built but still more than 10 units below his place. One
    // second later he has arrived at exactly 0.
    EXPECT_LT(view.GetNode().LocalPosition().y, -10) << "it rises from below";
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FLOAT_EQ(view.GetNode().LocalPosition().y, 0);

    // Between two level-ups the hero puts on a helmet: the kept hero wears it when the next one shows it.
    view.GetNode().SetActive(false);
    test.player.hero.equipmentMap = Look(EquipmentSlot::Head, "helm_skald");
    manager.OnHeroEquipmentChanged();
    engine::FrameLoop::StepFrames(2);
    // The second call has to return the view that already hangs on the locator. The search below
    // includes inactive nodes, so a second hero that was merely hidden would be found as well.
    EXPECT_EQ(HeroAvatarView::ShowCheering(manager, locator, "test"), &view);
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(view.GetNode().IsActive());
    EXPECT_EQ(locator.GetComponentsInChildren<HeroAvatarView>(true).size(), 1u);
    EXPECT_TRUE(Wears(avatar, "hg_zozaz_skald_head_01"));

    // Destroying the locator takes the hero with it, and his avatar leaves the manager's list.
    locator.Destroy();
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(manager.RegisteredCustomizations().empty());
}

TEST_F(HeroAvatarTest, TheCatalogueNamesPartsByTheirIdsAndAliasesTheStarterItems) {
    const HeroGearPartsConfig& catalogue = Required(manager.GetHeroGearPartsConfig());
    // Two ids lead to one reference: the starter item's id is an alias of the default head.
    EXPECT_EQ(catalogue.GetBlueprintReferenceFromVisualId("hero_item_head_common_1"),
              catalogue.GetBlueprintReferenceFromVisualId("hg_zozaz_default_head_01"));
    EXPECT_NE(catalogue.GetBlueprintReferenceFromVisualId("hg_zozaz_skald_upperbody_01"), nullptr);
    EXPECT_EQ(catalogue.GetBlueprintReferenceFromVisualId(""), nullptr);
    EXPECT_NE(catalogue.GetAssetReferenceFromVisualId("hg_zozaz_default_skin_01"), nullptr);
    EXPECT_EQ(catalogue.GetTemporaryPartId("hg_zozaz_default_headbase_01"), "");
    // The temporary part is the default one of the same type. By the same rule the download tests
    // expect the default upper body while the chest is pending.
    EXPECT_EQ(catalogue.GetTemporaryPartId("hg_zozaz_skald_shoulder_01"), "hg_zozaz_default_shoulder_01");
}

TEST(HeroGearNaming, TheFirstWordOfAnIdTellsItsTypeAndSlot) {
    // The id is matched by its words, not by position: "shoulder" is found with or without a set
    // name before it. Longer words must win over shorter ones inside them, as "headbase" is a type
    // apart from "head", and "bodyoverlay" does not mean the body slot. "ARMS" shows that capitals
    // make no difference to the slot.
    const struct {
        const char* id;
        HeroGearPartType type;
        EquipmentSlot slot;
    } cases[] = {
        {"hg_zozaz_default_headbase_01", HeroGearPartType::HeadBase, EquipmentSlot::Head},
        {"hg_zozaz_default_head_01", HeroGearPartType::Head, EquipmentSlot::Head},
        {"hg_zozaz_default_upperbody_01", HeroGearPartType::UpperBody, EquipmentSlot::Body},
        {"hg_zozaz_default_bodyoverlay_skinoverlay", HeroGearPartType::Generic, EquipmentSlot::SkinOverlay},
        {"hg_zozaz_shoulder_02", HeroGearPartType::Shoulder, EquipmentSlot::Shoulder},
        {"hg_zozaz_ARMS_01", HeroGearPartType::Generic, EquipmentSlot::Hands},
    };
    for (const auto& [id, type, slot] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(HeroGearNaming::GetHeroGearPartType(id), type);
        EXPECT_EQ(HeroGearNaming::GetEquipmentSlotFromId(id), slot);
    }
    // An id without a known word logs an error and falls back to the body slot, so callers still
    // receive a valid slot.
    TestLog::ExpectError("Invalid equipment id hg_nothing. Can't find type identifier in id.");
    EXPECT_EQ(HeroGearNaming::GetEquipmentSlotFromId("hg_nothing"), EquipmentSlot::Body);
    // The inverse of the blueprint naming: the "_p" at the end is taken off to get the asset id.
    EXPECT_EQ(HeroGearNaming::BlueprintNameToAssetId("hg_zozaz_default_head_01_p"), "hg_zozaz_default_head_01");
}

}  // namespace
}  // namespace grix
