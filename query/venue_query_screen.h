#pragma once

#include "ui/screen.h"

#include <string>
#include <vector>

namespace tavrin::ui {
class PickList;
}

namespace tavrin {

// "同一时间课时查询" (ki31): the user picks a course and confirms; the classes that have it, slot by slot,
// are counted into pckb2_1 and shown in the result screen ki31a. Closing the result brings this screen
// back with the course still chosen, ready for another.
class VenueQueryScreen : public ui::Screen {
    Q_OBJECT
  public:
    VenueQueryScreen(QWidget* mainWindow, ProgramFolder& folder, std::vector<std::string> courses);

  private:
    void query();

    std::vector<std::string> courses_; // GBK, as the course list offers them
    ui::PickList* courseList_;
};

} // namespace tavrin
