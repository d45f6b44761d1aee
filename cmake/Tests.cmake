# One test program, tests/<folder>_tests, for each top folder, built from tests/<folder>/.
#
# tests/support/ holds what tests share. Its own files go into every program and use only the base layer; the files
# of tests/support/<layer>/ go into the programs of that layer and of the layers that use it.

find_package(GTest CONFIG REQUIRED)
grix_add_precompiled_header(tests)
enable_testing()

file(GLOB_RECURSE GRIX_TEST_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} tests/*.cpp)

add_library(grix_dependencies_tests INTERFACE)
target_include_directories(grix_dependencies_tests INTERFACE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(grix_dependencies_tests INTERFACE
    grix_dependencies_common grix_dependencies_engine grix_dependencies_server GTest::gmock GTest::gtest)

# Only this file knows where the checkout is, so every other object can be shared between checkouts.
set_source_files_properties(tests/support/ProjectFolders.cpp PROPERTIES
    COMPILE_DEFINITIONS "GRIX_SOURCE_FOLDER=\"${PROJECT_SOURCE_DIR}\";GRIX_BUILD_FOLDER=\"${PROJECT_BINARY_DIR}\""
    SKIP_UNITY_BUILD_INCLUSION ON)

add_custom_target(tests)
set(testPrograms "")

# A program gets every layer up to its own. The client's tests so get the local back end to play against.
set(layersSoFar "")
foreach(layer IN LISTS GRIX_LAYERS)
    grix_select_folder(supportSources tests support/${layer} ${GRIX_TEST_SOURCES})
    if(layer STREQUAL "base")
        set(supportSources ${GRIX_TEST_SOURCES})
        list(FILTER supportSources INCLUDE REGEX "^tests/support/[^/]+$")
    endif()

    list(PREPEND layersSoFar grix_layer_${layer})
    if(supportSources)
        # Objects rather than an archive: nothing refers to the files that only register a hook.
        add_library(grix_support_${layer} OBJECT ${supportSources})
        target_link_libraries(grix_support_${layer} PRIVATE grix_dependencies_tests)
        grix_use_precompiled_header(grix_support_${layer} tests)
        list(PREPEND layersSoFar grix_support_${layer})
    endif()

    foreach(folder IN LISTS GRIX_FOLDERS_${layer})
        grix_select_folder(sources tests ${folder} ${GRIX_TEST_SOURCES})
        add_executable(${folder}_tests EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(${folder}_tests PRIVATE ${layersSoFar} grix_dependencies_tests)
        set_target_properties(${folder}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY tests)

        if(sources)
            set_target_properties(${folder}_tests PROPERTIES EXCLUDE_FROM_ALL OFF)
            grix_use_precompiled_header(${folder}_tests tests)
            add_dependencies(tests ${folder}_tests)
            if(NOT layer STREQUAL "base")
                grix_needs_package(${folder}_tests)
            endif()
            string(APPEND testPrograms "${folder}_tests\n")
            add_test(NAME ${folder} COMMAND ${folder}_tests --gtest_brief=1)
        endif()
    endforeach()
endforeach()

# The tools' tests see the screen samples that register themselves.
if(TARGET tools_tests)
    target_link_libraries(tools_tests PRIVATE grix_qa_screens)
endif()

# What scripts/run-tests runs.
file(CONFIGURE OUTPUT test-programs.txt CONTENT "${testPrograms}")

# The tools' tests try the local back end as a program, as the player runs it.
add_dependencies(tools_tests grix-server)
