/*
 * Builds and runs the person-switching overlay. open takes a blurred picture of the window, lays a
 * dimming button and texts over it, adds a title bar, and asks for the relative list. When the
 * reply succeeds, the relatives are stored and an LCGridView is placed on the blur. A cell tap
 * returns as touchAction, which closes the overlay, switches the session's shown person by the
 * cell's tag, and emits personPicked only if the shown person did not change. touchBack removes
 * everything and also runs on destruction. The QPointer members become null if their widgets are
 * destroyed elsewhere.
 */
#include "measurements/home/PersonSwitcher.h"

#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace {

// Height of the title bar; the grid starts just below it.
constexpr int kBarHeight = 64;

// The picture of what lies below, blurred (radius about 10 points), taken once: the overlay does not follow
// what changes under it.
class BlurView : public QWidget {
public:
    explicit BlurView(QWidget* below, QWidget* parent = nullptr) : QWidget(parent) {
        const QPixmap shot = below->grab();
        // Shrinking to a tenth and scaling back up with smooth filtering is what blurs the
        // picture. The size is kept at least 1x1 so a tiny window can still be scaled.
        const QSize small = (shot.deviceIndependentSize() / 10).toSize().expandedTo(QSize(1, 1));
        m_blurred = shot.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_blurred);
    }

private:
    QPixmap m_blurred;
};

// The dimming area: a tap closes the overlay.
class DimmingControl : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Near-black at 30% opacity: int(0.3*255) gives an alpha of 76.
        painter.fillRect(rect(), QColor(1, 1, 1, int(0.3 * 255)));
    }
};

QLabel* whiteLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

} // namespace

PersonSwitcher::PersonSwitcher(QObject* parent) : QObject(parent) {}

PersonSwitcher::~PersonSwitcher() { touchBack(); }

void PersonSwitcher::open(platform::Window* window, const Patient& shown) {
    // Does nothing when there is no window or an overlay is already open.
    if (!window || isOpen())
        return;
    // The request goes out before the views exist. The grid appears only when the reply arrives,
    // and only if the overlay is still open then.
    Relatives::request(this);
    m_shown = shown;
    m_keyWindow = window;
    const int w = window->width();
    const int h = window->height();
    auto* blur = new BlurView(window);
    blur->setObjectName(QStringLiteral("switcherBlurView"));
    blur->setGeometry(0, 0, w, h);
    auto* dimming = new DimmingControl(blur);
    dimming->setObjectName(QStringLiteral("switcherDimming"));
    dimming->setGeometry(0, 0, w, h);
    // A tap anywhere on the dimming area outside the grid closes the overlay without a pick.
    connect(dimming, &QAbstractButton::clicked, this, &PersonSwitcher::touchBack);
    whiteLabel(QStringLiteral("快速关注"), 20, dimming)->setGeometry(0, h - 80, w, 20);
    whiteLabel(QStringLiteral("家人不会注册，我来帮你们搞定一切"), 15, dimming)->setGeometry(0, h - 45, w, 15);
    m_blurView = blur;
    window->addOverlay(blur);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("switcherTitleBar"));
    bar->setAttribute(Qt::WA_TranslucentBackground);
    bar->setGeometry(0, 0, w, kBarHeight);
    whiteLabel(QStringLiteral("请选择用户"), 18, bar)->setGeometry(0, 31, w, 22);
    // The bar lets touches through to the dimming area below it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_navViewT = bar;
    window->addOverlay(bar);
}

void PersonSwitcher::touchBack() {
    // deleteLater postpones deletion to the event loop, so this can run from a click on one of
    // these views' own children. The grid is a child of the blur view and goes with it. Null
    // members are skipped, so a second call does nothing.
    for (QWidget* view : {m_navViewT.data(), m_blurView.data()}) {
        if (!view)
            continue;
        view->hide();
        view->deleteLater();
    }
    m_navViewT = nullptr;
    m_blurView = nullptr;
    m_grid = nullptr;
    m_keyWindow = nullptr;
}

QList<LCGridData> PersonSwitcher::items(const QList<Relative>& friendsList, const Patient& shown) {
    const Session& session = Session::current();
    QList<LCGridData> list;
    const auto add = [&](LCGridData data, int tag, const QString& patientId) {
        data.tag = tag;
        // isCheck is false only for the item whose non-empty patient id equals the shown person's
        // id. Every other item, including those with an empty id, gets true.
        data.isCheck = patientId.isEmpty() || patientId != shown.id;
        list.append(data);
    };
    LCGridData one(QStringLiteral("user_man"), QStringLiteral("用户一"));
    one.urlStr = shown.pictureUrl;
    // Tags: user one is -1, user two is -2, relative i is i + 2, and "更多" is -6. touchAction
    // relies on this mapping.
    add(one, kUserOne, session.ownPatient(1).id);
    LCGridData two(QStringLiteral("user_man"), QStringLiteral("用户二"));
    two.urlStr = shown.pictureUrl;
    add(two, kUserTwo, session.ownPatient(2).id);
    for (int i = 0; i < friendsList.size(); ++i) {
        const Relative& relative = friendsList.at(i);
        const QString name = relative.name();
        // A relative without a name shows "暂无" and keeps the default picture.
        LCGridData item(QStringLiteral("user_man"), name.isEmpty() ? QStringLiteral("暂无") : name);
        if (!name.isEmpty())
            item.urlStr = relative.headImgUrl;
        add(item, i + 2, relative.patientId);
    }
    LCGridData more(QStringLiteral("user_and"), QStringLiteral("更多"));
    more.tag = kMore;
    more.isCheck = true;
    list.append(more);
    return list;
}

void PersonSwitcher::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to any other request are ignored.
    if (!request.is(QStringLiteral("GET"), Relatives::path()))
        return;
    // A refused or malformed list is told, and no grid is made of it; rows that name nobody are told and
    // left out of the grid.
    const std::optional<Relatives::List> read = Relatives::read(reply);
    if (!read || read->rowsLeftOut)
        YMUIUtil::getInstance().showRefusal();
    if (!read)
        return;
    m_friendsList = read->relatives;
    showGrid();
}

void PersonSwitcher::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void PersonSwitcher::showGrid() {
    // Needs the overlay still open and no grid yet, so a reply that arrives after closing, or a
    // repeated reply, builds nothing.
    if (!m_blurView || m_grid)
        return;
    const int w = m_blurView->width();
    const int h = m_blurView->height();
    // Below the title bar, so no cell's mark lies on "请选择用户"; it ends where it always did, above the texts
    // at the bottom.
    m_grid = new LCGridView(QRect(0, kBarHeight, w, h - kBarHeight - 50 - (kBarHeight - 20)),
                            items(m_friendsList, m_shown), 3, 2, true, m_blurView);
    m_grid->setDelegate(this);
    m_grid->show();
}

void PersonSwitcher::touchAction(const LCGridData& data) {
    // Closes the overlay first, so it disappears whatever the outcome of the pick.
    touchBack();
    const QString before = Session::current().shownPatient().id;
    if (data.tag == kUserOne) {
        Session::current().showOwnPatient(1);
    } else if (data.tag == kUserTwo) {
        Session::current().showOwnPatient(2);
    } else if (data.tag >= 2) {
        const int index = data.tag - 2;
        if (index >= m_friendsList.size())
            return;
        qDebug("=======%d", data.tag);
        Session::current().showRelative(m_friendsList.at(index).record);
    }
    // Only the ids before and after are compared.
    if (Session::current().shownPatient().id == before)
        emit personPicked(data.tag);
}
