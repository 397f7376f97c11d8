// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the five entry fields, the working buttons, the picture and the menu, and
// the commands behind them.

#include <QMainWindow>

#include <memory>
#include <optional>

#include <QPointer>

#include "outputs/formats/PictureExport.h"
#include "FileChoices.h"
#include "KeyboardPlace.h"
#include "PicturePrinting.h"
#include "Texts.h"
#include "engine/DrawingSession.h"
#include "engine/Validation.h"
#include "engine/Lesson.h"
#include "engine/Scene.h"

class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lomivka {

class AboutWindow;
class PictureBox;
class ProjectionView;
class Announcer;
class SoundPlayer;
class CurveExploration;
class ValuesTable;
class LessonRecovery;
class LiveCurve;

class MainWindow final : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    // The About window that O programu opens, made when first asked for, so that the start
    // does without it.
    AboutWindow& aboutWindow();

    // Asks whether the program may end; every way of closing the window asks it.
    bool confirmClose();

    // Keeps the lesson there after every command that changes it, so a run that ends abnormally
    // loses nothing; offerRecovery asks whether to bring back what such a run left.
    void keepLessonsWith(LessonRecovery* recovery) { recovery_ = recovery; }
    void offerRecovery();
    // The drawings since Mazání as typed, the counter and the fields: what a lesson file holds.
    Lesson lesson() const;
    // Opens a lesson file, or a picture that carries one, in place of the picture's drawings,
    // asking first when it has some and askFirst; says why when it cannot. True when opened.
    bool openLessonFile(const QString& path, bool askFirst = true);
    // Saves the lesson; says why when it cannot. True when saved.
    bool saveLessonFile(const QString& path) const;

    // The controls, for tests and tools that drive the window as a user would.
    struct Controls {
        QLabel *title, *symmetryHint, *symmetryHintEnd;
        QLabel *aLabel, *xMinLabel, *xMaxLabel, *yMinLabel, *yMaxLabel;
        QLineEdit *aField, *xMinField, *xMaxField, *yMinField, *yMaxField;
        QPushButton *drawButton, *newEntryButton, *quitButton, *eraseButton;
        PictureBox* picture;
        QAction* aboutAction;
        // The picture's context menu and its commands.
        QMenu* pictureMenu;
        QAction *copyAction, *saveAction, *printAction, *projectAction, *traceAction, *summaryAction;
        QAction* valuesTableAction;
        // Tabulka hodnot while it is open.
        ValuesTable* valuesTable;
        QAction *saveLessonAction, *openLessonAction, *sweepAction;
        // The full-screen view for a projector, made when it is first opened.
        ProjectionView* projection;
        // Says to screen readers what a command did.
        Announcer* announcer;

        // The five fields' texts as typed.
        EntryTexts entryTexts() const;
    };
    const Controls& controls() const { return controls_; }
    // The drawings, the colour counter and the locked limits: one record of the lesson.
    const DrawingSession& session() const { return *session_; }
    const SoundPlayer& sound() const;
    LiveCurve& liveCurve() const { return *liveCurve_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createLabels(QWidget* client);
    void createFields(QWidget* client);
    void createButtons(QWidget* client);
    void createPicture(QWidget* client);
    void createMenu();
    void createPictureMenu();
    void setDesignedTabOrder();

    // The commands.
    void draw();
    void newEntry();
    void erase();
    void quit();
    void showAbout();
    void saveLesson();
    void openLesson();
    void copyPicture();
    void savePicture();
    void printPicture();
    void project();
    // Animovat a: a swept to and fro over the picture.
    void sweepCoefficient();
    // The projector's view shows what the picture does, while it is open.
    void updateProjection();
    void rememberKeyboard();
    void restoreKeyboard();
    // Procházet graf.
    void startTrace();
    void endTrace();
    // What the commands that change the picture or the fields end: the trace, and a turned or
    // swept a with its live curve.
    void endExploringAndTurning();
    void sayWholePicture();  // Shrnutí
    void showValuesTable();

    // The picture's commands work while it shows a drawing.
    void updatePictureCommands();
    void showPictureMenu(const QPoint& globalPosition);
    // What the outputs in the ink say about the picture.
    PictureTexts pictureTexts(Ink ink) const;

    // What follows every drawing: the screen, the descriptions, the commands, the kept lesson.
    void afterDrawing();
    // Replaces the picture's drawings and the fields with the lesson's.
    void showLesson(const Lesson& lesson);
    void keepLesson();

    QLineEdit* fieldFor(Field field) const;
    // The limit fields refuse typing while the session keeps the limits locked.
    void showLimitsLock();
    // The picture's pixels and drawings, as the outputs read them; only while it has a surface.
    PictureContent pictureContent() const;

    Controls controls_{};
    std::unique_ptr<DrawingSession> session_;
    std::unique_ptr<AboutWindow> about_;
    bool shownBefore_ = false;
    FileChoices fileChoices_;
    std::unique_ptr<PicturePrinting> printing_;
    LessonRecovery* recovery_ = nullptr;
    CurveExploration* exploration_ = nullptr;
    LiveCurve* liveCurve_ = nullptr;  // a turned by keys, and swept
    KeyboardPlace keyboard_;
};

}  // namespace lomivka
