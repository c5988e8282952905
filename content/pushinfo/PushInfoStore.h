#pragma once

#include "core/sidemenu/SideMenuScreens.h"

#include <QList>
#include <QString>

#include <optional>

// The pushed information items kept in "pushInfoTable" of the application database. The table is made when
// missing; the file's numbered steps belong to the medication screens, so it is not one of them.
class PushInfoStore {
public:
    explicit PushInfoStore(QString path);

    // Every row in the order SQLite gives them; nothing when the file cannot be opened.
    std::optional<QList<PushInfoModel>> readAll() const;
    bool add(const PushInfoModel& item) const;

private:
    QString m_path;
};
