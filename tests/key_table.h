// The table of what each key does where (keys.json), which the session, the
// window and the page in every engine are held to alike.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QtGlobal>

namespace paraline::testing {

struct KeyRow {
  QString row;
  std::uint32_t exercise = 0;
  QStringList setup;  // edit NAME TEXT, press NAME, choose NAME; setups expanded
  QString at;
  QString key;
  QJsonObject then;
};

inline QList<KeyRow> KeyRows() {
  QFile file(QStringLiteral(PARALINE_SOURCE_DIR "/tests/keys.json"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("keys.json: %s", qPrintable(file.errorString()));
  const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
  const QJsonObject setups = table["setups"].toObject();
  // A line that names a setup stands for its lines.
  const auto expand = [&setups](const QJsonArray& lines, QStringList& out,
                                const auto& self) -> void {
    for (const QJsonValue& line : lines) {
      if (setups.contains(line.toString())) {
        self(setups[line.toString()].toArray(), out, self);
      } else {
        out << line.toString();
      }
    }
  };
  QList<KeyRow> rows;
  for (const QJsonValue& value : table["rows"].toArray()) {
    KeyRow row;
    row.row = value["row"].toString();
    row.exercise = static_cast<std::uint32_t>(table["exercise"].toInt());
    expand(value["setup"].toArray(), row.setup, expand);
    row.at = value["at"].toString();
    row.key = value["key"].toString();
    row.then = value["then"].toObject();
    rows << row;
  }
  if (rows.isEmpty()) qFatal("keys.json holds no row");
  return rows;
}

}  // namespace paraline::testing

Q_DECLARE_METATYPE(paraline::testing::KeyRow)
