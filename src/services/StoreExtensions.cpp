#include "services/StoreExtensions.h"

#include <stdexcept>

#include <fmt/format.h>

namespace grix::StoreExtensions {

Store ToStore(NativeStore nativeStore) {
    switch (nativeStore) {
        case NativeStore::GooglePlayStore:
            return Store::Google;
        case NativeStore::AppleAppStore:
            return Store::Apple;
        case NativeStore::SamsungGalaxyStore:
            return Store::Samsung;
    }
    throw std::invalid_argument(
        fmt::format("The NativeStore type '{}' is not yet supported!", static_cast<int>(nativeStore)));
}

}  // namespace grix::StoreExtensions
