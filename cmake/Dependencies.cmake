# Every library comes from a Debian package that scripts/bootstrap installs.
# Each is found once here as an imported target, so service folders only name what they link.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(GLES IMPORTED_TARGET glesv2 egl)
pkg_check_modules(BULLET IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE IMPORTED_TARGET sndfile)
pkg_check_modules(TEXTLIBS IMPORTED_TARGET freetype2 harfbuzz fribidi fontconfig)
# Line breaking by the Unicode rules, CJK included.
pkg_check_modules(ICU IMPORTED_TARGET icu-uc)
pkg_check_modules(PNG IMPORTED_TARGET libpng)
pkg_check_modules(JPEG IMPORTED_TARGET libjpeg)
pkg_check_modules(SQLITE IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL IMPORTED_TARGET libcurl)
find_package(TinyGLTF QUIET)

if(TROMBEL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
endif()
if(TROMBEL_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The score service: Beast and Asio are header-only; PostgreSQL through libpq.
find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PQ IMPORTED_TARGET libpq)
