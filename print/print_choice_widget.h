#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QPushButton;
class QRadioButton;

namespace tavrin {

// The body of the print choice screens: two option groups, the range (the first chosen at opening) and the
// size "按一周5天打印", "按一周6天打印", "按一周7天打印" (`days` chosen at opening), over the buttons "S确定"
// (the default button) and "C取消". A range option is named after its Range::name + "Option".
class PrintChoiceWidget : public QWidget {
    Q_OBJECT
  public:
    struct Range {
        QString caption;
        QString name;
    };
    // Empty labels leave the groups without a title.
    PrintChoiceWidget(const QString& rangeLabel, const std::vector<Range>& ranges, const QString& sizeLabel,
                      int days, QWidget* parent = nullptr);

    int range() const; // index of the chosen range
    int days() const;  // 5, 6 or 7
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

  private:
    std::vector<QRadioButton*> rangeOptions_;
    std::vector<QRadioButton*> sizeOptions_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace tavrin
