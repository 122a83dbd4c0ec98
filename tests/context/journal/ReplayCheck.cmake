# Runs a replay program in an empty folder and compares its journal and record dump with the
# goldens it was made from.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${REPLAY} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay program ended with ${rc}")
endif()
foreach(pair "qnt3d_scr0.cpp;scripted.cpp" "records.txt;records.txt")
  list(GET pair 0 actual)
  list(GET pair 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/${actual} ${GOLDEN}/${expected}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the replay's ${actual} differs from the golden ${expected}")
  endif()
endforeach()
