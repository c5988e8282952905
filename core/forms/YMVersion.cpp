/*
 * Returns one shared instance, made on the first call.
 */
#include "core/forms/YMVersion.h"

YMVersion& YMVersion::getInstance() {
    static YMVersion instance;
    return instance;
}
