#pragma once

#include <QString>

// One operation a manager approves in "经理特权授权": the privilege column of `Clerk` the manager
// must hold (= 1), the operation text and description prefix written to AuthorizeLog, and
// whether an approval is logged at all.
struct AuthorizeOperation
{
    int operateType = 0;
    QString rightColumn;       // e.g. "C_HasRights_ModifyPayWay"
    QString operationText;     // AL_OperateType
    QString descriptionPrefix; // AL_Description starts with it, the caller's details follow
    bool logged = true;
};

// The operation of an `OperateType`; nullptr for a number no operation uses.
const AuthorizeOperation *FindAuthorizeOperation(int operateType);

// The operation numbers callers set.
namespace authorize_type {
constexpr int FreeBill = 3;             // "免单"
constexpr int ImmediateRefund = 5;      // "即付款退款"
constexpr int ReserveClerkChange = 7;   // "改订位人"
constexpr int PayWayChange = 11;        // "离台后修改付款方式"
constexpr int MemberWithoutCard = 13;   // "无卡会员授权"
} // namespace authorize_type
