# Installs the build into a scratch prefix and checks that a desktop finds the
# program there: the program, a valid desktop entry and the icon it names.
# Run as: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(entry "${PREFIX}/share/applications/org.holtwerk.quorvane.desktop")
set(program "${PREFIX}/bin/quorvane")
if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
  message(FATAL_ERROR "no program at ${program}")
endif()
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} is not executable")
endif()

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
# Hints count too: a clean entry draws no remark at all.
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "${entry} is not a clean desktop entry:\n${out}")
endif()

# The entry starts the installed program by name and shows the installed icon.
file(STRINGS "${entry}" exec REGEX "^Exec=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=quorvane")
  message(FATAL_ERROR "unexpected ${exec}")
endif()
string(REPLACE "Icon=" "" icon "${icon}")
foreach(folder size IN ZIP_LISTS "256x256;256x256@2" "256;512")
  set(picture "${PREFIX}/share/icons/hicolor/${folder}/apps/${icon}.png")
  if(NOT EXISTS "${picture}")
    message(FATAL_ERROR "no icon at ${picture}")
  endif()
  # A PNG keeps its width as a 32-bit big-endian number at byte 16.
  file(READ "${picture}" width OFFSET 16 LIMIT 4 HEX)
  math(EXPR width "0x${width}")
  if(NOT width EQUAL size)
    message(FATAL_ERROR "${picture} is ${width} pixels wide, not ${size}")
  endif()
endforeach()
