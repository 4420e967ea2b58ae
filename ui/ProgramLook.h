#pragma once

#include <QFont>
#include <QIcon>

// The window's font: "MS Sans Serif" where it is installed, else "Liberation Sans", whose
// widths are close to it, else the system's sans serif; 8 points.
QFont WindowFont();

// The program's 32 x 32 icon, for the application and its window.
QIcon ProgramIcon();
