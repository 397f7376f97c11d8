// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds sequences of commands through the real main window, as its buttons run them: texts
// typed into the five fields (any Unicode, up to the input's length, which the run bounds to
// 64 KiB), then Kreslení, Nové zadání, Mazání and Procházet graf (its keys) in any order. Every box a command opens is
// answered at once. Run once as designed and once with QT_SCALE_FACTOR for a scaled surface.
//
// After each input everything that leaves the program is made from what it drew: the texts
// about the picture and the last announcement (bounded, valid UTF-8), the screen's PNG, SVG (read back as XML: every
// number finite and on the page), PDF in colour and in black and white (whole, and bounded in
// size by the drawings), a small PNG for print, the projector's page at a small and a 4K
// screen, and every curve's sound (finite samples within ±1, silent where nothing was drawn).
//
// Input: records separated by the byte 0xFF (never part of UTF-8). A record's first byte is
// 'a' to 'e' (the text of a, Xmin, Xmax, Ymin or Ymax follows, read as UTF-8), 'k' (Kreslení),
// 'n' (Nové zadání), 'm' (Mazání) or 't' (Procházet graf: the bytes that follow choose its
// keys); any other record is skipped.
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Announcer.h"
#include "platform/PictureBox.h"
#include "outputs/formats/LessonFile.h"
#include "outputs/rendering/FigurePainter.h"
#include "outputs/formats/PictureExport.h"
#include "outputs/formats/SvgWriter.h"
#include "platform/SoundPlayer.h"
#include "platform/Startup.h"
#include "engine/CurveSound.h"
#include "engine/Validation.h"
#include "ui/MainWindow.h"
#include "ui/SpokenTexts.h"
#include "ui/Texts.h"

namespace {

// Lives for the run: destroyed among the static objects at exit, it would outlive parts of Qt.
QApplication* gApp = nullptr;
lomivka::MainWindow* gForm = nullptr;

using lomivka::fuzz::BoxAnswerer;
using lomivka::fuzz::check;

void checkText(const QString& text, qsizetype limit);

void run(char command, std::string_view text) {
    lomivka::MainWindow& f = *gForm;
    const lomivka::MainWindow::Controls& ui = f.controls();
    QLineEdit* const fields[] = {ui.aField, ui.xMinField, ui.xMaxField, ui.yMinField, ui.yMaxField};
    switch (command) {
        case 'a': case 'b': case 'c': case 'd': case 'e':
            fields[command - 'a']->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            break;
        case 'k': {
            const std::int32_t before = f.session().counter().value();
            ui.drawButton->click();
            for (QLineEdit* e : fields) check(!e->isReadOnly());  // Kreslení always unlocks
            // Either nothing was drawn, or the counter moved on by one.
            check(f.session().counter().value() == before ||
                  f.session().counter().value() == static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u));
            break;
        }
        case 'n': {
            // The limits stay locked only where they read as limits Kreslení takes.
            const lomivka::EntryTexts typed = ui.entryTexts();
            const bool limitsRead = lomivka::validInput({"1", typed.xMin, typed.xMax, typed.yMin, typed.yMax}).has_value();
            ui.newEntryButton->click();
            check(ui.aField->text().isEmpty());
            for (QLineEdit* e : {ui.xMinField, ui.xMaxField, ui.yMinField, ui.yMaxField}) check(e->isReadOnly() == limitsRead);
            break;
        }
        case 'm':
            ui.eraseButton->click();
            check(f.session().counter().value() == 0 && !ui.picture->isVisibleTo(&f));
            break;
        case 't': {
            // Procházet graf: every key of the trace, past both ends and round the curves; each
            // step says something short, and Escape gives the picture back disabled.
            ui.traceAction->trigger();
            if (!ui.picture->hasFocus()) break;
            static constexpr std::pair<int, Qt::KeyboardModifiers> kKeys[] = {
                {Qt::Key_Right, {}}, {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_End, {}}, {Qt::Key_PageDown, {}},
                {Qt::Key_Left, {}},  {Qt::Key_Home, {}}, {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_PageUp, {}}};
            for (std::size_t i = 0; i < std::min<std::size_t>(text.size() + 12, 40); ++i) {
                const auto& [key, modifiers] = kKeys[(i < text.size() ? static_cast<unsigned char>(text[i]) : i) % 8];
                QKeyEvent press(QEvent::KeyPress, key, modifiers);
                QApplication::sendEvent(ui.picture, &press);
                checkText(ui.announcer->lastMessage(), 512);
            }
            // H plays the curve (here into no sound service), then Escape ends both.
            if (!text.empty() && (text.front() & 1)) {
                QKeyEvent listen(QEvent::KeyPress, Qt::Key_H, (text.front() & 2) ? Qt::ShiftModifier : Qt::NoModifier);
                QApplication::sendEvent(ui.picture, &listen);
            }
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
            QApplication::sendEvent(ui.picture, &escape);
            check(!ui.picture->isEnabled() && !ui.picture->hasMarker() && !f.sound().playing());
            break;
        }
        default:
            break;
    }
}

// Short enough for a page or a screen reader, whatever the fields hold, and valid UTF-8.
void checkText(const QString& text, qsizetype limit) {
    check(text.size() <= limit);
    check(QString::fromUtf8(text.toUtf8()) == text);
}

// Every number in the SVG is finite and every coordinate on the page, give or take a pen's
// reach (the picture's clip keeps the rest from showing).
void checkSvg(const QByteArray& svg, QSizeF page) {
    QXmlStreamReader xml(svg);
    static const QRegularExpression number(QStringLiteral("[-+]?[0-9.]+(?:e[-+]?[0-9]+)?|nan|inf"),
                                           QRegularExpression::CaseInsensitiveOption);
    const double margin = 64, reach = std::max(page.width(), page.height()) + margin;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name() == u"points" || a.name() == u"x" || a.name() == u"y" || a.name() == u"width" ||
                a.name() == u"height" || a.name() == u"transform" || a.name() == u"stroke-width") {
                for (auto m = number.globalMatch(a.value()); m.hasNext();) {
                    bool ok = false;
                    const double v = m.next().captured().toDouble(&ok);
                    if (!(ok && std::isfinite(v) && v >= -margin && v <= reach))
                        qFatal("SVG: %s=\"%s\" holds %g", qPrintable(a.name().toString()), qPrintable(a.value().left(200).toString()), v);
                }
            }
        }
    }
    check(!xml.hasError());
}

void checkPdf(const QByteArray& pdf, std::size_t drawings) {
    check(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
    check(static_cast<std::size_t>(pdf.size()) <= 65536 + 4096 * drawings);
}

// A tenth of a second of each curve's sound, from the same request H makes.
void checkSounds(const lomivka::Scene& scene) {
    using namespace lomivka;
    for (const SceneItem& item : scene.items()) {
        const auto* d = std::get_if<SceneDrawing>(&item);
        if (!d) continue;
        const CurveSoundRequest request = soundRequestFor(*d, 0.1);
        const std::vector<float> samples = curveSound(request);
        check(samples.size() == 2 * static_cast<std::size_t>(std::lround(0.1 * kSoundRate)));
        for (const float v : samples) check(std::isfinite(v) && std::fabs(v) <= 1);
        if (request.drawnColumns == 0) check(std::all_of(samples.begin(), samples.end(), [](float v) { return v == 0; }));
    }
}

void checkOutputs(const lomivka::MainWindow& f) {
    using namespace lomivka;
    const PictureBox* picture = f.controls().picture;
    if (!picture->hasContent()) return;
    const Scene& scene = f.session().scene();
    const PictureTexts texts{texts::pictureTitle(scene), texts::pictureDescription(scene), texts::legendOf(scene), lessonJson(f.lesson()), {}};
    // A page names fifty drawings one by one, then lists every further value of a.
    checkText(texts.title, 2048);
    checkText(texts.description, 32768);
    checkText(texts::spokenDescription(scene), 8192);
    checkText(f.controls().announcer->lastMessage(), 1024);
    check(texts.legend.size() <= 50 + std::size(kPenColours) + 1);
    for (const LegendEntry& entry : texts.legend)
        checkText(entry.text, entry.sample ? 1024 : 256 + 32 * static_cast<qsizetype>(scene.drawingCount()));

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    check(writeScreenPng(png, picture->raster().image(), scene.pixelScale()));
    check(QImage::fromData(png.data(), "PNG").size() == picture->raster().image().size());
    for (const Ink ink : {Ink::Colour, Ink::BlackAndWhite}) {
        const Figure page = pictureWithLegend(scene, texts.legend, ink);
        checkSvg(svgOf(page, texts.title, texts.description), page.size);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        check(writePdf(pdf, page, texts));
        checkPdf(pdf.data(), scene.drawingCount());
    }
    const QImage print = figureImage(pictureWithLegend(scene, texts.legend, Ink::Colour), 48);
    check(!print.isNull() || scene.width() == 0);
    QImage small(320, 240, QImage::Format_RGB32);
    QPainter painter(&small);
    paintFigure(painter, projectionFigure(scene, texts.legend, QSizeF(small.size())));
    painter.end();
    const Figure large = projectionFigure(scene, texts.legend, QSizeF(3840, 2160));
    for (const Layer& layer : large.layers)
        check(std::isfinite(layer.scale) && layer.scale > 0 && QRectF(QPointF(0, 0), large.size).contains(layer.origin));
    checkSounds(scene);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent/lomivka-fuzz");  // H plays into no sound service
    // The copies a run keeps for after a crash go to Qt's test folders, never where the
    // installed program looks for them at its next start.
    QStandardPaths::setTestModeEnabled(true);
    gApp = lomivka::startApplication(*argc, *argv).release();
    gApp->installEventFilter(new BoxAnswerer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh main window for every input: the state of a run starts anew.
    lomivka::MainWindow form;
    gForm = &form;
    form.show();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\xff');
        const std::string_view record = rest.substr(0, end);
        if (!record.empty()) run(record.front(), record.substr(1));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    checkOutputs(form);
    gForm = nullptr;
    return 0;
}
