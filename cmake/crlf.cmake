# Copies a text file with CR LF line ends, as Windows' own editors expect:
# cmake -D IN=LICENSE -D OUT=LICENSE.txt -P crlf.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
