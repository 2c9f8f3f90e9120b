#include "startup.h"

#include <QApplication>

int runLumora(QApplication& app) { return app.exec(); }
