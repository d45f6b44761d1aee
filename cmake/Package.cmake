# The target `assets` packs assets/ into package/, where the programs and the tests load from. Only the bundles whose
# content has changed are written again.

set(GRIX_GENERATED_ASSETS ${PROJECT_BINARY_DIR}/generated-assets)

add_executable(grix-pack programs/grix-pack/Main.cpp)
target_link_libraries(grix-pack PRIVATE grix_layer_core)
set_target_properties(grix-pack PROPERTIES RUNTIME_OUTPUT_DIRECTORY bin)
grix_use_precompiled_header(grix-pack std)

# grix_generate_assets(OUTPUTS <asset paths> COMMAND <command> [DEPENDS <files and targets>])
# For assets that the build makes. The command runs in the generated folder and writes the outputs there, under their
# asset paths. Call it from a file of cmake/assets/.
function(grix_generate_assets)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "OUTPUTS;COMMAND;DEPENDS")
    list(TRANSFORM arg_OUTPUTS PREPEND ${GRIX_GENERATED_ASSETS}/)
    foreach(output IN LISTS arg_OUTPUTS)
        cmake_path(GET output PARENT_PATH folder)
        file(MAKE_DIRECTORY ${folder})
    endforeach()

    add_custom_command(OUTPUT ${arg_OUTPUTS} COMMAND ${arg_COMMAND} DEPENDS ${arg_DEPENDS}
        WORKING_DIRECTORY ${GRIX_GENERATED_ASSETS} VERBATIM)
    set_property(GLOBAL APPEND PROPERTY GRIX_GENERATED_ASSET_FILES ${arg_OUTPUTS})
endfunction()

file(GLOB generators CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/assets/*.cmake)
foreach(generator IN LISTS generators)
    include(${generator})
endforeach()
get_property(generatedFiles GLOBAL PROPERTY GRIX_GENERATED_ASSET_FILES)

file(GLOB_RECURSE assetFiles CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
# Rewritten only when the list changes, which is how a deleted asset causes a new pack.
file(CONFIGURE OUTPUT asset-files.txt CONTENT "${assetFiles};${generatedFiles}" @ONLY)

add_custom_command(OUTPUT package.stamp
    COMMAND grix-pack ${PROJECT_BINARY_DIR}/package ${PROJECT_SOURCE_DIR}/assets ${GRIX_GENERATED_ASSETS}
    COMMAND ${CMAKE_COMMAND} -E touch package.stamp
    DEPENDS grix-pack ${PROJECT_BINARY_DIR}/asset-files.txt ${assetFiles} ${generatedFiles}
    COMMENT "Packing assets" VERBATIM)
add_custom_target(assets ALL DEPENDS package.stamp)

# Makes building a program bring the package up to date.
function(grix_needs_package program)
    if(TARGET ${program})
        add_dependencies(${program} assets)
    endif()
endfunction()

foreach(program grix grix-server grix-qa grix-bench)
    grix_needs_package(${program})
endforeach()
