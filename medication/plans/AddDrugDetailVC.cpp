/*
 * Edits one medication plan of a patient and sends it to the server. The whole form is rebuilt
 * from the shared model whenever the intake count or the dose screen changes it. Each text field
 * writes its value back into the model when its editing ends. The dose screen works on the same
 * model object and reports back through modelValue. save checks the model, then posts a new plan
 * or puts an edited one. A drug typed by hand first fetches an upload token; a picked photo later
 * uses that token to store its picture and set the plan's picture address.
 */
#include "medication/plans/AddDrugDetailVC.h"

#include "core/Events.h"
#include "core/ImageCategories.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "medication/plans/AddedMedicationsVC.h"
#include "medication/plans/DrugDoseVC.h"
#include "medication/plans/PlanForm.h"
#include "medication/plans/PlanScreens.h"
#include "medication/plans/PlanViews.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStorage.h"
#include "platform/TextField.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Switch.h"

#include <QBuffer>
#include <QDebug>
#include <QEvent>
#include <QUrl>
#include <QLabel>
#include <QTime>

namespace {
// Text colour for dose lines that are not grey.
const QString kText = QStringLiteral("0x656d78");
// Largest count the picker offers. It equals the four count titles, so count - 1 indexes them.
constexpr int kMaxCount = 4;

// A right-aligned 16-point line of the dose area; grey marks a placeholder.
QLabel* doseLabel(QWidget* parent, const QString& text, bool grey) {
    QLabel* label = planviews::makeLabel(parent, QStringLiteral("doseLine"), 16, grey ? QStringLiteral("0xaaaaaa") : kText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(text);
    return label;
}

// The grey time shown for an intake without one; never written into the plan.
QString defaultTime(int line, int count) {
    switch (line) {
    case 0: return QStringLiteral("8:00");
    // The second intake of two is in the evening, of three or four at midday. Count 2 gives 8:00,
    // 18:00; count 3 gives 8:00, 13:00, 18:00.
    case 1: return count == 2 ? QStringLiteral("18:00") : QStringLiteral("13:00");
    case 2: return QStringLiteral("18:00");
    case 3: return QStringLiteral("24:00");
    default: return QString();
    }
}
} // namespace

// The given model is copied, so the caller's object may go away. No model means a drug typed by
// hand, which alone may change spec and picture and is sent as drugType 0.
AddDrugDetailVC::AddDrugDetailVC(const Patient& patient, const UseDrugModel* model, bool isNew,
                                 QObject* parent)
    : CDBaseVC(parent), m_patient(patient),
      m_currentModel(std::make_shared<UseDrugModel>(model ? *model : UseDrugModel())), m_isNew(isNew),
      m_isSelfAdd(!model), m_numArray{QStringLiteral("一天一次"), QStringLiteral("一天二次"),
                                      QStringLiteral("一天三次"), QStringLiteral("一天四次")} {
    setObjectName(QStringLiteral("AddDrugDetailVC"));
    setNavTitle(QStringLiteral("添加药品"));
    setTitle(QStringLiteral("添加药品"));
}

AddDrugDetailVC::~AddDrugDetailVC() {
    delete m_numPicker.data(); // shown on the window, not in this screen's view
}

void AddDrugDetailVC::setDelegate(DrugModelDelegate* delegate) {
    // Replaces the delegate that is given the model after a successful save.
    m_delegate.reset(delegate);
}

UseDrugModel AddDrugDetailVC::currentModel() const {
    return *m_currentModel;
}

platform::PickerView* AddDrugDetailVC::numPicker() const {
    return m_numPicker;
}

void AddDrugDetailVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // Created without a parent, which is why the destructor deletes it.
    m_numPicker = new platform::PickerView;
    m_numPicker->setObjectName(QStringLiteral("numPicker"));
    m_numPicker->setTitles(m_numArray);
    view()->installEventFilter(this);
    relayoutView();
    // Only a hand-typed drug may take a photo, so only it fetches the upload token (type 3).
    if (m_isSelfAdd)
        YMNetLib::getInstance().connectWithAction(
            planscreens::kUploadTokenPath, QStringLiteral("GET"),
            {{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("type"), QStringLiteral("3")}}, {},
            this);
}

void AddDrugDetailVC::relayoutView() {
    // The old form is hidden at once but deleted later, because this can run from a callback of
    // one of its own controls.
    if (m_scrollView) {
        m_scrollView->hide();
        m_scrollView->deleteLater();
    }
    const int w = planform::width();
    m_scrollView = new platform::ScrollView(view());
    m_scrollView->setObjectName(QStringLiteral("formScrollView"));
    // The area below the bar, so the form scrolls to its last control.
    m_scrollView->setGeometry(view()->rect());
    m_scrollView->setAlwaysBounceVertical(true);
    QWidget* content = m_scrollView->contentView();
    const UseDrugModel& m = *m_currentModel;

    // Rows sit at fixed tops: name 0, picture 60 (84 high), spec 144, count 204, dose 264.
    // Everything below moves down by the dose area's height d.
    planform::addCaption(content, QStringLiteral("药品名称"), 0, 100, 60);
    platform::TextField* name = planform::addField(content, QStringLiteral("nameField"), QStringLiteral("请输入药品名称"), 0, 60);
    name->setText(m.drugNameM);
    name->setDelegate(this);
    planform::addSeparator(content, 60);

    planform::addCaption(content, QStringLiteral("药品图片"), 60, 100, 84);
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("pic_kong.png")), content);
    picture->setObjectName(QStringLiteral("drugPicture"));
    picture->setGeometry(w - 15 - 64, 70, 64, 64);
    picture->setCornerRadius(5);
    picture->setImageURL(m.drugUrlM);
    if (!m_pickedPhoto.isNull())
        picture->setImage(QPixmap::fromImage(m_pickedPhoto));
    // Only a drug typed by hand takes a photo.
    picture->setUserInteractionEnabled(m_isSelfAdd);
    picture->installEventFilter(this);
    m_picture = picture;
    planform::addSeparator(content, 144);

    planform::addCaption(content, QStringLiteral("药品规格"), 144, 100, 60);
    platform::TextField* spec = planform::addField(content, QStringLiteral("specField"), QStringLiteral("请输入药品规格"), 144, 60);
    spec->setText(m.specM);
    spec->setEnabled(m_isSelfAdd);
    spec->setDelegate(this);
    planform::addSeparator(content, 204);

    planform::addCaption(content, QStringLiteral("服药次数"), 204, 100, 60);
    m_countField = planform::addField(content, QStringLiteral("countField"), QStringLiteral("未添加"), 204, 60);
    const int count = m.timesPerDayM.toInt();
    // A stored count outside 1 to 4 leaves the field empty, so its placeholder shows and the dose
    // screen stays closed.
    m_countField->setText(count >= 1 && count <= kMaxCount ? m_numArray.at(count - 1) : QString());
    m_countField->setDelegate(this);
    planform::addSeparator(content, 264);

    planform::addCaption(content, QStringLiteral("服药剂量"), 264, 100, 60);
    const int d = addDoseArea(content, 264);
    planform::addSeparator(content, 264 + d);

    planform::addCaption(content, QStringLiteral("购买量"), 264 + d, 100, 60);
    platform::TextField* amount = planform::addField(content, QStringLiteral("amountField"), QStringLiteral("未添加"), 264 + d, 60);
    amount->setText(m.buyNumM);
    planform::makeNumberField(amount, planform::Number::Whole);
    amount->setDelegate(this);
    planform::addSeparator(content, 324 + d);

    planform::addCaption(content, QStringLiteral("服药提醒"), 324 + d, w - 15, 60);
    auto* remind = new platform::Switch(content);
    remind->setObjectName(QStringLiteral("remindSwitch"));
    remind->setGeometry(w - 65 - 72 + 21, 324 + d + 15, 72, 30);
    // Starts from the plan's stored flag; a plan without one reminds.
    remind->setOn(m.isRemindM != QLatin1String("0"));
    connect(remind, &platform::Switch::valueChanged, this, [this](bool on) {
        m_currentModel->isRemindM = on ? QStringLiteral("1") : QStringLiteral("0");
    });
    planform::addSeparator(content, 384 + d);

    platform::Button* save = planform::addRoundButton(content, QStringLiteral("saveButton"), QStringLiteral("保存"), 424 + d);
    connect(save, &platform::Button::clicked, this, &AddDrugDetailVC::save);
    // Content height is the save button's top (424 + d) plus 70. With three intakes d is 95,
    // giving 589.
    m_scrollView->setContentSize(QSize(w, 494 + d));
    m_scrollView->show();
}

int AddDrugDetailVC::addDoseArea(QWidget* content, int y) {
    const int w = planform::width();
    // An unreadable or negative count counts as zero.
    const int n = std::max(0, m_currentModel->timesPerDayM.toInt());
    // Each intake takes 25 plus 20 of margin, so three intakes give 95. With none, the area is one
    // 60-high placeholder row.
    const int d = n > 0 ? 25 * n + 20 : 60;
    m_doseArea = new QWidget(content);
    m_doseArea->setObjectName(QStringLiteral("doseArea"));
    m_doseArea->setGeometry(w - 15 - 120, y, 120, d);
    m_doseArea->installEventFilter(this);
    if (n == 0) {
        doseLabel(m_doseArea, QStringLiteral("未添加"), true)->setGeometry(0, 0, 120, 60);
        return d;
    }
    for (int i = 0; i < n; ++i) {
        const QString stored = m_currentModel->remindTime(i);
        const QTime time = QTime::fromString(stored, QStringLiteral("HH:mm:ss"));
        // A missing dose shows as 0 units.
        const QString dose = m_currentModel->pillsPerTime(i).isEmpty() ? QStringLiteral("0") : m_currentModel->pillsPerTime(i);
        const bool hasTime = !stored.isEmpty();
        // A stored "08:30:00" shows as 08:30. A time in another form shows as stored. A missing
        // time shows the grey default.
        const QString shown = hasTime ? (time.isValid() ? time.toString(QStringLiteral("HH:mm")) : stored) : defaultTime(i, n);
        QLabel* line = doseLabel(m_doseArea, QStringLiteral("%1/%2单位").arg(shown, dose), !hasTime);
        line->setGeometry(0, 10 + 25 * i, 120, 25);
        // Clicks pass through the lines to the area, whose filter opens the dose screen.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return d;
}

bool AddDrugDetailVC::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the form filling the view on resize. The event still goes on to the base filter.
    if (watched == view() && event->type() == QEvent::Resize && m_scrollView)
        m_scrollView->setGeometry(view()->rect());
    if (watched == m_doseArea && event->type() == QEvent::MouseButtonRelease) {
        openDoseScreen();
        // Returning true consumes the click.
        return true;
    }
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease && m_isSelfAdd) {
        choosePhoto();
        return true;
    }
    return CDBaseVC::eventFilter(watched, event);
}

void AddDrugDetailVC::openDoseScreen() {
    // The dose screen needs a count. This field is empty when the plan's count is not 1 to 4.
    if (!m_countField || m_countField->text().isEmpty()) {
        auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("请先设置服药次数"), QStringLiteral("确认"));
        alert->show();
        return;
    }
    // The dose screen gets this same model pointer, so its edits land in this plan. It reports
    // back through modelValue.
    auto* dose = new DrugDoseVC(m_currentModel);
    dose->setDelegate(this);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(dose, true);
    else
        dose->deleteLater();
}

void AddDrugDetailVC::modelValue(const UseDrugModel& model) {
    *m_currentModel = model;
    relayoutView();
}

void AddDrugDetailVC::textFieldDidBeginEditing(platform::TextField* field) {
    CDBaseVC::textFieldDidBeginEditing(field);
    if (field->objectName() == QLatin1String("amountField")) {
        // The amount starts empty on every edit. Ending without typing stores an empty amount,
        // which save then refuses.
        field->clear();
    } else if (field == m_countField && m_numPicker) {
        // The picker starts on the plan's count, so ending without turning it keeps the count.
        const int count = m_currentModel->timesPerDayM.toInt();
        if (count >= 1 && count <= kMaxCount)
            m_numPicker->selectRow(count - 1);
        // The picker replaces the keyboard for this field while it is edited.
        field->setInputView(m_numPicker);
    }
}

bool AddDrugDetailVC::textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                                      const QString& replacement) {
    if (field && field->objectName() == QLatin1String("amountField"))
        return planform::changeKeepsNumber(field, start, length, replacement, planform::Number::Whole);
    // Other fields refuse only a replacement that is exactly one space; longer text containing
    // spaces passes.
    return replacement != QLatin1String(" ");
}

void AddDrugDetailVC::textFieldDidEndEditing(platform::TextField* field) {
    const QString name = field->objectName();
    if (name == QLatin1String("nameField")) {
        m_currentModel->drugNameM = field->text();
    } else if (name == QLatin1String("amountField")) {
        m_currentModel->buyNumM = field->text();
    } else if (name == QLatin1String("specField")) {
        m_currentModel->specM = field->text();
    } else if (field == m_countField && m_numPicker) {
        // The keyboard is given back before the form is rebuilt.
        field->setInputView(nullptr);
        const int row = m_numPicker->selectedRow();
        // Picker rows 0 to 3 become counts 1 to 4.
        m_currentModel->timesPerDayM = QString::number(row + 1);
        // Rebuilt once this field's editing is over.
        QMetaObject::invokeMethod(this, [this] { relayoutView(); }, Qt::QueuedConnection);
    }
}

// Checks in a fixed order and returns the first failure's message, or an empty string when the
// plan may be sent.
QString AddDrugDetailVC::firstFailedCheck() const {
    const UseDrugModel& m = *m_currentModel;
    if (m.drugNameM.isEmpty())
        return QStringLiteral("药名不能为空");
    if (m.specM.isEmpty())
        return QStringLiteral("规格不能为空");
    if (m.timesPerDayM.isEmpty())
        return QStringLiteral("服药次数不能为空");
    if (m.buyNumM.isEmpty())
        return QStringLiteral("购买量不能为空");
    // A plan may come from the server with a value the number pad could never make.
    if (!planform::isNumber(m.buyNumM, planform::Number::Whole))
        return QStringLiteral("购买量请填写数字");
    // Only intakes within the count are checked; with a count of 2, slots 2 and up are ignored
    // even when filled.
    const int count = std::clamp(m.timesPerDayM.toInt(), 0, UseDrugModel::kMaxIntakes);
    bool anyTime = false;
    bool anyDose = false;
    bool timeWithoutDose = false;
    // With count 2, a time and dose in slot 0 and nothing in slot 1, the plan passes. A time in
    // slot 1 without a dose fails with the dose message.
    for (int k = 0; k < count; ++k) {
        const bool hasTime = !m.remindTime(k).isEmpty();
        const bool hasDose = !m.pillsPerTime(k).isEmpty();
        anyTime = anyTime || hasTime;
        anyDose = anyDose || hasDose;
        timeWithoutDose = timeWithoutDose || (hasTime && !hasDose);
    }
    if (!anyTime)
        return QStringLiteral("服药时间不能为空");
    // Every intake sent needs its dose.
    if (!anyDose || timeWithoutDose)
        return QStringLiteral("服药剂量不能为空");
    // A dose must read as a decimal only where its intake has a time, since only those intakes are
    // sent.
    for (int k = 0; k < count; ++k) {
        if (!m.remindTime(k).isEmpty() && !planform::isNumber(m.pillsPerTime(k), planform::Number::Decimal))
            return QStringLiteral("服药剂量请填写数字");
    }
    return QString();
}

// Builds the request body. A new plan and an edit send the same keys; only the date key differs.
QVariantMap AddDrugDetailVC::body() const {
    const UseDrugModel& m = *m_currentModel;
    const QString& patientId = m_patient.id;
    QVariantMap body{
        {QStringLiteral("patientDrugId"), m.idM},
        {QStringLiteral("drugName"), m.drugNameM},
        {QStringLiteral("spec"), m.specM},
        {QStringLiteral("drugType"), m_isSelfAdd ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("buyNum"), m.buyNumM},
        {QStringLiteral("timesPerDay"), m.timesPerDayM},
        {QStringLiteral("fromPatientId"), patientId},
        {QStringLiteral("patientId"), patientId},
        {QStringLiteral("fromType"), QStringLiteral("1")},
        {QStringLiteral("isRemind"), m.isRemindM.isEmpty() ? QStringLiteral("1") : m.isRemindM},
    };
    // The picture address is sent only when there is one.
    if (!m.drugUrlM.isEmpty())
        body.insert(QStringLiteral("drugImgUrl"), m.drugUrlM);
    body.insert(m_isNew ? QStringLiteral("createDate") : QStringLiteral("updateDate"),
                platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")));
    // Only the intakes of the current count: slots above a lowered count stay in the record, unsent.
    const int count = std::clamp(m.timesPerDayM.toInt(), 0, UseDrugModel::kMaxIntakes);
    for (int k = 0; k < count; ++k) {
        // Intakes without a time are skipped. Count 3 with times in slots 0 and 2 sends
        // remindTime0, pillsPerTime0, remindTime2 and pillsPerTime2.
        if (m.remindTime(k).isEmpty())
            continue;
        body.insert(QStringLiteral("remindTime%1").arg(k), m.remindTime(k));
        body.insert(QStringLiteral("pillsPerTime%1").arg(k), m.pillsPerTime(k));
    }
    return body;
}

void AddDrugDetailVC::save() {
    dismissKeyBoard();
    const QString failed = firstFailedCheck();
    if (!failed.isEmpty()) {
        YMUIUtil::getInstance().showTipViewAutoDis(failed);
        return;
    }
    // Both a new plan (POST) and an edited one (PUT) go to the same path.
    YMNetLib::getInstance().connectWithAction(planscreens::kPlansPath,
                                              m_isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), {}, body(),
                                              this);
}

void AddDrugDetailVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // The token request and the save share these callbacks; the request path tells them apart.
    if (request.path == planscreens::kUploadTokenPath) {
        const QVariant token = reply.toMap().value(QStringLiteral("uptoken"));
        // Nothing was added yet: a refused or unreadable token is told as what it is.
        if (!YMNetDataUtil::isSuccess(reply) || token.typeId() != QMetaType::QString ||
            token.toString().isEmpty()) {
            YMUIUtil::getInstance().showRefusal();
            return;
        }
        m_photoToken = token.toString();
        return;
    }
    if (!YMNetDataUtil::isSuccess(reply)) {
        saveFailed();
        return;
    }
    // After a save, the reminders are told to refresh and the delegate is given the saved model.
    platform::NotificationCenter::defaultCenter().post(events::updateReminds());
    if (DrugModelDelegate* d = m_delegate.get())
        d->modelValue(*m_currentModel);
    if (platform::NavigationController* nav = navigationController()) {
        // Goes back to the first added-medications screen in the stack. Without one, the editor
        // stays shown under the toast.
        for (platform::ViewController* screen : nav->viewControllers()) {
            if (qobject_cast<AddedMedicationsVC*>(screen)) {
                nav->popToViewController(screen, true);
                break;
            }
        }
    }
    YMUIUtil::getInstance().showTipViewAutoDis(m_isNew ? QStringLiteral("添加成功,请下拉刷新")
                                                       : QStringLiteral("修改成功,请下拉刷新"));
}

void AddDrugDetailVC::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // A failed token request shows a network failure; any other failure is a failed save.
    if (request.path == planscreens::kUploadTokenPath)
        YMUIUtil::getInstance().showNetworkFailure();
    else
        saveFailed();
}

void AddDrugDetailVC::saveFailed() {
    YMUIUtil::getInstance().showTipViewAutoDis(m_isNew ? QStringLiteral("添加失败") : QStringLiteral("修改失败"));
}

void AddDrugDetailVC::choosePhoto() {
    auto* sheet = new platform::AlertView(QString(), QString(), QStringLiteral("取消"),
                                          {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    // The sheet and the picker can outlive this screen, so their callbacks check a guarded
    // pointer.
    QPointer<AddDrugDetailVC> self(this);
    sheet->onButton = [self](int index) {
        if (!self || index == 0)
            return;
        // Button 0 is cancel, 1 the camera and 2 the photo library.
        const auto source = index == 1 ? platform::ImagePicker::Source::Camera
                                       : platform::ImagePicker::Source::PhotoLibrary;
        if (!platform::ImagePicker::isSourceTypeAvailable(source)) {
            qInfo() << "no camera on this device";
            return;
        }
        platform::ImagePicker::pick(source, self, [self](const QImage& image) {
            if (self)
                self->photoPicked(image);
        });
    };
    sheet->show();
}

void AddDrugDetailVC::photoPicked(const QImage& image) {
    if (image.isNull()) {
        qInfo() << "您取消了选择图片";
        return;
    }
    // The photo is cut to 512 by 512 with rounded corners of radius 25 before upload.
    const QImage rounded = wiRoundedRectImage::createRoundedRectImage(image, QSizeF(512, 512), 25);
    QByteArray bytes;
    QByteArray type = "image/png";
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        rounded.save(&buffer, "PNG");
    }
    // If PNG encoding yields nothing, JPEG at full quality is tried, and the content type follows
    // it.
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        rounded.save(&buffer, "JPEG", 100);
        type = "image/jpeg";
    }
    // Any loading view already up is hidden first, so only the upload's own shows.
    YMUIUtil::getInstance().hideLoadingView();
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("照片上传中..."));
    QPointer<AddDrugDetailVC> self(this);
    // The storage key comes from the current time. The token is the one fetched when the screen
    // loaded.
    platform::ObjectStorage::put(QUrl(planscreens::photoUploadBase()), platform::ObjectStorage::uniqueKey(platform::Clock::now()),
                                 m_photoToken, bytes, type, this,
                                 [self, image](const QVariantMap& reply, const QString& error) {
                                     if (self)
                                         self->photoUploaded(image, reply, error);
                                 });
}

// A failed upload keeps the picture the plan had and says so.
void AddDrugDetailVC::photoUploaded(const QImage& image, const QVariantMap& reply, const QString& error) {
    YMUIUtil::getInstance().hideLoadingView();
    const QString name = reply.value(QStringLiteral("name")).toString();
    if (!error.isEmpty() || name.isEmpty()) {
        qWarning() << "drug photo upload failed:" << error << reply;
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("照片上传失败"));
        return;
    }
    // The plan keeps the bucket address plus the stored name, so the next save sends the photo.
    m_currentModel->drugUrlM = planscreens::photoBucketBase() + QLatin1Char('/') + name;
    // Kept so a rebuilt form still shows the picked photo instead of loading it from the address.
    m_pickedPhoto = image;
    if (auto* picture = qobject_cast<platform::ImageView*>(m_picture.data())) {
        picture->setImage(QPixmap::fromImage(image));
    }
}
