# One implementation per platform difference, chosen here. In a folder:
# - Foo.cpp and FooWeb.cpp: Foo.cpp is the desktop's, FooWeb.cpp the browser's;
# - Foo.cpp, FooDesktop.cpp and FooWeb.cpp: Foo.cpp is shared, the other two are each build's.
# The desktop build leaves out every *Web.cpp; the browser build leaves out every *Desktop.cpp and
# each Foo.cpp that has a FooWeb.cpp but no FooDesktop.cpp.
function(carrom_pick_sources var)
  set(picked)
  foreach(f ${${var}})
    if(f MATCHES "Web\\.cpp$")
      if(CARROM_WEB)
        list(APPEND picked "${f}")
      endif()
    elseif(f MATCHES "Desktop\\.cpp$")
      if(NOT CARROM_WEB)
        list(APPEND picked "${f}")
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" "Web.cpp" web "${f}")
      string(REGEX REPLACE "\\.cpp$" "Desktop.cpp" desktop "${f}")
      if(NOT (CARROM_WEB AND EXISTS "${web}" AND NOT EXISTS "${desktop}"))
        list(APPEND picked "${f}")
      endif()
    endif()
  endforeach()
  set(${var} ${picked} PARENT_SCOPE)
endfunction()
