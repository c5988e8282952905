/*
 * Builds the look of a relatives row once per cell: a brown 64-point disc, a title label and a
 * pill-shaped status label that starts hidden. The accessors hand these widgets to whoever fills
 * the row.
 */
#include "account/relatives/RelativesListCell.h"

#include <QLabel>

RelativesListCell::RelativesListCell(const QString& reuseIdentifier)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier) {}

void RelativesListCell::setUpView() {
    // The title label doubles as the built flag, so setting up a reused cell again keeps its one
    // set of widgets instead of stacking new ones.
    if (m_titleLbl)
        return;
    m_headerImage = new QWidget(contentView());
    m_headerImage->setAttribute(Qt::WA_StyledBackground);
    m_headerImage->setStyleSheet(QStringLiteral("background:#996633;border-radius:32px;"));
    m_headerImage->setGeometry(15, 10, 64, 64);
    m_titleLbl = new QLabel(QStringLiteral("爸爸"), contentView());
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setStyleSheet(QStringLiteral("color:#656D78;font-size:14px;"));
    m_titleLbl->setGeometry(89, 22, 320 - 124, 20);
    m_statusLbl = new QLabel(QStringLiteral("三天未测"), contentView());
    m_statusLbl->setAlignment(Qt::AlignCenter);
    m_statusLbl->setStyleSheet(QStringLiteral(
        "color:#656D78;font-size:14px;background:orange;border:1px solid orange;border-radius:10px;"));
    m_statusLbl->setGeometry(89, 46, 80, 20);
    m_statusLbl->hide();
}

QLabel* RelativesListCell::titleLbl() const {
    return m_titleLbl;
}

QLabel* RelativesListCell::statusLbl() const {
    return m_statusLbl;
}

QWidget* RelativesListCell::headerImage() const {
    return m_headerImage;
}
