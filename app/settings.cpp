#include "app/settings.h"

#include <QSettings>

namespace tavlin {

Settings::Settings() = default;

Settings::Settings(const QString& file) : store_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

Settings::Settings(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}

Settings::~Settings() = default;

std::unique_ptr<Settings> Settings::User() {
  return std::unique_ptr<Settings>(new Settings(std::make_unique<QSettings>(QStringLiteral("tavlin"),
                                                                             QStringLiteral("tavlin"))));
}

QVariant Settings::value(const QString& key) const { return store_ ? store_->value(key) : memory_.value(key); }

int Settings::integer(const QString& key, int fallback, int minimum, int maximum) const {
  bool ok = false;
  const int v = value(key).toInt(&ok);
  return ok && v >= minimum && v <= maximum ? v : fallback;
}

bool Settings::flag(const QString& key, bool fallback) const {
  const QVariant v = value(key);
  // An INI file gives text back: only the two words a bool is written as count.
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString word = v.toString();
  return word == QLatin1String("true") ? true : word == QLatin1String("false") ? false : fallback;
}

QString Settings::text(const QString& key, const QString& fallback) const {
  const QVariant v = value(key);
  return v.canConvert<QString>() && v.isValid() ? v.toString() : fallback;
}

QByteArray Settings::bytes(const QString& key) const { return value(key).toByteArray(); }

std::optional<QPoint> Settings::point(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QPoint) return std::nullopt;
  return v.toPoint();
}

void Settings::setValue(const QString& key, const QVariant& value) {
  if (store_)
    store_->setValue(key, value);
  else
    memory_.insert(key, value);
}

void Settings::sync() {
  if (store_) store_->sync();
}

}  // namespace tavlin
