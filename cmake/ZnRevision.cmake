# Run at build time (cmake -P): writes OUTPUT from INPUT with the git revision of SOURCE_DIR, so the
# revision follows every commit without a new configure. The file is rewritten only when its text
# changes, so nothing rebuilds when the revision stays.
set(ZN_REVISION "")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE ZN_REVISION RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(ZN_REVISION "")
  else()
    execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" diff-index --quiet HEAD --
      RESULT_VARIABLE dirty ERROR_QUIET)
    if(NOT dirty EQUAL 0)
      string(APPEND ZN_REVISION "-modified")
    endif()
  endif()
endif()
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
