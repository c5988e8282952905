/*
 * Builds the widgets the side-menu measurement screens share and the helpers their history charts
 * use. Tabs are made by tabButton and switched by selectTab, which keeps the caller's pointer to
 * the current tab. History replies are ordered by newestFirst and cut to a period by
 * readingsInWindow, which hands the filtering to HorizontalViewController and returns the caller's
 * own maps.
 */
#include "measurements/sidemenu/SideMenuSupport.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "measurements/charts/HorizontalViewController.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableView.h"
#include "platform/Screen.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace SideMenu {

namespace {
const QString kTimeKey = QStringLiteral("acquisitionTime");
const QString kRowKey = QStringLiteral("sideMenuRow");
} // namespace

QLabel* label(const QString& text, qreal pixelSize, const QString& colour, const QRect& frame, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    // The pixel size is rounded to a whole pixel, so 12.5 becomes 13.
    font.setPixelSize(qRound(pixelSize));
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(colour.isEmpty() ? QStringLiteral("background:transparent;")
                                      : QStringLiteral("color:%1; background:transparent;").arg(colour));
    l->setGeometry(frame);
    return l;
}

void holdWholeLine(QLabel* label) {
    const int line = label->fontMetrics().height();
    // Labels already at least one line tall are left alone.
    if (line <= label->height())
        return;
    const QRect frame = label->geometry();
    // Grows about the middle: a 14-pixel label with an 18-pixel line moves up 2 and becomes 18
    // tall.
    label->setGeometry(frame.x(), frame.y() - (line - frame.height()) / 2, frame.width(), line);
}

int widestFigureWidth(const QLabel* label, int digits, const QString& tail) {
    const QFontMetrics metrics = label->fontMetrics();
    int digit = 0;
    for (const QChar d : QStringLiteral("0123456789"))
        digit = qMax(digit, metrics.horizontalAdvance(d));
    return digits * digit + metrics.horizontalAdvance(tail);
}

EntryForm entryForm(platform::ViewController* screen, int rows, int rowHeight, platform::TableViewDataSource* source,
                    platform::TableViewDelegate* delegate, std::function<void()> sure) {
    const int width = platform::Screen::bounds().width();
    EntryForm form;
    form.table = new platform::TableView(screen->view());
    form.table->setObjectName(QStringLiteral("myInfoTable"));
    // The table is exactly as tall as its rows and does not scroll.
    form.table->setGeometry(15, 15, width - 30, rows * rowHeight);
    form.table->setRowHeight(rowHeight);
    form.table->setScrollEnabled(false);
    form.table->setDataSource(source);
    form.table->setDelegate(delegate);

    form.sureButton = new platform::Button(screen->view());
    form.sureButton->setObjectName(QStringLiteral("sureButton"));
    // The button's y is fixed at 247 whatever the table's height.
    form.sureButton->setGeometry(15, 247, width - 30, 50);
    form.sureButton->setTitle(QStringLiteral("确定"));
    form.sureButton->setTitleColor(Qt::white);
    form.sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    form.sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#18A6ED"))),
                                        platform::Button::Highlighted);
    // sure is moved into the slot; using screen as the context ends the connection when the screen
    // is destroyed.
    QObject::connect(form.sureButton, &platform::Button::clicked, screen, [sure = std::move(sure)] { sure(); });
    return form;
}

platform::TextField* entryField(QWidget* contentView, int row, int rowHeight, platform::TextFieldDelegate* delegate,
                                QWidget* inputView) {
    auto* field = new platform::TextField(contentView);
    field->setObjectName(QStringLiteral("field%1").arg(row));
    // Starts 80 pixels in and stops 70 short of the screen's right edge.
    field->setGeometry(80, 0, platform::Screen::bounds().width() - 150, rowHeight);
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background:transparent;"));
    // Takes focus only by a click, not by tabbing.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setDelegate(delegate);
    field->setInputView(inputView);
    return field;
}

platform::Button* tabButton(const QString& title, int tag, QWidget* parent) {
    auto* button = new platform::Button(parent);
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleColor(Qt::gray);
    const QColor blue = Tool::colorWithHexString(QStringLiteral("#15BEEE"));
    button->setTitleColor(blue, platform::Button::Highlighted);
    button->setTitleColor(blue, platform::Button::Selected);
    button->setBackgroundImage(Tool::imageWithColor(Qt::white));
    const QPixmap selected = platform::Image::named(QStringLiteral("bp_button_high"));
    // Highlighted and selected look the same, so a pressed tab already shows as chosen.
    button->setBackgroundImage(selected, platform::Button::Highlighted);
    button->setBackgroundImage(selected, platform::Button::Selected);
    return button;
}

bool selectTab(platform::Button*& current, platform::Button* tapped) {
    // A null tap, or a tap on the current tab, changes nothing and returns false.
    if (!tapped || tapped == current)
        return false;
    if (current)
        current->setSelected(false);
    tapped->setSelected(true);
    current = tapped;
    return true;
}

QString emptyWindowText(int days) {
    // Picks by thresholds, so any length in between reads as the shorter period: 45 days gives the
    // month text and 10 the week text.
    if (days >= 90)
        return QStringLiteral("近一季度没有测量记录");
    if (days >= 30)
        return QStringLiteral("近一个月没有测量记录");
    return QStringLiteral("近一周没有测量记录");
}

QString historyRefusalText() { return QStringLiteral("获取信息失败"); }

QVariantList newestFirst(QVariantList readings) {
    std::stable_sort(readings.begin(), readings.end(), [](const QVariant& a, const QVariant& b) {
        // Compares the time texts, not parsed times, which orders correctly for times of one
        // fixed-width format; stable_sort keeps equal times in their given order.
        return YMNetDataUtil::textValue(a.toMap().value(kTimeKey)) >
               YMNetDataUtil::textValue(b.toMap().value(kTimeKey));
    });
    return readings;
}

QVariantList readingsInWindow(const QVariantList& readings, int days) {
    // The trend charts read "yyyy-MM-dd HH:mm:ss": hand them the times so, each marked with its row.
    QVariantList asCharted;
    for (int row = 0; row < readings.size(); ++row) {
        QVariantMap reading = readings.at(row).toMap();
        // Only the copy made for the filter has its 'T' replaced by a space and gets a row index;
        // the caller's readings are not changed.
        reading.insert(kTimeKey, YMNetDataUtil::textValue(reading.value(kTimeKey)).replace(QLatin1Char('T'),
                                                                                          QLatin1Char(' ')));
        reading.insert(kRowKey, row);
        asCharted.append(reading);
    }
    QVariantList inside;
    for (const QVariant& reading : HorizontalViewController::readingsInWindow(asCharted, days))
        inside.append(readings.at(reading.toMap().value(kRowKey).toInt()));
    return inside;
}

} // namespace SideMenu
