# A suite whose tool is missing still shows in every CTest summary: it
# registers one stand-in test, SUITE.skipped, that prints why and reports
# itself skipped (exit 77). On CI (CI=true) a missing suite fails the run
# instead, so a runner without Wine, mingw-w64 or clang cannot pass quietly.
function(kamiori_skipped_suite suite reason)
  message(STATUS "${suite}.* skipped: ${reason}")
  add_test(NAME ${suite}.skipped
    COMMAND sh -c "echo \"skipped: $1\"; [ \"$CI\" = true ] && { echo 'CI=true: a skipped suite fails the run'; exit 1; }; exit 77"
            kamiori_skipped_suite "${reason}")
  set_tests_properties(${suite}.skipped PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# Sets `out` to the names of what is missing, joined by commas, or to "":
# the arguments are pairs of a variable (a find_program result or a flag)
# and the name to give when it is false.
function(kamiori_list_missing out)
  set(missing)
  while(ARGN)
    list(POP_FRONT ARGN variable name)
    if(NOT ${variable})
      list(APPEND missing "${name}")
    endif()
  endwhile()
  list(JOIN missing ", " missing)
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()
