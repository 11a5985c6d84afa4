#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace tavrin::test {

// Notes the caption and the two lines of every progress screen of that name that comes up, and every value
// its bar shows, if it has one.
class ProgressScreenWatch : public QObject {
  public:
    explicit ProgressScreenWatch(QString screenName) : screenName_(std::move(screenName)) {
        qApp->installEventFilter(this);
    }
    ~ProgressScreenWatch() override { qApp->removeEventFilter(this); }
    QStringList seen;
    std::vector<int> barValues;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !widget || widget->objectName() != screenName_)
            return false;
        seen << widget->windowTitle() << widget->findChild<QLabel*>(QStringLiteral("firstLineLabel"))->text()
             << widget->findChild<QLabel*>(QStringLiteral("secondLineLabel"))->text();
        if (auto* bar = widget->findChild<QProgressBar*>(QStringLiteral("progressBar"))) {
            barValues.push_back(bar->value());
            connect(bar, &QProgressBar::valueChanged, this,
                    [this](int value) { barValues.push_back(value); });
        }
        return false;
    }

  private:
    QString screenName_;
};

} // namespace tavrin::test
