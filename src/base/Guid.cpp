#include "base/Guid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace grix {

std::string NewGuid() {
    return boost::uuids::to_string(boost::uuids::random_generator()());
}

}  // namespace grix
