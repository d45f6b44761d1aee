#pragma once

namespace grix {

class Archive;

/// The request record of an event without data: an empty JSON object.
struct EmptyDto {
    void Describe(Archive&) {}
};

}  // namespace grix
