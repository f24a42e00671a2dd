#pragma once

#include <QString>

// The connection string of the business database: "Provider=SQLOLEDB;Password=…;Persist
// Security Info=True;User ID=…;Initial Catalog=…;Data Source=…". `credentials` is the password,
// or the password, a carriage return and the user name; without a user name the user is "sa".
// A value that would break the string (a ";", a quote or brace at its start, spaces at its
// ends) is written in double quotes with inner quotes doubled; other values stay as they are.
QString BuildConnectionString(const QString &server, const QString &database, const QString &credentials);
