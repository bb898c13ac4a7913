# Fails when a host folder includes a header of a host it may not use: the
# shared host code (host/) uses neither the desktop programs nor the page, and
# the page (web/) and the desktop programs (desktop/) do not use each other,
# except that the page's gallery (web/gallery/) builds the desktop gallery's
# examples (desktop/gallery/), which hold no window or thread of their own.
# Headers are included by name, so a name is looked up in the folders it may
# not come from. Argument: -DROOT=<the source folder>.
set(forbidden_host desktop web)
set(forbidden_web desktop)
set(forbidden_desktop web)

set(faults "")
foreach(folder host web desktop)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    get_filename_component(here "${source}" DIRECTORY)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX MATCH "^#include \"([^\"]+)\"" ignored "${line}")
      set(name "${CMAKE_MATCH_1}")
      # A header beside the source wins over every include path.
      if(EXISTS "${here}/${name}")
        file(RELATIVE_PATH beside "${ROOT}" "${here}/${name}")
        string(REGEX MATCH "^[^/]+" owner "${beside}")
        if(owner STREQUAL folder)
          continue()
        endif()
      endif()
      foreach(other ${forbidden_${folder}})
        file(GLOB_RECURSE found "${ROOT}/${other}/${name}")
        if(found AND source MATCHES "^${ROOT}/web/gallery/")
          list(FILTER found EXCLUDE REGEX "^${ROOT}/desktop/gallery/[^/]+$")
        endif()
        if(found)
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          string(APPEND faults "\n  ${shown}: ${line} (from ${other}/)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# Nor may a folder's build reach into another host's sources (but for the
# gallery's, above).
foreach(folder host web desktop)
  file(READ "${ROOT}/${folder}/CMakeLists.txt" text)
  if(folder STREQUAL "web")
    file(READ "${ROOT}/web/gallery/CMakeLists.txt" gallery)
    string(REPLACE "\${CMAKE_SOURCE_DIR}/desktop/gallery\"" "" gallery "${gallery}")
    string(APPEND text "${gallery}")
  endif()
  foreach(other ${forbidden_${folder}})
    if(text MATCHES "/${other}/")
      string(APPEND faults "\n  ${folder}/CMakeLists.txt names ${other}/")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "hosts using what they may not:${faults}")
endif()
