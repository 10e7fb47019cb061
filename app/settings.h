#pragma once
// What the window remembers between runs. Every remembered option goes
// through one Settings object, so there is one place that names the settings
// file and bounds what is read back from it. The user's settings live in
// Qt's usual place for organization "tavlin", application "tavlin"; tests give
// a file of their own, or none at all.
#include <QPoint>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

namespace tavlin {

class Settings {
 public:
  // Remembers only while this object lives: nothing is read or written.
  Settings();
  // An INI file of its own; tests point this at a temporary file.
  explicit Settings(const QString& file);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The user's settings (organization "tavlin", application "tavlin").
  static std::unique_ptr<Settings> User();

  // Values read back are checked: one of the wrong type or out of range gives
  // the fallback, so a damaged settings file only costs the remembered values.
  int integer(const QString& key, int fallback, int minimum, int maximum) const;
  bool flag(const QString& key, bool fallback) const;
  QString text(const QString& key, const QString& fallback = {}) const;
  QByteArray bytes(const QString& key) const;
  std::optional<QPoint> point(const QString& key) const;
  void setValue(const QString& key, const QVariant& value);
  // Writes what has changed to the file now (it is also written on destruction).
  void sync();

 private:
  explicit Settings(std::unique_ptr<QSettings> store);
  QVariant value(const QString& key) const;

  std::unique_ptr<QSettings> store_;  // null: kept in memory only
  QVariantMap memory_;
};

}  // namespace tavlin
