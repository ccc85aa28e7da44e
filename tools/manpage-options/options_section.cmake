# The manual page PAGE with its OPTIONS section (from ".SH OPTIONS" up to the
# next ".SH") as GENERATOR prints it. With CHECK, fails when that differs
# from PAGE (and writes the fresh page to FRESH); else writes it into PAGE.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${GENERATOR}" OUTPUT_VARIABLE section RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()

file(READ "${PAGE}" page)
string(FIND "${page}" "\n.SH OPTIONS\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no line .SH OPTIONS")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${page}" ${start} -1 from_options)
string(FIND "${from_options}" "\n.SH " length)
if(length EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no section after OPTIONS")
endif()
math(EXPR length "${length} + 1")
string(SUBSTRING "${page}" 0 ${start} before)
string(SUBSTRING "${from_options}" ${length} -1 after)
string(CONCAT fresh "${before}" "${section}" "${after}")

if(NOT CHECK)
  file(WRITE "${PAGE}" "${fresh}")
elseif(NOT fresh STREQUAL page)
  file(WRITE "${FRESH}" "${fresh}")
  message(FATAL_ERROR "The OPTIONS section of ${PAGE} is not the one that the option table "
                      "(cli/option_table.cpp) makes: regenerate it with tools/regenerate-manpage.sh "
                      "(diff: diff -u ${PAGE} ${FRESH})")
endif()
