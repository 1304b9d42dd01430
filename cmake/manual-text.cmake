# Turns the manual page into plain text for Windows users, with CR LF line
# ends: cmake -D GROFF=... -D PAGE=vscr.1 -D TEXT=vscr.txt -P manual-text.cmake
execute_process(
  COMMAND ${GROFF} -man -t -K utf-8 -T utf8 -P -cbou ${PAGE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR text STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
