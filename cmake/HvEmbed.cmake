# hv_embed_file(<out.cpp> <symbol> <file>): writes a C++ source that holds
# the bytes of <file> (through .incbin) as `extern const unsigned char <symbol>[]` and
# `extern const unsigned long <symbol>_size`. Used for the string table
# and for the typeface of the text library.
function(hv_embed_file out symbol file)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYM=${symbol}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HvEmbedRun.cmake
    DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HvEmbedRun.cmake
    VERBATIM)
endfunction()
