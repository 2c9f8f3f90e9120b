// Lumora: office program for night clubs. Starts the application shell.
#include <QApplication>

#include "startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumora");
    QApplication::setApplicationName("Lumora");
    return runLumora(app);
}
