# The dialogs example headless: a question is drawn in the gallery's window and
# the frames go on while it waits; a tap on the example under it does nothing;
# its second button answers "no" a frame later and closes it; a notice's one
# button answers it. Run as: cmake -DGALLERY=... -DDATA=... -P GalleryDialogInWindow.cmake
function(run_dialogs name seconds taps out)
  file(REMOVE_RECURSE "${DATA}/${name}")
  file(MAKE_DIRECTORY "${DATA}/${name}")
  file(WRITE "${DATA}/${name}/taps.txt" "${taps}")
  execute_process(COMMAND "${GALLERY}" --example dialogs --headless --seconds ${seconds} --report --check-drawn
                          --taps "${DATA}/${name}/taps.txt" --data-dir "${DATA}/${name}/data"
                          --screenshot "${DATA}/${name}/last.png"
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the gallery exited with ${rc}\n${text}\n${err}")
  endif()
  # The report is the one line in braces (--check-drawn adds a line of its own).
  string(REGEX MATCH "{[^\n]*}" report "${text}")
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

function(expect report what expected)
  string(JSON value GET "${report}" ${what})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${what}: '${value}', not '${expected}', in ${report}")
  endif()
endfunction()

# Where the report puts a widget: "x y" in window pixels.
function(point_of report out)
  string(JSON x GET "${report}" ${ARGN} 0)
  string(JSON y GET "${report}" ${ARGN} 1)
  set(${out} "${x} ${y}" PARENT_SCOPE)
endfunction()

# Asked at half a second and left waiting.
run_dialogs(waiting 1.5 "0.5\n" waiting)
expect("${waiting}" frames 90)
expect("${waiting}" asked 1)
expect("${waiting}" answers 0)
expect("${waiting}" "dialog;open" ON)
expect("${waiting}" "dialog;message" "Is the ball still bouncing?")
point_of("${waiting}" ask yesNo)
point_of("${waiting}" notice ok)
point_of("${waiting}" no dialog second)

# The OK plate under the open dialog takes no tap; "No" answers; then the OK
# plate asks its notice, whose one button answers it.
run_dialogs(answered 2.4 "0.5 ${ask}\n1.0 ${notice}\n1.5 ${no}\n" answered)
expect("${answered}" asked 1)
expect("${answered}" answers 1)
expect("${answered}" last "question 1: no")
expect("${answered}" "dialog;open" OFF)
run_dialogs(notice 3 "0.5 ${ask}\n1.0 ${notice}\n1.5 ${no}\n2.0 ${notice}\n" noticed)
expect("${noticed}" last "told a notice")
expect("${noticed}" "dialog;message" "This is a notice with one button.")
expect("${noticed}" "dialog;second" "")
point_of("${noticed}" ok dialog first)
run_dialogs(notice_ok 3 "0.5 ${ask}\n1.0 ${notice}\n1.5 ${no}\n2.0 ${notice}\n2.5 ${ok}\n" done)
expect("${done}" answers 2)
expect("${done}" last "notice: OK")
expect("${done}" "dialog;open" OFF)
