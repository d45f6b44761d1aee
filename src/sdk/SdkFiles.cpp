#include "sdk/SdkFiles.h"

namespace grix::SdkFiles {

namespace {
constexpr size_t kMaxNameLength = 200;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") {
        return false;
    }
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F || character == '/' || character == '\\' || character == ':') {
            return false;
        }
    }
    return true;
}

}  // namespace grix::SdkFiles
