#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;

// A row of the relatives list: a round disc, the relative's name and a status label nobody shows yet.
class RelativesListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit RelativesListCell(const QString& reuseIdentifier);

    void setUpView();
    QLabel* titleLbl() const;
    QLabel* statusLbl() const;
    QWidget* headerImage() const;

private:
    QPointer<QWidget> m_headerImage;
    QPointer<QLabel> m_titleLbl;
    QPointer<QLabel> m_statusLbl;
};
