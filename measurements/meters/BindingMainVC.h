#pragma once

#include "core/CDBaseVC.h"

#include <QPointer>
#include <QVariantMap>

namespace platform {
class ScrollView;
}

// "设备绑定" guide for a meter not bound yet: three steps, a picture and a text each, swiped through a page at
// a time, and "立即绑定", which opens the device-number screen empty, to bind. The relative's dictionary, if
// any, is handed on.
class BindingMainVC : public CDBaseVC {
    Q_OBJECT
public:
    explicit BindingMainVC(QObject* parent = nullptr);

    // The kind code: "0" and "1" the pressure meters, "2" the glucose meter.
    void setTypeStr(const QString& kind) { m_typeStr = kind; }
    void setDataDic(const QVariantMap& relative) { m_dataDic = relative; }
    QString typeStr() const { return m_typeStr; }
    QVariantMap dataDic() const { return m_dataDic; }
    platform::ScrollView* scrollView() const { return m_scrollView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void bindNow();

    QString m_typeStr;
    QVariantMap m_dataDic;
    platform::ScrollView* m_scrollView = nullptr;
};
