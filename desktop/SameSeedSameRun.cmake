# Plays the same headless run twice with one seed, each from an empty data
# folder, and fails unless both exit 0 and report the same thing: a replay
# must be exact. Arguments: -DTOBBLE=<executable> -DDATA=<scratch folder>.
foreach(run a b)
  file(REMOVE_RECURSE "${DATA}/${run}")
  execute_process(COMMAND "${TOBBLE}" --headless --seconds 12 --tap-every 0.3 --seed 11 --report
                          --data-dir "${DATA}/${run}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  set(report_${run} "${last}")
endforeach()
message(STATUS "report: ${report_a}")
# Two runs that played nothing would match too.
if(NOT report_a MATCHES "\"runs\":[1-9]")
  message(FATAL_ERROR "no run was played: ${report_a}")
endif()
if(NOT report_a STREQUAL report_b)
  message(FATAL_ERROR "one seed, two runs:\n  ${report_a}\n  ${report_b}")
endif()
