/*
 * Both searches make one case-sensitive substring pass over the names. The names come from the
 * found positions, so the two results always match in order and count.
 */
#include "medication/library/DrugSearch.h"

QList<int> searchDrugIndexes(const QStringList& names, const QString& text) {
    QList<int> found;
    if (text.isEmpty())
        return found;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(text, Qt::CaseSensitive))
            found.append(i);
    }
    return found;
}

QStringList searchDrugNames(const QStringList& names, const QString& text) {
    QStringList found;
    for (int i : searchDrugIndexes(names, text))
        found.append(names.at(i));
    return found;
}
