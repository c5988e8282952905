#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"

#include <QPointer>
#include <QVariantMap>

class APScrollView;

// "设备绑定" guide for a meter not bound yet: three steps, a picture and a text each, swiped through a page
// at a time, and "立即绑定", which opens the device-number screen empty, to bind for the guide's patient. The
// relative's dictionary, if any, is handed on.
class BindingMainVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit BindingMainVC(const Patient& patient, QObject* parent = nullptr);

    // The kind code: "0" and "1" the pressure meters, "2" the glucose meter.
    void setTypeStr(const QString& kind) { m_typeStr = kind; }
    void setDataDic(const QVariantMap& relative) { m_dataDic = relative; }
    QString typeStr() const { return m_typeStr; }
    QVariantMap dataDic() const { return m_dataDic; }
    Patient patient() const { return m_patient; }
    APScrollView* scrollView() const { return m_scrollView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void bindNow();

    Patient m_patient;
    QString m_typeStr;
    QVariantMap m_dataDic;
    APScrollView* m_scrollView = nullptr;
};
