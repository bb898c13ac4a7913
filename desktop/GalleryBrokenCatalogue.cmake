# The gallery's skeleton example over a copy of the assets whose animation
# tables are empty or cut short: it must run its taps and exit as usual, saying
# what is missing, rather than build on a figure the catalogue could not make.
# Run as: cmake -DGALLERY=... -DASSETS=... -DDATA=... -P GalleryBrokenCatalogue.cmake
set(config common/config)
# case name | table | what is left of it
set(cases
    "moves_empty|heroMoves.csv|"
    "moves_header_only|heroMoves.csv|id,armature,idle,move,once\n"
    "moves_cut_in_a_row|heroMoves.csv|id,armature,idle,move,once\nstring,string,string,string,string\nhero,he"
    "config_empty|animationConfig.csv|"
    "config_cut_in_a_row|animationConfig.csv|id,sourceFile,note\nstring,string,string\nhero,")
set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 table)
  list(LENGTH fields count)
  set(text "")
  if(count GREATER 2)
    list(GET fields 2 text)
    string(REPLACE "\\n" "\n" text "${text}")
  endif()
  set(root "${DATA}/${name}/assets")
  file(REMOVE_RECURSE "${DATA}/${name}")
  file(COPY "${ASSETS}/" DESTINATION "${root}")
  file(WRITE "${root}/${config}/${table}" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "STAGE_RESOURCE_ROOT=${root}"
                          "${GALLERY}" --example skeleton --headless --seconds 2 --tap-every 0.5
                          --data-dir "${DATA}/${name}/data"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND failures "  ${name} (${table}): exit ${rc}\n${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the skeleton example over broken tables:\n${failures}")
endif()
