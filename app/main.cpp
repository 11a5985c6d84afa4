#include "app/qt_chinese_texts.h"
#include "app/shell.h"

#include <QApplication>
#include <QDir>

// Tavrin takes no arguments and reads no configuration: it works in the folder it is started in, and
// finds the pictures and layouts it brings along beside its own binary.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tavrin::app::installQtChineseTexts(application);
    tavrin::app::Shell shell(QDir::currentPath(),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/tavrin-files"));
    if (!shell.start())
        return 1;
    return application.exec();
}
