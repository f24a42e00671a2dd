#include "authorisation/AuthorizeOperations.h"

#include <array>

const AuthorizeOperation *FindAuthorizeOperation(int operateType)
{
    static const std::array<AuthorizeOperation, 5> operations = {{
        {authorize_type::FreeBill, QStringLiteral("C_HasRights_CompanyPay"), QStringLiteral("免单"),
         QStringLiteral("免单"), false},
        {authorize_type::ImmediateRefund, QStringLiteral("C_HasRights_ImmediaReturnMoney"),
         QStringLiteral("即付款退款"), QStringLiteral("即付款退款"), true},
        {authorize_type::ReserveClerkChange, QStringLiteral("C_HasRights_ModifyReserveClerk"),
         QStringLiteral("改订位人"), QStringLiteral("改订位人"), true},
        {authorize_type::PayWayChange, QStringLiteral("C_HasRights_ModifyPayWay"),
         QStringLiteral("离台后修改付款方式"), QStringLiteral("离台后修改付款方式授权 "), true},
        {authorize_type::MemberWithoutCard, QStringLiteral("C_HasRights_SelectVipSettle"),
         QStringLiteral("无卡会员授权"), QStringLiteral("无卡会员结账"), true},
    }};
    for (const AuthorizeOperation &operation : operations) {
        if (operation.operateType == operateType)
            return &operation;
    }
    return nullptr;
}
