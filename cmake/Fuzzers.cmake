# Each tests/fuzz/<layer>/<Name>.cpp is a libFuzzer target over that layer, with its seed inputs in the folder <Name>/
# beside it. The fuzz preset links it as fuzz/<Name>; the presets with tests only compile it, so that it cannot rot.

file(GLOB GRIX_FUZZ_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} tests/fuzz/*/*.cpp)
add_custom_target(fuzzers)

foreach(source IN LISTS GRIX_FUZZ_SOURCES)
    string(REGEX MATCH "^tests/fuzz/(.+)/(.+)[.]cpp$" source ${source})
    set(layer ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})

    if(GRIX_SANITIZERS MATCHES "fuzzer")
        add_executable(fuzz_${name} ${source})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(fuzz_${name} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY fuzz)
    elseif(GRIX_TESTS)
        add_library(fuzz_${name} OBJECT ${source})
    else()
        continue()
    endif()

    target_link_libraries(fuzz_${name} PRIVATE grix_layer_${layer})
    # The targets over the logic load the packaged sample game.
    if(NOT layer STREQUAL "base")
        grix_needs_package(fuzz_${name})
    endif()
    grix_use_precompiled_header(fuzz_${name} std)
    add_dependencies(fuzzers fuzz_${name})
endforeach()
