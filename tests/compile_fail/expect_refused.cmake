# Builds TARGET in BUILD_DIR and passes only when the compiler refuses it with a message that
# matches EXPECT: a build that succeeds, or that fails for another reason, fails the test.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: its broken table got past the check")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "${TARGET} failed, but not on its table's check (expected /${EXPECT}/):\n${out}")
endif()
message(STATUS "${TARGET} refused on its table's check")
