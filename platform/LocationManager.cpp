/*
 * Wraps Qt Positioning behind a start/stop switch, with a process-wide mode that the static test
 * seams set. A simulated position is posted to each manager as it starts, disabled mode refuses to
 * start, and system mode makes the default position source on the first start and reuses it
 * afterwards. Every position, real or simulated, passes through deliver(), which drops it once
 * updates have been stopped.
 */
#include "platform/LocationManager.h"

#include <QGeoCoordinate>
#include <QGeoPositionInfoSource>

namespace platform {

namespace {
enum class Mode { System, Simulated, Disabled };
// Shared by every manager in the process; only setSimulatedPosition, setServicesDisabled and reset
// change it.
Mode g_mode = Mode::System;
Coordinate g_simulated;
} // namespace

LocationManager::LocationManager(QObject* parent) : QObject(parent) {}

LocationManager::~LocationManager() = default;

bool LocationManager::locationServicesEnabled() {
    switch (g_mode) {
    case Mode::Simulated:
        return true;
    case Mode::Disabled:
        return false;
    case Mode::System:
        break;
    }
    return !QGeoPositionInfoSource::availableSources().isEmpty();
}

double LocationManager::distanceInMeters(const Coordinate& from, const Coordinate& to) {
    return QGeoCoordinate(from.latitude, from.longitude).distanceTo(QGeoCoordinate(to.latitude, to.longitude));
}

void LocationManager::startUpdatingLocation() {
    if (m_updating || g_mode == Mode::Disabled)
        return;
    m_updating = true;
    if (g_mode == Mode::Simulated) {
        const Coordinate position = g_simulated;
        // Queued, so the position arrives from the event loop after this call returns; a stop made
        // before then makes deliver() drop it.
        QMetaObject::invokeMethod(this, [this, position] { deliver(position); }, Qt::QueuedConnection);
        return;
    }
    if (!m_source) {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
        if (!m_source) {
            // With no source on this system, updating is switched off again and m_source stays
            // null, so a later start tries to create one once more.
            m_updating = false;
            return;
        }
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        m_source->setUpdateInterval(0);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
            const QGeoCoordinate c = info.coordinate();
            // A position without a valid coordinate is not passed on.
            if (c.isValid())
                deliver({c.latitude(), c.longitude()});
        });
    }
    m_source->startUpdates();
}

void LocationManager::stopUpdatingLocation() {
    m_updating = false;
    if (m_source)
        m_source->stopUpdates();
}

void LocationManager::deliver(const Coordinate& position) {
    if (!m_updating)
        return;
    emit didUpdateLocations({position});
}

void LocationManager::setSimulatedPosition(const Coordinate& position) {
    g_mode = Mode::Simulated;
    g_simulated = position;
}

void LocationManager::setServicesDisabled() {
    g_mode = Mode::Disabled;
}

void LocationManager::reset() {
    g_mode = Mode::System;
}

} // namespace platform
