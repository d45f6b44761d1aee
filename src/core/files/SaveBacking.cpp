/*
 * Stores texts in two ways behind one interface: on disk through ZTFileUtil, and in a map. In
 * both, WriteAllLines joins the lines and hands them to SaveTo, while ReadAllLines asks ExistsAt
 * before GetFrom, so a missing path gives no lines instead of an exception.
 */
#include "core/files/SaveBacking.h"

#include "base/Strings.h"
#include "core/files/ZTFileUtil.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

// The last line gets an end too, so a line appended later starts afresh: "a" and "b" give
// "a\nb\n", and no lines give an empty text.
std::string WithLineEnds(const std::vector<std::string>& lines) {
    return Join(lines, "", [](const std::string& line) { return line + '\n'; });
}

}  // namespace

void FileBacking::SaveTo(const fs::path& path, std::string_view content) {
    ZTFileUtil::CreateDirectoryForFile(path);
    ZTFileUtil::WriteAllBytes(path, content);
}

void FileBacking::AppendLineTo(const fs::path& path, std::string_view content) {
    ZTFileUtil::CreateDirectoryForFile(path);
    ZTFileUtil::AppendAllBytes(path, std::string(content) + '\n');
}

std::string FileBacking::GetFrom(const fs::path& path) const {
    return ZTFileUtil::ReadAllText(path);
}

bool FileBacking::ExistsAt(const fs::path& path) const {
    std::error_code ignored;
    // With an error code, a path that cannot be examined counts as absent instead of throwing. A
    // folder gives false as well.
    return fs::is_regular_file(path, ignored);
}

bool FileBacking::DirectoryExistsAt(const fs::path& path) const {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::vector<fs::path> FileBacking::List(const fs::path& path) const {
    return ZTFileUtil::ListFiles(path);
}

// A path that is not there is no error, but a removal that fails throws.
void FileBacking::Delete(const fs::path& path) {
    fs::remove(path);
}

std::vector<std::string> FileBacking::ReadAllLines(const fs::path& path) const {
    if (!ExistsAt(path)) {
        return {};
    }

    // "\r\n" is shortened first; otherwise the split at either character would put an empty line
    // between the two.
    std::vector<std::string> lines = SplitAny(Replace(GetFrom(path), "\r\n", "\n"), "\r\n");
    // A final line end leaves an empty last piece: "a\nb\n" splits into "a", "b" and "". Only that
    // piece goes; a blank line before it stays.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

void FileBacking::WriteAllLines(const fs::path& path, const std::vector<std::string>& lines) {
    SaveTo(path, WithLineEnds(lines));
}

void InMemoryBacking::SaveTo(const fs::path& path, std::string_view content) {
    storage[path] = content;
}

void InMemoryBacking::AppendLineTo(const fs::path& path, std::string_view content) {
    // The index makes an empty text for a new path, so the first append needs no SaveTo.
    storage[path].append(content).append("\n");
}

std::string InMemoryBacking::GetFrom(const fs::path& path) const {
    return storage.at(path);
}

bool InMemoryBacking::ExistsAt(const fs::path& path) const {
    return storage.contains(path);
}

bool InMemoryBacking::DirectoryExistsAt(const fs::path&) const {
    return false;
}

std::vector<fs::path> InMemoryBacking::List(const fs::path&) const {
    return {};
}

void InMemoryBacking::Delete(const fs::path& path) {
    storage.erase(path);
}

std::vector<std::string> InMemoryBacking::ReadAllLines(const fs::path& path) const {
    return ExistsAt(path) ? Split(GetFrom(path), '\n') : std::vector<std::string>();
}

void InMemoryBacking::WriteAllLines(const fs::path& path, const std::vector<std::string>& lines) {
    SaveTo(path, WithLineEnds(lines));
}

}  // namespace grix
