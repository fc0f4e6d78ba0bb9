# The page: carrom.js + carrom.wasm + carrom.data (fonts and text resources) + index.html,
# written to ${CMAKE_BINARY_DIR}/bundle/ with a .gz beside each file for servers that send it.
set(CARROM_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundle)
set_target_properties(carrom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CARROM_BUNDLE_DIR} SUFFIX ".js")

# The fonts the desktop finds through fontconfig, from Debian's font packages, packed into the
# page (FontLookupWeb.cpp names them). hb-subset (libharfbuzz-bin) keeps the scripts the game
# writes (Latin, Greek, Cyrillic, punctuation and symbols; Sinhala whole) and drops the TrueType
# hints the game's light hinting does not use: about a third of the download.
find_program(CARROM_HB_SUBSET hb-subset)
set(_fonts ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${_fonts})
set(_latin "0-7F,A0-24F,250-2AF,2B0-36F,370-3FF,400-52F,1E00-1EFF,2000-206F,20A0-20CF,2100-214F,2190-21FF,2200-22FF,2300-23FF,25A0-25FF,2600-26FF,2700-27BF,FB00-FB06,FEFF,FFFD")
foreach(f noto/NotoSans-Regular.ttf noto/NotoSans-Bold.ttf noto/NotoSansSinhala-Regular.ttf
          noto/NotoSansSinhala-Bold.ttf dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf)
  get_filename_component(name ${f} NAME)
  set(src /usr/share/fonts/truetype/${f})
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "font ${src} is missing (scripts/setup installs fonts-noto-core and fonts-dejavu-core)")
  endif()
  set(codes ${_latin})
  if(name MATCHES "Sinhala")
    set(codes "*")
  endif()
  set(out ${_fonts}/${name})
  if(CARROM_HB_SUBSET)
    execute_process(COMMAND ${CARROM_HB_SUBSET} --font-file=${src} --unicodes=${codes} --layout-features=*
                            --no-hinting -o ${out} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "hb-subset failed on ${src}")
    endif()
  elseif(NOT CARROM_HB_SUBSET)
    message(WARNING "hb-subset not found (libharfbuzz-bin): the page carries whole fonts")
    configure_file(${src} ${out} COPYONLY)
  endif()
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
set_property(TARGET carrom APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_rsp} ${_web}/index.html ${_web}/carrom-page.js)

# The shell and the .gz copies; index.html carries the build's stamp so a reload fetches the new
# files past any cache.
add_custom_command(TARGET carrom POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSRC=${_web} -DOUT=${CARROM_BUNDLE_DIR} -P ${_web}/Finish.cmake
  VERBATIM)
