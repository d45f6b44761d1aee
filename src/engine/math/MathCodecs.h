#pragma once

#include "base/Archive.h"

/// Gives a value type a Codec whose Transfer is defined in MathCodecs.cpp. Use it in namespace grix.
#define GRIX_DECLARE_CODEC(Type)                             \
    template <>                                              \
    struct Codec<Type> {                                     \
        static void Transfer(Archive& archive, Type& value); \
    }
