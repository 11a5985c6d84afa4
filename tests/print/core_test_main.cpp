#include <QGuiApplication>

#include <gtest/gtest.h>

// The report engine draws text, which needs a Gui application (offscreen); no Widgets.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
