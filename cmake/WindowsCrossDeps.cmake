# What the Windows cross build takes from the Debian host, which has no MinGW packages of them:
# GoogleTest built from Debian's sources, and Firebird's headers (the same on every platform;
# the client library itself is loaded at run time).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Only Firebird's own headers, not the host's whole /usr/include.
set(korva_firebird_include ${CMAKE_BINARY_DIR}/firebird-include)
file(MAKE_DIRECTORY ${korva_firebird_include})
foreach(header firebird ibase.h iberror.h)
  file(CREATE_LINK /usr/include/${header} ${korva_firebird_include}/${header} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${korva_firebird_include})
