// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program under Xvfb with no window manager and drives it through the keyboard
// only, as a user would, checking what reaches the screen. LOMIVKA_PROGRAM names another build
// of it to drive, and with LOMIVKA_WINE set that program is the Windows one, run under Wine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <iostream>
#include <optional>

#include "PrivateXvfb.h"

#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 20000;

bool waitFor(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(20);  // polling interval, not a wait for anything in particular
    }
    return true;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "xwininfo", "xprop"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, imagemagick, x11-utils)";
        ASSERT_TRUE(xvfb_.running()) << "Xvfb did not start";
        display_ = QString::fromStdString(xvfb_.display());
        ASSERT_TRUE(dataHome_.isValid());
        forgetKeptLessonsUnderWine();
        if (!windowManager().isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(startWindowManager());
        }
    }

    // LOMIVKA_WM names a window manager to run the test under: openbox, metacity or xfwm4.
    // Each runs in a session bus of its own, xfwm4 without its compositor.
    static QString windowManager() { return qEnvironmentVariable("LOMIVKA_WM"); }
    void startWindowManager() {
        for (const QString& tool : {windowManager(), QStringLiteral("wmctrl"), QStringLiteral("dbus-run-session")})
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << qPrintable(tool) << " is not installed";
        QStringList command{"--", windowManager()};
        if (windowManager() == "metacity") command << "--replace";
        if (windowManager() == "xfwm4") command << "--compositor=off";
        wm_.setProcessEnvironment(environment());
        // A process group of its own: the bus, and what the bus starts for the window manager
        // (its settings daemon, the accessibility bus), end with it instead of outliving it.
        wm_.setChildProcessModifier([] { ::setsid(); });
        wm_.start("dbus-run-session", command);
        ASSERT_TRUE(wm_.waitForStarted());
        wmGroup_ = static_cast<pid_t>(wm_.processId());
        ASSERT_TRUE(waitFor([&] { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }))
            << qPrintable(windowManager()) << " did not come up";
    }
    void TearDown() override {
        for (QProcess* p : {&program_, &wm_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished();
        }
        if (wmGroup_ > 0) ::kill(-wmGroup_, SIGKILL);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("QT_QPA_PLATFORM", "xcb");
        // The lessons a run keeps go to a folder of the test's own: a program the test ends
        // by killing it leaves its lesson for the next start, which would then ask about it.
        env.insert("XDG_DATA_HOME", dataHome_.path());
        return env;
    }
    QString recoveryFolder() const { return dataHome_.filePath(QStringLiteral("Lomivka/recovery")); }
    // What the programs a test killed left, so that the next start asks nothing.
    void forgetKeptLessons() const {
        QDir(recoveryFolder()).removeRecursively();
        forgetKeptLessonsUnderWine();
    }
    // Wine keeps them in its prefix's own user folders, which every test shares.
    static void forgetKeptLessonsUnderWine() {
        if (!underWine()) return;
        const QDir users(qEnvironmentVariable("WINEPREFIX", QDir::homePath() + "/.wine") + "/drive_c/users");
        for (const QString& user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(users.filePath(user + "/AppData/Local/Lomivka/recovery")).removeRecursively();
    }

    QByteArray output(const QString& tool, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(tool, args);
        p.waitForFinished(kTimeoutMs);
        return p.readAllStandardOutput();
    }
    QString run(const QString& tool, const QStringList& args) {
        return QString::fromUtf8(output(tool, args)).trimmed();
    }
    QStringList windowsNamed(const QString& name) {
        return run("xdotool", {"search", "--onlyvisible", "--name", "^" + name + "$"}).split('\n', Qt::SkipEmptyParts);
    }
    // Whether the program and the window manager still ran, and where the program's windows
    // stood: what tells a slow start from a crash or a window the window manager never showed.
    std::string whyNoWindow(const QString& name) {
        // (Without an event loop the process's end is noticed only when asked for.)
        const bool ended = program_.state() == QProcess::NotRunning || program_.waitForFinished(0);
        const QString program = ended ? QStringLiteral("the program had ended (exit code %1)").arg(program_.exitCode())
                                    : QStringLiteral("the program was running");
        // Each window's map state and parent (Qt keeps an unmapped one of the name besides): a
        // window still under the root was never taken in by a window manager; one in a frame
        // was, and its frame is what is not shown.
        QStringList named;
        for (const QString& w : run("xdotool", {"search", "--name", "^" + name + "$"}).split('\n', Qt::SkipEmptyParts)) {
            const QString tree = run("xwininfo", {"-id", w, "-tree"}), info = run("xwininfo", {"-id", w});
            const auto field = [](const QString& text, const QString& label) {
                const qsizetype at = text.indexOf(label);
                return at < 0 ? QString() : text.mid(at + label.size()).section('\n', 0, 0).trimmed();
            };
            const bool underRoot = field(tree, "Parent window id:").startsWith(field(tree, "Root window id:").section(' ', 0, 0));
            named << QStringLiteral("%1 %2 %3").arg(w, field(info, "Map State:"), underRoot ? "under the root" : "in a frame");
        }
        // A window manager that ends after taking the screen leaves the windows it was asked to
        // map unmapped.
        const bool wmEnded = wm_.state() == QProcess::NotRunning || wm_.waitForFinished(0);
        const QString manager = windowManager().isEmpty() ? QString()
                                : wmEnded ? QStringLiteral("; %1 had ended").arg(windowManager())
                                          : QStringLiteral("; %1 was running").arg(windowManager());
        return QStringLiteral("%1, with %2 window(s) of that name (%3)%4")
            .arg(program).arg(named.size()).arg(named.join(", ")).arg(manager).toStdString();
    }
    // The window's client area on the screen.
    QRect geometry(const QString& window) {
        QRect r;
        for (const QString& line : run("xwininfo", {"-id", window}).split('\n')) {
            const QString key = line.section(':', 0, 0).trimmed();
            const int value = line.section(':', 1).trimmed().toInt();
            if (key == "Absolute upper-left X") r.moveLeft(value);
            if (key == "Absolute upper-left Y") r.moveTop(value);
            if (key == "Width") r.setWidth(value);
            if (key == "Height") r.setHeight(value);
        }
        return r;
    }
    // The frame the window manager announces around a window (none without one).
    QMargins frameExtents(const QString& window) {
        const QStringList e =
            run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
        if (e.size() != 4) return {};
        const auto at = [&](int i) { return e[i].trimmed().toInt(); };
        return QMargins(at(0), at(2), at(1), at(3));
    }
    // The whole window, with the frame the window manager puts around it (none without one).
    QRect frameGeometry(const QString& window) {
        const QRect client = geometry(window);
        // With no window manager Wine gives an X window the whole Windows window but for its
        // caption, 23 pixels high in Wine's default metrics, which it does not draw.
        constexpr int kWineCaption = 23;
        if (underWine() && windowManager().isEmpty()) return client.adjusted(0, -kWineCaption, 0, 0);
        return client.marginsAdded(frameExtents(window));
    }
    // The designed outer geometry, grown by as much as the window manager's frame is thicker
    // than the frame the design allows for (10 pixels wide, 34 high), so that no control is cut.
    QRect designed(const QString& window, QRect outer) {
        if (underWine()) return outer;
        const QMargins m = frameExtents(window);
        outer.setWidth(outer.width() + std::max(0, m.left() + m.right() - 10));
        outer.setHeight(outer.height() + std::max(0, m.top() + m.bottom() - 34));
        return outer;
    }
    QString transientFor(const QString& window) {
        bool ok = false;
        const qulonglong id = run("xprop", {"-id", window, "WM_TRANSIENT_FOR"}).section('#', 1).trimmed().toULongLong(&ok, 16);
        return ok ? QString::number(id) : QString();
    }
    void focus(const QString& window) { run("xdotool", {"windowfocus", "--sync", window}); }
    void keys(const QStringList& keys) { run("xdotool", QStringList{"key", "--delay", "30"} + keys); }
    // One format whatever the shot holds: import writes a screen of greys as a grey PNG, and
    // images of two formats never compare equal.
    QImage screen() {
        return QImage::fromData(output("import", {"-window", "root", "png:-"}), "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // The picture's top-left corner on the screen: the x axis is the only long horizontal run
    // of one colour in it, starting at the picture's column 0 and lying on its row 220.
    std::optional<QPoint> findPicture(const QImage& shot, Rgb colour, const QRect& window) {
        const auto axis = firstRun(shot, colour, window, 600);
        return axis ? std::optional(*axis - QPoint(0, 220)) : std::nullopt;
    }
    // The left end of the first run of at least `length` pixels of one colour inside area.
    static std::optional<QPoint> firstRun(const QImage& shot, Rgb colour, const QRect& area, int length) {
        const QRect inside = area.intersected(shot.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            int run = 0;
            for (int x = inside.left(); x <= inside.right(); ++x) {
                run = at(shot, x, y) == colour ? run + 1 : 0;
                if (run == length) return QPoint(x - length + 1, y);
            }
        }
        return std::nullopt;
    }
    static Rgb at(const QImage& img, int x, int y) {
        const QRgb p = img.pixel(x, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }

    static bool underWine() { return !qEnvironmentVariableIsEmpty("LOMIVKA_WINE"); }

    // Starts the program and waits for its main window; under Wine, startArguments go to
    // Wine's start command ("/max" starts it maximised, as a shortcut can).
    void startProgram(QProcessEnvironment env, const QStringList& startArguments = {}) {
        if (underWine()) env.insert("WINEDEBUG", "-all");
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // its complaints show in the test log
        const QString program = qEnvironmentVariable("LOMIVKA_PROGRAM", QStringLiteral(LOMIVKA_EXECUTABLE));
        if (underWine() && !startArguments.isEmpty())
            program_.start("wine", QStringList{"start", "/wait"} + startArguments + QStringList{"/unix", program});
        else if (underWine())
            program_.start("wine", QStringList{program} + programArguments_);
        else
            program_.start(program, programArguments_);
        ASSERT_TRUE(program_.waitForStarted());
        if (startArguments.contains("/min")) {
            // Minimised, the window is there but not on the screen.
            ASSERT_TRUE(waitFor([&] {
                mainWindow_ = run("xdotool", {"search", "--name", "^Lomivka$"}).split('\n', Qt::SkipEmptyParts).value(0);
                return !mainWindow_.isEmpty();
            })) << "the main window never came";
            return;
        }
        ASSERT_TRUE(waitFor([&] { return !(mainWindow_ = windowsNamed("Lomivka").value(0)).isEmpty(); }))
            << "the main window never showed; " << whyNoWindow("Lomivka");
    }
    void startProgram() { startProgram(environment()); }

    lomivka::PrivateXvfb xvfb_;
    QString display_, mainWindow_;
    QTemporaryDir dataHome_;
    QStringList programArguments_;
    QProcess program_, wm_;
    pid_t wmGroup_ = 0;
};

TEST_F(EndToEnd, DrawsComparesReportsAndQuitsFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString mainWindow = mainWindow_;
    // The designed outer geometry, frame included, once the window manager has framed it.
    const QRect designedMain(2, 3, 799, 568);
    EXPECT_TRUE(waitFor([&] { return frameGeometry(mainWindow) == designed(mainWindow, designedMain); }, 5000))
        << "main window at " << qPrintable(QString("%1,%2 %3x%4").arg(frameGeometry(mainWindow).x()).arg(frameGeometry(mainWindow).y())
                                               .arg(frameGeometry(mainWindow).width()).arg(frameGeometry(mainWindow).height()));
    // A new program's first window takes the keyboard by itself, with or without a window manager.
    if (!underWine()) {
        EXPECT_TRUE(waitFor([&] { return run("xdotool", {"getwindowfocus"}) == mainWindow; }, 5000))
            << "the main window did not take the keyboard at start";
    }
    focus(mainWindow);

    // Tab from a to Kreslení, Enter: the design example in black.
    keys({"Tab", "Return"});
    QImage shot;
    std::optional<QPoint> origin;
    const QRect window = geometry(mainWindow);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(waitFor([&] { return (origin = findPicture(shot = screen(), kBlack, window)).has_value(); }))
        << "no black graph after Tab, Enter";
    const auto pic = [&](int x, int y) { return at(shot, origin->x() + x, origin->y() + y); };
    std::vector<int> ticks;
    for (int x = 0; x < 665; ++x)
        if (pic(x, 217) != kWhite) ticks.push_back(x);
    EXPECT_EQ(ticks, (std::vector<int>{0, 67, 133, 200, 266, 332, 398, 464, 531, 597, 664}));
    for (int y = 0; y <= 440; y += 22) EXPECT_EQ(pic(334, y), kBlack) << "y tick at row " << y;
    for (int y = 0; y <= 440; ++y) ASSERT_EQ(pic(332, y), kBlack) << "y axis at row " << y;
    EXPECT_EQ(pic(200, 437), kBlack);
    EXPECT_EQ(pic(464, 437), kBlack);
    EXPECT_EQ(pic(332, 220), kBlack);
    if (!windowManager().isEmpty()) {
        // Maximised, nothing inside moves or grows; restored, the window is as it was.
        const QPoint inside = *origin - window.topLeft();
        run("wmctrl", {"-i", "-r", mainWindow, "-b", "add,maximized_vert,maximized_horz"});
        ASSERT_TRUE(waitFor([&] { return geometry(mainWindow).width() > 799; }, 5000)) << "no maximised window";
        const QRect maximised = geometry(mainWindow);
        std::optional<QPoint> there;
        ASSERT_TRUE(waitFor([&] { return (there = findPicture(shot = screen(), kBlack, maximised)).has_value(); }));
        EXPECT_EQ(*there - maximised.topLeft(), inside);
        run("wmctrl", {"-i", "-r", mainWindow, "-b", "remove,maximized_vert,maximized_horz"});
        EXPECT_TRUE(waitFor([&] { return frameGeometry(mainWindow) == designed(mainWindow, designedMain); }, 5000));
        focus(mainWindow);
    }

    // Enter again on Kreslení: the second graph and the axes in red.
    keys({"Return"});
    ASSERT_TRUE(waitFor([&] { shot = screen(); return pic(10, 220) == kRed; })) << "no red axis after Enter";
    EXPECT_EQ(pic(332, 10), kRed);
    EXPECT_EQ(pic(200, 437), kRed);

    // Tab to Nové zadání, Enter: a is cleared and focused; type 1, Tab back to Kreslení, Enter:
    // the third graph opens upwards, in blue (the new entry advanced the colour too).
    keys({"Tab", "Return", "1", "Tab", "Return"});
    ASSERT_TRUE(waitFor([&] { shot = screen(); return pic(10, 220) == kBlue; })) << "no blue axis after new entry";
    EXPECT_EQ(pic(200, 132), kBlue);
    EXPECT_EQ(pic(200, 437), kRed);

    // Back to Mazání (before a in the tab order), Enter: the picture goes and the fields empty.
    keys({"shift+Tab", "shift+Tab", "Return"});
    ASSERT_TRUE(waitFor([&] { shot = screen(); return pic(10, 220) != kBlue; })) << "Mazání left the picture";
    EXPECT_NE(pic(200, 132), kBlue);
    EXPECT_NE(pic(332, 10), kBlue);

    // Kreslení with all fields empty: the message box, answered with Enter.
    keys({"Tab", "Return"});
    QString box;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& w : windowsNamed("Lomivka"))
            if (w != mainWindow) box = w;
        return !box.isEmpty();
    })) << "no message box for an empty a";
    // Centred on the 1024 x 768 screen, once the window manager has framed it.
    QPoint boxCentre;
    waitFor([&] { boxCentre = frameGeometry(box).center(); return (boxCentre - QPoint(512, 384)).manhattanLength() <= 3; }, 5000);
    EXPECT_NEAR(boxCentre.x(), 512, 2);
    EXPECT_NEAR(boxCentre.y(), 384, 2);
    focus(box);
    keys({"Return"});
    ASSERT_TRUE(waitFor([&] { return windowsNamed("Lomivka").size() == 1; })) << "the message box stayed";
    if (!windowManager().isEmpty()) {
        EXPECT_TRUE(waitFor([&] { return run("xdotool", {"getactivewindow"}) == mainWindow; }, 5000))
            << "the main window was not active again after the box";
    }

    // The menu by its access key opens the help; Tab from the text to its Konec closes it.
    focus(mainWindow);
    keys({"alt+o"});
    QString about;
    ASSERT_TRUE(waitFor([&] { return !(about = windowsNamed("O programu").value(0)).isEmpty(); })) << "Alt+O opened nothing";
    EXPECT_TRUE(waitFor([&] { return frameGeometry(about) == designed(about, QRect(135, 150, 474, 300)); }, 5000))
        << "the help window is not at its designed place and size";
    EXPECT_EQ(transientFor(about), mainWindow);  // kept above the main window
    focus(about);
    keys({"Tab", "Return"});
    ASSERT_TRUE(waitFor([&] { return windowsNamed("O programu").isEmpty(); })) << "Konec left the help open";
    if (!windowManager().isEmpty()) {
        EXPECT_TRUE(waitFor([&] { return run("xdotool", {"getactivewindow"}) == mainWindow; }, 5000))
            << "the main window was not active again after the help";
        // The window manager's close button asks the same question as Konec; Escape declines.
        run("wmctrl", {"-i", "-c", mainWindow});
        QString asked;
        ASSERT_TRUE(waitFor([&] { return !(asked = windowsNamed("Confirm").value(0)).isEmpty(); }))
            << "the close button asked nothing";
        focus(asked);
        keys({"Escape"});
        ASSERT_TRUE(waitFor([&] { return windowsNamed("Confirm").isEmpty(); })) << "Escape left the question open";
        EXPECT_EQ(program_.state(), QProcess::Running);
    }

    // The focus is back in a; Tab three times reaches Konec. Escape refuses, y quits.
    focus(mainWindow);
    keys({"Tab", "Tab", "Tab", "Return"});
    QString confirm;
    ASSERT_TRUE(waitFor([&] { return !(confirm = windowsNamed("Confirm").value(0)).isEmpty(); })) << "Konec asked nothing";
    focus(confirm);
    keys({"Escape"});
    ASSERT_TRUE(waitFor([&] { return windowsNamed("Confirm").isEmpty(); })) << "Escape left the question open";
    EXPECT_EQ(program_.state(), QProcess::Running);

    focus(mainWindow);
    keys({"Return"});
    ASSERT_TRUE(waitFor([&] { return !(confirm = windowsNamed("Confirm").value(0)).isEmpty(); })) << "Konec asked nothing";
    focus(confirm);
    keys({"y"});
    ASSERT_TRUE(program_.waitForFinished(kTimeoutMs));
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

// The picture leaves the program from the keyboard: Ctrl+S saves a PNG of exactly what the
// screen shows; the Menu key opens the picture's menu, whose Uložit obrázek… saves a PDF.
TEST_F(EndToEnd, SavesThePictureFromTheKeyboard) {
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    focus(mainWindow_);
    keys({"Tab", "Return"});
    QImage shot;
    std::optional<QPoint> origin;
    const QRect window = geometry(mainWindow_);
    ASSERT_TRUE(waitFor([&] { return (origin = findPicture(shot = screen(), kBlack, window)).has_value(); }))
        << "no graph after Tab, Enter";

    // Types a file's name into the save dialog that the keys open, and waits for the file.
    const auto saveWith = [&](const QStringList& openKeys, const QString& name) {
        const QString path = dir.filePath(name);
        focus(mainWindow_);
        keys(openKeys);
        QString dialog;
        EXPECT_TRUE(waitFor([&] { return !(dialog = windowsNamed(QString::fromUtf8("Uložit obrázek")).value(0)).isEmpty(); }))
            << "no save dialog after " << qPrintable(openKeys.join(' '));
        if (dialog.isEmpty()) return QByteArray();
        if (underWine()) QThread::msleep(1000);  // Wine's dialog fills its name field after it shows
        focus(dialog);
        // The name field has the focus with the offered name; a typed name replaces it (Wine's
        // dialog leaves the name unselected, so it is selected first).
        const QString typed = underWine() ? "Z:" + QString(path).replace('/', '\\') : path;
        // Wine's dialog adds the chosen file type's suffix to whatever name is typed: there the
        // type is chosen first, as a user would (the list after the name, its last entry PDF).
        if (underWine() && name.endsWith(".pdf")) keys({"Tab", "End", "shift+Tab"});
        keys({"End", "shift+Home"});
        run("xdotool", {"type", "--delay", "20", typed});
        keys({"Return"});
        QFile file(path);
        EXPECT_TRUE(waitFor([&] { return file.exists() && windowsNamed(QString::fromUtf8("Uložit obrázek")).isEmpty(); }))
            << "nothing saved as " << qPrintable(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    const QImage png = QImage::fromData(saveWith({"ctrl+s"}, "graf.png"), "PNG");
    ASSERT_EQ(png.size(), QSize(665, 441));
    for (int y = 0; y < 441; ++y)
        for (int x = 0; x < 665; ++x)
            ASSERT_EQ(png.pixel(x, y) & 0xffffff, shot.pixel(origin->x() + x, origin->y() + y) & 0xffffff) << x << "," << y;

    const QByteArray pdf = saveWith({"Menu", "u"}, "graf.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(20).toStdString();
}

// Promítání from the keyboard: F11 fills the screen with the picture, large and white around
// it; Escape gives the keyboard back to the main window, whose next Enter draws again.
TEST_F(EndToEnd, ProjectsFullScreenFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    focus(mainWindow_);
    keys({"Tab", "Return"});
    const QRect window = geometry(mainWindow_);
    ASSERT_TRUE(waitFor([&] { return findPicture(screen(), kBlack, window).has_value(); })) << "no graph after Tab, Enter";

    QElapsedTimer opening;
    opening.start();
    keys({"F11"});
    QString view;
    const QString name = QString::fromUtf8("Promítání");
    ASSERT_TRUE(waitFor([&] { return !(view = windowsNamed(name).value(0)).isEmpty(); })) << "no view after F11";
    const QSize screenSize = screen().size();
    EXPECT_TRUE(waitFor([&] { return geometry(view) == QRect(QPoint(0, 0), screenSize); }, 5000))
        << "the view is not full screen";
    // The black x axis runs across most of the screen, the corners stay white.
    QImage shot;
    EXPECT_TRUE(waitFor([&] { return firstRun(shot = screen(), kBlack, shot.rect(), screenSize.width() * 6 / 10).has_value(); }))
        << "no large picture on the screen";
    std::cout << "Promítání: the view showed the picture " << opening.elapsed() << " ms after F11 (xdotool and polling included)\n";
    EXPECT_EQ(at(shot, 2, 2), kWhite);
    EXPECT_EQ(at(shot, shot.width() - 3, shot.height() - 3), kWhite);

    focus(view);
    keys({"Escape"});
    ASSERT_TRUE(waitFor([&] { return windowsNamed(name).isEmpty(); })) << "Escape left the view open";
    if (!underWine()) {
        EXPECT_TRUE(waitFor([&] { return run("xdotool", {"getwindowfocus"}) == mainWindow_; }, 5000))
            << "the keyboard did not come back to the main window";
    }
    focus(mainWindow_);
    keys({"Return"});  // Kreslení still has the focus: the second graph, in red
    EXPECT_TRUE(waitFor([&] { return findPicture(screen(), kRed, window).has_value(); })) << "Enter did not draw again";
}

// A Windows shortcut's "Run: Maximized" or "Minimized" reaches the program as its start-up show
// state, which "start /max" and "start /min" set: the first window shows so, and restored it
// has its designed size.
TEST_F(EndToEnd, ShowsAsTheShortcutAsksUnderWine) {
    if (windowManager().isEmpty()) GTEST_SKIP() << "restoring a window needs a window manager";
    const auto stop = [&] {
        program_.kill();
        program_.waitForFinished();
        run("wineserver", {"-k"});
    };
    // The size a normal start gives under this window manager (Wine and openbox frame the
    // window a pixel wider each way than designed, whatever the program asks).
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QSize normal;
    waitFor([&] { return (normal = frameGeometry(mainWindow_).size()).width() >= 799; }, 5000);
    stop();

    ASSERT_NO_FATAL_FAILURE(startProgram(environment(), {"/max"}));
    EXPECT_TRUE(waitFor([&] { return geometry(mainWindow_).width() > 1000; }, 5000))
        << "not maximised: " << geometry(mainWindow_).width() << " wide";
    run("wmctrl", {"-i", "-r", mainWindow_, "-b", "remove,maximized_vert,maximized_horz"});
    EXPECT_TRUE(waitFor([&] { return frameGeometry(mainWindow_).size() == normal; }, 5000))
        << "restored to " << frameGeometry(mainWindow_).width() << "x" << frameGeometry(mainWindow_).height();
    stop();

    ASSERT_NO_FATAL_FAILURE(startProgram(environment(), {"/min"}));
    QThread::msleep(1000);  // time to show itself if it were going to
    EXPECT_TRUE(windowsNamed("Lomivka").isEmpty()) << "shown although started minimised";
    run("wmctrl", {"-i", "-a", mainWindow_});
    EXPECT_TRUE(waitFor([&] { return !windowsNamed("Lomivka").isEmpty(); }, 5000)) << "not restored";
    EXPECT_TRUE(waitFor([&] { return frameGeometry(mainWindow_).size() == normal; }, 5000))
        << "restored to " << frameGeometry(mainWindow_).width() << "x" << frameGeometry(mainWindow_).height();
}

// On a scaled Windows screen (Wine's LogPixels 144 and 192, 150 % and 200 %) the program looks
// as this Linux build does at the same scale: the same client size, the same picture.
TEST_F(EndToEnd, ScaledLikeLinuxUnderWine) {
    // A screen the scaled window fits on: twice 799 x 568 and more.
    lomivka::PrivateXvfb large("2048x1536x24");
    ASSERT_TRUE(large.running());
    display_ = QString::fromStdString(large.display());
    const struct {
        const char* factor;
        int logPixels;
    } scales[] = {{"1.5", 144}, {"2", 192}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.factor);
        const double factor = QString::fromLatin1(scale.factor).toDouble();
        const QSize picture(qRound(665 * factor), qRound(441 * factor));
        // Draws the design example and returns the client size and the picture's pixels.
        const auto drawn = [&](QProcess& process, const QString& program, const QStringList& args,
                               QProcessEnvironment env) -> std::pair<QSize, QImage> {
            forgetKeptLessons();  // the program drawn with before was killed
            process.setProcessEnvironment(env);
            process.start(program, args);
            QString window;
            EXPECT_TRUE(waitFor([&] { return !(window = windowsNamed("Lomivka").value(0)).isEmpty(); }, 60000));
            if (window.isEmpty()) return {};
            QThread::msleep(500);
            focus(window);
            keys({"Tab", "Return"});
            QImage shot;
            std::optional<QPoint> axisStart;
            const QRect client = geometry(window);
            waitFor([&] {
                shot = screen();
                axisStart = firstRun(shot, kBlack, client, picture.width() - 1);
                return axisStart.has_value();
            });
            process.kill();
            process.waitForFinished();
            if (!axisStart) return {client.size(), QImage()};
            return {client.size(), shot.copy(QRect(axisStart->x(), axisStart->y() - picture.height() / 2, picture.width(),
                                                   picture.height()))};
        };
        QProcess linuxProgram;
        QProcessEnvironment linuxEnv = environment();
        linuxEnv.insert("QT_SCALE_FACTOR", scale.factor);
        const auto [linuxClient, linuxPicture] = drawn(linuxProgram, QStringLiteral(LOMIVKA_EXECUTABLE), {}, linuxEnv);
        ASSERT_FALSE(linuxPicture.isNull()) << "no picture from the Linux build";

        QProcessEnvironment wineEnv = environment();
        wineEnv.insert("WINEDEBUG", "-all");
        run("wine", {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                     QString::number(scale.logPixels), "/f"});
        run("wineserver", {"-k"});  // read again at the next start
        const auto [wineClient, winePicture] = drawn(program_, "wine", {qEnvironmentVariable("LOMIVKA_PROGRAM")}, wineEnv);
        run("wine", {"reg", "delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/f"});
        run("wineserver", {"-k"});
        ASSERT_FALSE(winePicture.isNull()) << "no picture from the Windows build";
        // The heights differ by the frames: Wine's caption is inside the designed outer size.
        EXPECT_EQ(wineClient.width(), linuxClient.width());
        // The same picture, but for the glyphs of the labels, which the two font engines
        // render a little differently (about 200 pixels).
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) differing += winePicture.pixel(x, y) != linuxPicture.pixel(x, y);
        EXPECT_LE(differing, picture.width() * picture.height() / 1000) << "pixels of the picture differ";
    }
}

// a turned by Up in its field: a red dashed curve over the picture that Escape and leaving the
// field take away, leaving the designed pixels; Kreslení then draws the turned a for real.
TEST_F(EndToEnd, TurnsAByKeysWithALiveCurve) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    focus(mainWindow_);
    keys({"Tab", "Return"});
    const QRect window = geometry(mainWindow_);
    std::optional<QPoint> origin;
    ASSERT_TRUE(waitFor([&] { return (origin = findPicture(screen(), kBlack, window)).has_value(); })) << "no graph";
    const QRect picture(*origin, QSize(665, 441));
    const auto redPixels = [&](const QImage& shot) {
        int n = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                n += qRed(p) >= 200 && qGreen(p) <= 100 && qBlue(p) <= 100;
            }
        return n;
    };
    const QImage designed = screen().copy(picture);
    keys({"shift+Tab", "Up"});  // back to a, then a step
    EXPECT_TRUE(waitFor([&] { return redPixels(screen()) > 100; })) << "no live curve after Up";
    keys({"Escape"});
    EXPECT_TRUE(waitFor([&] { return screen().copy(picture) == designed; })) << "Escape left something over the picture";
    keys({"Page_Up", "Up"});
    EXPECT_TRUE(waitFor([&] { return redPixels(screen()) > 100; })) << "no live curve after Page Up";
    keys({"Tab"});  // to Kreslení: leaving the field ends it
    EXPECT_TRUE(waitFor([&] { return screen().copy(picture) == designed; })) << "leaving a left the live curve";
    keys({"Return"});
    // y = -1.4·x² in solid red, down to the picture's bottom edge at x = ±2.67 (column 332 ± 178).
    EXPECT_TRUE(waitFor([&] {
        const QImage shot = screen();
        return redPixels(shot) > 400 && at(shot, origin->x() + 332, origin->y() + 220) == kRed;
    })) << "Kreslení did not draw the turned a";
}

// Killed with drawings on the picture, as a crash or a power cut ends it, the program offers
// them back at its next start; a normal end leaves nothing to offer.
TEST_F(EndToEnd, BringsBackTheDrawingsAfterAKill) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    focus(mainWindow_);
    keys({"Tab", "Return", "Return"});  // Kreslení twice: black, then red
    QRect window = geometry(mainWindow_);
    ASSERT_TRUE(waitFor([&] { return findPicture(screen(), kRed, window).has_value(); })) << "no red graph";
    if (underWine())
        run("wineserver", {"-k"});  // every Windows process ends at once, as in a power cut
    else
        program_.kill();  // SIGKILL: nothing of the program runs after it
    program_.waitForFinished();

    ASSERT_NO_FATAL_FAILURE(startProgram());
    QString box;
    ASSERT_TRUE(waitFor([&] {
        const QStringList shown = windowsNamed("Lomivka");
        for (const QString& w : shown)
            if (shown.size() == 2 && geometry(w).width() < 700) box = w;
        return !box.isEmpty();
    })) << "the next start offered nothing back";
    mainWindow_ = windowsNamed("Lomivka").filter(QRegularExpression("^(?!" + box + "$)")).value(0);
    focus(box);
    keys({"Return"});  // Yes
    ASSERT_TRUE(waitFor([&] { return windowsNamed("Lomivka").size() == 1; })) << "the question stayed";
    window = geometry(mainWindow_);
    QImage shot;
    std::optional<QPoint> origin;
    ASSERT_TRUE(waitFor([&] { return (origin = findPicture(shot = screen(), kRed, window)).has_value(); }))
        << "the drawings did not come back";
    EXPECT_EQ(at(shot, origin->x() + 200, origin->y() + 437), kRed);  // the second curve over the first

    // Konec, Yes: the kept lesson goes with the program.
    focus(mainWindow_);
    keys({"Tab", "Tab", "Tab", "Return"});  // from a, where the keyboard stayed
    QString confirm;
    ASSERT_TRUE(waitFor([&] { return !(confirm = windowsNamed("Confirm").value(0)).isEmpty(); })) << "Konec asked nothing";
    focus(confirm);
    keys({"y"});
    ASSERT_TRUE(program_.waitForFinished(kTimeoutMs));
    if (!underWine()) {
        EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty()) << "a normal end left files";
    }
}

// A lesson file named on the command line opens at start, as a double-click on it does.
TEST_F(EndToEnd, OpensTheLessonNamedAtStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hodina.lomivka"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // As docs/developers.md documents it: the second drawing began with the counter at 3, in blue.
    file.write(R"({"format": "lomivka-kresba", "version": 1,
                  "start": {"labelColour": "#000000", "widePen": false},
                  "drawings": [{"a": "-2.5", "xMin": "-5", "xMax": "5", "yMin": "-10", "yMax": "10", "counter": 0},
                               {"a": "1", "xMin": "-5", "xMax": "5", "yMin": "-10", "yMax": "10", "counter": 3}],
                  "counter": 4,
                  "fields": {"a": "1", "xMin": "-5", "xMax": "5", "yMin": "-10", "yMax": "10", "limitsLocked": false}})");
    file.close();
    programArguments_ = {path};
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QRect window = geometry(mainWindow_);
    QImage shot;
    std::optional<QPoint> origin;
    ASSERT_TRUE(waitFor([&] { return (origin = findPicture(shot = screen(), kBlue, window)).has_value(); }))
        << "the lesson did not open";
    EXPECT_EQ(at(shot, origin->x() + 200, origin->y() + 437), kBlack);
    EXPECT_EQ(at(shot, origin->x() + 200, origin->y() + 132), kBlue);
}

TEST_F(EndToEnd, EndsWhenAnotherProgramDestroysItsWindow) {
    if (underWine()) GTEST_SKIP() << "Wine keeps its own windows";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    run("xdotool", {"windowclose", mainWindow_});
    ASSERT_TRUE(program_.waitForFinished(kTimeoutMs)) << "still running without its window";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
}

TEST_F(EndToEnd, SaysPlainlyWhenThereIsNoDisplay) {
    if (underWine()) GTEST_SKIP() << "Wine needs a display of its own";
    QProcessEnvironment env = environment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    program_.setProcessEnvironment(env);
    program_.start(QStringLiteral(LOMIVKA_EXECUTABLE), {});
    ASSERT_TRUE(program_.waitForFinished(kTimeoutMs));
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 1);
    EXPECT_TRUE(program_.readAllStandardError().contains("needs a graphical display"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
