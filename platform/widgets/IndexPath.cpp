/*
 * Lets IndexPath act as a key in Qt hash containers by hashing section then row with the seed, and
 * prints it as IndexPath(section, row) in debug output.
 */
#include "platform/widgets/IndexPath.h"

namespace platform {

size_t qHash(const IndexPath& indexPath, size_t seed) noexcept {
    return qHashMulti(seed, indexPath.section, indexPath.row);
}

QDebug operator<<(QDebug debug, const IndexPath& indexPath) {
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndexPath(" << indexPath.section << ", " << indexPath.row << ')';
    return debug;
}

} // namespace platform
