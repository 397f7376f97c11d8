// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program knows of its files as plain data: the types a picture is saved as, and why a
// file could not be written or read as a lesson. The words for them are words/'; the files
// themselves outputs/'.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "Ink.h"

namespace lomivka {

enum class PictureFormat { ScreenPng, PrintPng, Svg, SvgBlackAndWhite, Pdf, PdfBlackAndWhite };

// Every save type in one place, in the order the save dialog offers them: its file suffix
// (without the dot) and ink. How each is written is outputs/PictureExport.cpp's table in the
// same order; its name in the dialog is words/PageTexts'.
struct PictureFormatInfo {
    PictureFormat format;
    const char* suffix;
    Ink ink;
};
inline constexpr PictureFormatInfo kPictureFormatInfo[] = {
    {PictureFormat::ScreenPng, "png", Ink::Colour}, {PictureFormat::PrintPng, "png", Ink::Colour},
    {PictureFormat::Svg, "svg", Ink::Colour},       {PictureFormat::SvgBlackAndWhite, "svg", Ink::BlackAndWhite},
    {PictureFormat::Pdf, "pdf", Ink::Colour},       {PictureFormat::PdfBlackAndWhite, "pdf", Ink::BlackAndWhite},
};
inline constexpr auto kPictureFormats = [] {
    std::array<PictureFormat, std::size(kPictureFormatInfo)> formats{};
    for (std::size_t i = 0; i < formats.size(); ++i) formats[i] = kPictureFormatInfo[i].format;
    return formats;
}();

// Why a file could not be written, in terms a user can act on. NotEncoded: the file's contents
// could not be made (a picture too large for its type, say), so nothing was written.
enum class WriteProblem {
    NoFolder,
    NoPermission,
    ReadOnlyMedium,
    DiskFull,
    NameTooLong,
    NameRefused,
    FileInUse,
    NotEncoded,
    Other
};

struct WriteFailure {
    WriteProblem problem = WriteProblem::Other;
    std::string systemText;  // the system's own words (UTF-8), for a problem we cannot name
    int nameLimit = 0;       // for NameTooLong: the longest name the file system takes
    bool limitInBytes = false;
};

// The longest file name the folder's file system takes, and whether it is counted in bytes of
// UTF-8 (Unix) rather than characters (Windows).
struct NameLimit {
    int length;
    bool inBytes;
};

// Why a file could not be opened as a lesson.
enum class LessonProblem {
    Missing,
    CannotRead,       // the system's words say why
    TooLarge,
    Empty,
    NotALesson,       // neither a lesson file nor a picture of ours
    PictureWithout,   // a picture that carries no lesson: not saved by Lomivka
    Damaged,          // truncated, not valid JSON or not UTF-8, members missing or of the wrong kind
    NewerVersion,
    TooManyDrawings,
    InvalidDrawing,   // texts Kreslení would never have drawn
};
struct LessonReadFailure {
    LessonProblem problem = LessonProblem::Damaged;
    std::size_t drawing = 0;  // for InvalidDrawing: which one, from 0
    std::string systemText;   // for CannotRead, UTF-8
};

}  // namespace lomivka
