/*
 * Reads and writes a lazy reference as text, and checks within a template that the asset exists,
 * without loading it.
 */
#include "engine/assets/LazyAsset.h"

#include "base/Strings.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {

void CheckLazyPath(const Archive& archive, std::string_view path) {
    // An empty path passes, since a reference may be unset.
    if (archive.FindContext<const TemplateScope>() != nullptr && !path.empty() && !Assets::Exists(path)) {
        archive.Fail(fmt::format("there is no asset {}", path));
    }
}

void LazyAssetBase::DescribeValue(Archive& archive) {
    if (archive.IsReadingNull()) {
        path.clear();
        return;
    }
    // An unset reference is written as an empty string, without the "@".
    std::string text = IsSet() ? "@" + path : "";
    archive.Scalar(text);
    if (archive.IsReading()) {
        path = RemovePrefix(text, "@");
        CheckLazyPath(archive, path);
    }
}

}  // namespace grix::engine
