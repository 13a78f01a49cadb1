#pragma once
// The database engine and the client library report in English. A message that reaches the
// clerk gets a Portuguese first line saying what happened, with the engine's text below it.

#include <QString>

namespace korva::db {

// `text` with a Portuguese headline above it when its first line is the engine's English;
// a message that is already Portuguese comes back unchanged, so passing twice is harmless.
QString withPortugueseHeadline(const QString& text);

}  // namespace korva::db
