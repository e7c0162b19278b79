# The sonames of the libraries the program opens only when it first needs them
# (the network, spelling and QR code libraries), for generated/sonames.h. They
# are not linked, so that the start-up does not load them.

# The soname of the shared library at `path`, into `out`.
function(quorvane_soname out path)
  # objdump reads the soname from the library's dynamic section.
  if(NOT CMAKE_OBJDUMP OR NOT EXISTS "${CMAKE_OBJDUMP}")
    message(FATAL_ERROR "objdump is needed to read the soname of ${path}: "
                        "install binutils (apt-get install binutils)")
  endif()
  get_filename_component(real "${path}" REALPATH)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE dump ERROR_VARIABLE problem)
  if(NOT status EQUAL 0)
    string(STRIP "${problem}" problem)
    message(FATAL_ERROR "${CMAKE_OBJDUMP} -p ${real} failed (${status}): ${problem}")
  endif()
  if(dump MATCHES "SONAME +([^ \r\n]+)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "No soname found in ${path}")
  endif()
endfunction()

# The library of `module`'s link libraries (from pkg_check_modules) named `name`.
function(quorvane_module_library out module name)
  foreach(library IN LISTS ${module}_LINK_LIBRARIES)
    get_filename_component(file "${library}" NAME)
    if(file MATCHES "^lib${name}\\.so")
      set(${out} "${library}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "lib${name} not among the libraries of ${module}")
endfunction()
