#pragma once

#include <string>

namespace grix::engine {

/// What the graphics driver says about itself.
struct GraphicsInfo {
    std::string deviceName;
    /// The driver's version text.
    std::string deviceVersion;
    /// Ten times the shader model: 35 for OpenGL ES 3.0, 45 from 3.1 on.
    int shaderLevel = 0;
    /// 0 where the driver does not tell.
    int memoryMb = 0;
    bool supportsAstc = false;
};

/// Facts about the machine and its user's language. What cannot be found out is "unknown".
namespace DeviceInfo {

/// 16 hexadecimal digits that stay the same on this machine, and that other applications cannot relate to it.
std::string DeviceId();

std::string Manufacturer();
std::string Model();

/// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0"
std::string OperatingSystem();

/// "x86_64"
std::string CpuArchitecture();
std::string ProcessorType();
int ProcessorCount();

/// All zero while the calling thread has no graphics context.
GraphicsInfo Graphics();

/// The engine's version and that of the SDL it runs on: "1 (SDL 2.26.5)".
std::string EngineVersion();

/// "de_AT", or only the language when the user named no country. "en_US" when the user named nothing.
std::string Locale();

/// "de"
std::string LanguageCode();

/// "AT", or empty.
std::string CountryCode();

}  // namespace DeviceInfo
}  // namespace grix::engine
