// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tabulka hodnot: a window with y of every drawn curve at the table's x values, which a screen
// reader reads as a table with row and column headers; Ctrl+C copies it as tab-separated text a
// spreadsheet takes, with the values exact; Escape closes it.

#include <QDialog>
#include <QString>

#include "engine/Scene.h"

class QTableWidget;

namespace lomivka {

// The table's texts: its column headers, and for each x its row header and a cell per curve.
struct ValuesTableText {
    QStringList columns;  // one per curve
    QStringList spokenColumns;
    struct Row {
        QString x;
        QString spokenX;
        QStringList cells;      // as shown
        QStringList exact;      // as copied
        QStringList spoken;     // as a screen reader says it, naming the row and column
    };
    std::vector<Row> rows;
};
// The curves drawn since Mazání, at the x values of the last one's limits.
ValuesTableText valuesTableOf(const Scene& scene);
// Tab-separated, a header line first; the exact values.
QString tabSeparated(const ValuesTableText& table);

class ValuesTable final : public QDialog {
public:
    ValuesTable(const Scene& scene, QWidget* parent);
    QTableWidget* table() const { return table_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copy() const;

    ValuesTableText text_;
    QTableWidget* table_;
};

}  // namespace lomivka
