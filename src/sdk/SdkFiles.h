#pragma once

#include <string_view>

/// Names of the SDK's files that hold a value from the server.
namespace grix::SdkFiles {

/// Whether the text can stand as a file name on its own: not empty, no folder separator, not "." or "..", and no
/// control character. A user id or a config version from the server must pass before it names a file.
bool IsPlainFileName(std::string_view name);

}  // namespace grix::SdkFiles
