// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenTexts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "Texts.h"
#include "engine/ReadNumber.h"
#include "engine/ValueTable.h"

namespace lomivka::texts {

namespace {

// Enough for any value a field or a curve can hold, few enough to be taken in by ear.
constexpr int kSpokenDigits = 4;
// Plain decimals from 0.0001 up to a million; beyond, a power of ten.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 5;
// How many drawings are described one by one; the rest are counted.
constexpr std::size_t kDescribedDrawings = 10;

const QString kComma = QStringLiteral(", ");

// "4 celá 47": the whole part and the decimals, as a Czech speaker says a decimal.
QString spokenDecimal(const QString& whole, const QString& decimals) {
    return decimals.isEmpty() ? whole : whole + QStringLiteral(" celá ") + decimals;
}

QString spokenMagnitude(Magnitude m) {
    if (!std::isfinite(m.log10)) return m.log10 < 0 ? QStringLiteral("0") : QStringLiteral("nekonečno");
    const RoundedMagnitude r = roundedMagnitude(m, kSpokenDigits);
    const QString digits = QString::fromStdString(r.digits);
    if (r.exponent >= 0 && r.exponent <= kLargestPlainExponent) {
        const int whole = r.exponent + 1;
        return whole >= digits.size() ? digits + QString(whole - digits.size(), u'0')
                                      : spokenDecimal(digits.left(whole), digits.mid(whole));
    }
    if (r.exponent < 0 && r.exponent >= kSmallestPlainExponent)
        return spokenDecimal(QStringLiteral("0"), QString(-r.exponent - 1, u'0') + digits);
    const QString power = r.exponent < 0 ? QStringLiteral("minus %1").arg(-r.exponent) : QString::number(r.exponent);
    return QStringLiteral("%1 krát 10 na %2").arg(spokenDecimal(digits.left(1), digits.mid(1)), power);
}

QString spokenEquation(long double a) {
    return QStringLiteral("y rovná se %1 krát x na druhou").arg(spokenNumber(a));
}

QString spokenLimits(const PlotInput& in) {
    return QStringLiteral("x od %1 do %2, y od %3 do %4")
        .arg(spokenNumber(in.xMin.value()), spokenNumber(in.xMax.value()), spokenNumber(in.yMin.value()),
             spokenNumber(in.yMax.value()));
}

QString steepnessWords(Steepness steepness) {
    switch (steepness) {
        case Steepness::Flatter: return QStringLiteral("plošší než y rovná se x na druhou");
        case Steepness::AsSteep: return QStringLiteral("stejně strmá jako y rovná se x na druhou");
        case Steepness::Steeper: return QStringLiteral("strmější než y rovná se x na druhou");
    }
    return {};
}

// Which way the curve opens and how steep it is; with `exit`, also where it leaves the picture.
QString spokenShape(const SceneDrawing& d, bool exit) {
    if (d.progress.step < DrawingStep::Curve) return QStringLiteral("křivku nenakreslila chyba");
    const CurveShape shape = shapeOf(d.input);
    const bool up = shape.opening == Opening::Up;
    QStringList words{up ? QStringLiteral("otevřená nahoru") : QStringLiteral("otevřená dolů"),
                      steepnessWords(shape.steepness)};
    if (exit) {
        const QString value = spokenMagnitude(shape.at);
        switch (shape.exit) {
            case CurveExit::TopOrBottom:
                words << QStringLiteral("z obrázku vychází %1 okrajem u x = plus minus %2")
                             .arg(up ? QStringLiteral("horním") : QStringLiteral("dolním"), value);
                break;
            case CurveExit::Sides:
                words << QStringLiteral("z obrázku vychází bočními okraji u y = %1")
                             .arg(up ? value : QStringLiteral("minus ") + value);
                break;
            case CurveExit::Corners:
                words << QStringLiteral("z obrázku vychází %1 rohy").arg(up ? QStringLiteral("horními") : QStringLiteral("dolními"));
                break;
        }
    }
    if (d.progress.step != DrawingStep::Done) words << QStringLiteral("kreslení přerušila chyba");
    return words.join(kComma);
}

// "1 graf otevřený dolů", "3 grafy otevřené dolů", "5 grafů otevřených dolů".
QString openingDown(std::size_t n, std::size_t of) {
    if (n == 0) return QStringLiteral("všechny otevřené nahoru");
    if (n == of) return QStringLiteral("všechny otevřené dolů");
    if (n == 1) return QStringLiteral("1 graf otevřený dolů");
    return n <= 4 ? QStringLiteral("%1 grafy otevřené dolů").arg(n) : QStringLiteral("%1 grafů otevřených dolů").arg(n);
}

QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

QString point(const TracePoint& p) {
    QString text = QStringLiteral("x = %1, y = %2").arg(spokenNumber(p.x), p.y ? spokenNumber(*p.y) : QStringLiteral("mimo rozsah čísel"));
    if (p.x == 0) text += QStringLiteral(", vrchol");
    if (!p.inside) text += QStringLiteral(", mimo obrázek");
    return text;
}

}  // namespace

QString spokenNumber(long double value) {
    if (std::isnan(value)) return QStringLiteral("mimo rozsah čísel");
    if (value == 0) return QStringLiteral("0");
    const QString size = spokenMagnitude({std::log10(std::fabs(value))});
    return value < 0 ? QStringLiteral("minus ") + size : size;
}

QString spokenFieldValue(const QString& typed) {
    // Whole numbers reach the synthesiser whole; only a decimal point or an exponent is split.
    if (!typed.contains(u'.') && !typed.contains(u'e', Qt::CaseInsensitive)) return {};
    try {
        const ReadResult read = ReadNumber(typed.toStdString());
        return read.errorPosition == 0 ? spokenNumber(read.value.value()) : QString();
    } catch (const FloatingPointFault&) {
        return QStringLiteral("číslo mimo rozsah");
    }
}

QString spokenCurveName(const SceneDrawing& d) { return QStringLiteral("a = ") + spokenNumber(d.input.a.value()); }

QString curveComparison(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.size() < 2) return {};
    const auto steepness = [](const SceneDrawing* d) { return std::fabs(d->input.a.value()); };
    const auto [flattest, steepest] = std::minmax_element(
        drawings.begin(), drawings.end(), [&](const auto* l, const auto* r) { return steepness(l) < steepness(r); });
    const auto down = static_cast<std::size_t>(
        std::count_if(drawings.begin(), drawings.end(), [](const auto* d) { return d->input.a.value() < 0; }));
    const QString steep = steepness(*flattest) == steepness(*steepest)
                              ? QStringLiteral("všechny jsou stejně strmé")
                              : QStringLiteral("nejstrmější je %1, nejplošší %2").arg(spokenCurveName(**steepest), spokenCurveName(**flattest));
    return steep + kComma + openingDown(down, drawings.size());
}

QString spokenDescription(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.empty()) return {};
    const bool shared = scene.sameLimits();
    QStringList sentences;
    if (drawings.size() > 1) sentences << graphCount(drawings.size()) + kComma + curveComparison(scene);
    for (std::size_t i = 0; i < drawings.size() && i < kDescribedDrawings; ++i) {
        const SceneDrawing& d = *drawings[i];
        QString text = QStringLiteral("Graf %1, %2, %3, %4").arg(i + 1).arg(spokenEquation(d.input.a.value()), colourName(d.pen), spokenShape(d, true));
        if (!shared) text += kComma + spokenLimits(d.input);
        sentences << text;
    }
    if (drawings.size() > kDescribedDrawings)
        sentences << capitalised(furtherGraphs(drawings.size() - kDescribedDrawings));
    if (shared) sentences << QStringLiteral("Meze ") + spokenLimits(drawings.front()->input);
    sentences << (drawings.size() == 1 ? QStringLiteral("Vrchol v počátku") : QStringLiteral("Vrcholy v počátku"));
    return sentences.join(QStringLiteral(". ")) + u'.';
}

QString drawnAnnouncement(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.empty()) return {};
    const SceneDrawing& last = *drawings.back();
    const bool done = last.progress.step == DrawingStep::Done;
    return QStringLiteral("%1 graf %2, %3, %4, %5")
        .arg(done ? QStringLiteral("Nakreslen") : QStringLiteral("Nedokreslen"))
        .arg(drawings.size())
        .arg(spokenEquation(last.input.a.value()), colourName(last.pen), spokenShape(last, true));
}

QString traceStart(const SceneDrawing& d, bool withKeys) {
    QString text = QStringLiteral("%1, %2, %3.").arg(spokenCurveName(d), colourName(d.pen), spokenShape(d, false));
    if (withKeys) text += u' ' + QString::fromUtf8(kTraceKeys);
    return text;
}

QString tracePoint(const TracePoint& p, const SceneDrawing& d, bool atEnd) {
    QString text = point(p) + kComma + spokenCurveName(d);
    if (atEnd) text += QStringLiteral(", konec grafu");
    return text;
}

QString spokenTableCell(const PlotInput& curve, long double x) {
    const TableValue v = tableValue(curve, x);
    QString text = QStringLiteral("x = %1, y = %2").arg(spokenNumber(x), v.y ? spokenNumber(*v.y) : QStringLiteral("mimo rozsah čísel"));
    if (!v.inside) text += QStringLiteral(", mimo obrázek");
    return text + QStringLiteral(", a = ") + spokenNumber(curve.a.value());
}

QString spokenTableColumn(const PlotInput& curve) { return valuesTableColumn(spokenNumber(curve.a.value())); }

QString spokenTableRow(long double x) { return QStringLiteral("x = ") + spokenNumber(x); }

QString spokenColumn(const SceneDrawing& d, const std::vector<long double>& xs) {
    QStringList values{QStringLiteral("Tabulka hodnot pro ") + spokenCurveName(d)};
    for (const long double x : xs) {
        QString value = spokenTableCell(d.input, x);
        values << value.left(value.lastIndexOf(QStringLiteral(", a = ")));
    }
    return values.join(QStringLiteral(". ")) + u'.';
}

QString traceOtherCurve(const TracePoint& p, const SceneDrawing& d, bool atEnd) {
    QString text = QStringLiteral("%1, %2, %3. %4").arg(spokenCurveName(d), colourName(d.pen), spokenShape(d, false), point(p));
    if (atEnd) text += QStringLiteral(", konec grafu");
    return text;
}

std::optional<QString> turnedCoefficient(const std::string& typed) {
    const std::optional<long double> read = readValue(typed);
    if (!read) return std::nullopt;
    const long double a = *read;
    QString said = QStringLiteral("a rovná se ") + spokenNumber(a);
    if (a == 0 || !std::isfinite(a)) return said;
    const long double size = std::fabs(a);
    said += a > 0 ? QStringLiteral(", otevřená nahoru, ") : QStringLiteral(", otevřená dolů, ");
    said += size < 1 ? QStringLiteral("plošší než") : size > 1 ? QStringLiteral("strmější než") : QStringLiteral("stejně strmá jako");
    return said + QStringLiteral(" y rovná se x na druhou");
}

}  // namespace lomivka::texts
