#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Files by full path. Bytes travel in strings. Every failure throws std::filesystem::filesystem_error.
namespace grix::ZTFileUtil {

void CreateDirectoryForFile(const std::filesystem::path& filename);
void CreateDirectoryIfNotExists(const std::filesystem::path& directory);

/// Leaves an empty folder, whatever was there.
void CreateOrCleanDirectory(const std::filesystem::path& dirName);

/// The files directly in a folder, sorted by name; none when there is no such folder.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory);

std::string ReadAllBytes(const std::filesystem::path& filename);

/// The file as UTF-8; see DecodeText.
std::string ReadAllText(const std::filesystem::path& filename);

/// Drops a byte-order mark, and converts the text when the mark says UTF-16 or UTF-32.
std::string DecodeText(std::string bytes);

/// Creates or replaces a file so that a crash or a full disk leaves either the old content or the new, never a part:
/// the bytes go to a temporary file, which is flushed and renamed. The folder must exist.
void WriteAllBytes(const std::filesystem::path& filename, std::string_view bytes);

/// WriteAllBytes for content that comes in pieces. If `produce` throws, the old file stays.
using ByteSink = std::function<void(std::string_view bytes)>;
void WriteInPieces(const std::filesystem::path& filename, const std::function<void(const ByteSink&)>& produce);

/// Creates the file when it is missing. The folder must exist.
void AppendAllBytes(const std::filesystem::path& filename, std::string_view bytes);

}  // namespace grix::ZTFileUtil
