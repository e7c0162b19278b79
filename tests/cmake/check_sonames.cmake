# The soname reader at configure time: it names the soname of a real library,
# and says what is wrong when objdump is missing or fails, instead of claiming
# that the library has no soname.
# Run as: cmake -DSONAMES=<cmake/Sonames.cmake> -DLIBRARY=<a shared library>
#               -DOBJDUMP=<objdump> -P check_sonames.cmake

# Runs quorvane_soname on LIBRARY with `objdump` in a CMake of its own, since a
# fatal error ends the script; its output lands in `out`, its status in `status`.
function(read_soname objdump status out)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/read_soname.cmake")
  file(WRITE "${script}" "set(CMAKE_OBJDUMP \"${objdump}\")
include(\"${SONAMES}\")
quorvane_soname(name \"${LIBRARY}\")
message(\"soname: \${name}\")
")
  execute_process(COMMAND "${CMAKE_COMMAND}" -P "${script}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${status} "${result}" PARENT_SCOPE)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_soname("${OBJDUMP}" status out)
if(NOT status EQUAL 0 OR NOT out MATCHES "soname: lib[^ \n]+\\.so\\.[0-9]")
  message(FATAL_ERROR "no soname read from ${LIBRARY}:\n${out}")
endif()

# Each case: the objdump to use, then what the message must say.
foreach(case "CMAKE_OBJDUMP-NOTFOUND|objdump is needed.*binutils"
             "/nonexistent/objdump|objdump is needed.*binutils"
             "/bin/false|failed \\(1\\)")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 objdump)
  list(GET case 1 expected)
  read_soname("${objdump}" status out)
  if(status EQUAL 0 OR NOT out MATCHES "${expected}" OR out MATCHES "No soname found")
    message(FATAL_ERROR "with objdump ${objdump}, expected a failure saying \"${expected}\":\n${out}")
  endif()
endforeach()
