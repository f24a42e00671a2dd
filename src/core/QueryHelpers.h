#pragma once

namespace db {
class Dataset;
}

// Opens a query and answers whether it opened, never raising: false at once (nothing sent)
// when its connection is closed; a database error answers false silently, and a general
// failure (the link is gone) also writes the statement to "SQLError.log" and closes the
// connection; any other failure is shown through ShowMsg.
bool OpenQuerySafe(db::Dataset &query);

// Posts the row being edited or appended and answers whether it was saved; a database error
// shows "数据保存失败,请检查网络连接是否正常", any other failure its own text.
bool PostQuerySafe(db::Dataset &query);
