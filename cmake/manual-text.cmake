# Turns the manual page into plain text for Windows users, with CR LF line
# ends: cmake -D GROFF=... -D PAGE=vscr.1 -D TEXT=vscr.txt -P manual-text.cmake
# ASCII and no hyphenation, so that every word of the page can be searched
# for as it is typed: no word is broken at a line end, and hyphens, minus
# signs and dashes are the keyboard's.
execute_process(
  COMMAND ${GROFF} -man -t -K utf-8 -T ascii -rHY=0 -P -cbou ${PAGE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR text STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
