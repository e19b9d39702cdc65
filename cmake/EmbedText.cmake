# cmake -DIN=<text file> -DOUT=<.cpp> -DSYMBOL=<name> -DHEADER=<include> -P EmbedText.cmake
# Writes a source that carries the file's text as `unsigned char const SYMBOL[]` and its length as SYMBOL_len.
file(READ "${IN}" text)
string(FIND "${text}" ")EMBED\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter")
endif()
get_filename_component(name "${IN}" NAME)
file(WRITE "${OUT}.tmp"
  "// Generated at build time from ${name}.\n\n#include <${HEADER}>\n\nextern \"C\" {\n"
  "unsigned char const ${SYMBOL}[] = R\"EMBED(${text})EMBED\";\n"
  "unsigned int const ${SYMBOL}_len = sizeof(${SYMBOL}) - 1;\n}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
