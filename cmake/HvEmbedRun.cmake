# Writes a C++ source whose assembler block pulls the file's bytes in with
# .incbin: the compiler never sees them as an initialiser list, so a
# typeface of several megabytes costs no more to build than a small file.
# A zero byte follows the data (text readers may rely on it).
file(SIZE ${IN} size)
string(REPLACE "\\" "\\\\" path "${IN}")
string(REPLACE "\"" "\\\"" path "${path}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n"
  "__asm__(\n"
  "    \".section .rodata\\n\"\n"
  "    \".balign 16\\n\"\n"
  "    \".globl ${SYM}\\n\"\n"
  "    \".type ${SYM}, @object\\n\"\n"
  "    \"${SYM}:\\n\"\n"
  "    \".incbin \\\"${path}\\\"\\n\"\n"
  "    \".byte 0\\n\"\n"
  "    \".size ${SYM}, . - ${SYM}\\n\"\n"
  "    \".previous\\n\");\n"
  "extern const unsigned long ${SYM}_size = ${size};\n")
