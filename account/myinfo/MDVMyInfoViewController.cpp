/*
 * Edits one patient's profile (name, sex, weight, height, birthday, emergency phone) and avatar in
 * a seven-row table. Each appearance sends a GET for the profile, except the return from the crop
 * screen. The reply is stored with keepHealthProfile and the table is reloaded. Every rebuilt cell
 * then reads its text back through cachedText. Sex, weight and height edit through a PickerView
 * and the birthday through a DatePicker, each set as the field's input view; a field property
 * marks wheels the person turned, so textFieldDidEndEditing writes only those. The avatar runs as
 * a chain: token request, source sheet, image picker, crop screen, passImage, upload, and finally
 * the shown picture in Session.
 */
#include "account/myinfo/MDVMyInfoViewController.h"

#include "core/AppSettings.h"
#include "core/Events.h"
#include "core/ImageCategories.h"
#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMNoCopyTextField.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStorage.h"
#include "platform/Screen.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QBuffer>
#include <QDate>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMyInfo, "mdv.account.myinfo")

namespace {
// Row indices match the order of m_leftTitleArray; rows 1 to 5 are addressed by plain numbers in
// the switches below, and the phone is the last row, index 6.
constexpr int kAvatarRow = 0;
constexpr int kPhoneRow = 6;
// Set on a field whose wheel the person turned during this edit.
const char* const kTurned = "mdvPickerTurned";

// Inclusive range as text; numbers(50, 150) gives 101 entries "50" to "150", and first > last
// gives an empty list.
QStringList numbers(int first, int last) {
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QString::number(i);
    return list;
}

// A whole number of the profile as text; a value the profile lacks stays empty (never "0").
QString wholeNumberText(const QVariantMap& profile, const QString& key) {
    // The trimmed text is rewritten through integerValue, so the field holds the same form as the
    // wheel titles that attachPicker looks up with indexOf; for example, " 70 " becomes "70".
    const QString text = YMNetDataUtil::textValue(profile.value(key)).trimmed();
    return text.isEmpty() ? QString() : QString::number(YMNetDataUtil::integerValue(text));
}

QDate birthdayDate(const QString& text) {
    // Each format is tried on the prefix as long as the format itself. "19900512" fails
    // "yyyy-MM-dd" and "yyyyMMddHHmmss", because it has no time part, and then parses as
    // "yyyyMMdd". "1990-05-12 08:00" parses on its first ten characters.
    for (const char* format : {"yyyy-MM-dd", "yyyyMMddHHmmss", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(text.left(QString::fromLatin1(format).size()), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    // No format matched: callers treat the null date as an empty field, or open the date wheel on
    // today.
    return QDate();
}

// Serialises the image into memory in the named format; quality -1 leaves the choice to Qt.
// uploadAvatar takes an empty result to mean the format could not be written.
QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}
} // namespace

MDVMyInfoViewController::MDVMyInfoViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVMyInfoViewController"));
    // The title order fixes the row meanings used by cellForRowAtIndexPath, cachedText,
    // didSelectRowAtIndexPath and the kAvatarRow/kPhoneRow constants.
    m_leftTitleArray = {QStringLiteral("头像"),     QStringLiteral("姓名"),     QStringLiteral("性别"),
                        QStringLiteral("体重(KG)"), QStringLiteral("身高(CM)"), QStringLiteral("年龄"),
                        QStringLiteral("紧急联系人电话")};
    m_genderArray = {QStringLiteral("男"), QStringLiteral("女")};
    // Weight wheel runs 50 to 150 and height wheel 160 to 250; a cached value outside these ranges
    // still shows in the field, but its wheel opens on the first entry.
    m_weightArray = numbers(50, 150);
    m_heightArray = numbers(160, 250);
}

QString MDVMyInfoViewController::avatarUploadBase() {
    return AppSettings::instance().serverBase() + QStringLiteral("/storage/upload");
}

// avatarUploaded joins this base, a slash and the name the storage reply gives to form the
// avatar's address.
QString MDVMyInfoViewController::avatarAddressBase() {
    return AppSettings::instance().serverBase() + QStringLiteral("/storage/drugs");
}

void MDVMyInfoViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("个人信息"));
    setTitle(QStringLiteral("个人信息"));
    const QSize screen = platform::Screen::bounds().size();
    const int W = screen.width();
    const int H = screen.height();
    m_myInfoTable = new platform::TableView(view());
    m_myInfoTable->setObjectName(QStringLiteral("myInfoTable"));
    // 414 points is the whole table: the 84-point avatar row plus six 55-point rows (84 + 6 × 55 =
    // 414). That is why scrolling is turned off.
    m_myInfoTable->setGeometry(0, 0, W, 414);
    m_myInfoTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myInfoTable->setScrollEnabled(false);
    m_myInfoTable->setDataSource(this);
    m_myInfoTable->setDelegate(this);

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    // The view starts below the 64-point bar.
    m_sureButton->setGeometry(15, H - 70 - 64, W - 30, 35);
    m_sureButton->setTitle(QStringLiteral("确定"));
    m_sureButton->setTitleColor(Qt::white);
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#2AC4FB"))));
    m_sureButton->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#DEE5EA"))),
                                     platform::Button::Highlighted);
    connect(m_sureButton, &platform::Button::clicked, this, &MDVMyInfoViewController::sureButtonAction);
}

// Runs from both viewWillAppear and viewDidAppear, keeping the tab bar hidden and the navigation
// bar shown while this screen is up.
void MDVMyInfoViewController::showBars() {
    setTitle(QStringLiteral("个人信息"));
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void MDVMyInfoViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars();
    // picturePicked sets the flag before presenting the crop screen. Coming back consumes it and
    // skips the fetch, whose reload would rebuild every field from the cache and drop what the
    // person had typed.
    if (m_keepEdits)
        m_keepEdits = false;
    else
        getData();
}

void MDVMyInfoViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars();
}

void MDVMyInfoViewController::getData() {
    // The reply comes back to NetDoOverSuccess or NetDoOverFaild, which recognise it by the GET
    // method and profilePath().
    YMNetLib::getInstance().connectWithAction(
        profilePath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id}}, {}, this);
}

int MDVMyInfoViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_leftTitleArray.size());
}

qreal MDVMyInfoViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // These heights match the separator lines drawn in cellForRowAtIndexPath at y 83 and y 54.
    return indexPath.row == kAvatarRow ? 84 : 55;
}

platform::TextField* MDVMyInfoViewController::makeField(QWidget* cell, const QRect& frame, const QString& name) {
    // The gender field is the only one built as a YMNoCopyTextField, chosen by its object name.
    // All fields get this controller as delegate, so editing events reach textFieldDidEndEditing
    // and textFieldShouldChangeCharacters.
    platform::TextField* field =
        name == QLatin1String("genderTextField") ? new YMNoCopyTextField(cell) : new platform::TextField(cell);
    field->setObjectName(name);
    field->setGeometry(frame);
    field->setPlaceholderText(QStringLiteral("必填"));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background:transparent;font-size:14px;"));
    field->setDelegate(this);
    return field;
}

platform::PickerView* MDVMyInfoViewController::attachPicker(platform::TextField* field, const QStringList& values) {
    auto* picker = new platform::PickerView;
    picker->setObjectName(field->objectName() + QStringLiteral("Picker"));
    picker->setTitles(values);
    // The wheel opens on the field's value; a value not in the list (indexOf gives -1) opens on
    // row 0. For example, "70" in the weight list opens on row 20.
    picker->selectRow(std::max<int>(0, int(values.indexOf(field->text()))));
    // Only a wheel turn marks the field; textFieldDidEndEditing reads and clears the mark.
    connect(picker, &platform::PickerView::didSelectRow, field, [field] { field->setProperty(kTurned, true); });
    // The picker has no parent widget, so it is deleted when its field goes.
    connect(field, &QObject::destroyed, picker, &QObject::deleteLater);
    field->setInputView(picker);
    return picker;
}

void MDVMyInfoViewController::attachDatePicker(platform::TextField* field) {
    const QDate today = platform::Clock::today();
    const QDate shown = birthdayDate(field->text());
    auto* picker = new platform::DatePicker(platform::DatePicker::Mode::Date,
                                            QDateTime(shown.isValid() ? shown : today, QTime(0, 0)));
    picker->setMinimumDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    picker->setMaximumDate(QDateTime(today, QTime(0, 0)));
    picker->setObjectName(QStringLiteral("datePicker"));
    connect(picker, &platform::DatePicker::dateChanged, field, [field] { field->setProperty(kTurned, true); });
    connect(field, &QObject::destroyed, picker, &QObject::deleteLater);
    field->setInputView(picker);
}

platform::TableViewCell* MDVMyInfoViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath& indexPath) {
    const int W = platform::Screen::bounds().width();
    // An out-of-range index is clamped to the nearest row; 9, for example, builds the phone row.
    const int row = std::clamp(indexPath.row, 0, int(m_leftTitleArray.size()) - 1);
    // A new cell and new fields are made on every call, so the m_… field pointers always name the
    // fields of the latest build. Old ones turn null through QPointer when their cells are
    // destroyed.
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(m_leftTitleArray.at(row));
    cell->textLabel()->setStyleSheet(QStringLiteral("color:#656D78;font-size:15px;"));
    auto* line = new QWidget(cell);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    line->setGeometry(0, row == kAvatarRow ? 83 : 54, W, 1);

    const QRect fieldFrame(80, 0, W - 95, 55);
    switch (row) {
    case kAvatarRow:
        m_mHeaderImage = new platform::ImageView(platform::Image::named(QStringLiteral("home_header"), QSize(64, 64)), cell);
        m_mHeaderImage->setObjectName(QStringLiteral("mHeaderImage"));
        m_mHeaderImage->setGeometry(W - 79, 10, 64, 64);
        // A crop made on this screen outranks the patient's stored picture, so a reload does not
        // bring back the old avatar.
        if (!m_avatar.isNull())
            m_mHeaderImage->setImage(m_avatar);
        else
            m_mHeaderImage->setImageURL(m_patient.pictureUrl);
        break;
    case 1:
        m_nameTextField = makeField(cell, fieldFrame, QStringLiteral("nameTextField"));
        m_nameTextField->setText(cachedText(row));
        break;
    case 2:
        m_genderTextField = makeField(cell, fieldFrame, QStringLiteral("genderTextField"));
        m_genderTextField->setText(cachedText(row));
        attachPicker(m_genderTextField, m_genderArray);
        break;
    case 3:
        m_weightTextField = makeField(cell, fieldFrame, QStringLiteral("weightTextField"));
        m_weightTextField->setText(cachedText(row));
        attachPicker(m_weightTextField, m_weightArray);
        break;
    case 4:
        m_heightTextField = makeField(cell, fieldFrame, QStringLiteral("heightTextField"));
        m_heightTextField->setText(cachedText(row));
        attachPicker(m_heightTextField, m_heightArray);
        break;
    case 5:
        m_birthdayTextField = makeField(cell, fieldFrame, QStringLiteral("birthdayTextField"));
        m_birthdayTextField->setText(cachedText(row));
        attachDatePicker(m_birthdayTextField);
        break;
    default:
        // The phone field gets no input view, so textFieldShouldChangeCharacters lets typing
        // through, and didSelectRowAtIndexPath does not focus it.
        m_phoneTextField = makeField(cell, QRect(120, 0, W - 135, 44), QStringLiteral("phoneTextField"));
        m_phoneTextField->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
        m_phoneTextField->setText(cachedText(row));
        break;
    }
    return cell;
}

QString MDVMyInfoViewController::cachedText(int row) const {
    // Each row reads the cache afresh, so the fields show the last profile kept for this patient;
    // with nothing kept, every row is empty.
    const QVariantMap profile = keptHealthProfile(m_patient.id);
    switch (row) {
    case 1:
        return YMNetDataUtil::textValue(profile.value(QStringLiteral("patientName")));
    case 2: {
        // 1 a man, 2 a woman; anything else is not known.
        const qlonglong sex = YMNetDataUtil::integerValue(profile.value(QStringLiteral("sex")));
        return sex == 1 ? m_genderArray.at(0) : sex == 2 ? m_genderArray.at(1) : QString();
    }
    case 3:
        return wholeNumberText(profile, QStringLiteral("weight"));
    case 4:
        return wholeNumberText(profile, QStringLiteral("height"));
    case 5: {
        // Shown as the date picker writes it, whatever form the server kept.
        const QDate date = birthdayDate(YMNetDataUtil::textValue(profile.value(QStringLiteral("birthday"))).trimmed());
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    case kPhoneRow: {
        const QString phone = YMNetDataUtil::textValue(profile.value(QStringLiteral("relativePhone"))).trimmed();
        // A phone that fails isValidNumber is shown empty, so the required check on saving asks
        // for it again.
        return YMUtil::isValidNumber(phone) ? phone : QString();
    }
    default:
        return QString();
    }
}

void MDVMyInfoViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath) {
    if (tableView)
        tableView->deselectRowAtIndexPath(indexPath, true);
    // Indexed by row; slot 0 is the avatar row, which has no field, and the phone row lies past
    // the end, so the range check below also guards the array.
    platform::TextField* fields[] = {nullptr, m_nameTextField, m_genderTextField, m_weightTextField,
                                     m_heightTextField, m_birthdayTextField};
    if (indexPath.row == kAvatarRow)
        startAvatarRoad();
    else if (indexPath.row > 0 && indexPath.row < kPhoneRow && fields[indexPath.row])
        fields[indexPath.row]->becomeFirstResponder();
}

void MDVMyInfoViewController::textFieldDidEndEditing(platform::TextField* field) {
    if (!field)
        return;
    // A wheel writes only what the person turned it to, or its first choice into an empty field: leaving it
    // untouched keeps the value the field had.
    const bool turned = field->property(kTurned).toBool();
    // The mark is cleared first so the next edit of this field starts unmarked.
    field->setProperty(kTurned, QVariant());
    // Example: an empty weight field left untouched receives row 0, "50", and an empty birthday
    // receives the date the wheel shows, today. A filled field left untouched keeps its text.
    if (!turned && !field->text().isEmpty())
        return;
    if (field == m_birthdayTextField) {
        if (auto* picker = qobject_cast<platform::DatePicker*>(field->inputView()))
            field->setText(picker->date().date().toString(QStringLiteral("yyyy-MM-dd")));
    } else if (auto* picker = qobject_cast<platform::PickerView*>(field->inputView())) {
        // value() gives an empty string if the selected row lies outside the titles.
        field->setText(picker->titles().value(picker->selectedRow()));
    }
}

bool MDVMyInfoViewController::textFieldShouldChangeCharacters(platform::TextField* field, int, int,
                                                              const QString&) {
    if (!field)
        return true;
    // Picked fields change only through their wheels.
    return !field->inputView();
}

void MDVMyInfoViewController::sureButtonAction() {
    const std::pair<platform::TextField*, const char*> required[] = {
        {m_nameTextField, "请输入姓名"},     {m_genderTextField, "请选择性别"},   {m_heightTextField, "请输入身高"},
        {m_weightTextField, "请输入体重"},   {m_birthdayTextField, "请输入生日"},
        {m_phoneTextField, "请输入紧急联系人电话"}};
    // Fields are checked in the listed order, and the first empty one shows its message and stops
    // the save.
    for (const auto& [field, message] : required) {
        if (!YMUtil::validateTextField(field)) {
            YMUIUtil::getInstance().showTipViewAutoDis(QString::fromUtf8(message));
            return;
        }
    }
    const QVariantMap body{
        {QStringLiteral("patientId"), m_patient.id},
        {QStringLiteral("sex"), m_genderTextField->text() == m_genderArray.at(0) ? QStringLiteral("1")
                                                                                  : QStringLiteral("2")},
        {QStringLiteral("birthday"), QString(m_birthdayTextField->text()).remove(QLatin1Char('-'))},
        {QStringLiteral("height"), m_heightTextField->text()},
        {QStringLiteral("weight"), m_weightTextField->text()},
        {QStringLiteral("patientName"), m_nameTextField->text()},
        {QStringLiteral("relativePhone"), m_phoneTextField->text()},
    };
    // On success, NetDoOverSuccess pops this screen.
    YMNetLib::getInstance().connectWithAction(savePath(), QStringLiteral("PUT"), {}, body, this);
}

void MDVMyInfoViewController::startAvatarRoad() {
    // The success handler recognises this request by method "ACTION" and a path beginning with
    // tokenAction().
    const QString action = YMNetDataUtil::formateSysHeadWithAction(tokenAction()) +
                           YMNetDataUtil::formateQuery({{QStringLiteral("patientId"), m_patient.id},
                                                        {QStringLiteral("type"), QStringLiteral("1")}});
    // Its reply carries the upload token that uploadAvatar later sends with the picture.
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}

void MDVMyInfoViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only the part of the path before "?" is logged, so query values stay out of the log.
    qCInfo(lcMyInfo).noquote() << "reply to" << request.method << request.path.section(QLatin1Char('?'), 0, 0);
    const bool success = YMNetDataUtil::isSuccess(reply);
    if (request.is(QStringLiteral("GET"), profilePath())) {
        if (!success) {
            YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("获取信息失败"));
            return;
        }
        // The profile is kept under this screen's patient, then the reload makes cachedText refill
        // every field.
        keepHealthProfile(m_patient.id, Tool::changeType(std::move(reply)).toMap());
        if (m_myInfoTable)
            m_myInfoTable->reloadData();
    } else if (request.is(QStringLiteral("PUT"), savePath())) {
        if (!success) {
            YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("个人资料保存失败"));
            return;
        }
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(true);
    } else if (request.method == QLatin1String("ACTION") && request.path.startsWith(tokenAction())) {
        if (!success)
            return;
        // Stored for uploadAvatar; the source sheet opens only after the token has arrived.
        m_tokenStr = YMNetDataUtil::textValue(reply.toMap().value(QStringLiteral("uptoken")));
        showSourceSheet();
    }
}

void MDVMyInfoViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // Profile and save failures show their own messages; any other request, such as the token
    // request, shows the general network failure.
    if (request.is(QStringLiteral("GET"), profilePath()))
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("获取信息失败"));
    else if (request.is(QStringLiteral("PUT"), savePath()))
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("个人资料保存失败"));
    else
        YMUIUtil::getInstance().showNetworkFailure();
}

void MDVMyInfoViewController::showSourceSheet() {
    auto* sheet = new platform::AlertView(QString(), QString(), QStringLiteral("取消"),
                                          {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    QPointer<MDVMyInfoViewController> self(this);
    // Button 0 is cancel, 1 the camera and 2 the album; the QPointer skips the call if this screen
    // is gone before a choice is made.
    sheet->onButton = [self](int index) {
        if (self && index > 0)
            self->pickPicture(index == 1);
    };
    sheet->show();
}

void MDVMyInfoViewController::pickPicture(bool camera) {
    auto source = camera ? platform::ImagePicker::Source::Camera : platform::ImagePicker::Source::PhotoLibrary;
    // Without a camera, the album opens instead of failing.
    if (camera && !platform::ImagePicker::isSourceTypeAvailable(source)) {
        qCInfo(lcMyInfo) << "模拟器无法打开相机";
        source = platform::ImagePicker::Source::PhotoLibrary;
    }
    QPointer<MDVMyInfoViewController> self(this);
    // A null image does not advance to the crop screen.
    platform::ImagePicker::pick(source, this, [self](const QImage& image) {
        if (self && !image.isNull())
            self->picturePicked(image);
    });
}

void MDVMyInfoViewController::picturePicked(const QImage& image) {
    // A smaller copy, passed through JPEG as the phone's picker hands it.
    QImage scaled = ClacSize::scaleImageToScale(image, 0.3);
    // Re-encoded at quality 100 and decoded back; if decoding gives nothing, the scaled copy is
    // used as is.
    const QImage decoded = QImage::fromData(encoded(scaled, "JPEG", 100), "JPEG");
    auto* capture = new YMCaptureViewController;
    capture->setDelegate(this);
    capture->setCurrentImage(decoded.isNull() ? scaled : decoded);
    m_captureScreen = capture;
    // Set before presenting, so the crop screen's return is caught by viewWillAppear.
    m_keepEdits = true;
    presentViewController(capture, true);
}

void MDVMyInfoViewController::passImage(const QImage& image) {
    if (image.isNull())
        return;
    // The 47×47 rounded copy is only for display; the unrounded crop is what gets uploaded.
    m_avatar = QPixmap::fromImage(wiRoundedRectImage::createRoundedRectImage(image, QSizeF(47, 47), 25));
    if (m_mHeaderImage)
        m_mHeaderImage->setImage(m_avatar);
    uploadAvatar(image);
}

void MDVMyInfoViewController::uploadAvatar(const QImage& crop) {
    QByteArray bytes = encoded(crop, "PNG");
    QByteArray type = "image/png";
    // If PNG writing yields no bytes, the crop goes up as JPEG with its matching content type.
    if (bytes.isEmpty()) {
        bytes = encoded(crop, "JPEG", 100);
        type = "image/jpeg";
    }
    // Every upload under a key of its own, so no avatar replaces another account's.
    QPointer<MDVMyInfoViewController> self(this);
    // The key is built from the current time, and m_tokenStr is the token from the last token
    // reply.
    platform::ObjectStorage::put(QUrl(avatarUploadBase()), platform::ObjectStorage::uniqueKey(platform::Clock::now()),
                                 m_tokenStr, bytes, type, this,
                                 [self](const QVariantMap& reply, const QString& error) {
                                     if (self)
                                         self->avatarUploaded(reply, error);
                                 });
}

// The stored picture becomes the shown person's, so every screen that shows the avatar finds it.
void MDVMyInfoViewController::avatarUploaded(const QVariantMap& reply, const QString& error) {
    // A transport error leaves the shown picture unchanged.
    if (!error.isEmpty()) {
        qCWarning(lcMyInfo) << "avatar upload failed:" << error;
        YMUIUtil::getInstance().showNetworkFailure();
        return;
    }
    const QString name = YMNetDataUtil::textValue(reply.value(QStringLiteral("name")));
    // A reply without a stored name gives no address to build, so the avatar is not changed.
    if (name.isEmpty()) {
        qCWarning(lcMyInfo) << "avatar upload answered without a name:" << reply;
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    qCInfo(lcMyInfo) << "avatar uploaded as" << name;
    // Example: a name "a.png" sets the shown picture to the server base + "/storage/drugs/a.png".
    Session::current().setShownPicture(avatarAddressBase() + QLatin1Char('/') + name);
}

// These getters return null for widgets already destroyed, and the field getters give the fields
// of the newest cells.
platform::TableView* MDVMyInfoViewController::myInfoTable() const {
    return m_myInfoTable;
}

platform::Button* MDVMyInfoViewController::sureButton() const {
    return m_sureButton;
}

platform::TextField* MDVMyInfoViewController::nameTextField() const {
    return m_nameTextField;
}

platform::TextField* MDVMyInfoViewController::genderTextField() const {
    return m_genderTextField;
}

platform::TextField* MDVMyInfoViewController::weightTextField() const {
    return m_weightTextField;
}

platform::TextField* MDVMyInfoViewController::heightTextField() const {
    return m_heightTextField;
}

platform::TextField* MDVMyInfoViewController::birthdayTextField() const {
    return m_birthdayTextField;
}

platform::TextField* MDVMyInfoViewController::phoneTextField() const {
    return m_phoneTextField;
}

platform::ImageView* MDVMyInfoViewController::headerImage() const {
    return m_mHeaderImage;
}
