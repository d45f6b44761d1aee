# One static library, grix_<folder>, for each top folder of src/ that has sources, and one link group,
# grix_layer_<layer>, for each layer. Adding a file or a folder's first file edits no list.

file(GLOB_RECURSE GRIX_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} src/*.cpp)

# The folders whose files register something by being there, such as the screens of the QA tools: no archive holds
# them, since nothing refers to such a file. Programs.cmake builds them as objects that their users link whole.
set(GRIX_LINKED_WHOLE "^src/tools/qa/screens/")

# Picks the files of one top folder out of a list. features_logic and features_screens span every feature.
function(grix_select_folder result root folder)
    if(folder MATCHES "^features_(.+)")
        set(folder "features/[^/]+/${CMAKE_MATCH_1}")
    endif()
    list(FILTER ARGN INCLUDE REGEX "^${root}/${folder}/")
    set(${result} ${ARGN} PARENT_SCOPE)
endfunction()

# grix_add_layer(<layer> [USES <lower layers>] FOLDERS <folders>)
function(grix_add_layer layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;FOLDERS")
    set(GRIX_LAYERS ${GRIX_LAYERS} ${layer} PARENT_SCOPE)
    set(GRIX_FOLDERS_${layer} ${arg_FOLDERS} PARENT_SCOPE)
    list(TRANSFORM arg_USES PREPEND grix_layer_ OUTPUT_VARIABLE lowerLayers)

    set(libraries "")
    foreach(folder IN LISTS arg_FOLDERS)
        grix_select_folder(sources src ${folder} ${GRIX_SOURCES})
        list(FILTER sources EXCLUDE REGEX "${GRIX_LINKED_WHOLE}")
        if(NOT sources)
            continue()
        endif()

        add_library(grix_${folder} STATIC ${sources})
        target_link_libraries(grix_${folder} PRIVATE
            ${lowerLayers} grix_dependencies_common $<TARGET_NAME_IF_EXISTS:grix_dependencies_${layer}>)
        set_target_properties(grix_${folder} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY lib OPTIMIZE_DEPENDENCIES ON)
        grix_use_precompiled_header(grix_${folder} std)
        list(APPEND libraries grix_${folder})
    endforeach()

    # libraries_<layer> builds everything up to this layer, without its tests.
    list(TRANSFORM arg_USES PREPEND libraries_ OUTPUT_VARIABLE lowerLibraries)
    add_custom_target(libraries_${layer})
    if(libraries OR lowerLibraries)
        add_dependencies(libraries_${layer} ${libraries} ${lowerLibraries})
    endif()

    # The libraries of one layer call one another, so they link as a group.
    add_library(grix_layer_${layer} INTERFACE)
    if(libraries)
        list(JOIN libraries "," group)
        target_link_libraries(grix_layer_${layer} INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
    endif()
    target_link_libraries(grix_layer_${layer} INTERFACE ${lowerLayers} grix_dependencies_common)
endfunction()
