/*
 * Gathers facts about the machine from system files, the kernel, the environment, SDL and OpenGL,
 * afresh at each call. A system file that is missing or lacks the key gives "unknown" and no
 * error, so the callers can use the text directly. Graphics needs a GL context that is current on
 * the calling thread.
 */
#include "engine/device/DeviceInfo.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#include <openssl/sha.h>
#include <sys/utsname.h>

#include "base/Strings.h"

namespace grix::engine::DeviceInfo {
namespace {

constexpr const char* kUnknown = "unknown";

/// What follows `key` on the first line of a system file that starts with it, without separator and quotes.
std::string ReadSystemValue(const char* file, std::string_view key = {}) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        // An empty key matches the first line, which suits files that hold a single value.
        if (line.starts_with(key)) {
            const std::string value = Trim(line.substr(key.size()), " \t:=\"");
            return value.empty() ? kUnknown : value;
        }
    }
    return kUnknown;
}

utsname Kernel() {
    // Zeroed first, so the names are empty texts if the call fails.
    utsname names{};
    uname(&names);
    return names;
}

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // A null result must not reach std::string, which cannot be built from one.
    return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

}  // namespace

std::string DeviceId() {
    std::string machine = ReadSystemValue("/etc/machine-id");
    if (machine == kUnknown) {
        // On this path, machines that share a host name also share an id.
        machine = Kernel().nodename;
    }

    // The machine's own id is confidential, so only a digest of it leaves this function.
    const std::string text = "grix:" + machine;
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    // The first 8 bytes become 16 hex digits, with leading zeros kept. A change to the prefix, the
    // digest or this length gives every device a new id.
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + 8, ""));
}

std::string Manufacturer() {
    return ReadSystemValue("/sys/class/dmi/id/sys_vendor");
}

std::string Model() {
    return ReadSystemValue("/sys/class/dmi/id/product_name");
}

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    return fmt::format("{}, {} {}", ReadSystemValue("/etc/os-release", "PRETTY_NAME"), kernel.sysname, kernel.release);
}

std::string CpuArchitecture() {
    return Kernel().machine;
}

std::string ProcessorType() {
    return ReadSystemValue("/proc/cpuinfo", "model name");
}

std::string EngineVersion() {
    constexpr int kEngineVersion = 1;
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    return fmt::format("{} (SDL {}.{}.{})", kEngineVersion, sdl.major, sdl.minor, sdl.patch);
}

int ProcessorCount() {
    // The library may answer 0 when it cannot tell.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

GraphicsInfo Graphics() {
    // The GL queries below need a current context; without one the caller gets the default values.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }

    GraphicsInfo info{.deviceName = GlText(GL_RENDERER), .deviceVersion = GlText(GL_VERSION)};
    GLint minorVersion = 0;
    glGetIntegerv(GL_MINOR_VERSION, &minorVersion);
    // Decided by the minor version alone: OpenGL ES 3.0 gives 35, while 3.1 and 3.2 give 45. A
    // failed query leaves 0 and so gives 35.
    info.shaderLevel = minorVersion == 0 ? 35 : 45;

    const std::string extensions = GlText(GL_EXTENSIONS);
    info.supportsAstc = ContainsText(extensions, "GL_KHR_texture_compression_astc_ldr");
    if (ContainsText(extensions, "GL_NVX_gpu_memory_info")) {
        // Queried only where the extension is present, since the name is invalid elsewhere. A
        // reading of 8388608 becomes 8192 MB.
        constexpr GLenum kDedicatedKilobytes = 0x9047;
        GLint kilobytes = 0;
        glGetIntegerv(kDedicatedKilobytes, &kilobytes);
        info.memoryMb = kilobytes / 1024;
    }
    return info;
}

std::string Locale() {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) {
            continue;
        }

        // "de_AT.UTF-8@euro"
        const std::string locale = SplitAny(value, ".@").front();
        // "C.UTF-8" has become "C" by now; it names no language, so the next variable is tried.
        if (!locale.empty() && locale != "C" && locale != "POSIX") {
            return locale;
        }
    }
    return "en_US";
}

std::string LanguageCode() {
    // "de_AT" gives "de", and a locale without an underscore is returned whole.
    return Split(Locale(), '_').front();
}

std::string CountryCode() {
    const std::vector<std::string> pieces = Split(Locale(), '_');
    // "de_AT" gives "AT"; a bare "de" has no second piece and gives an empty text.
    return pieces.size() > 1 ? pieces[1] : "";
}

}  // namespace grix::engine::DeviceInfo
