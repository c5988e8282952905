/*
 * Shows one consultant's details, built only once the server answers. viewDidLoad sends the
 * request with the user id given through setContact, so setContact must be called before the view
 * loads. NetDoOverSuccess turns the reply into m_contactDetail, takes the mail address from the
 * stored consultant, and only then calls prepareUI to build the page. When the reply carries both
 * coordinates and location services are on, the first position the LocationManager reports stops
 * the updates and fills the distance label. A tap on the store and address block pushes the map
 * screen; the mail and call buttons open contact URLs.
 */
#include "chat/consult/ContactDetailViewController.h"

#include "chat/consult/DoctorMapViewController.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ContactUrl.h"
#include "chat/consult/ConsultLabel.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>
#include <optional>

namespace {
QString detailsFailedText() {
    return QStringLiteral("拉取信息失败");
}

// A coordinate the reply really carries: a number, or a text that reads as one.
std::optional<double> coordinate(const QVariant& value) {
    // A null or invalid value means the key is absent or empty, which is not a coordinate.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that does not parse, such as "abc", gives nothing, and so do NaN and infinity; "31.02"
    // or the number 31.02 both give 31.02.
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

ContactDetailViewController::ContactDetailViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("ContactDetailViewController"));
}

void ContactDetailViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("医师信息"));
    setTitle(QStringLiteral("医师信息"));
    // The page stays empty until the reply arrives, because prepareUI is called only from
    // NetDoOverSuccess.
    reloadDetails();
}

void ContactDetailViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController()) {
        const QPixmap background = platform::Image::named(QStringLiteral("medication_bg"));
        // The bar image is stretched to the screen's width but keeps its own height, ignoring its
        // aspect ratio.
        nav->navigationBar()->setBackgroundImage(
            background.scaled(platform::Screen::bounds().width(), background.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void ContactDetailViewController::reloadDetails() {
    // The consultant is looked up by the user id from setContact; the reply comes back through
    // this object's delegate methods.
    YMNetLib::getInstance().connectWithAction(detailsPath(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("employeeUserId"), m_contact.userId}}, {},
                                              this);
}

void ContactDetailViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to any other request are not this screen's and are ignored.
    if (!request.is(QStringLiteral("GET"), detailsPath()))
        return;
    // Without a success state of 1, the tip is shown and the page is left unbuilt.
    if (YMNetDataUtil::integerValue(YMNetDataUtil::getSuccessState(reply)) != 1) {
        YMUIUtil::getInstance().showTipViewAutoDis(detailsFailedText());
        return;
    }
    // Fields are read from the top level of the reply, each through textValue.
    const QVariantMap details = reply.toMap();
    const auto text = [&details](const char* key) {
        return YMNetDataUtil::textValue(details.value(QLatin1String(key)));
    };
    Contacts detail;
    // The displayed name comes from "realName", not from "userName" as in the consultant list.
    detail.userName = text("realName");
    detail.telephone = text("telephone");
    detail.address = text("address");
    detail.headUrl = text("headImgUrl");
    detail.mainStoreName = text("mainStoreName");
    detail.branchStoreName = text("branchStoreName");
    const std::optional<double> latitude = coordinate(details.value(QStringLiteral("latitude")));
    const std::optional<double> longitude = coordinate(details.value(QStringLiteral("longitude")));
    // Both coordinates must parse; if either is missing, the zeros stored below are never used,
    // because prepareUI starts no location updates.
    m_hasCoordinates = latitude && longitude;
    detail.la = latitude.value_or(0);
    detail.lo = longitude.value_or(0);
    // The user id and VoIP account are taken from the contact given, not from the reply.
    detail.userId = m_contact.userId;
    detail.voipAccount = m_contact.voipAccount;
    // The details carry no mail address: it comes from the consultant list.
    detail.email = mailAddress();
    m_contactDetail = detail;
    prepareUI();
}

void ContactDetailViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // Only a failure of the details request shows the tip.
    if (request.is(QStringLiteral("GET"), detailsPath()))
        YMUIUtil::getInstance().showTipViewAutoDis(detailsFailedText());
}

QString ContactDetailViewController::mailAddress() const {
    const QString stored = m_contact.voipAccount.isEmpty()
                               ? QString()
                               : IMMsgDBAccess::sharedInstance().getContact(m_contact.voipAccount).email;
    // The stored record found by VoIP account wins; with no account, or no mail in that record,
    // the mail of the contact given is used.
    return stored.isEmpty() ? m_contact.email : stored;
}

void ContactDetailViewController::prepareUI() {
    QWidget* page = view();
    const int width = page->width();
    // The portrait's left edge, which places both buttons: a width of 375 gives 137, so the mail
    // button sits at x 67 and the call button at x 267, either side of the portrait spanning 137
    // to 237.
    const int half = int((width - 100) / 2);

    auto* header = new platform::ImageView(platform::Image::named(QStringLiteral("medication_bg")), page);
    header->setObjectName(QStringLiteral("headerImage"));
    header->setGeometry(0, 0, width, 266);
    header->show();

    auto* portrait = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong")), page);
    portrait->setObjectName(QStringLiteral("portrait"));
    portrait->setGeometry((width - 100) / 2, 83, 100, 100);
    // A radius of half the 100-pixel side makes the portrait round.
    portrait->setCornerRadius(50);
    portrait->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    portrait->setImageURL(m_contactDetail.headUrl);
    portrait->show();

    // Each button shows the named image normally and the image with "_pre" appended while pressed,
    // e.g. bt_mail and bt_mail_pre.
    const auto button = [page](const QString& name, const QString& image, const QRect& frame) {
        auto* b = new platform::Button(page);
        b->setObjectName(name);
        b->setGeometry(frame);
        b->setBackgroundImage(platform::Image::named(image));
        b->setBackgroundImage(platform::Image::named(image + QStringLiteral("_pre")), platform::Button::Highlighted);
        return b;
    };
    platform::Button* mail = button(QStringLiteral("emailButton"), QStringLiteral("bt_mail"), QRect(half - 70, 120, 40, 40));
    connect(mail, &platform::Button::clicked, this, &ContactDetailViewController::emailButtonTap);
    // The mail button shows only when ContactUrl::mail gives a valid URL for the address; the call
    // button follows the same rule for the telephone.
    mail->setVisible(platform::ContactUrl::mail(m_contactDetail.email).isValid());
    platform::Button* call = button(QStringLiteral("callButton"), QStringLiteral("be_call"), QRect(half + 130, 120, 40, 40));
    connect(call, &platform::Button::clicked, this, &ContactDetailViewController::callButtonTap);
    call->setVisible(platform::ContactUrl::telephone(m_contactDetail.telephone).isValid());

    QLabel* name = makeConsultLabel(page, QStringLiteral("nameLabel"), QRect(0, 203, width, 30),
                         QStringLiteral("background:transparent;color:white;font-size:23px;font-weight:bold;"));
    name->setAlignment(Qt::AlignCenter);
    name->setText(m_contactDetail.userName);
    name->show();

    showFullLine(320);

    m_detailView = new QWidget(page);
    m_detailView->setObjectName(QStringLiteral("detailView"));
    // The block spans the screen's width rather than the page's, so its taps cover the whole row.
    m_detailView->setGeometry(0, 270, platform::Screen::bounds().width(), 60);
    // The labels inside let mouse events through, so presses anywhere in the block reach
    // eventFilter.
    m_detailView->installEventFilter(this);
    QLabel* store = makeConsultLabel(m_detailView, QStringLiteral("storeLabel"), QRect(20, 0, width, 30),
                          QStringLiteral("color:gray;font-size:14px;font-weight:bold;background:transparent;"));
    // Shows the main store with the branch in brackets, e.g. "Main(North)".
    store->setText(QStringLiteral("%1(%2)").arg(m_contactDetail.mainStoreName, m_contactDetail.branchStoreName));
    QLabel* address = makeConsultLabel(m_detailView, QStringLiteral("addressLabel"), QRect(20, 20, width, 30),
                            QStringLiteral("color:black;font-size:14px;font-weight:bold;background:transparent;"));
    address->setText(m_contactDetail.address);
    // One label for the distance, filled by the first position.
    m_distanceLabel = makeConsultLabel(m_detailView, QStringLiteral("distanceLabel"), QRect(20, 20, width - 40, 30),
                            QStringLiteral("color:black;font-size:14px;background:transparent;"));
    // The distance shares the address line, right-aligned and 20 pixels short of the right edge.
    m_distanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden until a position arrives, so nothing shows when no distance can be told.
    m_distanceLabel->hide();
    m_detailView->show();

    // Without the consultant's coordinates there is no distance to tell.
    if (m_hasCoordinates && platform::LocationManager::locationServicesEnabled()) {
        // The manager is made and connected only once; a later call to prepareUI reuses it.
        if (!m_locMgr) {
            m_locMgr = new platform::LocationManager(this);
            connect(m_locMgr, &platform::LocationManager::didUpdateLocations, this,
                    &ContactDetailViewController::locationsUpdated);
        }
        m_locMgr->startUpdatingLocation();
    }
}

void ContactDetailViewController::locationsUpdated(const QList<platform::Coordinate>& locations) {
    if (locations.isEmpty() || !m_distanceLabel)
        return;
    // The distance runs from the first reported position to the consultant's coordinates from the
    // reply.
    const double metres = platform::LocationManager::distanceInMeters(
        locations.first(), platform::Coordinate{m_contactDetail.la, m_contactDetail.lo});
    if (m_locMgr)
        m_locMgr->stopUpdatingLocation();
    // The metres are cut to a whole number rather than rounded: 1234.9 shows as "1234米".
    m_distanceLabel->setText(QStringLiteral("%1米").arg(qint64(std::trunc(metres))));
    m_distanceLabel->show();
}

void ContactDetailViewController::showFullLine(int y) {
    auto* line = new QWidget(view());
    line->setObjectName(QStringLiteral("fullLine"));
    line->setGeometry(0, y, platform::Screen::bounds().width(), 1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#E4E4E4;"));
    line->show();
}

bool ContactDetailViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_detailView && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonRelease)) {
        // Taking the press brings the release here; the release is the tap.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            mapOnClick();
        // Both press and release are consumed, so neither goes further; other events and objects
        // go to the base filter.
        return true;
    }
    return CDBaseVC::eventFilter(watched, event);
}

void ContactDetailViewController::emailButtonTap() {
    const QUrl url = platform::ContactUrl::mail(m_contactDetail.email);
    // Without a valid mail URL the tap does nothing.
    if (url.isValid())
        platform::Application::shared().openURL(url);
}

void ContactDetailViewController::callButtonTap() {
    const QUrl url = platform::ContactUrl::telephone(m_contactDetail.telephone);
    // Without a valid telephone URL the tap does nothing.
    if (url.isValid())
        platform::Application::shared().openURL(url);
}

void ContactDetailViewController::mapOnClick() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new DoctorMapViewController, true);
}
