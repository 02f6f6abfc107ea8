# Run at install time with ENTRY (the desktop entry of the source tree), PROGRAM, MADE_DIR (where
# the entry is written before it is installed) and the install prefix: installs the entry with its Exec naming the launcher in <prefix>/bin by its full path,
# so that the desktop starts the program whether or not that folder is on PATH. The path is
# quoted and escaped as desktop entries quote arguments (a prefix may hold blanks).
file(READ "${ENTRY}" text)
set(path "${CMAKE_INSTALL_PREFIX}/bin/${PROGRAM}")
if(path MATCHES "[\n\r]")
  message(FATAL_ERROR "A desktop entry cannot name ${path}: it holds a line end")
endif()
# Inside quotes \, ", ` and $ take a backslash; the entry's string escapes then double every
# backslash; a % of the path is written %%.
string(REPLACE "\\" "\\\\" quoted "${path}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REGEX REPLACE "\nExec=${PROGRAM} " "\nExec=\"${quoted}\" " text "${text}")
if(NOT text MATCHES "\nExec=\"")
  message(FATAL_ERROR "${ENTRY} has no Exec line for ${PROGRAM}")
endif()
set(made "${MADE_DIR}/${PROGRAM}.desktop")
file(WRITE "${made}" "${text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${made}")
