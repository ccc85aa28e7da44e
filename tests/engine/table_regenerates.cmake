# Runs a table's generator (GENERATOR with GENERATOR_ARGS, then the output
# file) into FRESH and compares the result with CHECKED_IN byte for byte.
execute_process(COMMAND ${GENERATOR} ${GENERATOR_ARGS} ${FRESH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${CHECKED_IN} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${FRESH} differs from ${CHECKED_IN}: regenerate it with ${GENERATOR} ${GENERATOR_ARGS}")
endif()
