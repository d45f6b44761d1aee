/*
 * Reads and writes the short text forms of ranges and bursts, and picks the points where particles
 * start. Draw takes them either from the surface of a mesh or from a simple volume, and those from
 * a box must also pass its texture mask. Both ways give positions and directions in the emitting
 * node's space, and both can give fewer than were asked for.
 */
#include "engine/render/effects/ParticleSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "engine/math/Random.h"

namespace grix::engine {
namespace {

/// Reads a number, or a text of one or two.
std::vector<float> ReadOneOrTwoNumbers(Archive& archive) {
    if (archive.CurrentKind() != Archive::Kind::Text) {
        float number = 0;
        archive.Value(number);
        return {number};
    }

    std::string text;
    archive.Value(text);
    const std::vector<std::string> words = SplitAny(text, kWhiteSpace, SplitOptions::RemoveEmpty);
    std::vector<float> numbers;
    for (const std::string& word : words) {
        if (const std::optional<float> number = TryParse<float>(word)) {
            numbers.push_back(*number);
        }
    }
    // A word that is no number was left out above, so "2 x" has one number for two words and fails
    // here.
    if (numbers.empty() || numbers.size() > 2 || numbers.size() != words.size()) {
        archive.Fail(fmt::format("expected one or two numbers but found \"{}\"", text));
    }
    return numbers;
}

void WriteText(Archive& archive, std::string text) {
    archive.Value(text);
}

}  // namespace

float RandomRange::Draw() const {
    return LerpUnclamped(min, max, Random::Value());
}

void RandomRange::DescribeValue(Archive& archive) {
    if (CarryWhole(archive, *this)) {
        return;
    }
    if (archive.IsWriting()) {
        WriteText(archive, fmt::format("{} {}", min, max));
        return;
    }
    // A single number is both front and back, so "3" becomes the range from 3 to 3.
    const std::vector<float> numbers = ReadOneOrTwoNumbers(archive);
    *this = {numbers.front(), numbers.back()};
}

void ParticleBurst::DescribeValue(Archive& archive) {
    if (CarryWhole(archive, *this)) {
        return;
    }
    if (archive.IsWriting()) {
        WriteText(archive, fmt::format("{} {}", time, count));
        return;
    }
    // "0.3 12" is a burst of 12 at time 0.3, and "12" is one at the start of the cycle.
    const std::vector<float> numbers = ReadOneOrTwoNumbers(archive);
    *this = {numbers.size() == 2 ? numbers.front() : 0, RoundToInt(numbers.back())};
}

void ParticleEmitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, shape, radius, angle, length, boxSize, shapeRenderer, shapeTexture, clipThreshold);
}

std::vector<ParticleEmitter::Start> ParticleEmitter::Draw(int count, const Node& node) {
    if (shape == EmitterShape::Mesh) {
        return DrawFromMesh(count, node);
    }

    std::vector<Start> starts;
    for (int i = 0; i < count; ++i) {
        // A clipped start is dropped and not drawn again, so a mask thins out the emission.
        if (const Start start = DrawFromVolume(); !IsClipped(start.position)) {
            starts.push_back(start);
        }
    }
    return starts;
}

ParticleEmitter::Start ParticleEmitter::DrawFromVolume() const {
    if (shape == EmitterShape::Box) {
        Vector3 share;
        for (int axis = 0; axis < 3; ++axis) {
            share[axis] = Random::Value() - 0.5f;
        }
        return {share * boxSize, kUp};
    }
    if (shape == EmitterShape::Cone) {
        const Vector2 disc = Random::InsideUnitCircle();
        const Vector3 outwards(disc.x, 0, disc.y);
        // The distance from the disc's centre sets the tilt: halfway out, an angle of 25 gives
        // 12.5 degrees, and the rim leans furthest.
        const float tilt = glm::radians(angle) * glm::length(disc);
        const Vector3 direction = kUp * std::cos(tilt) + Normalized(outwards) * std::sin(tilt);
        return {outwards * radius + direction * (length * Random::Value()), direction};
    }

    const Vector3 inside =
        shape == EmitterShape::Circle ? Vector3(Random::InsideUnitCircle(), 0) : Random::InsideUnitSphere();
    // Even with a radius of 0 the directions differ, as they come from the sample before it is
    // scaled.
    return {inside * radius, Normalized(inside)};
}

bool ParticleEmitter::IsClipped(const Vector3& position) {
    if (shape != EmitterShape::Box || shapeTexture == nullptr) {
        return false;
    }
    // This runs for each start in a box, so the pixels are kept and read again only when another
    // texture is set.
    if (maskSource != shapeTexture) {
        maskSource = shapeTexture;
        mask = shapeTexture->ReadPixels();
    }
    if (mask.IsEmpty()) {
        return false;
    }

    // In a box 4 wide and 2 high under a mask of 64 by 32, the position (1, 0) falls on pixel (48,
    // 16). The clamp catches the far edge, which would give pixel 64.
    const Vector2 pixel = (Vector2(position) / Vector2(boxSize) + 0.5f) * Vector2(mask.Width(), mask.Height());
    const int x = std::clamp(FloorToInt(pixel.x), 0, mask.Width() - 1);
    const int y = std::clamp(FloorToInt(pixel.y), 0, mask.Height() - 1);
    return mask.GetPixel(x, y).ToColor().a < clipThreshold;
}

std::vector<ParticleEmitter::Start> ParticleEmitter::DrawFromMesh(int count, const Node& node) const {
    const Mesh* mesh = shapeRenderer != nullptr ? shapeRenderer->ShownMesh() : nullptr;
    if (mesh == nullptr || mesh->SubmeshCount() == 0) {
        return {};
    }

    const Matrix4 toNode = node.WorldToLocal() * shapeRenderer->GetNode().LocalToWorld();
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i) {
        const std::span<const std::uint32_t> triangles = mesh->Triangles(Random::Range(0, mesh->SubmeshCount()));
        if (triangles.empty()) {
            continue;
        }
        // Triangles are equally likely whatever their area, so the finely divided parts of a
        // submesh emit more.
        const std::uint32_t* corners = &triangles[3 * Random::Range(0, static_cast<int>(triangles.size() / 3))];
        const Vertex onEdge = Vertex::Lerp(mesh->Vertices()[corners[1]], mesh->Vertices()[corners[2]], Random::Value());
        // The square root spreads the points evenly over the triangle; without it they would crowd
        // towards the first corner.
        const Vertex point = Vertex::Lerp(mesh->Vertices()[corners[0]], onEdge, std::sqrt(Random::Value()));
        starts.push_back(
            {Vector3(toNode * Vector4(point.position, 1)), Normalized(NormalMatrix(toNode) * point.normal)});
    }
    return starts;
}

}  // namespace grix::engine
