#pragma once

#include "chat/emoji/CustomEmojiView.h"
#include "chat/screen/ChatSessionScreen.h"
#include "chat/store/Contacts.h"
#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "platform/messaging/records/ECMessage.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariantMap>

#include <optional>

class ChatViewCell;
class ChatInputBar;
class RecordingLevelView;
namespace platform {
class TableView;
class VideoExporter;
struct Notification;
} // namespace platform

// The conversation with one doctor: the session's messages as bubbles, oldest at the top, with time lines;
// older messages page in 15 at a time; messages of the session are appended as they arrive or are sent, a
// bubble follows its send and download; copy, delete, resend, pictures, voice and video, clearing the whole
// conversation, and the input area below with its recording level.
class ChatViewController : public CDBaseVC,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public CustomEmojiViewDelegate,
                           public ChatSessionScreen {
    Q_OBJECT
public:
    static constexpr int kPageSize = 15;
    static constexpr qint64 kTimeLineGapMs = 180000;

    // For the patient the account acts for: its picture stands beside the messages this account sends.
    explicit ChatViewController(const Patient& patient, const QString& sessionId = QString(),
                                const Contacts& contact = Contacts(), QObject* parent = nullptr);
    ~ChatViewController() override;

    // Before the screen is shown.
    void setSession(const QString& sessionId, const Contacts& contact) override;

    QString sessionId() const { return m_sessionId; }
    const Contacts& contact() const { return m_contact; }
    QString senderPicture() const { return m_senderPicture; }

    // The rows: a message each, after the load-more head row when older messages may exist.
    int messageCount() const;
    bool hasHeadRow() const { return !m_rows.isEmpty() && m_rows.first().head; }
    platform::ECMessage messageAt(int row) const { return m_rows.value(row).message; }
    std::optional<bool> showTimeAt(int row) const { return m_rows.value(row).showTime; }
    platform::TableView* tableView() const;
    ChatInputBar* inputBar() const;

    // Loads the next older page now (the head row asks for it a second after it shows).
    void loadMoreMessage();
    // The head row has shown and its older page is on its way.
    bool isOlderPageScheduled() const { return m_loadMoreScheduled; }
    // The edit menu of a row: copy (texts) and delete.
    void showMenuForRow(int row);
    QWidget* editMenu() const { return m_menu; }

    // Sends what the input holds; a blank text is refused with an alert.
    void sendTextMessage(const QString& text);
    void sendPicture(const QImage& picture);
    // A GIF goes as its own file: its bytes copied whole into the attachments folder, never re-encoded.
    // False, and nothing sent, when the file cannot be read.
    bool saveGifToDocument(const QString& path);
    // A photo or clip from the camera: a clip is exported first, in the background.
    void sendCameraFile(const QString& path);
    platform::VideoExporter* videoExport() const;

    // A received voice message's attachment is fetched through the sending road.
    void voiceCellBubbleViewTap(const platform::ECMessage& message);
    // Plays a video message's file in the movie player, presented over the screen.
    void videoCellPlayVideoTap(const platform::ECMessage& message);
    // Empties the conversation, on screen and in the store.
    void clearBtnClicked();

    // The recording level behind the list and its hint.
    void recordingAmplitude(double amplitude);
    void recordDragOutside();
    void recordDragInside();
    RecordingLevelView* recordingLevelView() const;

    // Table.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView* tableView, platform::TableViewCell* cell,
                         const platform::IndexPath& indexPath) override;

    // The emoji keyboard (installed out of sight on the first appearance).
    void emojiBtnInput(int keyId) override;
    void backspaceText() override;
    void emojiSendBtn(platform::Button* button) override;
    CustomEmojiView* emojiView() const { return m_emojiView; }

    // Where a sent picture is stored: the picture and, beside it, its thumbnail ("<path>.jpg_thum").
    static QString saveToDocument(const QImage& picture);

protected:
    void viewDidLoad() override;
    // The list and the input bar follow the view's size: it is sized only when shown.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    struct Row {
        bool head = false;
        platform::ECMessage message;
        std::optional<bool> showTime;
    };

    void loadFirstPage();
    void observe();
    void onMessageChanged(const platform::Notification& notification);
    void onSendCompletion(const platform::Notification& notification);
    void onDownloadCompletion(const platform::Notification& notification);
    // The row of a message of this session, searched from the newest; -1 when it is not shown.
    int rowOfMessage(const QString& messageId) const;
    void reloadRow(int row);
    bool showTimeForRow(int row);
    void scrollToBottom();
    void handleCellEvent(ChatViewCell* cell, const QString& event, const QVariantMap& info);
    void askToResend(const platform::ECMessage& message);
    void resend(const QString& messageId);
    void openPicture(const platform::ECMessage& message);
    void openLink(const QUrl& url);
    void showPhotoBrowser(const QStringList& paths, int index);
    QStringList imageMessageLocalPaths() const;
    void copyRow(int row);
    void deleteRow(int row);
    void hideMenu();
    void layoutForInput();
    void sendMessage(const platform::ECMessage& message);
    void sendFromLibrary(const QImage& picture, const QString& filePath);
    void clearTableView();

    QString m_sessionId;
    Contacts m_contact;
    QString m_senderPicture;
    QList<Row> m_rows;
    // The time of the oldest message paged in: the next page is older than this, whatever is deleted.
    std::optional<QString> m_anchorTime;
    bool m_loadMoreScheduled = false;
    bool m_appearedBefore = false;
    QPointer<platform::TableView> m_table;
    QPointer<ChatInputBar> m_input;
    QPointer<QWidget> m_menu;
    QPointer<CustomEmojiView> m_emojiView;
    QSize m_viewSize; // as the view's last resize gave it; empty until it is first shown
    QPointer<platform::VideoExporter> m_export;
    QPointer<RecordingLevelView> m_recordingLevel;
};
