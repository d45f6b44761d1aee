# cmake -DSOURCE=<checkout> -DOUTPUT=<file> -P WriteBuildOrigin.cmake
# Writes the build's origin (see assets/BuildOrigin.cmake) as JSON, and leaves the file alone when it holds the same.
# Outside a git checkout of its own every field is empty, but for a CI's BUILD_NUMBER.

find_program(GIT git)

# As a JSON text: a branch name may hold a quote or a backslash.
function(escape variable)
    set(value "${${variable}}")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

function(read_git variable)
    set(value "")
    if(GIT)
        execute_process(COMMAND ${GIT} ${ARGN} WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE value
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
        if(failed)
            set(value "")
        endif()
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# A tree without its own .git, as a tarball unpacked inside another checkout, must not take that checkout's origin.
read_git(topLevel rev-parse --show-toplevel)
if(topLevel)
    file(REAL_PATH "${topLevel}" topLevel)
    file(REAL_PATH "${SOURCE}" sourceFolder)
    if(NOT topLevel STREQUAL sourceFolder)
        set(GIT "")
    endif()
endif()

read_git(branch rev-parse --abbrev-ref HEAD)
if(branch STREQUAL "HEAD")
    # A detached checkout is on no branch.
    set(branch "")
endif()
read_git(commit rev-parse HEAD)
read_git(commitTime show -s --format=%cI HEAD)
if(DEFINED ENV{BUILD_NUMBER} AND NOT "$ENV{BUILD_NUMBER}" STREQUAL "")
    set(buildNumber "$ENV{BUILD_NUMBER}")
else()
    read_git(buildNumber rev-parse --short=8 HEAD)
endif()

foreach(field branch commit commitTime buildNumber)
    escape(${field})
endforeach()
set(text "{\"branch\": \"${branch}\", \"commit\": \"${commit}\", \"buildTime\": \"${commitTime}\", \"buildNumber\": \"${buildNumber}\"}\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${text}")
