# One implementation per platform difference, chosen here: a file Foo.cpp is the desktop's and
# FooWeb.cpp, beside it, the browser's. The desktop build leaves out every *Web.cpp; the browser
# build leaves out each Foo.cpp that has a FooWeb.cpp.
function(carrom_pick_sources var)
  set(picked)
  foreach(f ${${var}})
    if(f MATCHES "Web\\.cpp$")
      if(CARROM_WEB)
        list(APPEND picked "${f}")
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" "Web.cpp" web "${f}")
      if(NOT (CARROM_WEB AND EXISTS "${web}"))
        list(APPEND picked "${f}")
      endif()
    endif()
  endforeach()
  set(${var} ${picked} PARENT_SCOPE)
endfunction()
