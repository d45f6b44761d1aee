/*
 * Returns the source and build folders that macros fix at compile time.
 */
#include "support/ProjectFolders.h"

namespace grix::ProjectFolders {

std::filesystem::path Source() {
    return GRIX_SOURCE_FOLDER;
}

std::filesystem::path Build() {
    return GRIX_BUILD_FOLDER;
}

}  // namespace grix::ProjectFolders
