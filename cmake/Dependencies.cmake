# System libraries, all from Debian's packages (scripts/setup installs them).
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  find_package(nlohmann_json 3.10 REQUIRED)
  find_package(Threads REQUIRED)
endif()

# Header-only stb lives in /usr/include/stb; reach it through a private include folder so
# /usr/include itself is never on the include path (the web build relies on that).
set(LUMEN_SYSINC ${CMAKE_BINARY_DIR}/sysinclude)
file(MAKE_DIRECTORY ${LUMEN_SYSINC})
if(NOT EXISTS ${LUMEN_SYSINC}/stb)
  file(CREATE_LINK /usr/include/stb ${LUMEN_SYSINC}/stb SYMBOLIC)
endif()
# The web toolchain has its own sysroot and no CMake package for the JSON library: the same
# private folder carries it.
if(EMSCRIPTEN AND NOT EXISTS ${LUMEN_SYSINC}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${LUMEN_SYSINC}/nlohmann SYMBOLIC)
endif()

set(LUMEN_FONT_FILE /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf CACHE FILEPATH "UI font")
if(NOT EXISTS ${LUMEN_FONT_FILE})
  message(FATAL_ERROR "Font ${LUMEN_FONT_FILE} not found: run scripts/setup")
endif()

add_library(lumen_deps INTERFACE)
target_include_directories(lumen_deps SYSTEM INTERFACE ${LUMEN_SYSINC})
if(EMSCRIPTEN)
  # Coroutines come from the toolchain's experimental header (engine/timing/Coroutine.h).
  # Content and save errors are reported through exceptions, so catching must work.
  target_compile_options(lumen_deps INTERFACE -fcoroutines-ts -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(lumen_deps INTERFACE -fexceptions)
else()
  target_link_libraries(lumen_deps INTERFACE PkgConfig::SDL2 OpenGL::GL nlohmann_json::nlohmann_json Threads::Threads)
endif()
