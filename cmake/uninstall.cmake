# Removes the files an install wrote, as its manifest lists them, and nothing else: the
# folders stay, since others may share them.
#   cmake -DMANIFEST=build/install_manifest.txt [-DDESTDIR_FILE=build/install_destdir.txt]
#         -P cmake/uninstall.cmake
# The manifest's names lack the DESTDIR of a staged install. DESTDIR in the environment
# names it; else DESTDIR_FILE holds the one the install was made with.
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall: MANIFEST is not set")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: no ${MANIFEST}; nothing has been installed from this build")
endif()

if(DEFINED ENV{DESTDIR})
  set(destdir "$ENV{DESTDIR}")
elseif(DESTDIR_FILE AND EXISTS "${DESTDIR_FILE}")
  file(READ "${DESTDIR_FILE}" destdir)
else()
  set(destdir "")
endif()
if(destdir)
  message(STATUS "Uninstalling from under DESTDIR=${destdir}")
endif()

file(STRINGS "${MANIFEST}" files)
foreach(listed IN LISTS files)
  set(file "${destdir}${listed}")
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    if(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
      message(WARNING "uninstall: ${file} is a folder now; left alone")
      continue()
    endif()
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "uninstall: cannot remove ${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
