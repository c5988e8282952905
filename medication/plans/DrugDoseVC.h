#pragma once

#include "core/CDBaseVC.h"
#include "platform/WeakInterface.h"

#include <QPointer>

#include <memory>

class DrugModelDelegate;
struct UseDrugModel;
namespace platform {
class ScrollView;
class TimePicker;
} // namespace platform

// "服药剂量": a time and a dose for each intake of the day (at most four), written straight into the plan
// record the editor works on. "确定" tells the editor and goes back.
class DrugDoseVC : public CDBaseVC {
    Q_OBJECT
public:
    static constexpr int kMaxBlocks = 4;
    static constexpr int kBlockHeight = 99;

    explicit DrugDoseVC(std::shared_ptr<UseDrugModel> drugModel, QObject* parent = nullptr);
    ~DrugDoseVC() override;

    void setDelegate(DrugModelDelegate* delegate);
    platform::TimePicker* timeDatePicker() const;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    std::shared_ptr<UseDrugModel> m_drugModel;
    platform::WeakInterface<DrugModelDelegate> m_delegate;
    QPointer<platform::TimePicker> m_timePicker;
    QPointer<platform::ScrollView> m_scrollView;
};
