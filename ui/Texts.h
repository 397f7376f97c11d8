// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word the program shows a user, in one place: Czech, but for the few texts of the
// platform's own boxes (Confirm, Yes, No, OK and the fault messages), which stay English as the
// pupils' school programs show them.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "engine/Colors.h"
#include "engine/CurveTrace.h"
#include "engine/Scene.h"
#include "outputs/formats/LessonFile.h"
#include "outputs/formats/PictureExport.h"
#include "outputs/rendering/FigureLayout.h"
#include "platform/Translations.h"
#include "outputs/formats/WriteFailure.h"
#include "engine/Extended.h"
#include "engine/Validation.h"

class QAction;

namespace lomivka::texts {

// Main window.
inline constexpr char kMainCaption[] = "Lomivka";
inline constexpr char kTitle[] = "Graf kvadratické funkce y=ax^2";
inline constexpr char kSymmetryHint[] =
    "Pro správné zobrazení os je třeba dvojice mezí Xmin, Xmax a Ymin, Ymax zadávat symetricky ";
inline constexpr char kSymmetryHintEnd[] = "vzhledem k počátku soustavy souřadnic 0.";
inline constexpr char kALabel[] = "Zadejte a";
inline constexpr char kXMinLabel[] = "Xmin";
inline constexpr char kXMaxLabel[] = "Xmax";
inline constexpr char kYMinLabel[] = "Ymin";
inline constexpr char kYMaxLabel[] = "Ymax";
inline constexpr char kDraw[] = "Kreslení";
inline constexpr char kNewEntry[] = "Nové zadání";
inline constexpr char kErase[] = "Mazání";
inline constexpr char kQuit[] = "Konec";
inline constexpr char kAboutMenu[] = "&O programu";
inline constexpr char kPictureName[] = "Graf";

// The message for a rejected value, naming its field.
QString fieldMessage(Field field);
// The error box's text for a fault, before the box adds its full stop.
QString faultMessage(FaultKind kind);

// The quit question.
inline constexpr char kConfirmCaption[] = "Confirm";
inline constexpr char kQuitQuestion[] = "Opravdu chcete skončit?";

// What the picture shows, in the words of a page (the print caption, the files' subject; what
// screen readers hear is spokenDescription's): every drawing since the surface was
// last cleared, in order, with its colour and shape (which way it opens, how steep against
// y = x², where it leaves the picture, whether a fault cut it short; on a page past the first
// fifty, only how many more); the limits once when all drawings share them, else with each
// drawing. On a page each line is named as the ink shows it: by its colour, and its pattern
// where dashed; in black and white by its pattern alone. Values are shortened, so the text
// stays short whatever the fields hold.
QString pictureDescription(const Scene& scene, Ink ink = Ink::Colour);
// What screen readers announce after Nové zadání and Mazání, with where the keyboard went (Orca
// does not always say the focus a command moves before the announcement interrupts it).
// Said through a speech layer, which reads a colon out: commas instead.
inline constexpr char kNewEntryAnnouncement[] = "Nové zadání, kurzor v prázdném poli a, meze zůstávají";
inline constexpr char kErasedAnnouncement[] = "Obrázek smazán, pole vymazána, kurzor v poli a";
inline constexpr char kPictureMenuAnnouncement[] = "Nabídka obrázku";
// The curve as sound: the name the system's mixer shows, and what is said, once, without a device.
inline constexpr char kSoundName[] = "Lomivka – graf zvukem";
inline constexpr char kNoSoundDevice[] = "Graf nelze přehrát zvukem, počítač nemá dostupné zvukové zařízení.";
// The same curves without colours and limits, for a file's title: the first fifty, then how
// many more.
QString pictureTitle(const Scene& scene);
// The legend under a saved, printed or projected picture in the ink: an entry with its line's
// sample for each of the first fifty drawings, then every further value of a in a line for each
// colour, and the limits once when all share them. Where all share the limits, each entry also
// has its brief words for a crowded projector ("a = -0.7"; the limits' line then says y = a·x²).
std::vector<LegendEntry> legendOf(const Scene& scene, Ink ink = Ink::Colour);
// A line pattern's Czech name ("plná", "čárkovaná", "tečkovaná", "čerchovaná" …).
QString lineName(std::size_t pattern);
// How a page shows a drawing's line, in words: its colour's name (and its pattern's where
// dashed), in black and white its pattern's alone.
QString lookName(const LineLook& look, Ink ink);

// What a printed page says under the picture: the whole description (which gives away how
// each curve opens, how steep it is and where it leaves the picture), the equations alone, or
// nothing. Saved files carry the description in their metadata and none on the page.
enum class Caption { Description, Equations, None };
inline constexpr Caption kDefaultCaption = Caption::Equations;
QString pageCaption(const Scene& scene, Caption caption, Ink ink);
// The print dialog's tab that chooses it, and its choices in the order of Caption.
inline constexpr char kCaptionTab[] = "Popisek";
inline constexpr char kCaptionQuestion[] = "Pod obrázkem vytisknout:";
inline constexpr const char* kCaptionChoices[] = {
    "&celý popis grafů (prozradí, kam se otevírají, jak jsou strmé a kde opouštějí obrázek)",
    "&jen rovnice grafů",
    "&bez popisku",
};
inline constexpr char kCaptionDialogCaption[] = "Tisk";
// The colour's Czech name.
QString colourName(Color colour);
// "1 graf", "3 grafy", "5 grafů"; "a další 2 grafy", "a dalších 5 grafů".
QString graphCount(std::size_t n);
QString furtherGraphs(std::size_t n);

// Taking the picture out of the program: its context menu, the save dialog, the print caption.
inline constexpr char kCopyPicture[] = "&Kopírovat obrázek";
inline constexpr char kSavePicture[] = "&Uložit obrázek…";
inline constexpr char kPrintPicture[] = "&Tisk…";
inline constexpr char kProjection[] = "&Promítání";
inline constexpr char kProjectionName[] = "Promítání";
inline constexpr char kTraceCurve[] = "Procházet &graf";
// Tabulka hodnot: its name, a column's header and a value outside the picture.
inline constexpr char kValuesTable[] = "&Tabulka hodnot";
inline constexpr char kValuesTableName[] = "Tabulka hodnot";
inline constexpr char kOutsidePicture[] = "mimo obrázek";
inline QString valuesTableColumn(const QString& a) { return QStringLiteral("y pro a = ") + a; }
// The picture's tool tip: how its menu opens and every command in it, with its key where it
// has one ("Kopírovat obrázek (Ctrl+Shift+C)"), from the menu itself, so that none is left out.
QString pictureToolTip(const QList<QAction*>& commands);
inline constexpr char kSaveCaption[] = "Uložit obrázek";
inline constexpr char kDefaultFileName[] = "graf.png";
// A save type's name in the save dialog, with its suffix.
QString saveFilter(PictureFormat format);
// Why a file could not be written, as a sentence.
QString reasonOf(const WriteFailure& failure);
// Why a picture was not saved: the file and the reason.
QString saveFailed(const QString& path, const WriteFailure& failure);
// Why printing failed: the reason when it printed to a file.
QString printFailed(const std::optional<WriteFailure>& toFile);
// Tisk… when the print service does not answer.
inline constexpr char kPrintServiceSilent[] =
    "Tisk se nepodařilo zahájit: tisková služba počítače neodpovídá.\n"
    "Zkuste to znovu později, nebo obrázek uložte (Ctrl+S) a vytiskněte ze souboru.";
// Texts of Qt's print and file dialogs that its Czech translations leave in English.
std::span<const MissingTranslation> qtTranslationGaps();
// Under the save dialog while the typed name is longer than the file system takes.
QString nameTooLongHint(const NameLimit& limit);

// Turning a: the picture menu's sweep and the swept value shown large ("a = -1.25"); what a
// step says is spoken (SpokenTexts.h).
inline constexpr char kSweepCoefficient[] = "&Animovat a";
QString sweptCoefficient(long double a);

// Lessons in files.
inline constexpr char kSaveLesson[] = "Uložit k&resbu…";
inline constexpr char kOpenLesson[] = "&Otevřít kresbu…";
inline constexpr char kSaveLessonCaption[] = "Uložit kresbu";
inline constexpr char kOpenLessonCaption[] = "Otevřít kresbu";
inline constexpr char kDefaultLessonName[] = "kresba.lomivka";
inline constexpr char kLessonFilter[] = "Kresba Lomivky (*.lomivka)";
// The open dialog's file types: lessons and the pictures that carry one first.
QStringList openFilters();
inline constexpr char kReplaceQuestion[] = "Nahradit současné grafy?";
inline constexpr char kRecoveryQuestion[] =
    "Lomivka minule neskončila obvyklým způsobem (například při výpadku proudu).\n"
    "Obnovit grafy, které byly tehdy nakresleny?";
// Why a lesson cannot be saved at all (its pictures then carry none).
QString lessonTooLarge(std::size_t mostDrawings);
// Why a lesson was not saved: the file and the reason.
QString lessonSaveFailed(const QString& path, const WriteFailure& failure);
// Why a file could not be opened as a lesson: the file and the reason.
QString openFailed(const QString& path, const LessonReadFailure& failure);
// Said after a lesson was opened: how many graphs it drew.
QString lessonOpenedAnnouncement(const QString& fileName, std::size_t drawings);

// About window.
inline constexpr char kAboutCaption[] = "O programu";
inline constexpr char kAboutClose[] = "Konec";
// The help text, line by line.
QStringList helpLines();

}  // namespace lomivka::texts
