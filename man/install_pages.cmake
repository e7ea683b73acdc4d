# Run by the install (cmake_install.cmake): writes both manual pages with the paths of
# this install's prefix, compresses them with gzip -9n (no name, no time stamp: the same
# page gives the same bytes) and installs them, recorded in the install's manifest.
# The install rule in CMakeLists.txt sets the LOANCALC_* variables.

function(full_path out relative)
  if(IS_ABSOLUTE "${relative}")
    set(${out} "${relative}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

full_path(doc_dir "${LOANCALC_DOC_DIR}")
full_path(rates_dir "${LOANCALC_RATES_DIR}")
full_path(man_dir "${LOANCALC_MAN_DIR}")

# A folder per target prefix: installs to two prefixes may run side by side.
string(MD5 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(work "${LOANCALC_MAN_WORK}/${key}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

execute_process(COMMAND "${LOANCALC_CLI}" --man "${doc_dir}" OUTPUT_FILE "${work}/loancalc-cli.1"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "loancalc-cli --man failed: ${status}")
endif()
set(LOANCALC_DOC_DIR "${doc_dir}")
set(LOANCALC_RATES_DIR "${rates_dir}")
configure_file("${LOANCALC_MAN_SOURCE}/loancalc.1.in" "${work}/loancalc.1" @ONLY)

foreach(page loancalc.1 loancalc-cli.1)
  execute_process(COMMAND "${LOANCALC_GZIP}" -9n "${work}/${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed: ${status}")
  endif()
endforeach()
file(INSTALL "${work}/loancalc.1.gz" "${work}/loancalc-cli.1.gz" DESTINATION "${man_dir}")
