#pragma once

#include <QLoggingCategory>

// What a log line may tell about a person: reply bodies, request queries, readings and account numbers. Debug
// lines, off unless turned on (QT_LOGGING_RULES="mdv.personal.debug=true"); the server client masks secrets in
// them all the same. Paths, methods and statuses stay at info in their own categories.
Q_DECLARE_LOGGING_CATEGORY(lcPersonal)
