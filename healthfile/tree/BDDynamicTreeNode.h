#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One row of the health-file tree: a group that opens and closes, or a leaf with a value text.
struct BDDynamicTreeNode {
    double originX = 20;
    QString name;
    QVariantMap data;
    QList<BDDynamicTreeNode*> subNodes; // the children found when the node was last opened
    QString fatherNodeId;               // empty for a root
    QString nodeId;
    bool isDepartment = false;
    bool isOpen = false;
    QString valueStr;

    bool isRoot() const { return fatherNodeId.isEmpty(); }
    QString description() const { return QStringLiteral("name:%1").arg(name); }
};
