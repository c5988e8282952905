#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QGeoPositionInfoSource;

namespace platform {

// A place on the earth in degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

// The device's location over Qt Positioning. Positions are never written to the log.
//
// Test seam: setSimulatedPosition() makes the services enabled and hands every started manager that
// position (from the event loop); setServicesDisabled() turns them off. reset() goes back to the system.
class LocationManager : public QObject {
    Q_OBJECT
public:
    explicit LocationManager(QObject* parent = nullptr);
    ~LocationManager() override;

    // Whether the device can tell where it is (a positioning source exists, or a test gave a position).
    static bool locationServicesEnabled();
    // Metres along the earth's surface.
    static double distanceInMeters(const Coordinate& from, const Coordinate& to);

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }

    static void setSimulatedPosition(const Coordinate& position);
    static void setServicesDisabled();
    static void reset();

signals:
    // The newest position first.
    void didUpdateLocations(const QList<platform::Coordinate>& locations);

private:
    void deliver(const Coordinate& position);

    QPointer<QGeoPositionInfoSource> m_source;
    bool m_updating = false;
};

} // namespace platform
