# Debian's GoogleTest libraries are built for the build machine; a Windows cross build compiles
# GoogleTest from Debian's source package instead, into the same GTest:: targets.
set(VANTREL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
if(NOT EXISTS ${VANTREL_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${VANTREL_GTEST_SOURCE}: install googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VANTREL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Wine runs every test through a launcher that runs once more a test that Wine itself crashed
# after it had passed (see tests/windows/run-under-wine.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/tests/windows/run-under-wine.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
