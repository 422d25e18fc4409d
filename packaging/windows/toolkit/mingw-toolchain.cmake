# Cross-compiling for Windows x86_64 with Debian's MinGW-w64 (POSIX threads)
# against the static Qt and libraries of the Windows toolkit. The toolkit
# carries this file at its top (qt6-mingw-prefix/mingw-toolchain.cmake), and
# the windows preset names it there; scripts/build-windows-toolkit.sh builds
# the toolkit's own parts with it (-DMINGW_PREFIX=the prefix being built).
#
# The prefix is, first match: the MINGW_PREFIX CMake variable, the MINGW_PREFIX
# environment variable, the folder of this file.
# Host: Debian 12's Qt 6.4.2 tools (moc, rcc, uic) and CMake packages, used as
# QT_HOST_PATH=/usr; their version must be the toolkit's.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw_triple x86_64-w64-mingw32)

if(NOT MINGW_PREFIX)
  if(DEFINED ENV{MINGW_PREFIX} AND NOT "$ENV{MINGW_PREFIX}" STREQUAL "")
    set(MINGW_PREFIX "$ENV{MINGW_PREFIX}")
  else()
    set(MINGW_PREFIX "${CMAKE_CURRENT_LIST_DIR}")
  endif()
endif()
get_filename_component(MINGW_PREFIX "${MINGW_PREFIX}" ABSOLUTE)
# try_compile() projects read this file again: hand the value on to them.
set(MINGW_PREFIX "${MINGW_PREFIX}" CACHE PATH "Windows toolkit: static Qt and libraries for MinGW-w64")
set(ENV{MINGW_PREFIX} "${MINGW_PREFIX}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_PREFIX)

find_program(CMAKE_C_COMPILER NAMES ${_mingw_triple}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_mingw_triple}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_mingw_triple}-windres REQUIRED)
find_program(CMAKE_AR NAMES ${_mingw_triple}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${_mingw_triple}-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES ${_mingw_triple}-strip)
find_program(CMAKE_OBJCOPY NAMES ${_mingw_triple}-objcopy)
find_program(CMAKE_NM NAMES ${_mingw_triple}-nm)

# ctest and try_run() start the Windows programs through Wine.
find_program(_mingw_wine NAMES wine64 wine PATHS /usr/lib/wine)
if(_mingw_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${_mingw_wine}")
endif()

# Programs need no MinGW runtime DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Target files only from the toolkit and the MinGW sysroot; programs from the host.
set(CMAKE_FIND_ROOT_PATH "${MINGW_PREFIX}" /usr/${_mingw_triple})
list(PREPEND CMAKE_PREFIX_PATH "${MINGW_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE "" CACHE FILEPATH "no pkg-config for the Windows target")

if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH "/usr" CACHE PATH "host Qt (Debian's qt6-base-dev-tools)")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake" CACHE PATH "host Qt's CMake packages")
endif()
