#pragma once

#include <QColor>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace platform {

// One row of a TableView. Put custom subviews into contentView() at absolute positions; the default
// styles also offer a text label, a detail label and an image on the left. Cells with a reuse identifier
// are recycled by the table: prepareForReuse() runs before a recycled cell is handed out again.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class CellStyle {
        Default, // image, text
        Value1,  // image, text on the left, detail text right-aligned on the right
    };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    enum class SelectionStyle { None, Default, Gray };

    explicit TableViewCell(CellStyle style = CellStyle::Default, const QString& reuseIdentifier = QString(),
                           QWidget* parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    CellStyle cellStyle() const { return m_style; }

    QWidget* contentView() const { return m_contentView; }
    // Made on first use. The detail label only shows in styles that have one.
    QLabel* textLabel();
    QLabel* detailTextLabel();
    QLabel* imageView();

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // Shown at the right edge instead of the accessory type's mark. The cell takes ownership; the previous
    // view is deleted. nullptr goes back to the accessory type.
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // The line along the bottom edge. Unless set here, colour and inset follow the table's.
    QColor separatorColor() const;
    void setSeparatorColor(const QColor& color);
    QMargins separatorInset() const;
    void setSeparatorInset(const QMargins& inset);
    bool isSeparatorHidden() const { return m_separatorHidden; }
    void setSeparatorHidden(bool hidden);

    // Called before a recycled cell is handed out again. The default clears selection and highlight.
    virtual void prepareForReuse();

    static QColor defaultSeparatorColor() { return QColor(0xDE, 0xE5, 0xEA); }
    static QMargins defaultSeparatorInset() { return QMargins(15, 0, 0, 0); }

protected:
    // Places the content view, the accessory, the default labels and the separator. Runs on every resize;
    // subclasses that override it should call the base first.
    virtual void layoutSubviews();

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    // The table's separator look, applied when the cell is shown in it.
    void applyTableSeparator(bool shown, const QColor& color, const QMargins& inset);
    QSize accessorySize() const;
    void updateSeparator();

    CellStyle m_style;
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QWidget* m_separator = nullptr;
    QPointer<QLabel> m_textLabel;
    QPointer<QLabel> m_detailTextLabel;
    QPointer<QLabel> m_imageView;
    QPointer<QWidget> m_accessoryView;
    AccessoryType m_accessoryType = AccessoryType::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    bool m_highlighted = false;
    QColor m_backgroundColor = Qt::white;
    std::optional<QColor> m_separatorColor;
    std::optional<QMargins> m_separatorInset;
    bool m_separatorHidden = false;
    bool m_tableShowsSeparator = true;
    QColor m_tableSeparatorColor = defaultSeparatorColor();
    QMargins m_tableSeparatorInset = defaultSeparatorInset();
};

} // namespace platform
