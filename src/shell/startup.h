// The program's start: splash, today's date, the data drive, the folder tree
// of a first installation, password and login, the data choice, the sample
// data, the ID counters and the options; then the main menu.
#pragma once

class QApplication;

// Runs the whole program; returns the exit code.
int runLumora(QApplication& app);
