#include "platform/PersonalLog.h"

// Info and above by default: its debug lines are written only when the rules turn them on.
Q_LOGGING_CATEGORY(lcPersonal, "mdv.personal", QtInfoMsg)
