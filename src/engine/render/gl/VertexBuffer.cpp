/*
 * Copies vertices and indices into GL buffers and draws ranges of them as triangles. Upload
 * records the vertex layout and the index buffer in the vertex array object, so Draw needs to bind
 * nothing else, but an Upload must have come first.
 */
#include "engine/render/gl/VertexBuffer.h"

#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/render/Geometry.h"
#include "engine/render/gl/DriverTime.h"

namespace grix::engine {
namespace {

struct Attribute {
    GLint size;
    GLenum type;
    size_t offset;
};

// In the order of the locations that the vertex shader declares.
constexpr Attribute kAttributes[] = {
    {3, GL_FLOAT, offsetof(Vertex, position)}, {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
    {2, GL_FLOAT, offsetof(Vertex, uv)},       {2, GL_FLOAT, offsetof(Vertex, uv2)},
    {3, GL_FLOAT, offsetof(Vertex, normal)},
};

}  // namespace

void VertexBuffer::Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, Usage usage) {
    const DriverTime::Scope driver;
    const GLenum hint = usage == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    // Bound before the rest, because the index buffer binding and the attribute pointers are
    // stored in whichever vertex array is current.
    glBindVertexArray(layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexData.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), hint);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexData.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), hint);

    GLuint location = 0;
    for (const Attribute& attribute : kAttributes) {
        glEnableVertexAttribArray(location);
        // Takes its data from the buffer now bound to GL_ARRAY_BUFFER. The byte colours are
        // normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(location, attribute.size, attribute.type, attribute.type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<const void*>(attribute.offset));
        ++location;
    }
}

void VertexBuffer::Draw(size_t firstIndex, size_t indexCount) {
    const DriverTime::Scope driver;
    glBindVertexArray(layout.Name());
    // GL wants the start in bytes: firstIndex 6 becomes offset 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

}  // namespace grix::engine
