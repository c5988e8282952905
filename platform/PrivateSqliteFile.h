#pragma once

#include <QString>

namespace platform {

// A SQLite store's file that only its owner may read or write (0600), in a folder only its owner may enter
// (0700). Every store calls prepare() before it opens its file.
class PrivateSqliteFile {
public:
    // Makes the folder (or narrows it), makes the file empty when missing (SQLite reads an empty file as an
    // empty database) and narrows the file and its -journal, -wal and -shm companions when an earlier
    // version left them open to others. SQLite gives the companions it makes the mode of the database
    // file, so they start owner-only too. False (and logged) when the folder or the file cannot be made so;
    // something other than a file where the file should be is left alone, and the store's open then fails.
    static bool prepare(const QString& path);
};

} // namespace platform
