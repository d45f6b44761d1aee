# Third-party libraries, all from the Debian packages of scripts/packages.txt.
# grix_dependencies_<layer> holds what the sources of that layer may include beyond the precompiled header.

find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 CONFIG REQUIRED COMPONENTS json stacktrace_backtrace)

pkg_check_modules(Fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(Common REQUIRED IMPORTED_TARGET libutf8proc zlib libcrypto libzip pugixml)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image glesv2 egl freetype2 harfbuzz libunibreak tinygltf openal sndfile)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)

add_library(grix_dependencies_common INTERFACE)
target_include_directories(grix_dependencies_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(grix_dependencies_common INTERFACE
    PkgConfig::Fmt PkgConfig::Common Boost::json Boost::stacktrace_backtrace backtrace ${CMAKE_DL_LIBS})

add_library(grix_dependencies_engine INTERFACE)
target_link_libraries(grix_dependencies_engine INTERFACE PkgConfig::Media PkgConfig::Curl)

add_library(grix_dependencies_server INTERFACE)
target_link_libraries(grix_dependencies_server INTERFACE PkgConfig::HttpServer PkgConfig::Sqlite)
