/*
 * Compiles the index for text and int keys, which the header declares extern.
 */
#include "base/OrderedMap.h"

namespace grix::detail {

template class MapIndex<std::string>;
template class MapIndex<int>;

}  // namespace grix::detail
