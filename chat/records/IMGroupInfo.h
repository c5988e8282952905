/*
 * Holds one group as plain data, with one getter and setter pair per field and no checks. The
 * type, count and permission fields are 64-bit and start at 0. The text fields start empty. The
 * declaration starts from an empty literal, so, unlike a default QString, it is empty without
 * being null.
 */
#pragma once

#include <QString>

#include <QtGlobal>

// A group as a plain record; its declaration starts as an empty text.
class IMGroupInfo {
public:
    QString groupId() const { return m_groupId; }
    void setGroupId(const QString& groupId) { m_groupId = groupId; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString owner() const { return m_owner; }
    void setOwner(const QString& owner) { m_owner = owner; }
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    qint64 count() const { return m_count; }
    void setCount(qint64 count) { m_count = count; }
    qint64 permission() const { return m_permission; }
    void setPermission(qint64 permission) { m_permission = permission; }
    QString declared() const { return m_declared; }
    void setDeclared(const QString& declared) { m_declared = declared; }
    QString created() const { return m_created; }
    void setCreated(const QString& created) { m_created = created; }

private:
    QString m_groupId;
    QString m_name;
    QString m_owner;
    qint64 m_type = 0;
    qint64 m_count = 0;
    qint64 m_permission = 0;
    QString m_declared = QStringLiteral("");
    QString m_created;
};
