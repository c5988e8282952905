#pragma once

#include "core/CDBaseVC.h"

#include <QPointer>

// "位置信息": the area around the pharmacy's region (latitude 31.027283, longitude 121.313217, 0.05
// degrees each way) with a mark for the device's position. The desktop has no map tiles: the area is
// drawn plain.
class DoctorMapViewController : public CDBaseVC {
    Q_OBJECT
public:
    static constexpr double kCentreLatitude = 31.027283;
    static constexpr double kCentreLongitude = 121.313217;
    static constexpr double kSpanDegrees = 0.05;

    explicit DoctorMapViewController(QObject* parent = nullptr);

    QWidget* mapView() const { return m_mapView; }

protected:
    void viewDidLoad() override;

private:
    void setMapViewProperty();

    QPointer<QWidget> m_mapView;
};
