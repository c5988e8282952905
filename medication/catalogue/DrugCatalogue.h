#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fixed drug catalogue: three groups in the order shown.
struct DrugGroup {
    QString title;
    QStringList drugs;
};

const QList<DrugGroup>& drugCatalogue();
