#pragma once

namespace db {
class Connection;
}

// --- The bar reports' business day: today's bill lines served at outlets that keep stock ---

// Links each drink sold today at an outlet that keeps stock, and not yet linked, to one of the
// goods the outlets hold (in the order of the drinks' numbers, the goods taken in turn), so that
// "吧台进销存" and "吧台即时库存" show the day's sales by kind. Answers the drinks linked. Raises
// db::DbError.
int LinkTodaysBarDrinks(db::Connection &connection);
