# Plays one seed without taps in a portrait and a landscape window, each from
# an empty data folder, and fails unless both exit 0 and report the same
# thing: the landscape window shows the same portrait game between bars (the
# layout's rectangles, in window pixels, are left out of the comparison).
# Arguments: -DTOBBLE=<executable> -DDATA=<scratch folder>.
foreach(window 480x800 800x480)
  file(REMOVE_RECURSE "${DATA}/${window}")
  execute_process(COMMAND "${TOBBLE}" --headless --window ${window} --seconds 12 --seed 11 --report
                          --data-dir "${DATA}/${window}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${window} run exited with ${rc}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  string(REGEX REPLACE ",\"layout\":.*}$" "}" last "${last}")
  set(report_${window} "${last}")
endforeach()
message(STATUS "report: ${report_480x800}")
if(NOT report_480x800 STREQUAL report_800x480)
  message(FATAL_ERROR "portrait and landscape differ:\n  ${report_480x800}\n  ${report_800x480}")
endif()
