#pragma once

#include <QString>

namespace db {
class Connection;
class Dataset;
} // namespace db

// Gives the key column `column` of the row being appended in `dataSet` its next value from the
// atomic counter "<column>_<table>" (seeded with the table's largest key plus one), unless the
// database numbers that column itself (an identity column: nothing is assigned). Runs on the
// dataset's connection, inside its open transaction when there is one. Raises db::DbError.
void AssignNextColumnValue(const QString &table, const QString &column, db::Dataset &dataSet);

// The next running number of a kind ("KouKaZengMultDecID"), the first being 1; 0 for an empty
// kind or when it could not be drawn.
int GetCloudSerialNo(const QString &serialType);
int GetCloudSerialNo(db::Connection &connection, const QString &serialType);
