# The common part of the two Windows toolchains: Debian's MinGW-w64 compilers for the target
# named by VANTREL_MINGW_TARGET, static linking, and Wine to run what they build.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: the win32 one has no std::thread or std::mutex, which GoogleTest uses.
set(CMAKE_C_COMPILER ${VANTREL_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTREL_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTREL_MINGW_TARGET}-windres)

# Debian's MinGW libraries, and the Windows Qt and TagLib that scripts/windows-qt builds, when
# their install folders are given as VANTREL_WINDOWS_PREFIXES.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTREL_MINGW_TARGET} ${VANTREL_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that an executable or the tag module needs no
# DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${CMAKE_EXE_LINKER_FLAGS_INIT})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${CMAKE_EXE_LINKER_FLAGS_INIT})

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
