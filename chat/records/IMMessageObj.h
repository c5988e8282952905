/*
 * Holds one chat message as plain data: its identity, session and sender, its read and state
 * values, two date texts, user data and content, and the fields of an attachment. Each field has
 * one getter and setter pair with no checks or conversions. Any agreement between fields, such as
 * a file path being present for a file type, is left to whoever fills the record. Numbers start at
 * 0, texts start empty and the chunk flag starts false.
 */
#pragma once

#include <QString>

#include <QtGlobal>

// A chat message as a plain record, attachment fields included; not a chunk until told.
class IMMessageObj {
public:
    QString msgid() const { return m_msgid; }
    void setMsgid(const QString& msgid) { m_msgid = msgid; }
    QString sessionId() const { return m_sessionId; }
    void setSessionId(const QString& sessionId) { m_sessionId = sessionId; }
    qint32 msgtype() const { return m_msgtype; }
    void setMsgtype(qint32 msgtype) { m_msgtype = msgtype; }
    QString sender() const { return m_sender; }
    void setSender(const QString& sender) { m_sender = sender; }
    qint32 isRead() const { return m_isRead; }
    void setIsRead(qint32 isRead) { m_isRead = isRead; }
    qint32 imState() const { return m_imState; }
    void setImState(qint32 imState) { m_imState = imState; }
    QString dateCreated() const { return m_dateCreated; }
    void setDateCreated(const QString& dateCreated) { m_dateCreated = dateCreated; }
    QString curDate() const { return m_curDate; }
    void setCurDate(const QString& curDate) { m_curDate = curDate; }
    QString userData() const { return m_userData; }
    void setUserData(const QString& userData) { m_userData = userData; }
    QString content() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }
    QString fileUrl() const { return m_fileUrl; }
    void setFileUrl(const QString& fileUrl) { m_fileUrl = fileUrl; }
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    QString fileExt() const { return m_fileExt; }
    void setFileExt(const QString& fileExt) { m_fileExt = fileExt; }
    // The duration is a double starting at 0, so a message with no timed attachment reads 0 rather
    // than an unset value.
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    bool isChunk() const { return m_isChunk; }
    void setIsChunk(bool isChunk) { m_isChunk = isChunk; }
    QString woId() const { return m_woId; }
    void setWoId(const QString& woId) { m_woId = woId; }
    QString alias() const { return m_alias; }
    void setAlias(const QString& alias) { m_alias = alias; }

private:
    QString m_msgid;
    QString m_sessionId;
    qint32 m_msgtype = 0;
    QString m_sender;
    qint32 m_isRead = 0;
    qint32 m_imState = 0;
    QString m_dateCreated;
    QString m_curDate;
    QString m_userData;
    QString m_content;
    QString m_fileUrl;
    QString m_filePath;
    QString m_fileExt;
    double m_duration = 0;
    // Only setIsChunk changes this flag; nothing in the class derives it from the type or
    // attachment fields.
    bool m_isChunk = false;
    QString m_woId;
    QString m_alias;
};
