#pragma once

#include "core/CDBaseVC.h"
#include "core/YMNetLib.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/meters/BoundMeters.h"

#include <QPointer>
#include <QVariantMap>

#include <array>

class QLabel;

// "设备选择": the three network meters a patient can bind, the bound ones marked "已绑". A bound meter opens
// the device-number screen to unbind it, an unbound one the binding guide. The bound meters are asked for
// each time the screen comes into view, so a bind or unbind above it shows on return. Its patient is handed
// on to the screens it opens; in "FRIEND" mode (a relative's) the relative's dictionary travels along too.
class MDVBindingVC : public CDBaseVC, public BindingScreen, public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr const char* kPath = "devices/gprs/patientDevices/binding?";

    explicit MDVBindingVC(const Patient& patient, QObject* parent = nullptr);

    void setTypeStr(const QString& typeStr) override { m_typeStr = typeStr; }
    void setBodyDic(const QVariantMap& bodyDic) override { m_bodyDic = bodyDic; }
    QString typeStr() const { return m_typeStr; }
    bool isFriendMode() const;
    // The patient the requests are for.
    Patient patient() const { return m_patient; }
    bool markShown(BoundMeters::Row row) const;

    void navigationBack() override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowViews {
        QWidget* row = nullptr;
        QWidget* picture = nullptr;
        QWidget* shadow = nullptr;
        QWidget* touch = nullptr;
    };
    void layoutViews();
    void buildBar();
    void buildRow(BoundMeters::Row row);
    void rowTapped(BoundMeters::Row row);
    void applyMarks();

    Patient m_patient;
    QString m_typeStr;
    QVariantMap m_bodyDic;
    BoundMeters m_deviceList;
    std::array<QPointer<QLabel>, BoundMeters::kRows> m_marks;
    std::array<RowViews, BoundMeters::kRows> m_rows;
    QWidget* m_bar = nullptr;
    QWidget* m_barBackground = nullptr;
    QWidget* m_barTitle = nullptr;
};
