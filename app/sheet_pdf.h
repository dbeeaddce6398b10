// The teacher's sheet as a PDF: the exercises, as many a page as fit whole,
// each heading in large print, the figure drawn from the core's geometry,
// then the correction from a new page on. A4, in the window's font, written
// by Qt's own PDF writer.
#pragma once

#include <QRectF>
#include <QString>
#include <string>

#include "tutor/sheet.h"

class QPainter;

namespace paraline {

struct CommandLine;

// Makes the sheet a command line asks for, with its own application: the
// program's exit status.
int WriteSheet(const CommandLine& command, int argc, char** argv);

// Writes the sheet to path, whole or not at all (through a temporary file
// beside it); empty when written, otherwise what went wrong, in French
// (UTF-8). Needs a QGuiApplication, on any platform (offscreen too).
std::string WriteSheetPdf(const Sheet& sheet, const QString& path);

// A figure drawn into a square of the painter, its letters in the painter's
// font family.
void DrawFigure(QPainter& painter, const Drawing& drawing, const QRectF& square);

}  // namespace paraline
