#pragma once

#include "platform/messaging/records/ECMeetingRecords.h"

#include <QRect>
#include <QString>

class QWidget;

namespace platform {
class Button;
struct ECError;
class ECMeetingManager;
class ViewController;
} // namespace platform

// What the voice-room screens share: the client's room manager, the current chat account, the wait
// while a room request is out and the short texts they show.
namespace rooms {

// Room kind of every request of these screens.
constexpr int kVoiceRoom = 1;

platform::ECMeetingManager& manager();
// The chat account the chat settings keep; empty when none is set.
QString currentAccount();
// "errorCode:<code>" with "\rerrorDescription:<description>" when there is a description.
QString failureText(const platform::ECError& error);
// "请稍后..." over the screen's window while room requests are out: one view for overlapping requests,
// gone when each has called endWait(), or at once by endAllWaits() when the screen leaves.
void beginWait(platform::ViewController* screen);
void endWait();
void endAllWaits();
// A short text that goes by itself.
void showToast(const QString& text);
// What a room of these screens is created with.
platform::ECCreateMeetingParams creationParams(const QString& name, const QString& password, int square,
                                               const QString& keywords, bool autoClose, int voiceMod,
                                               bool autoDelete, bool autoJoin);
// The screens' main button: a white title on blue.
platform::Button* makeMainButton(QWidget* parent, const QString& name, const QString& title, const QRect& frame);

} // namespace rooms
