// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word the program shows a user, in one place: Czech, but for the few texts of the
// platform's own boxes (Confirm, Yes, No, OK and the fault messages), which stay English as the
// pupils' school programs show them. What is said through a screen reader is SpokenTexts.h's.
// Every text is UTF-8; labels mark their access key with '&'.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Extended.h"
#include "engine/Files.h"
#include "engine/PageLooks.h"
#include "engine/Scene.h"
#include "engine/Validation.h"

namespace lomivka::words {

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
std::string fieldMessage(Field field);
// The error box's text for a fault, before the box adds its full stop.
std::string faultMessage(FaultKind kind);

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
std::string pictureDescription(const Scene& scene, Ink ink = Ink::Colour);
// What screen readers announce after Nové zadání and Mazání, with where the keyboard went (Orca
// does not always say the focus a command moves before the announcement interrupts it).
// Said through a speech layer, which reads a colon out: commas instead.
inline constexpr char kNewEntryAnnouncement[] = "Nové zadání, kurzor v prázdném poli a, meze zůstávají";
// The same where the limit fields hold no limits Kreslení takes, so they stay open.
inline constexpr char kNewEntryOpenLimitsAnnouncement[] = "Nové zadání, kurzor v prázdném poli a, meze je třeba zadat";
inline constexpr char kErasedAnnouncement[] = "Obrázek smazán, pole vymazána, kurzor v poli a";
inline constexpr char kPictureMenuAnnouncement[] = "Nabídka obrázku";
// The curve as sound: the name the system's mixer shows, and what is said, once, without a device.
inline constexpr char kSoundName[] = "Lomivka – graf zvukem";
inline constexpr char kNoSoundDevice[] = "Graf nelze přehrát zvukem, počítač nemá dostupné zvukové zařízení.";
// The same curves without colours and limits, for a file's title: the first fifty, then how
// many more.
std::string pictureTitle(const Scene& scene);

// One line of the legend: what it says, after a sample of a curve's line where it names one,
// and what it says where room is short (empty: the same).
struct LegendLine {
    std::string text;
    std::optional<LineLook> sample;
    std::string brief = {};
};
// The legend under a saved, printed or projected picture in the ink: an entry with its line's
// sample for each of the first fifty drawings, then every further value of a in a line for each
// colour, and the limits once when all share them. Where all share the limits, each entry also
// has its brief words for a crowded projector ("a = -0.7"; the limits' line then says y = a·x²).
std::vector<LegendLine> legendOf(const Scene& scene, Ink ink = Ink::Colour);
// A line pattern's Czech name ("plná", "čárkovaná", "tečkovaná", "čerchovaná" …).
std::string lineName(std::size_t pattern);
// How a page shows a drawing's line, in words: its colour's name (and its pattern's where
// dashed), in black and white its pattern's alone.
std::string lookName(const LineLook& look, Ink ink);

// What a printed page says under the picture: the whole description (which gives away how
// each curve opens, how steep it is and where it leaves the picture), the equations alone, or
// nothing. Saved files carry the description in their metadata and none on the page.
enum class Caption { Description, Equations, None };
inline constexpr Caption kDefaultCaption = Caption::Equations;
std::string pageCaption(const Scene& scene, Caption caption, Ink ink);
// The print dialog's tab that chooses it, and its choices in the order of Caption.
inline constexpr char kCaptionTab[] = "Popisek";
inline constexpr char kCaptionQuestion[] = "Pod obrázkem vytisknout:";
inline constexpr const char* kCaptionChoices[] = {
    "&celý popis grafů (prozradí, kam se otevírají, jak jsou strmé a kde opouštějí obrázek)",
    "&jen rovnice grafů",
    "&bez popisku",
};
inline constexpr char kCaptionDialogCaption[] = "Tisk";

// Taking the picture out of the program: its context menu, the save dialog, the print caption.
inline constexpr char kCopyPicture[] = "&Kopírovat obrázek";
inline constexpr char kSavePicture[] = "&Uložit obrázek…";
inline constexpr char kPrintPicture[] = "&Tisk…";
inline constexpr char kProjection[] = "&Promítání";
inline constexpr char kProjectionName[] = "Promítání";
inline constexpr char kTraceCurve[] = "Procházet &graf";
inline constexpr char kSummary[] = "&Shrnutí";
// Tabulka hodnot: its name, a column's and a row's header and a value outside the picture.
inline constexpr char kValuesTable[] = "&Tabulka hodnot";
inline constexpr char kValuesTableName[] = "Tabulka hodnot";
inline constexpr char kOutsidePicture[] = "mimo obrázek";
std::string valuesTableColumn(std::string_view a);
std::string valuesTableRow(std::string_view x);
// The picture's tool tip: how its menu opens and every command in it, with its key where it
// has one ("Kopírovat obrázek (Ctrl+Shift+C)"). Each command as its label (with its '&') and
// its key's text, empty where it has none.
std::string pictureToolTip(const std::vector<std::pair<std::string, std::string>>& commands);
inline constexpr char kSaveCaption[] = "Uložit obrázek";
inline constexpr char kDefaultFileName[] = "graf.png";
// A save type's name in the save dialog, with its suffix.
std::string saveFilter(PictureFormat format);
// Why a file could not be written, as a sentence.
std::string reasonOf(const WriteFailure& failure);
// Why a picture was not saved: the file and the reason.
std::string saveFailed(std::string_view path, const WriteFailure& failure);
// Why printing failed: the reason when it printed to a file.
std::string printFailed(const std::optional<WriteFailure>& toFile);
// Tisk… when the print service does not answer.
inline constexpr char kPrintServiceSilent[] =
    "Tisk se nepodařilo zahájit: tisková služba počítače neodpovídá.\n"
    "Zkuste to znovu později, nebo obrázek uložte (Ctrl+S) a vytiskněte ze souboru.";
// Under the save dialog while the typed name is longer than the file system takes.
std::string nameTooLongHint(const NameLimit& limit);

// Turning a: the picture menu's sweep and the swept value shown large ("a = -1.25"); what a
// step says is spoken (SpokenTexts.h).
inline constexpr char kSweepCoefficient[] = "&Animovat a";
std::string sweptCoefficient(long double a);

// Lessons in files.
inline constexpr char kSaveLesson[] = "Uložit k&resbu…";
inline constexpr char kOpenLesson[] = "&Otevřít kresbu…";
inline constexpr char kSaveLessonCaption[] = "Uložit kresbu";
inline constexpr char kOpenLessonCaption[] = "Otevřít kresbu";
inline constexpr char kDefaultLessonName[] = "kresba.lomivka";
inline constexpr char kLessonFilter[] = "Kresba Lomivky (*.lomivka)";
// The open dialog's file types: lessons and the pictures that carry one first.
std::vector<std::string> openFilters();
inline constexpr char kReplaceQuestion[] = "Nahradit současné grafy?";
inline constexpr char kRecoveryQuestion[] =
    "Lomivka minule neskončila obvyklým způsobem (například při výpadku proudu).\n"
    "Obnovit grafy, které byly tehdy nakresleny?";
// Why a lesson cannot be saved at all (its pictures then carry none).
std::string lessonTooLarge(std::size_t mostDrawings);
// Why a lesson was not saved: the file and the reason.
std::string lessonSaveFailed(std::string_view path, const WriteFailure& failure);
// Why a file could not be opened as a lesson: the file and the reason.
std::string openFailed(std::string_view path, const LessonReadFailure& failure);
// Said after a lesson was opened: how many graphs it drew.
std::string lessonOpenedAnnouncement(std::string_view fileName, std::size_t drawings);

// About window.
inline constexpr char kAboutCaption[] = "O programu";
inline constexpr char kAboutClose[] = "Konec";
// The help text, line by line.
std::vector<std::string> helpLines();

}  // namespace lomivka::words
