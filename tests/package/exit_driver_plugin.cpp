/*
 * Makes a parentless driver when the key matches in any letter case, and returns null for other
 * keys.
 */
#include "exit_driver_plugin.h"

#include "exit_driver.h"

namespace tavrin::test {

QObject* ExitDriverPlugin::create(const QString& key, const QString&) {
    return key.compare(QStringLiteral("tavrin_exit_driver"), Qt::CaseInsensitive) == 0 ? new ExitDriver
                                                                                       : nullptr;
}

} // namespace tavrin::test
