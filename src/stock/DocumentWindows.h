#pragma once

#include "controls/QueryWindow.h"
#include "stock/DocumentFamily.h"

// The line and total windows of the four document families; each is the family's description.
#define STOCK_DOCUMENT_WINDOW(ClassName, Member, Kind)                                                                          \
    class ClassName : public controls::QueryWindow                                                                              \
    {                                                                                                                           \
    public:                                                                                                                     \
        explicit ClassName(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}                                     \
        static controls::QueryWindowDescription describe() { return stock::DocumentFamily::of(Member).Kind(); }                \
    };

STOCK_DOCUMENT_WINDOW(TfrmRuKuMingXiChaXun, stock::DocumentFamily::Member::StockIn, lineWindow)
STOCK_DOCUMENT_WINDOW(TfrmChuKuMingXiChaXun, stock::DocumentFamily::Member::StockOut, lineWindow)
STOCK_DOCUMENT_WINDOW(TfrmDiaoBoMingXiChaXun, stock::DocumentFamily::Member::Transfer, lineWindow)
STOCK_DOCUMENT_WINDOW(TfrmZhiBoMingXiChaXun, stock::DocumentFamily::Member::DirectDelivery, lineWindow)
STOCK_DOCUMENT_WINDOW(TfrmRuKuHuiZongChaXun, stock::DocumentFamily::Member::StockIn, totalWindow)
STOCK_DOCUMENT_WINDOW(TfrmChuKuHuiZongChaXun, stock::DocumentFamily::Member::StockOut, totalWindow)
STOCK_DOCUMENT_WINDOW(TfrmDiaoBoHuiZongChaXun, stock::DocumentFamily::Member::Transfer, totalWindow)
STOCK_DOCUMENT_WINDOW(TfrmZhiBoHuiZongChaXun, stock::DocumentFamily::Member::DirectDelivery, totalWindow)

#undef STOCK_DOCUMENT_WINDOW
