#pragma once

#include <filesystem>

/// Where the checkout that the tests were built from lies.
namespace grix::ProjectFolders {

/// The folder that holds `assets/`, `src/` and `tests/`.
std::filesystem::path Source();

/// The preset's folder under `build/`.
std::filesystem::path Build();

}  // namespace grix::ProjectFolders
