/*
 * Accepts only non-empty text made solely of letters, digits, "_" and "-".
 */
#include "core/localdb/LocalName.h"

namespace localdb {

bool isSafeName(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-') {
            return false;
        }
    }
    return true;
}

} // namespace localdb
