# The file-system layer and the naming core as two libraries. The core links the file layer and
# never the other way round, so code in fileops/ that calls into core/ does not link. Included by
# the top level and by the fuzz project, which builds the same sources with its own flags.
set(VANTREL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH VANTREL_SOURCE_ROOT)

# Where the TagLib module (fileops/taglib) goes, and the run path of every program, so that the
# programs find it both in the build tree and once installed. One folder below the program's own
# (/usr/lib/mp3vantrel): cpack takes a shared object right in it for a system library and adds
# ldconfig calls, which a private module must not have.
if(WIN32)
    # Windows looks for a program's libraries beside it and has no run path: every program and
    # the module are built into one folder and installed into another.
    set(VANTREL_TAGLIB_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
    set(VANTREL_TAGLIB_MODULE_DIR ${CMAKE_BINARY_DIR}/bin)
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VANTREL_TAGLIB_MODULE_DIR})
else()
    set(VANTREL_TAGLIB_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/mp3vantrel/modules)
    # In the build tree the module lies where it lies once installed, seen from the installed
    # programs, which are one folder below the top of either (cli/ and ui/ here, bin/ there).
    set(VANTREL_TAGLIB_MODULE_DIR ${CMAKE_BINARY_DIR}/${VANTREL_TAGLIB_MODULE_INSTALL_DIR})
endif()
set(CMAKE_BUILD_RPATH ${VANTREL_TAGLIB_MODULE_DIR})
set(VANTREL_INSTALL_RPATH "$ORIGIN/../${VANTREL_TAGLIB_MODULE_INSTALL_DIR}")
set(CMAKE_INSTALL_RPATH ${VANTREL_INSTALL_RPATH})

# A program that is installed is built with the run path it is installed with. Were that path
# written over a shorter built one at install time, CMake would pad the built one with empty
# entries, which the dynamic loader takes for the current folder: a program run from the build
# tree would look for its C++ library in whatever folder the user stands in.
function(vantrel_installed_program target)
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
                          INSTALL_RPATH "${VANTREL_INSTALL_RPATH}")
endfunction()

# The naming tools that rewrite values (letter case, search and replace, plain ASCII letters)
# stand on ICU and RE2. Debian has them for Linux only: a Windows build leaves the tools out
# until its libraries are built as Qt's and TagLib's are.
if(WIN32)
    set(VANTREL_TEXT_TOOLS OFF)
else()
    set(VANTREL_TEXT_TOOLS ON)
    find_package(ICU 72 REQUIRED COMPONENTS uc i18n)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET GLOBAL re2)
endif()

add_library(vantrel_fileops STATIC)
target_include_directories(vantrel_fileops PUBLIC ${VANTREL_SOURCE_ROOT})
add_subdirectory(${VANTREL_SOURCE_ROOT}/fileops ${CMAKE_BINARY_DIR}/fileops)

add_library(vantrel_core STATIC)
target_link_libraries(vantrel_core PUBLIC vantrel_fileops)
if(VANTREL_TEXT_TOOLS)
    target_link_libraries(vantrel_core PUBLIC ICU::i18n ICU::uc PkgConfig::RE2)
    target_compile_definitions(vantrel_core PUBLIC VANTREL_TEXT_TOOLS)
endif()
add_subdirectory(${VANTREL_SOURCE_ROOT}/core ${CMAKE_BINARY_DIR}/core)

