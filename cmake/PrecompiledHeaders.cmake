# Precompiled headers that ccache can share between checkouts, which CMake's own cannot be: each is built outside
# the cache, is named by a relative path, and stands in the cache's hash as a digest of its text (<file>.sum).

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(GRIX_PCH_SUFFIX .pch)
else()
    set(GRIX_PCH_SUFFIX .h.gch)
endif()

# Precompiles cmake/pch/<name>.h.
function(grix_add_precompiled_header name)
    set(header ${PROJECT_SOURCE_DIR}/cmake/pch/${name}.h)
    set(output ${name}${GRIX_PCH_SUFFIX})

    string(TOUPPER "${CMAKE_BUILD_TYPE}" buildType)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${buildType}}")
    list(APPEND flags ${GRIX_COMPILE_OPTIONS} -std=c++20 -x c++-header)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        list(APPEND flags -fpch-instantiate-templates)
    else()
        # g++ looks for the precompiled form beside the header that it is told to include.
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.h CONTENT "#include \"${header}\"\n")
    endif()

    add_custom_command(
        OUTPUT ${output} ${output}.sum
        COMMAND ${CMAKE_CXX_COMPILER} ${flags} -MD -MF ${output}.d -MT ${output} ${header} -o ${output}
        COMMAND ${CMAKE_CXX_COMPILER} ${flags} -E -P -dD ${header} | sha256sum > ${output}.sum
        DEPENDS ${header}
        DEPFILE ${output}.d
        COMMENT "Precompiling ${name}.h"
        VERBATIM)
    add_custom_target(grix_pch_${name} DEPENDS ${output})
endfunction()

# Compiles the sources of a target with a precompiled header.
function(grix_use_precompiled_header target name)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-include-pch ${name}.pch")
    else()
        target_compile_options(${target} PRIVATE -fpch-preprocess -Winvalid-pch "SHELL:-include ${name}.h")
    endif()

    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${name}${GRIX_PCH_SUFFIX})
    add_dependencies(${target} grix_pch_${name})
endfunction()

grix_add_precompiled_header(std)
