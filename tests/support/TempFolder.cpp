/*
 * Writes and reads a test's files by name inside its temporary folder, and throws with the full
 * path when either fails.
 */
#include "support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace grix {

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = Path() / name;
    std::filesystem::create_directories(file.parent_path());

    std::ofstream stream(file, std::ios::binary);
    // The flush brings a failed write to light here; the stream's destructor would hide it.
    if (!(stream << bytes).flush()) {
        throw std::runtime_error("Cannot write " + file.string());
    }
    return file;
}

std::string TempFolder::Read(const std::filesystem::path& name) const {
    std::ifstream stream(Path() / name, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("Cannot read " + (Path() / name).string());
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace grix
