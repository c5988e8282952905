#pragma once

#include "core/CDBaseVC.h"
#include "core/Relatives.h"
#include "core/YMNetLib.h"

#include <QList>
#include <QPointer>

class MyLabel;
class MyView;
class QLabel;
namespace platform {
class ScrollView;
}

// "请选择用户": whom the application shows, as a grid of two columns: the account's user one and user two,
// each followed relative, and "添加" to follow a new one. A choice changes whom the session shows. A host
// shows it inside a navigation controller: user one and a relative dismiss that, user two pops it.
class AddUserVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    // The tiles' tags; a relative's tile has its index in the relatives list.
    enum Tag { UserOne = -1, UserTwo = -2, Add = -6 };

    explicit AddUserVC(QObject* parent = nullptr);

    // Where the tile at grid position p lies in a view of that width.
    static QRect tileFrame(int p, int viewWidth);
    // A relative's tile name: "nickName", or "暂无" when it has none.
    static QString relativeTileName(const Relative& relative);

    void getFriendsList();
    void viewAction(MyView* tile);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    QList<Relative> friendsList() const { return m_friendsList; }
    QList<MyView*> tiles() const;
    platform::ScrollView* scrollView() const;
    MyLabel* myLabel() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void hideBars(bool animated);
    void buildGrid();
    void addTile(int position, const QString& icon, const QString& name, int tag);

    QPointer<platform::ScrollView> m_scrollView;
    QPointer<QWidget> m_grid;
    QPointer<QLabel> m_titleLabel;
    QPointer<MyLabel> m_myLabel;
    QList<Relative> m_friendsList;
};
