# The browser build's libraries: static WebAssembly archives built by scripts/web-libs from
# Debian's source packages, under CARROM_WEB_LIBS. They are linked by their .a paths (emcc maps
# some -l names to its download ports) and stand in for the targets the desktop build finds, so
# the layers' CMakeLists name the same targets in both builds.
if(NOT CARROM_WEB_LIBS OR NOT EXISTS "${CARROM_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "CARROM_WEB_LIBS must name the prefix scripts/web-libs printed")
endif()
set(_lib "${CARROM_WEB_LIBS}/lib")
set(_inc "${CARROM_WEB_LIBS}/include")

function(carrom_web_lib target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs)
  foreach(l ${L_LIBS})
    list(APPEND _libs "${_lib}/${l}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${_libs};${L_DEPS}")
endfunction()

carrom_web_lib(ZLIB::ZLIB LIBS libz.a INCLUDES "${_inc}")
carrom_web_lib(carrom_web_freetype LIBS libfreetype.a INCLUDES "${_inc}/freetype2" DEPS ZLIB::ZLIB)
carrom_web_lib(PkgConfig::HARFBUZZ LIBS libharfbuzz.a INCLUDES "${_inc}/harfbuzz" DEPS carrom_web_freetype)
carrom_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES "${_inc}/SDL2")
carrom_web_lib(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a INCLUDES "${_inc}/SDL2" DEPS "PkgConfig::HARFBUZZ;carrom_web_freetype;SDL2::SDL2")
carrom_web_lib(PkgConfig::SDL2_IMAGE LIBS libSDL2_image.a INCLUDES "${_inc}/SDL2" DEPS SDL2::SDL2)
carrom_web_lib(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES "${_inc}/SDL2" DEPS SDL2::SDL2)
carrom_web_lib(box2d::box2d LIBS libbox2d.a INCLUDES "${_inc}")
carrom_web_lib(PkgConfig::ENET LIBS libenet.a INCLUDES "${_inc}")

# nlohmann::json is header-only: Debian's copy is used as it is, without the host's other headers.
find_path(CARROM_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_json "${CMAKE_BINARY_DIR}/web-include")
file(COPY "${CARROM_JSON_DIR}/nlohmann" DESTINATION "${_json}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_json}")
