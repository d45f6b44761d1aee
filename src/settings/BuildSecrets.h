#pragma once

#include <string>

#include "base/OrderedMap.h"

namespace grix {

/// The keys and credentials of a build, which never go into the repository. Each comes from the environment variable
/// of its name or, failing that, from "secrets.json" in the persistent folder:
///
///     {"GRIX_ADMIN_AUTHENTICATION_KEY": "…"}
class BuildSecrets {
public:
    static BuildSecrets Load();

    /// Empty when neither has it.
    std::string Get(const std::string& name) const;

private:
    OrderedMap<std::string, std::string> fromFile;
};

}  // namespace grix
