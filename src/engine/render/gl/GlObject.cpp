/*
 * Creates an OpenGL object the first time its name is asked for and deletes it on Release,
 * choosing the GL call by kind. A name of 0 stands for no object, which both methods test before
 * they do anything.
 */
#include "engine/render/gl/GlObject.h"

#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/gl/GlContext.h"

namespace grix::engine {
namespace {

// Raised and lowered only where a texture name is made or deleted.
int liveTextures = 0;

}  // namespace

unsigned GlObject::Name() {
    if (name != 0) {
        return name;
    }

    switch (kind) {
        case Kind::Texture:
            glGenTextures(1, &name);
            ++liveTextures;
            break;
        case Kind::Buffer:
            glGenBuffers(1, &name);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &name);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &name);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case Kind::Program:
            name = glCreateProgram();
            break;
        case Kind::VertexShader:
            name = glCreateShader(GL_VERTEX_SHADER);
            break;
        case Kind::FragmentShader:
            name = glCreateShader(GL_FRAGMENT_SHADER);
            break;
    }
    return name;
}

// The name is zeroed first, so a second Release, such as the destructor's, does nothing, and a
// later Name makes a fresh object. Without a context no GL call is possible: the name is just
// forgotten, and the texture count stays as it was.
void GlObject::Release() {
    const unsigned released = std::exchange(name, 0);
    if (released == 0 || !GlContext::Exists()) {
        return;
    }

    switch (kind) {
        case Kind::Texture:
            glDeleteTextures(1, &released);
            --liveTextures;
            break;
        case Kind::Buffer:
            glDeleteBuffers(1, &released);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &released);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &released);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &released);
            break;
        case Kind::Program:
            glDeleteProgram(released);
            break;
        // Both stages are deleted alike; they differ only when created.
        case Kind::VertexShader:
        case Kind::FragmentShader:
            glDeleteShader(released);
            break;
    }
}

int GlObject::LiveTextureCount() {
    return liveTextures;
}

}  // namespace grix::engine
