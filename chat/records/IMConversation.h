/*
 * Holds one conversation as plain data, with one getter and setter pair per field and no checks.
 * Setters store what they are given and getters return copies. The text fields start empty and the
 * type starts at 0. Nothing here parses, orders or validates the date, which stays as text.
 */
#pragma once

#include <QString>

#include <QtGlobal>

// A conversation as a plain record: its id, peer, date, last content and kind.
class IMConversation {
public:
    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& conversationId) { m_conversationId = conversationId; }
    QString contact() const { return m_contact; }
    void setContact(const QString& contact) { m_contact = contact; }
    QString date() const { return m_date; }
    void setDate(const QString& date) { m_date = date; }
    QString content() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }
    QString woId() const { return m_woId; }
    void setWoId(const QString& woId) { m_woId = woId; }
    QString alias() const { return m_alias; }
    void setAlias(const QString& alias) { m_alias = alias; }

private:
    QString m_conversationId;
    QString m_contact;
    QString m_date;
    QString m_content;
    qint32 m_type = 0;
    QString m_woId;
    QString m_alias;
};
