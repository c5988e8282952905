#pragma once

#include <QLoggingCategory>

// What a log line may tell about a person: reply bodies, request queries and readings. Debug lines, off
// unless turned on (QT_LOGGING_RULES="mdv.personal.debug=true"); secrets in them are masked all the same
// (SecretMask). Paths, methods and statuses stay at info in their own categories.
Q_DECLARE_LOGGING_CATEGORY(lcPersonal)
