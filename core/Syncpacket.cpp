#include "Syncpacket.h"

#include "Hvcommon.h"

uint8_t AecSourceToWire(uint8_t ch) {
    if (ch < 32) return static_cast<uint8_t>(ch + 1);
    if (ch >= 48 && ch < 86) return static_cast<uint8_t>(ch - 15);
    return 0;
}

uint8_t AecSourceFromWire(uint8_t code) {
    if (code == 0) return 255;
    if (code <= 32) return static_cast<uint8_t>(code - 1);
    const int ch = code + 15;
    return ch < 86 ? static_cast<uint8_t>(ch) : 255;
}

uint8_t OutputPatchToWire(uint8_t source) {
    if (source >= 67 && source <= 82) return static_cast<uint8_t>(source - 66);
    if (source >= 48 && source <= 63) return static_cast<uint8_t>(source - 31);
    if (source == 204) return 33;
    if (source == 205) return 34;
    return 0;
}

bool OutputPatchFromWire(uint8_t code, uint8_t* source) {
    if (code == 0) *source = 0;
    else if (code <= 16) *source = static_cast<uint8_t>(code + 66);
    else if (code <= 32) *source = static_cast<uint8_t>(code + 31);
    else if (code == 33) *source = 204;
    else if (code == 34) *source = 205;
    else return false;
    return true;
}

uint8_t FilterCodeToWire(uint8_t typeEx, uint8_t type) {
    if (typeEx <= 1 && type <= 3) return static_cast<uint8_t>(4 * typeEx + type);
    if (typeEx == 2 && type == 1) return 8;
    if (typeEx == 2 && type == 3) return 9;
    return 0;
}

void FilterCodeFromWire(uint8_t code, uint8_t* typeEx, uint8_t* type) {
    if (code == 8) {
        *typeEx = 2;
        *type = 1;
    } else if (code == 9) {
        *typeEx = 2;
        *type = 3;
    } else if (code < 8) {
        *typeEx = static_cast<uint8_t>(code / 4);
        *type = static_cast<uint8_t>(code % 4);
    } else {
        *typeEx = 0;
        *type = 0;
    }
}
