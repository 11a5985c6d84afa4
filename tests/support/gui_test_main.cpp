#include "modal_watchdog.h"

#include <QApplication>

#include <gtest/gtest.h>

// Screen tests run offscreen in one QApplication; a modal window that no test answers fails the test
// instead of waiting for ever.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const tavrin::test::ModalWatchdog watchdog(std::chrono::seconds(20));
    return RUN_ALL_TESTS();
}
