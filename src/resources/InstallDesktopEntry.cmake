# Run by `cmake --install`: writes the desktop entry from ZR_ENTRY_TEMPLATE into ZR_ENTRY_BUILT
# with its Exec set to the program ZR_PROGRAM, and installs it into ZR_ENTRY_DESTINATION. Both
# paths are taken under the prefix of this install (CMAKE_INSTALL_PREFIX is the one given to
# `cmake --install`) unless absolute, so that a desktop starts the program whether or not its
# folder is on the PATH.
foreach(path ZR_PROGRAM ZR_ENTRY_DESTINATION)
  if(NOT IS_ABSOLUTE "${${path}}")
    set(${path} "${CMAKE_INSTALL_PREFIX}/${${path}}")
  endif()
endforeach()

# Exec takes the path as one quoted argument: inside the quotes ", ` and $ take a backslash (an
# install path with a backslash fails in CMake's own install steps already); the value as a whole
# then writes each backslash twice, and a literal % as %%.
set(quoted "${ZR_PROGRAM}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" quoted "${quoted}")
endforeach()
string(REPLACE "\\" "\\\\" ZR_DESKTOP_EXEC "\"${quoted}\"")
string(REPLACE "%" "%%" ZR_DESKTOP_EXEC "${ZR_DESKTOP_EXEC}")

file(READ "${ZR_ENTRY_TEMPLATE}" entry)
string(CONFIGURE "${entry}" entry @ONLY)
file(WRITE "${ZR_ENTRY_BUILT}" "${entry}")
file(INSTALL DESTINATION "${ZR_ENTRY_DESTINATION}" TYPE FILE FILES "${ZR_ENTRY_BUILT}")
