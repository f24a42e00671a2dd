#pragma once

#include "db/TsqlNode.h"
#include "db/TsqlSchema.h"

#include <span>

namespace db {

// What SQL Server decides by the static types of a call's arguments or of an operator's result,
// for the type pass (TsqlTypeRewriter), which knows the types:
// - SUBSTRING takes character data only ("Argument data type date is invalid for argument 1 of
//   substring function.", Msg 8116), where LEFT, RIGHT and LEN convert any other type to text;
// - text and ntext take only text ("Explicit conversion from data type int to text is not
//   allowed.", Msg 529);
// - an int result of SUM, +, - or * leaves int's range with "Arithmetic overflow error
//   converting expression to data type int." (Msg 8115): checked at once where both operands
//   are literals, else when the statement runs (tsql_int_result);
// - SUM and AVG of bit or of text are refused: "Operand data type bit is invalid for sum
//   operator." (Msg 8117);
// - DATALENGTH of a type of fixed size is that size;
// - &, | and ^ take their operands left to right at the level of + and -, as T-SQL's
//   precedence has it (SQLite binds & and | after + and - and has no ^).
class TsqlTypeChecks
{
public:
    // `call` is a function's name and argument group as the type pass writes them, `type` its
    // result type so far. Raises DbError for argument types SQL Server refuses; may wrap the
    // call or complete its arguments, and sets the result type of the adapter's own functions.
    static void checkCall(TsqlNodes &call, TsqlValueType &type, std::span<const TsqlValueType> argumentTypes);
    // SUM and AVG take numbers only, bit excepted ("SUM (Transact-SQL)", "AVG (Transact-SQL)"):
    // "Operand data type bit is invalid for sum operator." (Msg 8117), also for text.
    static void checkAggregateOperand(const QString &function, const TsqlValueType &operand);
    // `expression` computes `op` (+, - or *) with the int result its type pass found.
    static void checkIntegerResult(TsqlNodes &expression, QChar op);
    static bool isBitwise(const TsqlNode &op);
    // left op right for & | ^, each operand whole.
    static TsqlNodes bitwise(TsqlNodes left, const TsqlNode &op, TsqlNodes right);
};

} // namespace db
