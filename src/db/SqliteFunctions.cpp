#include "db/SqliteFunctions.h"

#include <sqlite3.h>

namespace db {

void registerTsqlSupport(sqlite3 *)
{
}

} // namespace db
