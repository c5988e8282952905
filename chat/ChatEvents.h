/*
 * Each function returns one fixed event name that the chat posts on platform::NotificationCenter.
 * Posting and observing code call the same function, so both sides use the identical string,
 * including its exact spelling and letter case. The names are built on every call from literals,
 * and there is no shared state. Any code that listens for one of these events has to use the same
 * function, or the same exact text, as the code that posts it.
 */
#pragma once

#include <QString>

// Names of the events the chat posts on platform::NotificationCenter.
namespace events {

inline QString chatConnected() { return QStringLiteral("KNOTIFICATION_onConnected"); }
inline QString chatNetworkChanged() { return QStringLiteral("KNOTIFICATION_onNetworkChanged"); }
inline QString chatNeedInputName() { return QStringLiteral("KNOTIFICATION_needInputName"); }
inline QString chatMessageChanged() { return QStringLiteral("KNOTIFICATION_onMesssageChanged"); }
inline QString chatReceivedGroupNotice() { return QStringLiteral("KNOTIFICATION_onReceivedGroupNotice"); }
inline QString chatRecordingAmplitude() { return QStringLiteral("KNOTIFICATION_onRecordingAmplitude"); }
inline QString chatHaveHistoryMessage() { return QStringLiteral("KNOTIFICATION_haveHistoryMessage"); }
inline QString chatHistoryMessageCompletion() { return QStringLiteral("KNOTIFICATION_HistoryMessageCompletion"); }
inline QString chatSendMessageCompletion() { return QStringLiteral("KNOTIFICATION_SendMessageCompletion"); }
inline QString chatDownloadMessageCompletion() { return QStringLiteral("KNOTIFICATION_DownloadMessageCompletion"); }
inline QString chatDeleteLocalSessionMessage() { return QStringLiteral("KNotification_DeleteLocalSessionMessage"); }
inline QString chatReloadSessionGroup() { return QStringLiteral("KNotice_ReloadSessionGroup"); }

} // namespace events
