/*
 * Holds the three GL objects behind one indexed mesh; a new Upload replaces the contents of both
 * buffers, and its usage only hints at how often that will happen.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/gl/GlObject.h"

namespace grix::engine {

struct Vertex;

/// Vertices and triangle indices on the GPU.
class VertexBuffer {
public:
    enum class Usage { Static, Stream };

    void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, Usage usage);
    void Draw(size_t firstIndex, size_t indexCount);

private:
    GlObject layout{GlObject::Kind::VertexArray};
    GlObject vertexData{GlObject::Kind::Buffer};
    GlObject indexData{GlObject::Kind::Buffer};
};

}  // namespace grix::engine
