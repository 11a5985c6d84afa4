#pragma once

#include <QString>

namespace tavrin::test {

// A python3 that can import `module`, Debian's first: Debian's python3-* packages are installed for it,
// and another python3 may come first on PATH. Empty when there is none.
QString pythonThatImports(const QString& module);

} // namespace tavrin::test
