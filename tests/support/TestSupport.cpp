/*
 * Reads the PUBLIC environment variable, giving a null QString when it is unset.
 */
#include "TestSupport.h"

#include <cstdlib>

namespace hvtest {

QString PublicFolder() {
    const char* p = std::getenv("PUBLIC");
    return p ? QString::fromLocal8Bit(p) : QString();
}

}  // namespace hvtest
