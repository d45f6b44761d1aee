# Where this build came from, read from the checkout that it is built in: the branch, the commit and its time, and the
# build's number, which a CI run names in BUILD_NUMBER and which is else the commit's short id. It is looked at in
# every build and written only when it changed, so that a new commit repacks one small file.

set(buildOrigin ${GRIX_GENERATED_ASSETS}/resources/BuildOrigin.json)
add_custom_target(build-origin
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUTPUT=${buildOrigin}
        -P ${PROJECT_SOURCE_DIR}/cmake/WriteBuildOrigin.cmake
    BYPRODUCTS ${buildOrigin}
    COMMENT "Reading the build's origin" VERBATIM)
set_property(GLOBAL APPEND PROPERTY GRIX_GENERATED_ASSET_FILES ${buildOrigin})
