#pragma once

#include "print/report_preview_screen.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin::test {

// While alive, every preview a screen asks for is recorded with the report built for it, and none opens.
class PreviewRecorder {
  public:
    struct Preview {
        ReportRequest request;
        QStringList names; // the class or teacher of each record, in the report's order
    };

    PreviewRecorder() {
        setPreviewHook([this](const ReportRequest& request, const Report& report) {
            Preview preview{request, {}};
            for (const ReportRecord& record : report.records)
                preview.names << record.name;
            previews.push_back(preview);
        });
    }
    ~PreviewRecorder() { setPreviewHook({}); }
    PreviewRecorder(const PreviewRecorder&) = delete;
    PreviewRecorder& operator=(const PreviewRecorder&) = delete;

    // The one preview asked for since the last call; fails the test when there was not exactly one.
    Preview takeOne() {
        EXPECT_EQ(previews.size(), 1u) << "previews asked for";
        Preview last = previews.empty() ? Preview{} : previews.back();
        previews.clear();
        return last;
    }

    std::vector<Preview> previews;
};

// Runs `open`, which must show no new modal window; one that appears is recorded as a failure and closed,
// so that the test goes on.
inline void expectNoWindow(const std::function<void()>& open) {
    QWidget* before = QApplication::activeModalWidget();
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [before] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            modal && modal != before) {
            ADD_FAILURE() << "window " << modal->objectName().toStdString() << " opened";
            modal->reject();
        }
    });
    watch.start();
    open();
}

} // namespace tavrin::test
