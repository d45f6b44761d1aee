#pragma once

#include "base/TimeSpan.h"

namespace grix {

class Archive;

/// A length of time.
struct DurationDto {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    TimeSpan GetTimeSpan() const;
    bool IsDefault() const;

    void Describe(Archive& archive);
};

}  // namespace grix
