#pragma once

#include <QStringList>

namespace schema {

// Splits a DDL script into statements the way isql does: ";" ends a statement until a
// "SET TERM x ;" line changes the terminator (needed around PSQL bodies). Comments and
// quoted text never end a statement.
QStringList splitStatements(const QString& script);

}  // namespace schema
