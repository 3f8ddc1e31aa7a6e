# Compiler and linker settings, carried by the target zentaro_options.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1
    CCACHE_INODECACHE=1 ${CCACHE})
endif()

# Thin archives only point at the object files, so that relinking copies nothing.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

add_library(zentaro_options INTERFACE)
target_include_directories(zentaro_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# The game relies on wrapping counters and on infinities: never add fast-math.
# Settings structs are filled with designated initializers that leave most fields at their defaults.
target_compile_options(zentaro_options INTERFACE
  -fwrapv -fno-math-errno -Wall -Wextra -Wno-missing-field-initializers -fmax-errors=12)
target_compile_definitions(zentaro_options INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)

find_program(MOLD mold)
if(MOLD)
  target_link_options(zentaro_options INTERFACE -fuse-ld=mold)
endif()
# Every program carries the whole game's debug information; compressed, a build folder is a third of the size.
target_link_options(zentaro_options INTERFACE -Wl,--compress-debug-sections=zlib)
# Line tables are enough for backtraces, profiles and breakpoints, and cost a third less compile time than the
# variables and types that a debugger's inspection needs; ZENTARO_FULL_DEBUG_INFO or a Debug build brings them.
if(NOT ZENTARO_FULL_DEBUG_INFO)
  target_compile_options(zentaro_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

if(ZENTARO_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(zentaro_options INTERFACE ${sanitizers} -g1 -fno-omit-frame-pointer)
  target_link_options(zentaro_options INTERFACE ${sanitizers})
endif()
