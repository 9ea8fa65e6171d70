# Everything here comes from the Debian packages in packages.txt.

find_package(Threads REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SQUISH REQUIRED IMPORTED_TARGET libsquish)
set_property(TARGET PkgConfig::SQUISH PROPERTY INTERFACE_INCLUDE_DIRECTORIES "")
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)

# The C++ build of Lua: its errors are exceptions, so they unwind our frames.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1-c++)
