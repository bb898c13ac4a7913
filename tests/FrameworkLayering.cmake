# Fails when the framework's folders include across the lines they keep: the
# toolkit, effects, sound and the rest of Classes/Engine/ reach the app's shell
# only through the hooks it installs (no game object, no layer stack); a move
# effect reports its end without the effect manager; in the skeletal runtime
# the data records do not use playback, the atlas regions do not use the
# factory and utils/ uses nothing else of the runtime. Argument:
# -DCLASSES=<the Classes folder>.
set(faults "")

# check(<folder or file under Classes> <regex of a forbidden include line> <why>)
function(check where pattern why)
  if(IS_DIRECTORY "${CLASSES}/${where}")
    file(GLOB_RECURSE sources "${CLASSES}/${where}/*.h" "${CLASSES}/${where}/*.cpp")
  elseif(EXISTS "${CLASSES}/${where}")
    set(sources "${CLASSES}/${where}")
  endif()
  if(NOT sources)
    message(FATAL_ERROR "nothing to check at ${CLASSES}/${where}")
  endif()
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line ${includes})
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH shown "${CLASSES}" "${source}")
        set(faults "${faults}\n  ${shown}: ${line} (${why})" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

check(Engine "^#include \"(GameClient|LayerMgr|Layer)\\.h\"" "the shell")
check(Engine/Effect/MoveEffect.cpp "^#include \"(Effect/)?EffectMgr\\.h\"" "the effect manager")
check(Engine/Libs/TavAnimation/object "^#include \"Libs/TavAnimation/animation/" "playback")
check(Engine/Libs/TavAnimation/utils "^#include \"Libs/TavAnimation/((animation|object|display|factory)/|[A-Za-z]+\\.h)"
      "the rest of the runtime")
check(Engine/Libs/TavAnimation/display "^#include \"Libs/TavAnimation/factory/" "the factory")

if(faults)
  message(FATAL_ERROR "framework folders using what they must not:${faults}")
endif()
