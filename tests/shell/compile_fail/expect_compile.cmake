# Compiles SOURCE (syntax only) with DEFINE set and checks the outcome: EXPECT "pass" wants it to
# compile; EXPECT "fail" wants it refused, with an error that names MENTION, so that a failure for
# any other reason (a missing header, a wrong flag) does not pass for the one being tested.
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
set(define_flag)
if(DEFINE)
  set(define_flag -D${DEFINE})
endif()
execute_process(
  COMMAND ${COMPILER} ${flags} ${define_flag} -fsyntax-only ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "expected to compile, but:\n${err}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "compiled, but a bare number (${DEFINE}) must be refused")
elseif(NOT err MATCHES "${MENTION}")
  message(FATAL_ERROR "refused for another reason than ${MENTION}:\n${err}")
endif()
