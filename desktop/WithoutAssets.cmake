# The game started with a resource root that holds no assets: it must exit
# non-zero with one line naming STAGE_RESOURCE_ROOT and the folder it looked in.
# Run as: cmake -DTOBBLE=... -DDATA=... -P WithoutAssets.cmake
set(empty "${DATA}/empty-root")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${empty}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "STAGE_RESOURCE_ROOT=${empty}"
                        "${TOBBLE}" --headless --seconds 2 --tap-every 0.35 --report --data-dir "${DATA}/data"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "exited 0 without assets:\n${out}${err}")
endif()
if(NOT err MATCHES "STAGE_RESOURCE_ROOT" OR NOT err MATCHES "${empty}/")
  message(FATAL_ERROR "no word of where the assets were looked for (exit ${rc}):\n${err}")
endif()
if(out MATCHES "\"frames\"")
  message(FATAL_ERROR "played without assets:\n${out}")
endif()
