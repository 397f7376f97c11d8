// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValuesTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeySequence>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <charconv>

#include "SpokenTexts.h"
#include "Texts.h"
#include "engine/ValueTable.h"

namespace lomivka {

namespace {

// Enough digits to tell the values of a lesson apart on screen; the copy keeps them all.
constexpr int kShownDigits = 6;

QString written(long double v, std::optional<int> digits) {
    if (v == 0) v = 0;  // -2.5·0² is no "-0" to a pupil
    char buffer[64];
    const auto result = digits ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, *digits)
                               : std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::vector<const SceneDrawing*> curvesOf(const Scene& scene) {
    std::vector<const SceneDrawing*> curves;
    for (const SceneDrawing* d : scene.drawings())
        if (d->progress.step >= DrawingStep::Curve) curves.push_back(d);
    return curves;
}

QTableWidgetItem* headerItem(const QString& shown, const QString& spoken) {
    auto* item = new QTableWidgetItem(shown);
    item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

}  // namespace

ValuesTableText valuesTableOf(const Scene& scene) {
    ValuesTableText table;
    const std::vector<const SceneDrawing*> curves = curvesOf(scene);
    if (curves.empty()) return table;
    for (const SceneDrawing* d : curves) {
        table.columns << texts::valuesTableColumn(written(d->input.a.value(), kShownDigits));
        table.spokenColumns << texts::spokenTableColumn(d->input);
    }
    for (const long double x : tableXs(curves.back()->input)) {
        ValuesTableText::Row row{written(x, kShownDigits), texts::spokenTableRow(x), {}, {}, {}};
        for (const SceneDrawing* d : curves) {
            const TableValue v = tableValue(d->input, x);
            const QString outside = QString::fromUtf8(texts::kOutsidePicture);
            row.cells << (v.y && v.inside ? written(*v.y, kShownDigits) : outside);
            row.exact << (v.y ? written(*v.y, std::nullopt) : outside);
            row.spoken << texts::spokenTableCell(d->input, x);
        }
        table.rows.push_back(row);
    }
    return table;
}

QString tabSeparated(const ValuesTableText& table) {
    QStringList lines{(QStringList{QStringLiteral("x")} + table.columns).join(u'\t')};
    for (const ValuesTableText::Row& row : table.rows) lines << (QStringList{row.x} + row.exact).join(u'\t');
    return lines.join(u'\n') + u'\n';
}

ValuesTable::ValuesTable(const Scene& scene, QWidget* parent) : QDialog(parent), text_(valuesTableOf(scene)) {
    setWindowTitle(QString::fromUtf8(texts::kValuesTableName));
    setObjectName(QStringLiteral("valuesTable"));
    table_ = new QTableWidget(static_cast<int>(text_.rows.size()), static_cast<int>(text_.columns.size()), this);
    table_->setAccessibleName(QString::fromUtf8(texts::kValuesTableName));
    // The headers a screen reader reads as the column or row changes, in the spoken form.
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setHorizontalHeaderItem(c, headerItem(text_.columns[c], text_.spokenColumns[c]));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table, arrows move in it
    for (int r = 0; r < table_->rowCount(); ++r) {
        const ValuesTableText::Row& row = text_.rows[static_cast<std::size_t>(r)];
        table_->setVerticalHeaderItem(r, headerItem(texts::valuesTableRow(row.x), row.spokenX));
        for (int c = 0; c < table_->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(row.cells[c]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Said with its x and a, in words a speech synthesiser takes whole: a screen reader
            // that reads a whole row as the row changes (Orca) says no header then.
            cell->setData(Qt::AccessibleTextRole, row.spoken[c]);
            table_->setItem(r, c, cell);
        }
    }
    table_->resizeColumnsToContents();
    table_->setCurrentCell(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    // Ctrl+C copies the whole table, not the table view's current cell.
    table_->installEventFilter(this);
    // As large as the table, within a window a small screen shows whole.
    const int frame = 2 * table_->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    resize(qMin(900, table_->horizontalHeader()->length() + table_->verticalHeader()->width() + frame + 20),
           qMin(600, table_->verticalHeader()->length() + table_->horizontalHeader()->height() + frame + 20));
}

bool ValuesTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ValuesTable::copy() const { QGuiApplication::clipboard()->setText(tabSeparated(text_)); }

}  // namespace lomivka
