#pragma once

#include <QStringList>

// The drug library's search: every name (as received, untrimmed, in library order, duplicates kept) that
// contains the text, case-sensitive; an empty text finds nothing.
QStringList searchDrugNames(const QStringList& names, const QString& text);
// The same search as positions in the list.
QList<int> searchDrugIndexes(const QStringList& names, const QString& text);
