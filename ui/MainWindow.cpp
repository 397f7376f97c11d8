// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include "AboutWindow.h"
#include "LiveCurve.h"
#include "DesignedLayout.h"
#include "FileChoices.h"
#include "KeyboardPlace.h"
#include "PicturePrinting.h"
#include "CurveExploration.h"
#include "SpokenTexts.h"
#include "ValuesTable.h"
#include "Texts.h"
#include "platform/Announcer.h"
#include "platform/SystemColours.h"
#include "platform/Command.h"
#include "platform/EntryField.h"
#include "outputs/formats/LessonFile.h"
#include "outputs/formats/LessonRecovery.h"
#include "outputs/formats/WholeFile.h"
#include "platform/Fonts.h"
#include "platform/MenuBar.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "outputs/formats/PictureExport.h"
#include "ProjectionView.h"
#include "platform/WindowFrame.h"
#include "platform/WindowLook.h"

namespace lomivka {

namespace {

constexpr QSize kOuterSize(799, 568);
constexpr QPoint kPosition(2, 3);
constexpr QRect kPictureGeometry(120, 72, 665, 441);
constexpr int kFormFontHeight = 11;



void runShowingFaults(const std::function<void()>& command) {
    runCommand(command, [](FaultKind kind) { showError(texts::faultMessage(kind)); });
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    fillQtTranslationGaps(texts::qtTranslationGaps());
    setWindowTitle(QString::fromUtf8(texts::kMainCaption));
    setWindowIcon(programIcon());
    setFont(Fonts::ofApplication().form(kFormFontHeight));
    fillBackground(this, SystemColour::Menu);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    createLabels(client);
    createFields(client);
    createButtons(client);
    createPicture(client);
    session_ = std::make_unique<DrawingSession>(controls_.picture->surface());
    controls_.announcer = new Announcer(client);
    exploration_ = new CurveExploration(*session_, controls_.picture, controls_.announcer,
                                        {[this] { rememberKeyboard(); }, [this] { restoreKeyboard(); }}, this);
    liveCurve_ = new LiveCurve(*session_,
                               {controls_.aField, controls_.picture, controls_.announcer,
                                [this] { return controls_.entryTexts(); }},
                               this);
    printing_ = std::make_unique<PicturePrinting>(
        this, PicturePrinting::Picture{[this] { return controls_.picture->showsDrawing(); },
                                       [this]() -> const Scene& { return session_->scene(); },
                                       [this](Ink ink) { return pictureTexts(ink); }});
    createMenu();
    createPictureMenu();
    setDesignedTabOrder();
    setAcceptDrops(true);  // a lesson file dropped on the window opens

    placeByFrame(this, kPosition, kOuterSize);
    focusField(controls_.aField);
}

// The sound stops before the window goes; what reads the session goes before the session.
MainWindow::~MainWindow() {
    delete exploration_;
    delete liveCurve_;
}

const SoundPlayer& MainWindow::sound() const { return exploration_->sound(); }

void MainWindow::createLabels(QWidget* client) { createDesignedLabels(controls_, client); }

void MainWindow::createFields(QWidget* client) { createDesignedFields(controls_, client); }

void MainWindow::createButtons(QWidget* client) {
    static const struct {
        DesignedControl<QPushButton> control;
        void (MainWindow::*command)();
    } buttons[] = {
        {{&Controls::drawButton, "Button1", {8, 312, 57, 25}, texts::kDraw}, &MainWindow::draw},
        {{&Controls::newEntryButton, "Button2", {8, 368, 73, 25}, texts::kNewEntry}, &MainWindow::newEntry},
        {{&Controls::eraseButton, "Button4", {8, 424, 65, 25}, texts::kErase}, &MainWindow::erase},
        {{&Controls::quitButton, "Button3", {8, 480, 57, 25}, texts::kQuit}, &MainWindow::quit},
    };
    for (const auto& designed : buttons) {
        QPushButton* button = createControl(controls_, designed.control, client);
        button->setAutoDefault(true);  // Enter presses the focused button
        connect(button, &QPushButton::clicked, this, designed.command);
    }
}

void MainWindow::createPicture(QWidget* client) {
    controls_.picture = new PictureBox(client);
    controls_.picture->setObjectName(QStringLiteral("obrazek"));
    controls_.picture->setGeometry(kPictureGeometry);
    controls_.picture->setEnabled(false);
    controls_.picture->setAccessibleName(QString::fromUtf8(texts::kPictureName));
}

void MainWindow::createMenu() {
    setMenuBar(new MenuBar(this));
    menuBar()->setNativeMenuBar(false);  // kept in the window, like the designed one
    controls_.aboutAction = menuBar()->addAction(QString::fromUtf8(texts::kAboutMenu));
    controls_.aboutAction->setObjectName(QStringLiteral("Oprogramu1"));
    // Queued: the modal window opens once the trigger has returned, so that a screen reader's
    // press of the item is answered at once.
    connect(controls_.aboutAction, &QAction::triggered, this, &MainWindow::showAbout, Qt::QueuedConnection);
}

void MainWindow::createPictureMenu() {
    static const struct {
        QAction* Controls::*member;
        const char* text;
        QKeySequence shortcut;
        void (MainWindow::*command)();
    } commands[] = {
        {&Controls::copyAction, texts::kCopyPicture, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &MainWindow::copyPicture},
        {&Controls::saveAction, texts::kSavePicture, QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::savePicture},
        {&Controls::printAction, texts::kPrintPicture, QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::printPicture},
        {&Controls::projectAction, texts::kProjection, QKeySequence(Qt::Key_F11), &MainWindow::project},
        {&Controls::traceAction, texts::kTraceCurve, QKeySequence(Qt::CTRL | Qt::Key_G), &MainWindow::startTrace},
        {&Controls::summaryAction, texts::kSummary, QKeySequence(), &MainWindow::sayWholePicture},
        {&Controls::valuesTableAction, texts::kValuesTable, QKeySequence(Qt::CTRL | Qt::Key_T), &MainWindow::showValuesTable},
        {&Controls::sweepAction, texts::kSweepCoefficient, QKeySequence(), &MainWindow::sweepCoefficient},
        {&Controls::saveLessonAction, texts::kSaveLesson, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::saveLesson},
        {&Controls::openLessonAction, texts::kOpenLesson, QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openLesson},
    };
    controls_.pictureMenu = new QMenu(this);
    for (const auto& c : commands) {
        QAction* action = controls_.pictureMenu->addAction(QString::fromUtf8(c.text));
        action->setShortcut(c.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcuts work anywhere in the window
        connect(action, &QAction::triggered, this, c.command);
        controls_.*c.member = action;
    }
    controls_.pictureMenu->insertSeparator(controls_.saveLessonAction);
    // The keyboard's ways to a context menu open the picture's, wherever the focus is.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            PictureBox* picture = controls_.picture;
            const QPoint cursor = picture->mapFromGlobal(QCursor::pos());
            showPictureMenu(picture->mapToGlobal(picture->rect().contains(cursor) ? cursor : picture->rect().center()));
        });
    controls_.picture->setToolTip(texts::pictureToolTip(controls_.pictureMenu->actions()));
    updatePictureCommands();
}

void MainWindow::setDesignedTabOrder() {
    const Controls& c = controls_;
    QWidget* const order[] = {c.aField,    c.drawButton, c.newEntryButton, c.quitButton, c.xMinField,
                              c.xMaxField, c.yMinField,  c.yMaxField,      c.eraseButton};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A new program's first window is the active one, also where no window manager makes it so.
    if (!shownBefore_) activateWindow();
    shownBefore_ = true;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The picture is disabled, so that it never takes the keyboard from the fields and buttons;
    // its clicks come to the window.
    const PictureBox* picture = controls_.picture;
    if (picture->isVisible() && picture->rect().contains(picture->mapFromGlobal(event->globalPos()))) {
        showPictureMenu(event->globalPos());
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

void MainWindow::showPictureMenu(const QPoint& globalPosition) {
    updatePictureCommands();
    controls_.pictureMenu->popup(globalPosition);
    controls_.announcer->announce(QString::fromUtf8(texts::kPictureMenuAnnouncement));
}

void MainWindow::updatePictureCommands() {
    const bool shows = controls_.picture->showsDrawing();
    // Procházet graf and Shrnutí stay enabled: with nothing drawn they say so.
    for (QAction* a : {controls_.copyAction, controls_.saveAction, controls_.printAction, controls_.projectAction,
                       controls_.sweepAction})
        a->setEnabled(shows);
}

QLineEdit* MainWindow::fieldFor(Field field) const {
    switch (field) {
        case Field::A: return controls_.aField;
        case Field::XMin: return controls_.xMinField;
        case Field::XMax: return controls_.xMaxField;
        case Field::YMin: return controls_.yMinField;
        case Field::YMax: return controls_.yMaxField;
    }
    return controls_.aField;
}

EntryTexts MainWindow::Controls::entryTexts() const {
    const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
    return EntryTexts{text(aField), text(xMinField), text(xMaxField), text(yMinField), text(yMaxField)};
}

void MainWindow::showLimitsLock() {
    const Controls& c = controls_;
    for (QLineEdit* e : {c.xMinField, c.xMaxField, c.yMinField, c.yMaxField}) e->setReadOnly(session_->limitsLocked());
}

PictureContent MainWindow::pictureContent() const { return {controls_.picture->raster(), session_->scene()}; }

// Kreslení: unlocks the fields, validates and draws over what the picture holds.
void MainWindow::draw() {
    endExploringAndTurning();
    runShowingFaults([this] {
        controls_.aField->setReadOnly(false);
        session_->unlockLimits();
        showLimitsLock();
        const EntryTexts texts = controls_.entryTexts();
        const ValidationResult result = session_->check(texts);
        if (const auto* failure = std::get_if<ValidationFailure>(&result)) {
            focusField(fieldFor(failure->field));
            showMessage(texts::fieldMessage(failure->field));
            return;
        }
        struct Repaint {  // the screen shows whatever was drawn, also after a fault
            MainWindow* window;
            ~Repaint() {
                window->afterDrawing();
                window->controls_.announcer->announce(texts::drawnAnnouncement(window->session_->scene()));
            }
        } repaint{this};
        session_->draw(std::get<PlotInput>(result), texts);
    });
}

void MainWindow::afterDrawing() {
    PictureBox* picture = controls_.picture;
    picture->setAccessibleDescription(picture->hasContent() ? texts::spokenDescription(session_->scene()) : QString());
    picture->update();
    updatePictureCommands();
    updateProjection();
    keepLesson();
}

// Nové zadání: a new a over the same limits.
void MainWindow::newEntry() {
    endExploringAndTurning();
    setFieldText(controls_.aField, QString());
    const bool limitsStay = session_->newEntry(controls_.entryTexts());
    showLimitsLock();
    focusField(controls_.aField);
    updateProjection();
    keepLesson();
    controls_.announcer->announce(
        QString::fromUtf8(limitsStay ? texts::kNewEntryAnnouncement : texts::kNewEntryOpenLimitsAnnouncement));
}

// Mazání: a blank picture, empty fields, the colours from the start.
void MainWindow::erase() {
    endExploringAndTurning();
    PictureBox* picture = controls_.picture;
    // The window's outer size, in the surface's device pixels.
    const QSize outer = frameGeometry().size();
    const qreal ratio = picture->devicePixelRatioF();
    session_->erase(qCeil(outer.width() * ratio), qCeil(outer.height() * ratio));
    picture->setVisible(false);
    updatePictureCommands();
    picture->setAccessibleDescription(QString());
    const Controls& c = controls_;
    for (QLineEdit* e : {c.aField, c.xMinField, c.xMaxField, c.yMinField, c.yMaxField}) setFieldText(e, QString());
    showLimitsLock();
    focusField(c.aField);
    updateProjection();
    keepLesson();
    c.announcer->announce(QString::fromUtf8(texts::kErasedAnnouncement));
}

// Konec: asks the window to close, which asks the user.
void MainWindow::quit() { close(); }

AboutWindow& MainWindow::aboutWindow() {
    if (!about_) about_ = std::make_unique<AboutWindow>();
    return *about_;
}

void MainWindow::showAbout() {
    AboutWindow& about = aboutWindow();
    about.winId();  // stays above the main window while it is open
    about.windowHandle()->setTransientParent(windowHandle());
    about.exec();
}

// Kopírovat obrázek: the surface's pixels, as the screen shows them.
void MainWindow::copyPicture() {
    runShowingFaults([this] {
        if (!controls_.picture->showsDrawing()) return;
        QGuiApplication::clipboard()->setImage(controls_.picture->raster().image().copy());
    });
}

// What every output other than the screen's pixels says about the picture.
PictureTexts MainWindow::pictureTexts(Ink ink) const {
    const Scene& scene = session_->scene();
    return {texts::pictureTitle(scene), texts::pictureDescription(scene, ink),
            texts::legendOf(scene, ink), lessonFile(lesson()).value_or(QByteArray()), QString()};
}

Lesson MainWindow::lesson() const {
    return session_->lesson(controls_.entryTexts(), systemColour(SystemColour::WindowText));
}

void MainWindow::keepLesson() {
    if (recovery_) recovery_->keep(lesson());
}

bool MainWindow::saveLessonFile(const QString& path) const {
    const std::optional<QByteArray> file = lessonFile(lesson());
    if (!file) {
        showMessage(texts::lessonTooLarge(kMaxLessonDrawings));
        return false;
    }
    if (const auto failure = writeWholeFile(path, *file)) {
        showMessage(texts::lessonSaveFailed(QDir::toNativeSeparators(path), *failure));
        return false;
    }
    return true;
}

// Uložit kresbu…: the drawings as typed, to be opened again.
void MainWindow::saveLesson() {
    if (const auto path = fileChoices_.lessonToSave(this)) saveLessonFile(*path);
}

// Otevřít kresbu…: a lesson file, or a picture Lomivka saved, in place of the drawings.
void MainWindow::openLesson() {
    if (const auto path = fileChoices_.lessonToOpen(this)) openLessonFile(*path);
}

bool MainWindow::openLessonFile(const QString& path, bool askFirst) {
    endTrace();
    const LessonRead read = readLessonFile(path);
    if (const auto* failure = std::get_if<LessonReadFailure>(&read)) {
        showMessage(texts::openFailed(QDir::toNativeSeparators(path), *failure));
        return false;
    }
    if (askFirst && !lesson().drawings.empty() && controls_.picture->showsDrawing() &&
        !askYesNo(QString::fromUtf8(texts::kMainCaption), QString::fromUtf8(texts::kReplaceQuestion)))
        return false;
    const Lesson& lesson = std::get<Lesson>(read);
    showLesson(lesson);
    controls_.announcer->announce(texts::lessonOpenedAnnouncement(QFileInfo(path).fileName(), lesson.drawings.size()));
    return true;
}

// Draws the lesson's drawings again in order, each from the counter it began with, as Kreslení
// drew them: the same picture, and a drawing a fault cut short is cut short again, silently.
void MainWindow::showLesson(const Lesson& lesson) {
    endExploringAndTurning();
    runCommand([&] { session_->open(lesson); }, [](FaultKind) {});
    const Controls& c = controls_;
    const EntryTexts& f = lesson.fields;
    for (const auto& [field, text] : {std::pair{c.aField, &f.a}, {c.xMinField, &f.xMin}, {c.xMaxField, &f.xMax},
                                      {c.yMinField, &f.yMin}, {c.yMaxField, &f.yMax}})
        setFieldText(field, QString::fromStdString(*text));
    c.aField->setReadOnly(false);
    showLimitsLock();
    afterDrawing();
}

void MainWindow::offerRecovery() {
    if (!recovery_) return;
    const auto abandoned = recovery_->findAbandoned();
    if (!abandoned) return;
    if (!abandoned->lesson.drawings.empty() &&
        askYesNo(QString::fromUtf8(texts::kMainCaption), QString::fromUtf8(texts::kRecoveryQuestion))) {
        showLesson(abandoned->lesson);
        controls_.announcer->announce(texts::drawnAnnouncement(session_->scene()));
    }
    recovery_->discard(*abandoned);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // Opened once the drop has ended, so the dragging program is not held by our boxes.
    QTimer::singleShot(0, this, [this, path] { openLessonFile(path); });
}

// Uložit obrázek…: PNG holds the screen's pixels; the PNG for print, SVG and PDF the scene with
// its legend.
void MainWindow::savePicture() {
    runShowingFaults([this] {
        if (!controls_.picture->showsDrawing()) return;
        const auto choice = fileChoices_.pictureToSave(this);
        if (!choice) return;
        if (const auto failure =
                lomivka::savePicture(choice->path, choice->format, pictureContent(), pictureTexts(inkOf(choice->format))))
            showMessage(texts::saveFailed(QDir::toNativeSeparators(choice->path), *failure));
    });
}

void MainWindow::printPicture() { printing_->print(); }

// Promítání: the picture with its legend full screen on the main window's screen, large enough to
// be read from the back of a classroom; F11 again or Escape closes it.
void MainWindow::project() {
    if (controls_.projection && controls_.projection->isVisible()) {
        controls_.projection->close();
        return;
    }
    if (!controls_.picture->showsDrawing()) return;
    if (!controls_.projection)
        controls_.projection = makeProjectionView(*session_, *liveCurve_, [this] { restoreKeyboard(); }, this);
    controls_.projection->setAccessibleDescription(controls_.picture->accessibleDescription());
    rememberKeyboard();
    controls_.projection->showOn(screen());
}

void MainWindow::rememberKeyboard() { keyboard_.remember(); }

void MainWindow::restoreKeyboard() { keyboard_.restore(this); }

void MainWindow::updateProjection() {
    if (!controls_.projection || !controls_.projection->isVisible()) return;
    controls_.projection->setAccessibleDescription(controls_.picture->accessibleDescription());
    controls_.projection->refresh();
}

void MainWindow::sweepCoefficient() { liveCurve_->startSweep(); }

bool MainWindow::confirmClose() {
    return askYesNo(QString::fromUtf8(texts::kConfirmCaption), QString::fromUtf8(texts::kQuitQuestion));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::startTrace() { exploration_->start(); }

void MainWindow::endTrace() { exploration_->end(); }

void MainWindow::endExploringAndTurning() {
    endTrace();
    liveCurve_->stop();
}

void MainWindow::sayWholePicture() { exploration_->sayWholePicture(); }

// Tabulka hodnot: y of every curve at whole x, in a window of its own; with nothing drawn, says so.
void MainWindow::showValuesTable() {
    if (!controls_.picture->showsDrawing()) {
        controls_.announcer->announce(QString::fromUtf8(texts::kNothingDrawn));
        return;
    }
    endTrace();
    rememberKeyboard();
    ValuesTable table(session_->scene(), this);
    controls_.valuesTable = &table;
    table.exec();
    controls_.valuesTable = nullptr;
    restoreKeyboard();
}

}  // namespace lomivka
