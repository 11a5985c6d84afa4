/*
 * Builds the shell over two temporary folders, collects its exit codes, and starts it before each
 * test.
 */
#include "shell_fixture.h"

namespace tavrin::app {

ShellFixture::ShellFixture()
    : shell(folderDir.path(), noInstalledFiles.path(),
            [this](int exitCode) { exitCodes.push_back(exitCode); }) {}

void ShellFixture::SetUp() {
    ASSERT_TRUE(shell.start());
    ASSERT_NE(shell.mainWindow(), nullptr);
}

} // namespace tavrin::app
