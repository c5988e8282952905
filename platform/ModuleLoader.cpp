/*
 * Resolves an entry point from a separately built library. It tries the build path first, then the
 * same file name in the program's folder, and logs a warning only when both fail.
 */
#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcModules, "mdv.modules")
}

QFunctionPointer resolveInModule(const QString& builtPath, const char* symbol) {
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(builtPath).fileName());
    QString failure;
    for (const QString& path : {builtPath, besideProgram}) {
        QLibrary module(path); // never unloaded: QLibrary's destructor leaves the module in place
        if (QFunctionPointer entry = module.resolve(symbol))
            return entry;
        // The second attempt overwrites this, so the warning carries the error from the program's
        // folder.
        failure = module.errorString();
    }
    qCWarning(lcModules).noquote() << "module" << QFileInfo(builtPath).fileName() << "not loaded:" << failure;
    return nullptr;
}

} // namespace platform
