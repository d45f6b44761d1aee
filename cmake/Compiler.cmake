# The flags that every file is compiled and linked with.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# One list, because the precompiled headers must be built with exactly these flags.
set(GRIX_COMPILE_OPTIONS
    -pthread
    # A battle must give the same result on every machine.
    -fwrapv -ffp-contract=off
    -ffunction-sections -fdata-sections
    -Wall -Wextra -Wimplicit-fallthrough
    # Designated initialisers name only the fields that differ from their defaults.
    -Wno-missing-field-initializers
    -DGLM_ENABLE_EXPERIMENTAL
    # Vectors start at zero, rotations and matrices at the identity.
    -DGLM_FORCE_CTOR_INIT
    -DBOOST_ALLOW_DEPRECATED_HEADERS)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 19 reports a deprecated call inside the std::stable_sort of libstdc++ 12. g++ checks our own calls.
    list(APPEND GRIX_COMPILE_OPTIONS -Werror -Wno-deprecated-declarations)
else()
    # g++ 12 accepts a property named after its type (`Side Side() const`) only with -fpermissive, and has no switch
    # for that one warning. It also wants a return after a switch that covers its whole enum; clang checks those.
    list(APPEND GRIX_COMPILE_OPTIONS -Werror=all -Werror=extra -fpermissive -Wno-return-type -Wno-maybe-uninitialized)
endif()

if(GRIX_SANITIZERS)
    list(APPEND GRIX_COMPILE_OPTIONS -fsanitize=${GRIX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${GRIX_SANITIZERS})
endif()

add_compile_options(${GRIX_COMPILE_OPTIONS})
add_link_options(-pthread -fuse-ld=mold LINKER:--gc-sections LINKER:--as-needed)

# Thin archives only name their objects, so a changed file does not copy its whole library.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# With these settings a second checkout of the same commit is served from the cache. A header that changes while a
# source that includes it compiles (a rebase in the middle of a build) keeps that compile out of the cache, since ccache
# checks the headers' times for it: the cache would otherwise keep an object of the old header under the new one's hash.
find_program(GRIX_CCACHE ccache)
if(GRIX_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_MAXSIZE=20G
        CCACHE_NOHASHDIR=1
        CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros
        ${GRIX_CCACHE})
endif()
