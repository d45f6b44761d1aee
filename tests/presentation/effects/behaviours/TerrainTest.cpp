/*
 * Checks the behaviours that build, colour and map the ground: a mesh made from heights, a texture
 * merged from three, the ground's extent passed to shaders, world positions stored in UI vertices,
 * and scenery switched for the kind of map. Meshes, pixels and shader values are compared with
 * exact numbers worked out from the markup. The height grid is ready as soon as Show returns,
 * while the merged texture, the extent and the scenery are read after a frame.
 */
#include <fmt/format.h>

#include "engine/render/Geometry.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/images/Image.h"
#include "engine/render/images/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/render/meshes/Mesh.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/terrain/BatchStaticProps.h"
#include "presentation/effects/behaviours/terrain/GenerateTerrainMesh.h"
#include "presentation/effects/behaviours/terrain/TerrainTexChannelMerge.h"
#include "presentation/effects/behaviours/terrain/WorldMapMapping.h"
#include "presentation/effects/behaviours/terrain/WorldPositionAsUV1.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class Terrain : public engine::StageTest {
protected:
    Terrain() { RegisterBehaviourTypes(); }

    // Writes the same height `count` times as a comma-separated list, the form the heightArray
    // attribute takes.
    static std::string Heights(int count, float height = 0) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += fmt::format("{}{}", i > 0 ? ", " : "", height);
        }
        return list;
    }
};

TEST_F(Terrain, AGridOfHeightsBecomesAMeshOfCellsAcrossAHundredUnits) {
    // No resolution is given, so the default of 64 cells a side applies. That takes 65 * 65 = 4225
    // points and gives 64 * 64 * 2 = 8192 triangles.
    auto& terrain = Show<GenerateTerrainMesh>(fmt::format(R"(<MeshRenderer name="Ground" with="GenerateTerrainMesh"
        GenerateTerrainMesh.heightArray="{}" GenerateTerrainMesh.yOffset="2"/>)",
                                                          Heights(65 * 65, 1)));
    const engine::Mesh& mesh = *terrain.GeneratedMesh();
    EXPECT_EQ(mesh.Name(), "Procedural Terrain Ground");
    EXPECT_EQ(terrain.GetComponent<engine::MeshRenderer>()->mesh, terrain.GeneratedMesh());
    ASSERT_EQ(mesh.VertexCount(), 4225);
    EXPECT_EQ(mesh.Triangles().size(), 8192u * 3);
    // A vertex has the index 65 * (step along x) + (step along z), so this is the far corner on
    // both axes.
    const engine::Vertex& corner = mesh.Vertices()[64 * 65 + 64];
    // The grid reaches slightly past 100, and the tolerance is tight enough to reject a plain 100.
    EXPECT_NEAR(corner.position.x, 100.0038f, 1e-3f);
    EXPECT_NEAR(corner.position.z, 100.0038f, 1e-3f);
    // Height 1 plus yOffset 2.
    EXPECT_EQ(corner.position.y, 3);

    // The outer quarters along x share the clamped u; v runs the whole way.
    EXPECT_EQ(mesh.Vertices()[0].uv, Vector2(0.25f, 0));
    // Step 10 of 64 would be u = 0.156 and is raised to 0.25; step 60 would be 0.94 and is lowered
    // to 0.75. Step 32 lies inside the limits and keeps its 0.5.
    EXPECT_EQ(mesh.Vertices()[10 * 65].uv.x, 0.25f);
    EXPECT_EQ(mesh.Vertices()[32 * 65 + 64].uv, Vector2(0.5f, 1));
    EXPECT_EQ(mesh.Vertices()[60 * 65].uv.x, 0.75f);
}

TEST_F(Terrain, ARectangularGridTriangulatesRowByRow) {
    // Two cells by one need 3 * 2 = 6 heights, which is why five are refused further down.
    auto& terrain = Show<GenerateTerrainMesh>(fmt::format(R"(<MeshRenderer with="GenerateTerrainMesh"
        GenerateTerrainMesh.widthResolution="2" GenerateTerrainMesh.depthResolution="1"
        GenerateTerrainMesh.heightArray="{}"/>)",
                                                          Heights(6)));
    const auto triangles = terrain.GeneratedMesh()->Triangles();
    // Each cell is two triangles, 0 1 2 and 3 2 1. The second cell repeats them with 2 added,
    // since a row along x holds two points.
    const std::vector<std::uint32_t> expected{0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3};
    EXPECT_EQ(std::vector(triangles.begin(), triangles.end()), expected);

    TestLog::ExpectError("has 5 heights for 6");
    auto& short_ = Show<GenerateTerrainMesh>(fmt::format(R"(<MeshRenderer with="GenerateTerrainMesh"
        GenerateTerrainMesh.widthResolution="2" GenerateTerrainMesh.depthResolution="1"
        GenerateTerrainMesh.heightArray="{}"/>)",
                                                         Heights(5)));
    // Too few heights give no mesh at all rather than a partial one.
    EXPECT_EQ(short_.GeneratedMesh(), nullptr);
}

TEST_F(Terrain, ThreeChannelsMergeIntoOneTextureWithAFaintAlpha) {
    // Green and blue are 9 in each source, so 10, 20, 30 in the result shows that the red channel
    // of each source is the one used.
    const auto Filled = [](std::uint8_t red, int width = 2) {
        return std::make_shared<engine::Texture>(engine::Image(width, 2, engine::Color32{red, 9, 9, 255}));
    };
    Node& ground = Show(R"(<MeshRenderer mesh="builtin:quad" with="TerrainTexChannelMerge"/>)");
    auto& merge = *ground.GetComponentInChildren<TerrainTexChannelMerge>();
    merge.redChannel = Filled(10);
    merge.greenChannel = Filled(20);
    merge.blueChannel = Filled(30);
    engine::FrameLoop::Step();

    ASSERT_NE(merge.Merged(), nullptr);
    EXPECT_EQ(merge.Merged()->ReadPixels().GetPixel(1, 1), (engine::Color32{10, 20, 30, 1}));

    auto& mismatched = *Show(R"(<TerrainTexChannelMerge/>)").GetComponentInChildren<TerrainTexChannelMerge>();
    mismatched.redChannel = Filled(10);
    // Four pixels wide against two for the others; sources of unequal size are not merged.
    mismatched.greenChannel = Filled(20, 4);
    mismatched.blueChannel = Filled(30);
    engine::FrameLoop::Step();
    EXPECT_EQ(mismatched.Merged(), nullptr);
}

TEST_F(Terrain, TheGroundsExtentReachesItsMaterialOrTheGlobalCorners) {
    auto& mapping = Show<WorldMapMapping>(R"(<MeshRenderer mesh="builtin:cube" position="5 0 5" scale="2"
        with="WorldMapMapping" WorldMapMapping.offset="1 1 1"/>)");
    engine::FrameLoop::Step();
    const auto& material = *mapping.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    // The cube of scale 2 around (5, 0, 5) has its low corner at (4, -1, 4). Taking off the offset
    // of 1 on each axis leaves (3, -2, 3).
    EXPECT_EQ(material.GetVector("_WorldOffset"), Vector4(3, -2, 3, 0));

    // The switch comes after the first frame, so the boundaries are computed again by hand and
    // only then passed on. For a level the bare corners go to the shader globals, without the
    // offset.
    mapping.level = true;
    mapping.SetBoundaries();
    mapping.UpdateWorldMaterial();
    EXPECT_EQ(engine::ShaderGlobals::Values().GetVector("_SnowOffsetBL"), Vector4(4, -1, 4, 0));
    EXPECT_EQ(engine::ShaderGlobals::Values().GetVector("_SnowOffsetTR"), Vector4(6, 1, 6, 0));
}

TEST_F(Terrain, UiVerticesCarryTheirPlaceFromTheWorldOrigin) {
    auto& uv = Show<WorldPositionAsUV1>(R"(<WorldPositionAsUV1 position="2 3 0" scale="0.5"/>)");
    engine::Geometry geometry;
    geometry.AddRect({0, 0, 4, 2}, {});
    uv.ModifyGeometry(geometry, {});
    // Position is added first and the sum is scaled: (0 + 2, 0 + 3) * 0.5 = (1, 1.5), and for the
    // opposite corner (4 + 2, 2 + 3) * 0.5 = (3, 2.5).
    EXPECT_EQ(geometry.vertices[0].uv2, Vector2(1, 1.5f));
    EXPECT_EQ(geometry.vertices[2].uv2, Vector2(3, 2.5f));
}

TEST_F(Terrain, TheNormalMapShowsItsOwnSceneryAndHidesTheElitesOwn) {
    // Each item starts in the opposite state to the one expected, so no check can pass without a
    // change. The named groups are switched as nodes, the tagged meshes by their renderers.
    Node& world = Show(R"(<BatchStaticProps worldOffset="30" elite="#Frost" notElite="#Meadow">
        <Node name="Frost"/><Node name="Meadow" active="false"/>
        <MeshRenderer name="EliteTree" tag="EliteOnly" mesh="builtin:cube"/>
        <MeshRenderer name="Tree" tag="NotElite" mesh="builtin:cube" enabled="false"/>
    </BatchStaticProps>)");
    engine::FrameLoop::Step();
    const Node& props = Required(world.Find("BatchStaticProps"));
    EXPECT_EQ(props.Position(), Vector3(0, 0, 30));
    EXPECT_FALSE(Required(props.Find("Frost")).IsActive());
    EXPECT_TRUE(Required(props.Find("Meadow")).IsActive());
    EXPECT_FALSE(Required(props.Find("EliteTree")).GetComponent<engine::MeshRenderer>()->IsEnabled());
    EXPECT_TRUE(Required(props.Find("Tree")).GetComponent<engine::MeshRenderer>()->IsEnabled());
}

}  // namespace
}  // namespace grix
