// Scrolls a 10-row and a 10,000-row table through the same 2,000 steps and prints both times and their
// ratio. Since only the rows in sight are built, the ratio should stay near 1.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <cstdio>

#include "platform/widgets/TableView.h"

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

class Rows : public platform::TableViewDataSource {
public:
    explicit Rows(int count) : m_count(count) {}
    int numberOfRowsInSection(TableView*, int) override { return m_count; }
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override {
        TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::CellStyle::Value1, QStringLiteral("Row"));
        cell->textLabel()->setText(QStringLiteral("Row %1").arg(indexPath.row));
        cell->detailTextLabel()->setText(QStringLiteral("detail"));
        return cell;
    }

private:
    int m_count;
};

constexpr int kSteps = 2000;
constexpr int kStep = 9; // not a multiple of the row height, so rows keep coming and going

// Moves back and forth between `from` and `from + span`, the same motion for every table.
double scroll(TableView& table, int from, int span) {
    QElapsedTimer timer;
    timer.start();
    int y = from;
    int direction = 1;
    for (int i = 0; i < kSteps; ++i) {
        if (y + direction * kStep > from + span || y + direction * kStep < from)
            direction = -direction;
        y += direction * kStep;
        table.setContentOffset(QPoint(0, y));
        QCoreApplication::processEvents(); // paints, as on screen
    }
    return timer.nsecsElapsed() / 1e6;
}

double run(int rowCount) {
    Rows rows(rowCount);
    TableView table;
    table.resize(320, 200); // 10 rows of 44 overflow it by 240 points
    table.setDataSource(&rows);
    table.show();
    table.reloadData();
    const int span = 10 * 44 - 200;
    const int from = rowCount > 10 ? (rowCount / 2) * 44 : 0; // the long list scrolls in its middle
    table.setContentOffset(QPoint(0, from));
    QCoreApplication::processEvents();
    scroll(table, from, span); // warm up
    return scroll(table, from, span);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double small = run(10);
    const double large = run(10000);
    std::printf("bench_tableview: %d scroll steps\n", kSteps);
    std::printf("  10 rows:     %8.1f ms\n", small);
    std::printf("  10000 rows:  %8.1f ms\n", large);
    std::printf("  ratio 10000/10: %.2f\n", small > 0 ? large / small : 0.0);
    return 0;
}
