/*
 * Opens the about box twice through ki63 and checks that tables are closed, that a single
 * non-modal box exists, what it shows, and that closing destroys it.
 */
#include "help/help_entries.h"

#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"
#include "ui/entry_context.h"

#include "data/program_folder.h"
#include "data/table_names.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace tavrin::help {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(AboutBox, ClosesAllTablesAndShowsTheNameTwiceOnTopWithoutBeingModal) {
    auto folder = test::TempFolder::withPermanentTables();
    // Opens a table, so that there is something for the entry to close.
    folder->folder().table(tables::CourseCatalogue);
    QWidget mainWindow;
    mainWindow.show();
    ui::EntryContext context{&mainWindow, folder->folder()};

    ki63(context);
    ki63(context); // asked again, the same box comes to the front

    EXPECT_FALSE(folder->folder().isOpen(tables::CourseCatalogue));
    const QList<QDialog*> boxes = mainWindow.findChildren<QDialog*>(u"start"_s);
    ASSERT_EQ(boxes.size(), 1);
    QDialog* about = boxes.front();
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), u"关 于"_s);
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(about->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(test::findAs<QLabel>(about, u"nameLabel"_s)->text(), u"Tavrin２００３"_s);
    // Two labels carry the same text, the name and its shadow, so a change of the name must reach
    // both.
    EXPECT_EQ(test::findAs<QLabel>(about, u"nameShadowLabel"_s)->text(), u"Tavrin２００３"_s);
    EXPECT_FALSE(test::findAs<QLabel>(about, u"creditLabel"_s)->text().isEmpty());
    // The box has no button of its own, which is why the close button hint above matters.
    EXPECT_TRUE(about->findChildren<QAbstractButton*>().isEmpty());

    about->close();
    // Deferred deletion waits for an event loop, and none runs here, so the pending deletions are
    // delivered by hand before looking for the box again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainWindow.findChildren<QDialog*>(u"start"_s).isEmpty());
}

} // namespace
} // namespace tavrin::help
