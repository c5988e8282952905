#pragma once

#include <QFunctionPointer>
#include <QString>

namespace platform {

// Heavy parts (the web engine, camera and movies) live in modules of their own, loaded on first use, so
// start-up never pays for their libraries. Looks for the module where the build put it, then beside the
// program; a module once loaded stays. Null, with a warning, when the entry point cannot be had.
QFunctionPointer resolveInModule(const QString& builtPath, const char* symbol);

} // namespace platform
