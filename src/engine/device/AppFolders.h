#pragma once

#include <filesystem>

/// Where the application keeps its files. The two writable folders are created, for their owner only, when asked for.
namespace grix::engine::AppFolders {

/// Saves, settings and downloads: `$XDG_DATA_HOME/grix`, by default under `~/.local/share`.
std::filesystem::path Persistent();

/// What may be deleted at any time, such as logs: `$XDG_CACHE_HOME/grix`, by default under `~/.cache`.
std::filesystem::path Cache();

/// The read-only files that ship with the game: `package/`, beside the folder of the running program.
std::filesystem::path Package();

/// Moves both writable folders, to `persistent/` and `cache/` inside this one, as `--data-dir` does. An empty path
/// moves them back.
void SetDataFolder(const std::filesystem::path& folder);

/// An empty path moves it back.
void SetPackageFolder(const std::filesystem::path& folder);

}  // namespace grix::engine::AppFolders
