# The page: carrom.js + carrom.wasm + carrom.data (fonts and text resources) + index.html,
# written to ${CMAKE_BINARY_DIR}/bundle/ with a .gz beside each file for servers that send it.
set(CARROM_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundle)
set_target_properties(carrom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CARROM_BUNDLE_DIR} SUFFIX ".js")

# The fonts the desktop finds through fontconfig, from Debian's font packages, packed into the
# page (FontLookupWeb.cpp names them). scripts/build-web may subset them first (CARROM_WEB_FONTS).
set(CARROM_WEB_FONTS "" CACHE PATH "Folder of the page's fonts (default: Debian's, as installed)")
set(_fonts ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${_fonts})
foreach(f noto/NotoSans-Regular.ttf noto/NotoSans-Bold.ttf noto/NotoSansSinhala-Regular.ttf
          noto/NotoSansSinhala-Bold.ttf dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf)
  get_filename_component(name ${f} NAME)
  if(CARROM_WEB_FONTS AND EXISTS ${CARROM_WEB_FONTS}/${name})
    set(src ${CARROM_WEB_FONTS}/${name})
  else()
    set(src /usr/share/fonts/truetype/${f})
  endif()
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "font ${src} is missing (scripts/setup installs fonts-noto-core and fonts-dejavu-core)")
  endif()
  configure_file(${src} ${_fonts}/${name} COPYONLY)
endforeach()

# emcc's settings; the ones naming JS functions start with '$', which CMake would mangle on a
# command line, so they go through a response file.
set(_rsp ${CMAKE_BINARY_DIR}/carrom-link.rsp)
file(WRITE ${_rsp} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(_web ${CMAKE_SOURCE_DIR}/web)
target_link_options(carrom PRIVATE
  "@${_rsp}"
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576
  -sFETCH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMAX_WEBGL_VERSION=2
  -sMIN_WEBGL_VERSION=1
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8','FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--pre-js ${_web}/pre.js"
  "SHELL:--preload-file ${_fonts}@/fonts"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  $<$<CONFIG:Debug>:-sASSERTIONS=1>
  $<$<NOT:$<CONFIG:Debug>>:-O2>)
set_property(TARGET carrom APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_rsp})

# The shell and the .gz copies; index.html carries the build's stamp so a reload fetches the new
# files past any cache.
add_custom_command(TARGET carrom POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSRC=${_web} -DOUT=${CARROM_BUNDLE_DIR} -P ${_web}/Finish.cmake
  VERBATIM)
