#include "engine/assets/LazyAsset.h"

#include "base/Strings.h"

namespace grix::engine {

void LazyAssetBase::DescribeValue(Archive& archive) {
    if (archive.IsReadingNull()) {
        path.clear();
        return;
    }
    std::string text = IsSet() ? "@" + path : "";
    archive.Scalar(text);
    if (archive.IsReading()) {
        path = RemovePrefix(text, "@");
    }
}

}  // namespace grix::engine
