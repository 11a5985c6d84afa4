#pragma once

#include <QGenericPlugin>

namespace tavrin::test {

// Brings the exit driver into a program that Qt starts with QT_QPA_GENERIC_PLUGINS=tavrin_exit_driver and
// this plugin's folder on QT_PLUGIN_PATH, so that a test drives the installed program without changing it.
class ExitDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "exit_driver_plugin.json")
  public:
    QObject* create(const QString& key, const QString& pluginArguments) override;
};

} // namespace tavrin::test
