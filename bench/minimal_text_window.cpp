// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick: one window that, like Lomivka, shows text and a menu bar, so the cost of
// the font database and the menu bar can be told apart from Lomivka's own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("&O programu"));
    window.setCentralWidget(new QLabel(QStringLiteral("Graf kvadratické funkce y=ax^2")));
    window.resize(799, 568);
    window.show();
    return app.exec();
}
