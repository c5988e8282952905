/*
 * Shows the location screen as a plain coloured area filling the page, with a single 30-pixel mark
 * centred in it. Nothing of a particular consultant is passed in.
 */
#include "chat/consult/DoctorMapViewController.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QVBoxLayout>

DoctorMapViewController::DoctorMapViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("DoctorMapViewController"));
}

void DoctorMapViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("位置信息"));
    setTitle(QStringLiteral("位置信息"));
    // Made without a parent; the page layout below takes ownership once it is added.
    m_mapView = new QWidget;
    m_mapView->setObjectName(QStringLiteral("mapView"));
    m_mapView->setAttribute(Qt::WA_StyledBackground);
    // The selector names only this widget, so the colour does not spread to the mark inside it.
    m_mapView->setStyleSheet(QStringLiteral("QWidget#mapView{background:#E8E4D8;}"));
    // Gives the map area its own layout before the area is placed in the page.
    setMapViewProperty();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mapView);
}

void DoctorMapViewController::setMapViewProperty() {
    // The mark the map gives every annotation, the device's position included.
    auto* mark = new platform::ImageView(platform::Image::named(QStringLiteral("blood_glucose_header")));
    mark->setObjectName(QStringLiteral("userLocationMark"));
    mark->setFixedSize(30, 30);
    auto* layout = new QVBoxLayout(m_mapView);
    layout->addWidget(mark, 0, Qt::AlignCenter);
}
