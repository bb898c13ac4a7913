# Fails when an engine folder includes a header from a folder it may not use,
# or from a folder it may use but beyond the few headers that tie the two, and
# when the framework's engine part (Classes/Engine/) reaches into the game.
# Arguments: -DSTAGE=<the stage folder> -DCLASSES=<the Classes folder>.
#
# Each folder uses only those below it. Inside the core the lines are narrow:
# nodes reach the services through the engine context (base/EngineContext.h)
# and know of run/ only the services' own headers and the receiver
# interfaces, never the director; an action knows the node it moves; the node
# knows the action manager that runs its actions; the director knows the
# scene it draws. Nothing in the engine reaches into the system above it.
set(allowed_base "")
set(allowed_io base)
set(allowed_render base io)
set(allowed_audio base io)
set(allowed_scene base io render action run)
set(allowed_action base scene)
set(allowed_run base io render scene action)
set(allowed_jni base run)
set(allowed_platform base io render audio run)

# Of an allowed folder, only these headers (folder_used: the headers).
set(only_scene_run TouchDelegate.h KeypadDelegate.h TextInput.h TouchDispatcher.h KeypadDispatcher.h Scheduler.h)
set(only_scene_action Action.h ActionManager.h)
set(only_action_scene Node.h)
set(only_run_scene Scene.h Node.h)
set(only_run_action ActionManager.h)
# A backend reports events through the platform interface; the run loops
# (headless steps, the browser's frame call) drive the director.
set(only_platform_run Platform.h Director.h Application.h)

set(faults "")
foreach(folder base io render audio scene action run jni platform)
  file(GLOB_RECURSE sources "${STAGE}/${folder}/*.h" "${STAGE}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX MATCH "^#include \"([^/\"]+)/([^\"]+)\"" ignored "${line}")
      set(used "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      if(used STREQUAL "" OR used STREQUAL folder)
        continue()
      endif()
      file(RELATIVE_PATH shown "${STAGE}" "${source}")
      list(FIND allowed_${folder} "${used}" at)
      if(at EQUAL -1)
        string(APPEND faults "\n  ${shown}: ${line}")
      elseif(DEFINED only_${folder}_${used})
        list(FIND only_${folder}_${used} "${header}" at)
        if(at EQUAL -1)
          string(APPEND faults "\n  ${shown}: ${line} (${folder} uses only ${only_${folder}_${used}} of ${used})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# Classes/Engine/ never includes the game (Classes/Game/, GameClient). The
# game's headers are on the include path without their folder, so they are
# matched by name. A known exception is to go; once it no longer occurs it is
# reported, so that it is taken off the list.
file(GLOB game_headers RELATIVE "${CLASSES}/Game" "${CLASSES}/Game/*.h")
list(APPEND game_headers GameClient.h)
set(known_exceptions "")
set(seen_exceptions "")
file(GLOB_RECURSE framework_sources "${CLASSES}/Engine/*.h" "${CLASSES}/Engine/*.cpp")
if(NOT framework_sources)
  message(FATAL_ERROR "no framework sources under ${CLASSES}/Engine")
endif()
foreach(source ${framework_sources})
  file(RELATIVE_PATH shown "${CLASSES}" "${source}")
  file(STRINGS "${source}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX MATCH "^#include \"(Game/)?([^/\"]+)\"" ignored "${line}")
    set(header "${CMAKE_MATCH_2}")
    if(header STREQUAL "")
      continue()
    endif()
    list(FIND game_headers "${header}" at)
    if(at EQUAL -1)
      continue()
    endif()
    list(FIND known_exceptions "${shown}:${header}" known)
    if(known EQUAL -1)
      string(APPEND faults "\n  ${shown}: ${line} (the framework's engine part uses the game)")
    else()
      list(APPEND seen_exceptions "${shown}:${header}")
    endif()
  endforeach()
endforeach()
foreach(exception ${known_exceptions})
  list(FIND seen_exceptions "${exception}" at)
  if(at EQUAL -1)
    string(APPEND faults "\n  ${exception}: no longer included; take it off the known exceptions")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "engine folders using what they must not:${faults}")
endif()
