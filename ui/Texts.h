// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the windows show, as Qt's strings: each is composed in words/PageTexts.h (what
// the comments there say of it holds here); these only hand it over as a QString.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

#include "engine/Colours.h"
#include "engine/CurveTrace.h"
#include "engine/Extended.h"
#include "engine/Scene.h"
#include "engine/Validation.h"
#include "outputs/formats/LessonFile.h"
#include "outputs/formats/PictureExport.h"
#include "outputs/formats/WriteFailure.h"
#include "outputs/rendering/FigureLayout.h"
#include "platform/Translations.h"
#include "words/PageTexts.h"

// Declared only, as the header needs no more than pointers to it; Texts.cpp, which calls its
// methods, includes the full class.
class QAction;

namespace lomivka::texts {

using words::kMainCaption;
using words::kTitle;
using words::kSymmetryHint;
using words::kSymmetryHintEnd;
using words::kALabel;
using words::kXMinLabel;
using words::kXMaxLabel;
using words::kYMinLabel;
using words::kYMaxLabel;
using words::kDraw;
using words::kNewEntry;
using words::kErase;
using words::kQuit;
using words::kAboutMenu;
using words::kPictureName;
using words::kConfirmCaption;
using words::kQuitQuestion;
using words::kNewEntryAnnouncement;
using words::kNewEntryOpenLimitsAnnouncement;
using words::kErasedAnnouncement;
using words::kPictureMenuAnnouncement;
using words::kSoundName;
using words::kNoSoundDevice;
using words::Caption;
using words::kDefaultCaption;
using words::kCaptionTab;
using words::kCaptionQuestion;
using words::kCaptionChoices;
using words::kCaptionDialogCaption;
using words::kCopyPicture;
using words::kSavePicture;
using words::kPrintPicture;
using words::kProjection;
using words::kProjectionName;
using words::kTraceCurve;
using words::kSummary;
using words::kValuesTable;
using words::kValuesTableName;
using words::kOutsidePicture;
using words::kSaveCaption;
using words::kDefaultFileName;
using words::kPrintServiceSilent;
using words::kSweepCoefficient;
using words::kSaveLesson;
using words::kOpenLesson;
using words::kSaveLessonCaption;
using words::kOpenLessonCaption;
using words::kDefaultLessonName;
using words::kLessonFilter;
using words::kReplaceQuestion;
using words::kRecoveryQuestion;
using words::kAboutCaption;
using words::kAboutClose;

QString fieldMessage(Field field);
// PicturePrinting shows this when runCommand reports a fault while printing.
QString faultMessage(FaultKind kind);
// The ink defaults to colour here and in legendOf. An output in black and white must pass its ink
// to both, or the words would describe the coloured lines.
QString pictureDescription(const Scene& scene, Ink ink = Ink::Colour);
QString pictureTitle(const Scene& scene);
// The legend as the outputs place it.
std::vector<LegendEntry> legendOf(const Scene& scene, Ink ink = Ink::Colour);
QString lineName(std::size_t pattern);
QString lookName(const LineLook& look, Ink ink);
// Without a default ink, unlike the description, so the caller has to say which one the page is
// drawn in; printing passes the ink it read from the printer.
QString pageCaption(const Scene& scene, Caption caption, Ink ink);
QString colourName(Colour colour);
QString graphCount(std::size_t n);
QString furtherGraphs(std::size_t n);
// Both table headings take text and not a number, so they are built from the caller's own form of
// the value: 2.50 arrives as 2.50.
QString valuesTableColumn(const QString& a);
QString valuesTableRow(const QString& x);
// The picture's tool tip, from its menu itself, so that no command is left out.
QString pictureToolTip(const QList<QAction*>& commands);
QString saveFilter(PictureFormat format);
QString reasonOf(const WriteFailure& failure);
QString saveFailed(const QString& path, const WriteFailure& failure);
// Takes the failure's toFile part, which may be empty, so it is to be called for every failed
// print and not just for a file that could not be written.
QString printFailed(const std::optional<WriteFailure>& toFile);
std::span<const MissingTranslation> qtTranslationGaps();
QString nameTooLongHint(const NameLimit& limit);
// Takes the number itself, so its spelling is decided in words, unlike the table headings above.
QString sweptCoefficient(long double a);
QStringList openFilters();
QString lessonTooLarge(std::size_t mostDrawings);
QString lessonSaveFailed(const QString& path, const WriteFailure& failure);
QString openFailed(const QString& path, const LessonReadFailure& failure);
// Takes the file's name, where the failure messages above take its path.
QString lessonOpenedAnnouncement(const QString& fileName, std::size_t drawings);
QStringList helpLines();

}  // namespace lomivka::texts
