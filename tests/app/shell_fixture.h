#pragma once

#include "app/shell.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin::app {

// The started program in a fresh temporary folder, with its exit recorded instead of carried out.
class ShellFixture : public ::testing::Test {
  protected:
    ShellFixture();
    void SetUp() override;

    QTemporaryDir folderDir;
    QTemporaryDir noInstalledFiles;
    std::vector<int> exitCodes;
    Shell shell;
};

} // namespace tavrin::app
