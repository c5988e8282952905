/*
 * Requests the whole drug library and turns the reply into cache and version updates. A successful
 * reply with entries is written to the cache first; only when that write succeeds is the version
 * stored and libraryLoaded emitted. A failed request shows the failure toast, as does an
 * unsuccessful reply that is not the latest-version answer.
 */
#include "medication/library/DrugLibraryLoader.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "medication/library/DrugLibraryCache.h"
#include "medication/library/MedicationDatabase.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDrugLoader, "mdv.medication.druglibrary")
} // namespace

DrugLibraryLoader::DrugLibraryLoader(QObject* parent) : QObject(parent) {}

QString DrugLibraryLoader::action() {
    // The library is always asked for whole; the stored version is kept but not sent.
    return YMNetDataUtil::formateSysHeadWithAction(QStringLiteral("drugs/libs/drugs")) +
           QStringLiteral("version=00000000");
}

void DrugLibraryLoader::load() {
    YMNetLib::getInstance().connectWithActionWithParam(action(), {}, this);
}

void DrugLibraryLoader::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // An unsuccessful reply that is the latest-version answer ends here quietly and changes
    // nothing.
    if (!YMNetDataUtil::isSuccess(reply)) {
        if (!YMNetDataUtil::isLatestVersion(reply))
            failed();
        return;
    }
    const QVariantMap answer = reply.toMap();
    QList<DrugLibraryEntry> entries;
    for (const QVariant& item : answer.value(QStringLiteral("drugs")).toList()) {
        // Items that are not objects are skipped rather than failing the whole reply.
        if (item.typeId() == QMetaType::QVariantMap)
            entries.append(DrugLibraryEntry::fromReplyItem(item.toMap()));
    }
    // With no entries the cache is left as it is, but the version below is still stored or
    // removed.
    if (!entries.isEmpty()) {
        MedicationDatabase database(Tool::databasePath());
        if (!DrugLibraryCache(database).replaceAll(entries)) {
            qCWarning(lcDrugLoader) << "the drug library could not be kept; its version is not stored";
            // Returning here keeps the stored version from naming a library that the cache does
            // not hold.
            return;
        }
    }
    const QVariant version = answer.value(QStringLiteral("currentVersion"));
    if (version.isNull())
        platform::UserDefaults::standard().removeObjectForKey(QLatin1String(kVersionKey));
    else
        platform::UserDefaults::standard().setObject(version, QLatin1String(kVersionKey));
    if (!entries.isEmpty())
        emit libraryLoaded(entries);
}

void DrugLibraryLoader::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    failed();
}

void DrugLibraryLoader::failed() {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("获取药物列表失败"));
}
