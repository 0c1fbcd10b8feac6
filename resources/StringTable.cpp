/*
 * Parses the compiled-in string table on the first call and hands out that same object from then
 * on.
 */
#include "StringTable.h"

extern const unsigned char hv_string_table_data[];
extern const unsigned long hv_string_table_data_size;

const TStringResources& ProgramStringTable() {
    static const TStringResources table(reinterpret_cast<const char*>(hv_string_table_data),
                                        static_cast<size_t>(hv_string_table_data_size));
    return table;
}
