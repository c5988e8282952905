#pragma once

#include <QDebug>
#include <QHashFunctions>
#include <QMetaType>

namespace platform {

// A row's place in a table: section first, then row within the section. Ordered by section, then row.
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

size_t qHash(const IndexPath& indexPath, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const IndexPath& indexPath);

} // namespace platform

Q_DECLARE_METATYPE(platform::IndexPath)
