#pragma once

#include "tests/support/temp_folder.h"

#include "data/program_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrin::test {

// A test on a fresh program folder that holds every permanent table of the catalogue.
class FolderFixture : public ::testing::Test {
  protected:
    std::unique_ptr<TempFolder> temp = TempFolder::withPermanentTables();
    ProgramFolder& folder = temp->folder();
};

} // namespace tavrin::test
