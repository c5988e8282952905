/*
 * Holds one group notice as plain data, with one getter and setter pair per field and no checks.
 * The message id is 64-bit and starts at -1, so a record that was never given an id can be told
 * apart from one with id 0 or more. The message type, state and read flag are 32-bit and start at
 * 0, and the text fields start empty. No value range is enforced for any field.
 */
#pragma once

#include <QString>

#include <QtGlobal>

// A group notice as a plain record; its message id is -1 until it has one.
class IMGroupNotice {
public:
    qint64 messageId() const { return m_messageId; }
    void setMessageId(qint64 messageId) { m_messageId = messageId; }
    qint32 msgType() const { return m_msgType; }
    void setMsgType(qint32 msgType) { m_msgType = msgType; }
    QString verifyMsg() const { return m_verifyMsg; }
    void setVerifyMsg(const QString& verifyMsg) { m_verifyMsg = verifyMsg; }
    qint32 state() const { return m_state; }
    void setState(qint32 state) { m_state = state; }
    QString groupId() const { return m_groupId; }
    void setGroupId(const QString& groupId) { m_groupId = groupId; }
    QString who() const { return m_who; }
    void setWho(const QString& who) { m_who = who; }
    QString curDate() const { return m_curDate; }
    void setCurDate(const QString& curDate) { m_curDate = curDate; }
    qint32 isRead() const { return m_isRead; }
    void setIsRead(qint32 isRead) { m_isRead = isRead; }
    QString woId() const { return m_woId; }
    void setWoId(const QString& woId) { m_woId = woId; }
    QString alias() const { return m_alias; }
    void setAlias(const QString& alias) { m_alias = alias; }

private:
    qint64 m_messageId = -1;
    qint32 m_msgType = 0;
    QString m_verifyMsg;
    qint32 m_state = 0;
    QString m_groupId;
    QString m_who;
    QString m_curDate;
    qint32 m_isRead = 0;
    QString m_woId;
    QString m_alias;
};
