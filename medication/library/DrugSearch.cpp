#include "medication/library/DrugSearch.h"

QStringList searchDrugNames(const QStringList& names, const QString& text) {
    QStringList found;
    if (text.isEmpty())
        return found;
    for (const QString& name : names) {
        if (name.contains(text, Qt::CaseSensitive))
            found.append(name);
    }
    return found;
}
