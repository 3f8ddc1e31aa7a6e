# The system's libraries, carried by the target zentaro_libraries. scripts/packages.txt lists their packages, and scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SYSTEM_LIBRARIES REQUIRED IMPORTED_TARGET
  sdl2 glesv2 egl bullet openal freetype2 fontconfig cairo stb sqlite3 libenet libsodium libcrypto)

add_library(zentaro_libraries INTERFACE)
target_link_libraries(zentaro_libraries INTERFACE PkgConfig::SYSTEM_LIBRARIES fmt::fmt Threads::Threads)
# The servers' store on a database server: the server layer alone reads its headers.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
# Presence, the queue and the pushes on a key-value server shared by several backends: the server layer alone too.
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
