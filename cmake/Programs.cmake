# One program, bin/<name>, for each folder of programs/ that has sources. These hold only command lines: the work is
# done in src/. Their objects are linked whole, so a file adds a sub-command or a benchmark just by being there.

find_package(benchmark CONFIG REQUIRED)
grix_add_precompiled_header(programs)

file(GLOB_RECURSE GRIX_PROGRAM_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} programs/*.cpp)

grix_select_folder(commonSources programs common ${GRIX_PROGRAM_SOURCES})
add_library(grix_program_common OBJECT ${commonSources})
target_include_directories(grix_program_common PUBLIC programs)
target_link_libraries(grix_program_common PUBLIC grix_dependencies_common)
grix_use_precompiled_header(grix_program_common programs)

# grix_add_program(<name> <libraries>)
function(grix_add_program name)
    grix_select_folder(sources programs ${name} ${GRIX_PROGRAM_SOURCES})
    if(NOT sources)
        return()
    endif()

    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE grix_program_common ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY bin)
    grix_use_precompiled_header(${name} programs)
endfunction()

# The screen samples and tour steps of the QA tools, which register themselves (see Layers.cmake).
grix_select_folder(qaScreenSources src tools/qa/screens ${GRIX_SOURCES})
add_library(grix_qa_screens OBJECT ${qaScreenSources})
target_link_libraries(grix_qa_screens PUBLIC grix_layer_tools)
grix_use_precompiled_header(grix_qa_screens std)

grix_add_program(grix grix_layer_tools)
grix_add_program(grix-server grix_layer_server)
# The two-player walks and the server benchmarks talk to the back end through the same HTTP library as the back end,
# whose compiled half is built with the library's own settings: they are built with them too, since its classes differ
# by them and two builds of one class in one program corrupt each other's objects (a client object of the smaller
# build, which the library's constructor writes past, overwrote what lay beside it on the stack).
grix_add_program(grix-qa grix_qa_screens grix_layer_tools grix_dependencies_server)
# grix-qa starts the grix-server beside it for its runs: building one builds both, so that a run never talks to a
# back end older than its client.
add_dependencies(grix-qa grix-server)
grix_add_program(grix-bench grix_qa_screens grix_layer_tools grix_dependencies_server benchmark::benchmark)
