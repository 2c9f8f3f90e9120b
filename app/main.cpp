// Lumora: office program for night clubs. Starts the application shell.
#include <QApplication>
#include <QMainWindow>

#ifdef LUMORA_HAVE_SHELL
#include "startup.h"
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumora");
    QApplication::setApplicationName("Lumora");
#ifdef LUMORA_HAVE_SHELL
    return runLumora(app);
#else
    QMainWindow w;
    w.setWindowTitle("Lumora");
    w.resize(800, 600);
    w.show();
    return app.exec();
#endif
}
