#pragma once

#include <QString>

// One drug-library entry as the server names it ("drugName", "drugNo", "id", "productPlace", "spec"). The
// screens carry library entries in `UseDrugModel`; nothing creates this smaller record.
struct DrugModel {
    QString drugNameM;
    QString drugNoM;
    QString idM;
    QString productPlaceM;
    QString specM;
};
