#pragma once

#include "core/Patient.h"
#include "core/Relatives.h"
#include "core/YMNetLib.h"
#include "measurements/home/LCGridView.h"

#include <QObject>
#include <QList>
#include <QPointer>

class QWidget;
namespace platform {
class Window;
}

// The blurred overlay over the whole window, titled "请选择用户", that lets the account choose whom the
// application acts for: its user one and user two, each followed relative, or "更多" to add one. A pick
// shows the picked person through the session, which announces the change, and is then reported.
class PersonSwitcher : public QObject, public YMNetLibDelegate, public LCGridViewDelegate {
    Q_OBJECT
public:
    static constexpr int kUserOne = -1;
    static constexpr int kUserTwo = -2;
    static constexpr int kMore = -6;

    explicit PersonSwitcher(QObject* parent = nullptr);
    ~PersonSwitcher() override;

    // Lays the overlay over the window and asks for the relative list; `shown` is the person shown now.
    void open(platform::Window* window, const Patient& shown);
    // Closes the overlay without a pick.
    void touchBack();
    bool isOpen() const { return !m_blurView.isNull(); }
    LCGridView* grid() const { return m_grid; }
    QWidget* overlay() const { return m_blurView; }

    // The grid's people: user one, user two, each relative, "更多"; the person shown (by patient id) carries
    // the check mark, and the account's two users show the shown person's picture.
    static QList<LCGridData> items(const QList<Relative>& friendsList, const Patient& shown);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;
    void touchAction(const LCGridData& data) override;

signals:
    // A pick that leaves the same person shown (the more item, or the person shown again); a pick of another
    // person reaches the screens through the session's shownPatientChanged instead.
    void personPicked(int tag);

private:
    void showGrid();

    QPointer<platform::Window> m_keyWindow;
    QPointer<QWidget> m_blurView;
    QPointer<QWidget> m_navViewT;
    QPointer<LCGridView> m_grid;
    QList<Relative> m_friendsList;
    Patient m_shown;
};
