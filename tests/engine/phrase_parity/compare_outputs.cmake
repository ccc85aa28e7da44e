# Runs the two commands ENGINE and PACKAGE (lists) into files under WORK and
# fails, showing the first differing lines, unless their outputs are the same
# byte for byte. Used for the phrase boundaries against the budoux package.
foreach(side ENGINE PACKAGE)
  execute_process(COMMAND ${${side}} OUTPUT_FILE ${WORK}/${side}.txt RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${side} side failed (${status}): ${${side}}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/ENGINE.txt ${WORK}/PACKAGE.txt
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff ${WORK}/PACKAGE.txt ${WORK}/ENGINE.txt OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 2000 difference)
  message(FATAL_ERROR "the engine's boundaries (>) differ from the package's (<), line by line:\n${difference}")
endif()
file(READ ${WORK}/ENGINE.txt engine)
string(REGEX MATCHALL "\n" lines "${engine}")
list(LENGTH lines count)
message(STATUS "${count} lines agree")
