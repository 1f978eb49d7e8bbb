# Installs the build into a scratch prefix, copies the test program PROBE
# into the prefix's bin/ beside the installed program and runs it there.
#   cmake -DBUILD_DIR=<build tree> -DPROBE=<test program> -P installed_start_up.cmake
string(RANDOM LENGTH 8 suffix)
set(prefix "${BUILD_DIR}/installed-start-up-${suffix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(installed EQUAL 0)
  file(COPY "${PROBE}" DESTINATION "${prefix}/bin")
  get_filename_component(probe_name "${PROBE}" NAME)
  execute_process(COMMAND "${prefix}/bin/${probe_name}" RESULT_VARIABLE passed)
endif()
file(REMOVE_RECURSE "${prefix}")
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
if(NOT passed EQUAL 0)
  message(FATAL_ERROR "the start-up from the installed layout failed: ${passed}")
endif()
