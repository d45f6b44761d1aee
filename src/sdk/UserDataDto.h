#pragma once

#include <string>

namespace grix {

class Archive;

/// Who the server has logged in, and in which session.
struct UserDataDto {
    std::string sessionId;
    std::string userId;

    void Describe(Archive& archive);
};

}  // namespace grix
