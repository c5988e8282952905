#pragma once

#include "core/YMNetLib.h"
#include "medication/library/DrugLibraryEntry.h"

#include <QList>
#include <QObject>

// Asks the server for the drug library (action road, version "00000000") and keeps its answer: a library
// with entries replaces the cache in "Medrova.db" and the stored "DrugList-currentVersion", then is handed
// on by libraryLoaded. A current library (error 4210) or an empty one changes nothing. Any other answer,
// also a failed request or a body that is not JSON, shows the toast "获取药物列表失败" and changes nothing.
class DrugLibraryLoader : public QObject, public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr const char* kPath = "drugs/libs/drugs?";
    static constexpr const char* kVersionKey = "DrugList-currentVersion";

    explicit DrugLibraryLoader(QObject* parent = nullptr);

    // The action text sent: the path, the common fields and version=00000000.
    static QString action();
    void load();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

signals:
    void libraryLoaded(const QList<DrugLibraryEntry>& entries);

private:
    void failed();
};
