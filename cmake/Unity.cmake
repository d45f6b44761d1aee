# Unity batches for the builds that are made once, from nothing (the presets other than dev): each target compiles up
# to GRIX_UNITY_BATCH files of one folder as one, so that the headers that they share are read and their templates
# instantiated once for the batch. The dev build compiles each file alone, which is how a file that misses an include
# is found, and how a change rebuilds one file.
#
# A batch whose files clash (two file-local names alike, or a `using namespace` that makes a name of the next file
# ambiguous) fails to compile: scripts/build then lists those files, one a line, in unity-apart.txt of the build
# folder, which keeps them out of every batch, and builds again. Only that batch changes, since each folder's files
# are batched apart from any other folder's. The files known to clash are listed in cmake/unity-apart.txt, and kept
# apart from the first pass on; a file that no longer clashes may leave that list.

set(GRIX_UNITY_BATCH 0 CACHE STRING "Files of one folder compiled as one in the full builds; 0 compiles each alone")

# Batches the sources of every target defined in this folder.
function(grix_add_unity_batches)
    if(NOT GRIX_UNITY_BATCH)
        return()
    endif()

    set(apart "")
    foreach(apartList ${PROJECT_SOURCE_DIR}/cmake/unity-apart.txt ${PROJECT_BINARY_DIR}/unity-apart.txt)
        if(EXISTS ${apartList})
            file(STRINGS ${apartList} listed REGEX "^[^#]")
            list(APPEND apart ${listed})
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${apartList})
    endforeach()

    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()

        get_target_property(sources ${target} SOURCES)
        set(batched 0)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "^(src|tests|programs)/.+[.]cpp$" OR source IN_LIST apart)
                continue()
            endif()
            get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
            if(skip)
                continue()
            endif()

            cmake_path(GET source PARENT_PATH folder)
            string(MAKE_C_IDENTIFIER "${folder}" folder)
            if(NOT DEFINED count_${folder})
                set(count_${folder} 0)
            endif()
            math(EXPR batch "${count_${folder}} / ${GRIX_UNITY_BATCH}")
            math(EXPR count_${folder} "${count_${folder}} + 1")
            set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${folder}_${batch})
            math(EXPR batched "${batched} + 1")
        endforeach()

        if(batched GREATER 1)
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        endif()
    endforeach()
endfunction()
