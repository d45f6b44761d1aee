/*
 * Cuts asset paths into views of the caller's string, which must outlive them.
 */
#include "engine/assets/Package.h"

namespace grix::engine::AssetPath {

std::string_view Folder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash == path.npos ? 0 : slash);
}

std::string_view FileName(std::string_view path) {
    // Without a slash, npos + 1 wraps to 0 and keeps everything.
    return path.substr(path.rfind('/') + 1);
}

std::string_view Stem(std::string_view path) {
    const std::string_view name = FileName(path);
    // Ends at the first dot: "a.material.json" gives "a".
    return name.substr(0, name.find('.'));
}

}  // namespace grix::engine::AssetPath
