#include "support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace grix {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot create " + pattern);
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());

    std::ofstream stream(file, std::ios::binary);
    if (!(stream << bytes).flush()) {
        throw std::runtime_error("Cannot write " + file.string());
    }
    return file;
}

std::string TempFolder::Read(const std::filesystem::path& name) const {
    std::ifstream stream(path / name, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("Cannot read " + (path / name).string());
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace grix
